#include "KRJsonTree.h"

#include "KRJson.h"
#include "KRJsonStrict.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <charconv>
#include <cstdint>

namespace {

// What KRJson::parse (through QJsonDocument) reads as a number out of range:
// one no 64-bit float can hold, either way.
bool beyondAnyFloat(std::string_view token)
{
    double value = 0;
    return std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc::result_out_of_range;
}

// An integer the parser refuses for needing more than 64 bits.
bool beyond64Bits(std::string_view token)
{
    if (token.find_first_of(".eE") != std::string_view::npos)
        return false;
    const char *end = token.data() + token.size();
    if (token.front() == '-') {
        std::int64_t value = 0;
        return std::from_chars(token.data(), end, value).ec != std::errc();
    }
    std::uint64_t value = 0;
    return std::from_chars(token.data(), end, value).ec != std::errc();
}

} // namespace

KRJsonTree::KRJsonTree(const QByteArray &bytes) : m_parser(std::make_unique<simdjson::dom::parser>())
{
    parse(bytes);
}

KRJsonTree::KRJsonTree(const QJsonValue &value) : m_parser(std::make_unique<simdjson::dom::parser>())
{
    // Any value, an object or not, as the one element of an array.
    parse(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    simdjson::dom::array array;
    if (KRJsonStrict::load(m_root).get(array) != simdjson::SUCCESS || array.size() != 1)
        KRJsonStrict::notStrict(QStringLiteral("no value"));
    KRJsonStrict::store(*array.begin(), m_root);
}

KRJsonTree::~KRJsonTree() = default;

KRJsonElement KRJsonTree::root() const
{
    return KRJsonElement(this, m_root);
}

void KRJsonTree::parse(const QByteArray &bytes)
{
    simdjson::dom::element root;
    simdjson::error_code code = KRJsonStrict::parse(*m_parser, bytes, root);
    // QJsonDocument, and so KRJson::parse, takes only an object or an array.
    bool strict = (code == simdjson::SUCCESS
                   && (root.type() == simdjson::dom::element_type::OBJECT
                       || root.type() == simdjson::dom::element_type::ARRAY))
        || code == simdjson::NUMBER_ERROR;
    // Numbers the parser refused, or read as a zero that may be one too small
    // for any float, are read again from a copy of the text in which they stand
    // for what QJsonDocument makes of them.
    bool numbersToMark = code == simdjson::NUMBER_ERROR;
    try {
        if (strict && code == simdjson::SUCCESS)
            numbersToMark = KRJsonStrict::checkUniqueKeys(root);
        else if (code == simdjson::NUMBER_ERROR)
            KRJson::checkStrict(bytes);
    } catch (const KRJsonError &) {
        strict = false;
    }
    if (!strict) {
        // The reason in KRJson::parse's words, with QJsonDocument's offset
        // where it has one.
        KRJson::parse(bytes);
        KRJsonStrict::notStrict(QString::fromUtf8(simdjson::error_message(code)));
    }
    if (numbersToMark) {
        // A text no file can foresee, as KRJson::parse marks them.
        m_outOfRange = "out of range " + QUuid::createUuid().toString().toStdString();
        const QByteArray mark = '"' + QByteArray::fromStdString(m_outOfRange) + '"';
        bool replaced = false;
        const QByteArray readable = KRJsonStrict::withNumbersReplaced(
            bytes, [&](std::string_view token) -> std::optional<QByteArray> {
                if (beyondAnyFloat(token)) {
                    replaced = true;
                    return mark;
                }
                if (beyond64Bits(token)) {
                    // The nearest float, written so that it reads as one.
                    double value = 0;
                    std::from_chars(token.data(), token.data() + token.size(), value);
                    char text[40];
                    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
                    replaced = true;
                    return QByteArray(text, written.ptr - text);
                }
                return std::nullopt;
            });
        if (replaced) {
            code = KRJsonStrict::parse(*m_parser, readable, root);
            if (code != simdjson::SUCCESS)
                KRJsonStrict::notStrict(QString::fromUtf8(simdjson::error_message(code)));
        } else {
            m_outOfRange.clear();
        }
    }
    KRJsonStrict::store(root, m_root);
}
