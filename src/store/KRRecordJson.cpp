#include "KRRecordJson.h"

#include "KRMoney.h"
#include "KRText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace KRRecordJson {

namespace {

// The value of a hexadecimal digit, either case; -1 for anything else.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UUID written in 8-4-4-4-12 hexadecimal digits, either case; none for
// any other text. Read straight from the file's bytes: a file holds several
// ids per record.
std::optional<QUuid> canonicalUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    char bytes[16];
    int at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[at++] = char(high << 4 | low);
        ++i;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
}

[[noreturn]] Q_DECL_COLD_FUNCTION void notUuid(const QString &text, const KRJsonPath &path)
{
    const QString at = path.toString();
    throw KRJsonError(at, QStringLiteral("wrong value at %1: expected a UUID, found \u201C%2\u201D")
                              .arg(at, text.left(60)));
}

} // namespace

QUuid asUuid(const KRJsonElement &value, const KRJsonPath &path)
{
    if (value.kind() != KRJsonElement::Kind::string)
        KRJson::asText(value, path); // throws, naming the kind found
    const std::optional<QUuid> id = canonicalUuid(value.utf8());
    if (!id)
        notUuid(value.text(), path);
    return *id;
}

QUuid uuid(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    return asUuid(KRJson::required(object, key, path), KRJsonPath(path, key));
}

KRInstant instant(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    return KRInstant{KRJson::number(object, key, path)};
}

double figure(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path, double limit)
{
    const double value = KRJson::number(object, key, path);
    if (value >= 0 && value < limit)
        return value;
    const QString at = KRJsonPath(path, key).toString();
    throw KRJsonError(at, QStringLiteral("wrong value at %1: expected at least 0 and below %2, found %3")
                              .arg(at, KRMoney::whole(limit),
                                   QString::number(value, 'g', QLocale::FloatingPointShortest)));
}

std::optional<KRJsonElement> present(const KRJsonElement &object, QLatin1String key)
{
    std::optional<KRJsonElement> value = object.member(std::string_view(key.data(), size_t(key.size())));
    if (value && value->kind() == KRJsonElement::Kind::null)
        return std::nullopt;
    return value;
}

std::optional<QString> optionalText(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    if (const auto value = present(object, key))
        return KRJson::asText(*value, KRJsonPath(path, key));
    return std::nullopt;
}

std::optional<QUuid> optionalUuid(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    if (const auto value = present(object, key))
        return asUuid(*value, KRJsonPath(path, key));
    return std::nullopt;
}

std::optional<KRInstant> optionalInstant(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    if (const auto value = present(object, key))
        return KRInstant{KRJson::asNumber(*value, KRJsonPath(path, key))};
    return std::nullopt;
}

QList<QUuid> uuids(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    return KRJson::list(object, key, path, [](const KRJsonElement &item, const KRJsonPath &at) {
        return asUuid(item, at);
    });
}

namespace {
// An object's entries read with `read`, in key order. The strict check
// refused repeated keys, so no entry replaces another.
template <typename Value, typename Read>
QMap<QString, Value> mapOf(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path, Read read)
{
    const KRJsonPath at(path, key);
    QMap<QString, Value> out;
    for (const auto &[name, value] : KRJson::object(object, key, path).members())
        out.insert(name, read(value, KRJsonPath(at, name)));
    return out;
}
} // namespace

QMap<QString, double> numberMap(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    return mapOf<double>(object, key, path,
                         [](const KRJsonElement &value, const KRJsonPath &at) { return KRJson::asNumber(value, at); });
}

QMap<QString, QString> textMap(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    return mapOf<QString>(object, key, path,
                          [](const KRJsonElement &value, const KRJsonPath &at) { return KRJson::asText(value, at); });
}

QSet<QString> textSet(const KRJsonElement &object, QLatin1String key, const KRJsonPath &path)
{
    const QStringList members = KRJson::texts(object, key, path);
    return QSet<QString>(members.cbegin(), members.cend());
}

QStringList sortedMembers(const QSet<QString> &set)
{
    QStringList members(set.cbegin(), set.cend());
    std::sort(members.begin(), members.end(), [](const QString &a, const QString &b) {
        const int order = KRText::compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return members;
}

} // namespace KRRecordJson
