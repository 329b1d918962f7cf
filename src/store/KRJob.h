#pragma once

#include "KRInstant.h"
#include "KRJson.h"

#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

// The four stages of a job, in this fixed order.
enum class KRJobStatus { quoted, scheduled, done, paid };

const std::array<KRJobStatus, 4> &allJobStatuses();
// The JSON form and id: "quoted", "scheduled", "done", "paid".
QString rawValue(KRJobStatus status);
// Exact match of a raw value (case matters), else nothing.
std::optional<KRJobStatus> jobStatusFromRaw(const QString &raw);
QString title(KRJobStatus status);
QString symbol(KRJobStatus status);

// One piece of paid work. Plan, client and invoice are plain ids that nothing
// here verifies.
struct KRJob {
    QUuid id = QUuid::createUuid();
    KRInstant date = KRInstant::now();
    std::optional<QString> planID;
    std::optional<QUuid> clientID;
    QString title;
    double amount = 0;
    double hours = 0;
    KRJobStatus status = KRJobStatus::scheduled;
    QString notes;
    std::optional<QUuid> invoiceID;

    // Strict; optional keys may be missing or null. Throws KRJsonError.
    static KRJob read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRJob fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRJob &a, const KRJob &b);
};

size_t qHash(const KRJob &job, size_t seed = 0);
