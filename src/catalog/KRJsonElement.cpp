#include "KRJsonElement.h"

#include "KRJsonStrict.h"
#include "KRJsonTree.h"

#include <QJsonValue>

#include <limits>

using simdjson::dom::element_type;

KRJsonElement::KRJsonElement(const KRJsonTree *tree, const unsigned char *raw) : m_tree(tree)
{
    std::memcpy(m_raw, raw, sizeof m_raw);
}

bool KRJsonElement::marksOutOfRange() const
{
    if (!m_tree || m_tree->m_outOfRange.empty())
        return false;
    const simdjson::dom::element e = KRJsonStrict::load(m_raw);
    return e.type() == element_type::STRING && std::string_view(e) == m_tree->m_outOfRange;
}

KRJsonElement::Kind KRJsonElement::kind() const
{
    if (!m_tree)
        return Kind::null;
    switch (KRJsonStrict::load(m_raw).type()) {
    case element_type::ARRAY: return Kind::array;
    case element_type::OBJECT: return Kind::object;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return Kind::number;
    case element_type::STRING: return marksOutOfRange() ? Kind::number : Kind::string;
    case element_type::BOOL: return Kind::boolean;
    case element_type::NULL_VALUE: break;
    }
    return Kind::null;
}

QString KRJsonElement::kindName() const
{
    switch (kind()) {
    case Kind::null: break;
    case Kind::boolean: return QStringLiteral("a boolean");
    case Kind::number: return QStringLiteral("a number");
    case Kind::string: return QStringLiteral("a string");
    case Kind::array: return QStringLiteral("an array");
    case Kind::object: return QStringLiteral("an object");
    }
    return QStringLiteral("null");
}

std::string_view KRJsonElement::utf8() const
{
    std::string_view text;
    if (m_tree && KRJsonStrict::load(m_raw).get(text) == simdjson::SUCCESS)
        return text;
    return {};
}

QString KRJsonElement::text() const
{
    const std::string_view bytes = utf8();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

bool KRJsonElement::boolean() const
{
    bool value = false;
    if (m_tree && KRJsonStrict::load(m_raw).get(value) == simdjson::SUCCESS)
        return value;
    return false;
}

double KRJsonElement::number() const
{
    if (!m_tree)
        return 0;
    const simdjson::dom::element e = KRJsonStrict::load(m_raw);
    std::int64_t whole = 0;
    std::uint64_t large = 0;
    double value = 0;
    if (e.get(whole) == simdjson::SUCCESS)
        return double(whole);
    if (e.get(large) == simdjson::SUCCESS)
        return double(large);
    if (e.get(value) == simdjson::SUCCESS)
        // QJsonValue keeps a whole float as an integer, so -0 reads as 0.
        return value == 0 ? 0.0 : value;
    return std::numeric_limits<double>::quiet_NaN();
}

std::optional<qint64> KRJsonElement::integer() const
{
    if (!m_tree)
        return std::nullopt;
    const simdjson::dom::element e = KRJsonStrict::load(m_raw);
    switch (e.type()) {
    case element_type::INT64: {
        std::int64_t whole = 0;
        if (e.get(whole) == simdjson::SUCCESS)
            return qint64(whole);
        break;
    }
    case element_type::DOUBLE: {
        // QJsonValue's own test of a whole number in range; two defaults tell
        // a refusal from a real value.
        double number = 0;
        if (e.get(number) != simdjson::SUCCESS)
            break;
        const QJsonValue value(number);
        const qint64 a = value.toInteger(0);
        if (a == value.toInteger(1))
            return a;
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

QList<KRJsonElement> KRJsonElement::elements() const
{
    QList<KRJsonElement> out;
    simdjson::dom::array array;
    if (!m_tree || KRJsonStrict::load(m_raw).get(array) != simdjson::SUCCESS)
        return out;
    out.reserve(qsizetype(array.size()));
    unsigned char raw[sizeof m_raw];
    for (const simdjson::dom::element item : array) {
        KRJsonStrict::store(item, raw);
        out.append(KRJsonElement(m_tree, raw));
    }
    return out;
}

std::optional<KRJsonElement> KRJsonElement::member(std::string_view key) const
{
    simdjson::dom::object object;
    simdjson::dom::element value;
    if (!m_tree || KRJsonStrict::load(m_raw).get(object) != simdjson::SUCCESS
        || object.at_key(key).get(value) != simdjson::SUCCESS)
        return std::nullopt;
    unsigned char raw[sizeof m_raw];
    KRJsonStrict::store(value, raw);
    return KRJsonElement(m_tree, raw);
}

QList<QPair<QString, KRJsonElement>> KRJsonElement::members() const
{
    QList<QPair<QString, KRJsonElement>> out;
    simdjson::dom::object object;
    if (!m_tree || KRJsonStrict::load(m_raw).get(object) != simdjson::SUCCESS)
        return out;
    unsigned char raw[sizeof m_raw];
    for (const simdjson::dom::key_value_pair field : object) {
        KRJsonStrict::store(field.value, raw);
        out.append({QString::fromUtf8(field.key.data(), qsizetype(field.key.size())), KRJsonElement(m_tree, raw)});
    }
    return out;
}
