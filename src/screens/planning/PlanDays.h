#pragma once

#include "KRTask.h"
#include "PlanTabView.h"

class AppModel;
class KRStore;

// The 30 Days tab: the plan on its own, day by day, as the calendar builder
// would deal it for a month of this plan alone (nothing is saved), with a
// button that adds the plan to the 30-day plan while it is not there yet.
class PlanDays : public PlanTabView
{
    Q_OBJECT

public:
    PlanDays(const KRPlan &plan, KRStore &store, AppModel &model, QWidget *parent = nullptr);

    // The 30 days of the plan alone at the saved goal, own price and mileage rate.
    static QList<QList<KRTask>> preview(const KRPlan &plan, const KRStore &store);
    static QString intro();

protected:
    void fill() override;

private:
    KRStore &m_store;
    AppModel &m_model;
};
