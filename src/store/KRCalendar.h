#pragma once

#include "KRInstant.h"
#include "KRJson.h"
#include "KRTask.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The JSON form of one calendar task: strict, every key required, "day" an integer.
KRTask readTask(const KRJsonElement &value, const KRJsonPath &path);

// The built 30-day plan: the chosen plans and their shares of the goal, the
// start of day 1, the tasks of each day (index d - 1 holds day d), the ticked
// task ids and the notes keyed by day number ("1" to "30").
struct KRCalendar {
    QStringList planIDs;
    QMap<QString, double> shares;
    KRInstant start = KRInstant::now();
    QList<QList<KRTask>> days;
    QSet<QString> done;
    QMap<QString, QString> notes;

    // Strict: every key present and of its kind; throws KRJsonError.
    static KRCalendar read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRCalendar fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRCalendar &a, const KRCalendar &b);
};
