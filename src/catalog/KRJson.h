#pragma once

#include "KRJsonElement.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <stdexcept>
#include <type_traits>
#include <utility>

// A strict JSON reading fault: names the kind of fault and the key path from the
// top of the document (for example "[3].price.low" or "clients[2].name").
class KRJsonError : public std::runtime_error
{
public:
    KRJsonError(const QString &path, const QString &description);

    // Where the fault lies; empty for the top level or for text that is not JSON.
    QString path() const { return m_path; }
    // The whole message, for example "missing key at [3].price.low".
    QString errorDescription() const { return m_description; }

private:
    QString m_path;
    QString m_description;
};

// Where a value lies in the document, as a chain of views on the caller's stack
// (the parent's path plus one key or index). Reading a file walks hundreds of
// thousands of values, so the text "jobs[123].amount" is composed only when an
// error names it. A path borrows its parent and its text: pass it down as an
// argument, never keep it beyond the call.
class KRJsonPath
{
public:
    // The top level.
    KRJsonPath() = default;
    // A path already written out, such as "settings" or "plans[3].pricing".
    KRJsonPath(const QString &text) : m_text(text) {}
    KRJsonPath(const char *text) : m_text(text) {}
    KRJsonPath(QLatin1String text) : m_text(text) {}
    // `parent.key` ("key" when the parent is the top level).
    KRJsonPath(const KRJsonPath &parent, QAnyStringView key) : m_parent(&parent), m_text(key) {}
    // `parent[index]`.
    KRJsonPath(const KRJsonPath &parent, qsizetype index) : m_parent(&parent), m_index(index) {}

    // The written-out path, as keyPath and indexPath compose it.
    QString toString() const;

private:
    void appendTo(QString &out) const;

    const KRJsonPath *m_parent = nullptr;
    QAnyStringView m_text;
    qsizetype m_index = -1;
};

// Strict readers: every key is required, null fails, and the JSON kind must match
// exactly; nothing is converted (a number in a string fails, true is no number).
// `path` is the path of the object being read; the readers name `path.key` in
// their errors. Lenient readers belong to whoever needs them, not here.
namespace KRJson {

// "a" + "b" gives "a.b"; "" + "b" gives "b".
QString keyPath(const QString &path, const QString &key);
// "a" + 3 gives "a[3]".
QString indexPath(const QString &path, qsizetype index);

// The JSON kind of a value as named in messages: "a string", "a number", ...
QString kindName(const QJsonValue &value);

// Parses UTF-8 JSON text whose top level is an object or an array. The text
// must be strict JSON (RFC 8259) with no key repeated inside one object.
// A number beyond what a 64-bit float holds (1e400, 1e-400) is read as a
// number out of range, which asNumber and asInteger refuse; an integer
// beyond 64 bits reads as the nearest float, which asInteger refuses.
// Throws KRJsonError("", "invalid JSON at offset N: ...") or
// KRJsonError("", "invalid JSON: ...").
QJsonValue parse(const QByteArray &bytes);

// Throws KRJsonError("", "invalid JSON: ...") unless `bytes` are strict JSON
// (RFC 8259: UTF-8, the grammar exactly, no control characters inside strings,
// valid escapes) in which no object holds the same key twice. Numbers of any
// size pass: their range is for the readers to judge.
void checkStrict(const QByteArray &bytes);

// The whole content of the regular file at `path`; anything else (missing,
// unreadable, a folder, a FIFO, a device) throws KRJsonError("", reason) with
// the system's reason.
QByteArray readFile(const QString &path);

// The value itself must be of the kind (used for top-level values and list elements).
QJsonObject asObject(const QJsonValue &value, const KRJsonPath &path);
QJsonArray asArray(const QJsonValue &value, const KRJsonPath &path);
QString asText(const QJsonValue &value, const KRJsonPath &path);
// A finite number: one out of range fails.
double asNumber(const QJsonValue &value, const KRJsonPath &path);
qint64 asInteger(const QJsonValue &value, const KRJsonPath &path);
bool asBool(const QJsonValue &value, const KRJsonPath &path);

// The same over a KRJsonTree's values (the data file's records), with the
// same rules and messages.
KRJsonElement asObject(const KRJsonElement &value, const KRJsonPath &path);
KRJsonElement asArray(const KRJsonElement &value, const KRJsonPath &path);
QString asText(const KRJsonElement &value, const KRJsonPath &path);
double asNumber(const KRJsonElement &value, const KRJsonPath &path);
qint64 asInteger(const KRJsonElement &value, const KRJsonPath &path);
bool asBool(const KRJsonElement &value, const KRJsonPath &path);

// The value under a required key: absent or null fails, then the kind is checked.
QJsonValue required(const QJsonObject &object, QLatin1String key, const KRJsonPath &path);
KRJsonElement required(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);

// An object of either kind: the catalogue's QJsonObject or a data file's element.
template <typename Object>
concept ObjectKind = std::same_as<Object, QJsonObject> || std::same_as<Object, KRJsonElement>;

template <ObjectKind Object>
QString text(const Object &object, QLatin1String key, const KRJsonPath &path)
{
    return asText(required(object, key, path), KRJsonPath(path, key));
}

template <ObjectKind Object>
double number(const Object &object, QLatin1String key, const KRJsonPath &path)
{
    return asNumber(required(object, key, path), KRJsonPath(path, key));
}

// A JSON number with an integral value within the signed 64-bit range (7 and 7.0 pass, 7.5 fails).
template <ObjectKind Object>
qint64 integer(const Object &object, QLatin1String key, const KRJsonPath &path)
{
    return asInteger(required(object, key, path), KRJsonPath(path, key));
}

template <ObjectKind Object>
bool boolean(const Object &object, QLatin1String key, const KRJsonPath &path)
{
    return asBool(required(object, key, path), KRJsonPath(path, key));
}

// A QJsonArray from a QJsonObject, an element from an element.
template <ObjectKind Object>
auto array(const Object &object, QLatin1String key, const KRJsonPath &path)
{
    return asArray(required(object, key, path), KRJsonPath(path, key));
}

template <ObjectKind Object>
auto object(const Object &object, QLatin1String key, const KRJsonPath &path)
{
    return asObject(required(object, key, path), KRJsonPath(path, key));
}

QStringList texts(const QJsonObject &object, QLatin1String key, const KRJsonPath &path);
QStringList texts(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path);

// Decodes every element of an array with `decode(value, elementPath)`; the first
// failing element fails the whole list. A decoder taking a KRJsonPath gets the
// element's path unwritten; one taking a QString gets it written out.
template <typename Decode>
auto listOf(const QJsonArray &array, const KRJsonPath &path, Decode decode)
    -> QList<decltype(decode(QJsonValue(), QString()))>
{
    QList<decltype(decode(QJsonValue(), QString()))> out;
    out.reserve(array.size());
    if constexpr (std::is_invocable_v<Decode &, const QJsonValue &, const KRJsonPath &>) {
        for (qsizetype i = 0; i < array.size(); ++i)
            out.append(decode(array.at(i), KRJsonPath(path, i)));
    } else {
        const QString written = path.toString();
        for (qsizetype i = 0; i < array.size(); ++i)
            out.append(decode(array.at(i), indexPath(written, i)));
    }
    return out;
}

// Decodes every element of an array with `decode(element, elementPath)`; the
// first failing element fails the whole list.
template <typename Decode>
auto listOf(const KRJsonElement &array, const KRJsonPath &path, Decode decode)
    -> QList<std::invoke_result_t<Decode &, const KRJsonElement &, const KRJsonPath &>>
{
    QList<std::invoke_result_t<Decode &, const KRJsonElement &, const KRJsonPath &>> out;
    const QList<KRJsonElement> items = asArray(array, path).elements();
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        out.append(decode(items.at(i), KRJsonPath(path, i)));
    return out;
}

// A required key holding an array of records.
template <ObjectKind Object, typename Decode>
auto list(const Object &object, QLatin1String key, const KRJsonPath &path, Decode decode)
{
    return listOf(array(object, key, path), KRJsonPath(path, key), decode);
}

} // namespace KRJson
