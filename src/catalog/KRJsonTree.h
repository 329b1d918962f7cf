#pragma once

#include "KRJsonElement.h"

#include <QByteArray>
#include <QJsonValue>

#include <memory>
#include <string>

namespace simdjson::dom {
class parser;
}

// JSON text parsed once and checked strictly, whose values are read through
// KRJsonElement views: the reader of the data file decodes the records from
// the same parse that checked the text. It accepts and refuses exactly what
// KRJson::parse does, with the same messages, and reads numbers as it does:
// one no 64-bit float can hold (1e400, 1e-400) reads as a number out of
// range, an integer beyond 64 bits as the nearest float.
class KRJsonTree
{
public:
    // Throws KRJsonError as KRJson::parse does.
    explicit KRJsonTree(const QByteArray &bytes);
    // The tree of one value already read (for readers handed a QJsonValue).
    explicit KRJsonTree(const QJsonValue &value);
    ~KRJsonTree();

    KRJsonTree(const KRJsonTree &) = delete;
    KRJsonTree &operator=(const KRJsonTree &) = delete;

    KRJsonElement root() const;

private:
    friend class KRJsonElement;
    void parse(const QByteArray &bytes);

    std::unique_ptr<simdjson::dom::parser> m_parser;
    // The text put in place of numbers out of range; empty when there were none.
    std::string m_outOfRange;
    alignas(8) unsigned char m_root[16] = {};
};
