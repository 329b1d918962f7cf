#pragma once

#include "KRInstant.h"
#include "KRJson.h"

#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

// The ten kinds of business expense, in this fixed order.
enum class KRExpenseCategory {
    equipment,
    supplies,
    fuel,
    vehicle,
    fees,
    advertising,
    licenses,
    insurance,
    phone,
    other
};

const std::array<KRExpenseCategory, 10> &allExpenseCategories();
// The JSON form and id, the case's own name ("equipment" ... "other").
QString rawValue(KRExpenseCategory category);
// Exact match (case-sensitive, no trimming), else nothing.
std::optional<KRExpenseCategory> expenseCategoryFromRaw(const QString &raw);
QString title(KRExpenseCategory category);

// One business expense.
struct KRExpense {
    QUuid id = QUuid::createUuid();
    KRInstant date = KRInstant::now();
    KRExpenseCategory category = KRExpenseCategory::supplies;
    double amount = 0;
    QString vendor;
    QString note;
    std::optional<QString> planID;

    static KRExpense read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRExpense fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRExpense &a, const KRExpense &b);
};

size_t qHash(const KRExpense &expense, size_t seed = 0);
