#pragma once

#include "PlanTabView.h"

class KRStore;

// The Overview tab: the summary with four figures at the user's goal and
// price, who the plan suits and what it needs, and the startup gear list.
class PlanOverview : public PlanTabView
{
    Q_OBJECT

public:
    PlanOverview(const KRPlan &plan, KRStore &store, QWidget *parent = nullptr);

    struct Tile {
        QString caption;
        QString value;
        QString note;
    };
    // The four tiles left to right.
    static QList<Tile> tiles(const KRPlan &plan, const KRStore &store);
    // One gear item's cost: one amount when low equals high, else the range.
    static QString itemCost(const KRStartupItem &item);
    // The startup range, both ends always.
    static QString range(double low, double high);

    // One row of the "What you need" card.
    static QWidget *needRow(const QString &symbol, const QString &label, const QString &text);

protected:
    void fill() override;

private:
    KRStore &m_store;
};
