#pragma once

#include "KRCard.h"

#include <optional>

class KRStore;

// Paid revenue against an even pace toward the goal on today's day of the
// 30-day calendar: the day line, two bars and the verdict; without a calendar
// running today, a sentence saying why. Made from the store as it is; the
// Command Center makes it again after every change.
class PaceCard : public KRCard
{
    Q_OBJECT

public:
    explicit PaceCard(KRStore *store, QWidget *parent = nullptr);

    // The even pace for day `day`: the goal spread evenly over 30 days.
    static double evenPace(qint64 day, double goal);
    // "You’re $x behind …" or "You’re $x ahead of an even pace."
    static QString verdict(double revenue, double even);
    static QString noCalendarText();
    static QString outsideText(const QString &startDate);
};
