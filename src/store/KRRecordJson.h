#pragma once

#include "KRInstant.h"
#include "KRJson.h"
#include "KRJsonTree.h"

#include <QJsonValue>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <optional>

// The value forms of the data file that the catalogue's JSON never needs: ids,
// instants, optional keys, maps and sets, and writing numbers safely. Strict
// readers throw KRJsonError naming the key path, as KRJson's do. Records are
// read from the values of a KRJsonTree, the parse of the file itself.
namespace KRRecordJson {

// --- reading -------------------------------------------------------------

// A UUID in the 8-4-4-4-12 hexadecimal form, either case; anything else fails.
QUuid asUuid(const KRJsonElement &value, const KRJsonPath &path);
QUuid uuid(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);
// An instant is a JSON number of seconds since 2001-01-01 00:00:00 UTC.
KRInstant instant(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);

// A figure of a record: a number from 0 up to, not including, `limit` (one
// of KRLimits). Anything else fails, naming the number found.
double figure(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path, double limit);

// The value under a key, or nothing when the key is missing or null.
std::optional<KRJsonElement> present(const KRJsonElement &object, QLatin1String key);

// Optional keys: missing or null gives nothing; a present value of the wrong
// kind fails like a required key.
std::optional<QString> optionalText(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);
std::optional<QUuid> optionalUuid(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);
std::optional<KRInstant> optionalInstant(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);

QList<QUuid> uuids(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);
// An object whose every value is a number / a string.
QMap<QString, double> numberMap(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);
QMap<QString, QString> textMap(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);
// An array of strings taken as a set (order and repeats carry no meaning).
QSet<QString> textSet(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);

// A record read from a value already read (`Record::read` on its tree), for
// callers holding a QJsonValue.
template <typename Record>
Record fromValue(const QJsonValue &value, const KRJsonPath &path)
{
    const KRJsonTree tree(value);
    return Record::read(tree.root(), path);
}

// Lenient reading of one key: runs a strict reader and keeps `field` as it
// was when the reader fails, so a bad value costs only itself.
template <typename T, typename Read>
void lenient(T &field, Read read)
{
    try {
        field = read();
    } catch (const KRJsonError &) {
    }
}

// --- writing -------------------------------------------------------------

// The members of a set in the order the file lists them: ascending by the
// shared text order, raw code units breaking ties between differently
// composed forms, so equal sets give equal bytes and the order never depends
// on hashing.
QStringList sortedMembers(const QSet<QString> &set);

} // namespace KRRecordJson
