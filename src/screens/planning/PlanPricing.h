#pragma once

#include "PlanTabView.h"

// The Pricing tab: the plan's starting price sheet as the catalogue writes
// it, striped, then where the main price comes from.
class PlanPricing : public PlanTabView
{
    Q_OBJECT

public:
    explicit PlanPricing(const KRPlan &plan, QWidget *parent = nullptr);

    static QString note(const KRPlan &plan);

protected:
    void fill() override;
};
