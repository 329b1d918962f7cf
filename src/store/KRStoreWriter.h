#pragma once

#include "KRData.h"

#include <QByteArray>

// The one encoder of the data file: writes the document as JSON text directly
// from the records, pretty for the file and compact for the digest. Keys are
// sorted at every depth (their names come from KRKeys), absent optional values
// are left out, ids are upper-case 8-4-4-4-12 text, numbers take their shortest
// form that reads back to the same double, sets are in ascending order, and
// text is valid Unicode (a lone surrogate half becomes U+FFFD), so equal
// documents give equal bytes and every file passes the strict reader. Every
// change writes the whole file, and building a QJsonObject tree first costs
// several times the write itself.
namespace KRStoreWriter {

enum class Format { pretty, compact };

// Throws KRJsonError naming the field when a number is not finite. The text
// is built in a buffer made room for `expectedSize` bytes at once (the size
// of the last file written, say), so a large document is not copied again
// and again as its buffer grows.
QByteArray write(const KRData &data, Format format = Format::pretty, qsizetype expectedSize = 0);

} // namespace KRStoreWriter
