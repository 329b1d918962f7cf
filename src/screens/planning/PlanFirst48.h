#pragma once

#include "PlanTabView.h"

// The First 48 Hours tab: the plan's checklist for the first two days, each
// step numbered on an accent circle.
class PlanFirst48 : public PlanTabView
{
    Q_OBJECT

public:
    explicit PlanFirst48(const KRPlan &plan, QWidget *parent = nullptr);

    static QString intro();

protected:
    void fill() override;
};
