#pragma once

#include "KRTestRun.h"

#include <QByteArray>
#include <QString>

// The self-test sections over the documents: invoices with the four PDF
// documents read back as a viewer sees them, and the CSV export read back from
// the files it wrote. Each writes files only inside the run's folder.
namespace KRSelfTest {

// Invoices and PDF exports.
void invoiceAndPDFTests(KRTestRun &run, const QString &folder);
// CSV exports.
void csvTests(KRTestRun &run, const QString &folder);

// A PDF as a viewer reads it back: its page count and the text of all its
// pages, one after the other, each page's text ended by a line feed. Bytes
// that make no document give 0 pages and empty text.
struct PDFReadBack {
    int pages = 0;
    QString text;
};
PDFReadBack readBack(const QByteArray &bytes);

} // namespace KRSelfTest
