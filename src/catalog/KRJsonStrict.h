#pragma once

// The strict check of JSON text that KRJson and KRJsonTree share: what the
// simdjson parse leaves to be checked, and the text prepared for it where the
// parser refuses numbers RFC 8259 allows. Internal to the catalogue library.
#include "KRJson.h"

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace KRJsonStrict {

// Throws KRJsonError("", "invalid JSON: " + why).
[[noreturn]] Q_DECL_COLD_FUNCTION void notStrict(const QString &why);

// Whether `token` is a number as RFC 8259 writes one:
// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool isJsonNumber(std::string_view token);

// A copy of JSON text in which every number that `replace` answers for is
// put in its place: `replace(token)` gives the new text, or nothing to keep
// the number. Numbers are found outside strings only, each the longest run of
// characters a number can hold, and only well-formed ones are offered, so
// text that is not JSON stays as wrong as it was.
template <typename Replace>
QByteArray withNumbersReplaced(const QByteArray &bytes, Replace replace)
{
    const auto isNumberCharacter = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    QByteArray out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes.at(i);
        if (c == '"') {
            qsizetype end = i + 1;
            while (end < n && bytes.at(end) != '"')
                end += bytes.at(end) == '\\' ? 2 : 1;
            end = std::min(end + 1, n);
            out.append(bytes.constData() + i, end - i);
            i = end;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype end = i;
            while (end < n && isNumberCharacter(bytes.at(end)))
                ++end;
            const std::string_view token(bytes.constData() + i, size_t(end - i));
            const std::optional<QByteArray> replaced =
                isJsonNumber(token) ? replace(token) : std::nullopt;
            if (replaced)
                out.append(*replaced);
            else
                out.append(token.data(), qsizetype(token.size()));
            i = end;
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

// Parses `bytes` with `parser` into `root`. Text read by KRJson::readFile
// has room for the parser's padding; other text is copied once.
simdjson::error_code parse(simdjson::dom::parser &parser, const QByteArray &bytes, simdjson::dom::element &root);

// Throws notStrict when an object anywhere in `root` holds a key twice.
// Answers whether any number was read as a floating-point zero (0.0, 1e-400:
// the parser reads a number too small for any float as zero, where the
// readers must judge it out of range).
bool checkUniqueKeys(simdjson::dom::element root);

// A dom::element kept in a KRJsonElement without the parser's header.
inline void store(const simdjson::dom::element &element, unsigned char *raw)
{
    static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);
    static_assert(sizeof(simdjson::dom::element) <= 16);
    std::memcpy(raw, &element, sizeof element);
}

inline simdjson::dom::element load(const unsigned char *raw)
{
    simdjson::dom::element element;
    std::memcpy(&element, raw, sizeof element);
    return element;
}

} // namespace KRJsonStrict
