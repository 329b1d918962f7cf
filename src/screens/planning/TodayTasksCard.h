#pragma once

#include "KRCard.h"

class AppModel;
class KRStore;

// Today's tasks of the 30-day calendar as task rows under a count of those
// done, with a button to that day on the 30-Day Plan screen; while no
// calendar runs today (none, today outside it, or no list for today's day), a
// sentence and a button to the 30-Day Plan screen instead. Made from the store
// as it is; the Command Center makes it again after every change.
class TodayTasksCard : public KRCard
{
    Q_OBJECT

public:
    TodayTasksCard(KRStore *store, AppModel *model, QWidget *parent = nullptr);

    static QString notRunningText();
    // "Day 7 · 2 of 4 done"
    static QString headerText(qint64 day, qsizetype done, qsizetype total);
};
