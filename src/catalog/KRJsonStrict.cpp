#include "KRJsonStrict.h"

#include <algorithm>
#include <vector>

namespace {

using KRJsonStrict::notStrict;

// Where a value lies, as the error names it ("the top level", "jobs[3].notes").
struct StrictPath {
    std::vector<std::string_view> keys; // empty view: an array element
    std::vector<size_t> indexes;

    QString text() const
    {
        QString out;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].data() == nullptr) {
                out += QLatin1Char('[') + QString::number(indexes[i]) + QLatin1Char(']');
            } else {
                if (!out.isEmpty())
                    out += QLatin1Char('.');
                out += QString::fromUtf8(keys[i].data(), qsizetype(keys[i].size()));
            }
        }
        return out.isEmpty() ? QStringLiteral("the top level") : out;
    }
};

// RFC 8259 lets a name repeat inside one object and leaves the meaning open;
// QJsonDocument keeps the last value, which silently drops the others. We
// refuse the text instead.
// `names` is scratch space shared by the whole walk: each object uses the
// stretch past its parent's names and gives it back, so the walk allocates
// almost nothing on a document of many small objects. The path is kept only
// with `Tracking`, for the message: a first walk without it finds whether a
// key repeats at all (answering false at once), and only then a second walk
// with it names where.
template <bool Tracking>
bool walk(simdjson::dom::element element, StrictPath &path, std::vector<std::string_view> &names,
          bool &zeroDouble)
{
    simdjson::dom::object object;
    simdjson::dom::array array;
    if (element.get(object) == simdjson::SUCCESS) {
        const size_t first = names.size();
        for (const simdjson::dom::key_value_pair field : object) {
            names.push_back(field.key);
            if constexpr (Tracking) {
                path.keys.push_back(field.key);
                path.indexes.push_back(0);
            }
            if (!walk<Tracking>(field.value, path, names, zeroDouble))
                return false;
            if constexpr (Tracking) {
                path.keys.pop_back();
                path.indexes.pop_back();
            }
        }
        const auto begin = names.begin() + std::ptrdiff_t(first);
        auto repeated = names.end();
        if (names.size() - first <= 16) {
            // Records have a dozen keys or so: comparing each pair beats sorting.
            for (auto a = begin; a != names.end() && repeated == names.end(); ++a) {
                if (std::find(a + 1, names.end(), *a) != names.end())
                    repeated = a;
            }
        } else {
            std::sort(begin, names.end());
            repeated = std::adjacent_find(begin, names.end());
        }
        if (repeated != names.end()) {
            if constexpr (!Tracking)
                return false;
            notStrict(QStringLiteral("the key \u201C%1\u201D appears twice in one object at %2")
                          .arg(QString::fromUtf8(repeated->data(), qsizetype(repeated->size())), path.text()));
        }
        names.resize(first);
    } else if (element.get(array) == simdjson::SUCCESS) {
        size_t index = 0;
        for (const simdjson::dom::element item : array) {
            if constexpr (Tracking) {
                path.keys.push_back(std::string_view());
                path.indexes.push_back(index++);
            }
            if (!walk<Tracking>(item, path, names, zeroDouble))
                return false;
            if constexpr (Tracking) {
                path.keys.pop_back();
                path.indexes.pop_back();
            }
        }
    } else if (element.type() == simdjson::dom::element_type::DOUBLE && double(element) == 0) {
        zeroDouble = true;
    }
    return true;
}

} // namespace

namespace KRJsonStrict {

void notStrict(const QString &why)
{
    throw KRJsonError(QString(), QStringLiteral("invalid JSON: ") + why);
}

bool isJsonNumber(std::string_view token)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == '-')
        ++i;
    if (i < token.size() && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < token.size() && token[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == token.size();
}

simdjson::error_code parse(simdjson::dom::parser &parser, const QByteArray &bytes, simdjson::dom::element &root)
{
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    return parser.parse(bytes.constData(), size_t(bytes.size()), !padded).get(root);
}

bool checkUniqueKeys(simdjson::dom::element root)
{
    StrictPath path;
    std::vector<std::string_view> names;
    names.reserve(256);
    bool zeroDouble = false;
    if (!walk<false>(root, path, names, zeroDouble)) {
        names.clear();
        walk<true>(root, path, names, zeroDouble);
    }
    return zeroDouble;
}

} // namespace KRJsonStrict
