#include "KRJson.h"

#include "KRJsonStrict.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QUuid>

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString where(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("the top level") : path;
}

// The error paths write the path out; the readers never do when nothing is wrong.
[[noreturn]] Q_DECL_COLD_FUNCTION void wrongKind(const QString &found, const KRJsonPath &path, const char *expected)
{
    const QString at = path.toString();
    throw KRJsonError(at, QStringLiteral("wrong type at %1: expected %2, found %3")
                              .arg(where(at), QLatin1String(expected), found));
}

[[noreturn]] Q_DECL_COLD_FUNCTION void wrongKind(const QJsonValue &value, const KRJsonPath &path,
                                                 const char *expected)
{
    wrongKind(KRJson::kindName(value), path, expected);
}

[[noreturn]] Q_DECL_COLD_FUNCTION void wrongKind(const KRJsonElement &value, const KRJsonPath &path,
                                                 const char *expected)
{
    wrongKind(value.kindName(), path, expected);
}

[[noreturn]] Q_DECL_COLD_FUNCTION void keyFault(const KRJsonPath &path, QLatin1String key,
                                                const char *fault)
{
    const QString at = KRJsonPath(path, key).toString();
    throw KRJsonError(at, QLatin1String(fault) + QStringLiteral(" at ") + at);
}

[[noreturn]] Q_DECL_COLD_FUNCTION void outOfRange(double number, const KRJsonPath &path)
{
    const QString at = path.toString();
    throw KRJsonError(at, QStringLiteral("wrong value at %1: expected an integer within the "
                                         "64-bit range, found %2")
                              .arg(where(at), std::isfinite(number)
                                                  ? QString::number(number, 'g', 17)
                                                  : QStringLiteral("a number out of range")));
}

[[noreturn]] Q_DECL_COLD_FUNCTION void noFloat(const KRJsonPath &path)
{
    const QString at = path.toString();
    throw KRJsonError(at, QStringLiteral("wrong value at %1: expected a number within the "
                                         "64-bit floating-point range")
                              .arg(where(at)));
}

// `value` with every string equal to `mark` made a number out of range (NaN).
QJsonValue markedOutOfRange(const QJsonValue &value, const QString &mark)
{
    if (value.isString())
        return value.toString() == mark ? QJsonValue(std::numeric_limits<double>::quiet_NaN()) : value;
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = markedOutOfRange(array.at(i), mark);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = markedOutOfRange(it.value(), mark);
        return object;
    }
    return value;
}

} // namespace

KRJsonError::KRJsonError(const QString &path, const QString &description)
    : std::runtime_error(description.toStdString()), m_path(path), m_description(description)
{
}

QString KRJsonPath::toString() const
{
    QString out;
    appendTo(out);
    return out;
}

void KRJsonPath::appendTo(QString &out) const
{
    if (m_parent)
        m_parent->appendTo(out);
    if (m_index >= 0) {
        out += QLatin1Char('[') + QString::number(m_index) + QLatin1Char(']');
        return;
    }
    if (m_parent && !out.isEmpty())
        out += QLatin1Char('.');
    out += m_text.toString();
}

namespace KRJson {

QString keyPath(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

QString indexPath(const QString &path, qsizetype index)
{
    return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QString kindName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a string");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

void checkStrict(const QByteArray &bytes)
{
    // The parser keeps its buffers for the next text: memory that is new to
    // the process costs far more to touch than the check itself.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::error_code code = KRJsonStrict::parse(parser, bytes, root);
    QByteArray tamed;
    if (code == simdjson::NUMBER_ERROR) {
        // The parser refuses numbers it cannot hold (2^64, 1e400), which
        // RFC 8259 allows: their range is the reader's to judge. Checked
        // again with every well-formed number as 0, the text is strict
        // exactly when only such numbers stood in the way.
        tamed = KRJsonStrict::withNumbersReplaced(bytes, [](std::string_view token) {
            return std::optional(QByteArray("0").leftJustified(qsizetype(token.size()), ' '));
        });
        code = parser.parse(tamed.constData(), size_t(tamed.size()), true).get(root);
    }
    if (code != simdjson::SUCCESS)
        KRJsonStrict::notStrict(QString::fromUtf8(simdjson::error_message(code)));
    KRJsonStrict::checkUniqueKeys(root);
}

QJsonValue parse(const QByteArray &bytes)
{
    // QJsonDocument takes text that is not JSON ([.5], raw tabs in strings),
    // rewrites some bad escapes and keeps one of two repeated keys: what it
    // reads is used only when the text is strictly valid. Text that neither
    // reads is reported with QJsonDocument's message, which gives the offset.
    std::optional<KRJsonError> notStrictText;
    try {
        checkStrict(bytes);
    } catch (const KRJsonError &fault) {
        notStrictText = fault;
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    std::optional<QString> outOfRangeMark;
    if (error.error == QJsonParseError::IllegalNumber) {
        // QJsonDocument refuses a number no 64-bit float can hold (1e400,
        // 1e-400). Such a number is read as one out of range, which every
        // reader refuses, so it costs what any unusable value costs: its key
        // falls back where reading is lenient, its record fails where strict.
        // It stands in the text as a string no file can foresee.
        outOfRangeMark = QStringLiteral("out of range ") + QUuid::createUuid().toString();
        const QByteArray mark = '"' + outOfRangeMark->toUtf8() + '"';
        const QByteArray readable = KRJsonStrict::withNumbersReplaced(bytes, [&](std::string_view token) {
            double value = 0;
            const auto [end, result] = std::from_chars(token.data(), token.data() + token.size(), value);
            return result == std::errc::result_out_of_range ? std::optional(mark) : std::nullopt;
        });
        document = QJsonDocument::fromJson(readable, &error);
    }
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        throw KRJsonError(QString(), QStringLiteral("invalid JSON at offset %1: %2")
                                         .arg(QString::number(error.offset), error.errorString()));
    }
    if (notStrictText)
        throw *notStrictText;
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return outOfRangeMark ? markedOutOfRange(value, *outOfRangeMark) : value;
}

QByteArray readFile(const QString &path)
{
    // Only a regular file is read: a FIFO or a device would block start-up or
    // never end, and a folder has no bytes to give.
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        throw KRJsonError(QString(), QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(info.st_mode))
        throw KRJsonError(QString(), QString::fromLocal8Bit(std::strerror(EISDIR)));
    if (!S_ISREG(info.st_mode))
        throw KRJsonError(QString(), QStringLiteral("Not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KRJsonError(QString(), file.errorString());
    // Room after the text for the strict check's padding saves a copy.
    const qsizetype expected = qsizetype(info.st_size);
    QByteArray bytes(expected, Qt::Uninitialized);
    bytes.reserve(expected + qsizetype(simdjson::SIMDJSON_PADDING));
    qsizetype got = 0;
    while (got < expected) {
        const qint64 read = file.read(bytes.data() + got, expected - got);
        if (read <= 0)
            break;
        got += qsizetype(read);
    }
    bytes.truncate(got);
    // A file that grew since it was measured is read to its end.
    bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KRJsonError(QString(), file.errorString());
    return bytes;
}

QJsonObject asObject(const QJsonValue &value, const KRJsonPath &path)
{
    if (!value.isObject())
        wrongKind(value, path, "an object");
    return value.toObject();
}

QJsonArray asArray(const QJsonValue &value, const KRJsonPath &path)
{
    if (!value.isArray())
        wrongKind(value, path, "an array");
    return value.toArray();
}

QString asText(const QJsonValue &value, const KRJsonPath &path)
{
    if (!value.isString())
        wrongKind(value, path, "a string");
    return value.toString();
}

double asNumber(const QJsonValue &value, const KRJsonPath &path)
{
    if (!value.isDouble())
        wrongKind(value, path, "a number");
    // Only a number out of range reads as one that is not finite.
    const double number = value.toDouble();
    if (!std::isfinite(number))
        noFloat(path);
    return number;
}

qint64 asInteger(const QJsonValue &value, const KRJsonPath &path)
{
    if (!value.isDouble())
        wrongKind(value, path, "an integer");
    if (!std::isfinite(value.toDouble()))
        outOfRange(value.toDouble(), path);
    // toInteger answers its default for a fraction or a value outside 64 bits;
    // two different defaults tell that apart from a real value.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        outOfRange(value.toDouble(), path);
    return a;
}

bool asBool(const QJsonValue &value, const KRJsonPath &path)
{
    if (!value.isBool())
        wrongKind(value, path, "a boolean");
    return value.toBool();
}

QJsonValue required(const QJsonObject &object, QLatin1String key, const KRJsonPath &path)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        keyFault(path, key, "missing key");
    QJsonValue value = it.value();
    if (value.isNull())
        keyFault(path, key, "null value");
    return value;
}

QStringList texts(const QJsonObject &object, QLatin1String key, const KRJsonPath &path)
{
    const KRJsonPath at(path, key);
    const QJsonArray items = asArray(required(object, key, path), at);
    QStringList out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        out.append(asText(items.at(i), KRJsonPath(at, i)));
    return out;
}

// --- the same over a KRJsonTree's values ---------------------------------

KRJsonElement asObject(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::object)
        wrongKind(value, path, "an object");
    return value;
}

KRJsonElement asArray(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::array)
        wrongKind(value, path, "an array");
    return value;
}

QString asText(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::string)
        wrongKind(value, path, "a string");
    return value.text();
}

double asNumber(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::number)
        wrongKind(value, path, "a number");
    const double number = value.number();
    if (!std::isfinite(number))
        noFloat(path);
    return number;
}

qint64 asInteger(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::number)
        wrongKind(value, path, "an integer");
    const std::optional<qint64> whole = value.integer();
    if (!whole)
        outOfRange(value.number(), path);
    return *whole;
}

bool asBool(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::boolean)
        wrongKind(value, path, "a boolean");
    return value.boolean();
}

KRJsonElement required(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    const std::optional<KRJsonElement> value = object.member(std::string_view(key.data(), size_t(key.size())));
    if (!value)
        keyFault(path, key, "missing key");
    if (value->kind() == KRJsonElement::Kind::null)
        keyFault(path, key, "null value");
    return *value;
}

QStringList texts(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    return listOf(array(object, key, path), KRJsonPath(path, key),
                  [](const KRJsonElement &item, const KRJsonPath &at) { return asText(item, at); });
}

} // namespace KRJson
