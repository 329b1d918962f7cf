#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The orders of the Plan Library grid, in the order of its Sort picker. Each
// is identified by its raw value, which is also its title in the picker.
class PlanSort
{
public:
    enum Value { lightest, startup, price, name };

    constexpr PlanSort(Value value) : m_value(value) {}

    // The order whose raw value equals `raw` exactly (case and spaces count).
    static std::optional<PlanSort> fromRawValue(const QString &raw);
    static QList<PlanSort> allCases();

    constexpr Value value() const { return m_value; }
    QString rawValue() const; // "Lightest load", "Lowest startup", …
    QString id() const { return rawValue(); }

    friend constexpr bool operator==(PlanSort a, PlanSort b) { return a.m_value == b.m_value; }

private:
    Value m_value;
};

inline std::size_t qHash(PlanSort sort, std::size_t seed = 0)
{
    return seed ^ std::size_t(sort.value());
}
