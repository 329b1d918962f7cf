#pragma once

#include "KRInstant.h"
#include "KRJson.h"

#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>

// One business trip logged for mileage.
struct KRTrip {
    QUuid id = QUuid::createUuid();
    KRInstant date = KRInstant::now();
    double miles = 0;
    QString purpose;
    std::optional<QString> planID;

    static KRTrip read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRTrip fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRTrip &a, const KRTrip &b);
};

size_t qHash(const KRTrip &trip, size_t seed = 0);
