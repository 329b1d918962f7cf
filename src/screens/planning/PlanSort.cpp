#include "PlanSort.h"

std::optional<PlanSort> PlanSort::fromRawValue(const QString &raw)
{
    for (const PlanSort sort : allCases()) {
        if (sort.rawValue() == raw)
            return sort;
    }
    return std::nullopt;
}

QList<PlanSort> PlanSort::allCases()
{
    return {lightest, startup, price, name};
}

QString PlanSort::rawValue() const
{
    switch (m_value) {
    case lightest: return QStringLiteral("Lightest load");
    case startup: return QStringLiteral("Lowest startup");
    case price: return QStringLiteral("Highest price per job");
    case name: return QStringLiteral("Name");
    }
    return QString();
}
