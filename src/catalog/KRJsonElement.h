#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

class KRJsonTree;

// One value of a parsed JSON text (a KRJsonTree), read where the parse left
// it: nothing is copied until a value is asked for. Valid while its tree
// lives. A default element is null.
class KRJsonElement
{
public:
    enum class Kind { null, boolean, number, string, array, object };

    KRJsonElement() = default;

    Kind kind() const;
    // As errors name the kinds: "null", "a boolean", "a number", "a string",
    // "an array", "an object".
    QString kindName() const;

    // A string's text.
    QString text() const;
    // A string's UTF-8 bytes, as long as the tree lives.
    std::string_view utf8() const;
    bool boolean() const;
    // A number as a 64-bit float, as QJsonValue gives it: NaN for one no
    // float can hold (1e400, 1e-400), and an integer beyond 64 bits as the
    // nearest float.
    double number() const;
    // A number's value when it is whole and within the signed 64-bit range
    // (7 and 7.0 are, 7.5 and 2^63 are not).
    std::optional<qint64> integer() const;

    // An array's elements in order.
    QList<KRJsonElement> elements() const;
    // An object's value under `key`, if it has the key.
    std::optional<KRJsonElement> member(std::string_view key) const;
    // An object's keys with their values, in the order of the text.
    QList<QPair<QString, KRJsonElement>> members() const;

private:
    friend class KRJsonTree;
    KRJsonElement(const KRJsonTree *tree, const unsigned char *raw);
    // A string that stands for a number out of range (see KRJsonTree).
    bool marksOutOfRange() const;

    const KRJsonTree *m_tree = nullptr;
    // The parser's element, kept without its header (KRJsonStrict::store).
    alignas(8) unsigned char m_raw[16] = {};
};
