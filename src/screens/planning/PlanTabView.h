#pragma once

#include "KRPlan.h"

#include <QWidget>

class DeferredRebuild;
class AppModel;
class KRStore;
class QVBoxLayout;

// The content of one tab of a plan page: a column of items (cards, notes),
// 16 apart, made from the plan and, for the tabs that read them, the store
// and the model. A tab that reads the store or the model is filled again after
// each of their changes; items before keptItems() form the tab's fixed part
// (a field being typed into) and are never remade.
class PlanTabView : public QWidget
{
    Q_OBJECT

public:
    const KRPlan &plan() const { return m_plan; }

protected:
    // `store` and `model` are followed when given.
    PlanTabView(const KRPlan &plan, KRStore *store, AppModel *model, QWidget *parent = nullptr);

    // Adds the tab's changing items, after the kept ones.
    virtual void fill() = 0;

    void addItem(QWidget *item);
    void setKeptItems(int count) { m_kept = count; }
    int keptItems() const { return m_kept; }
    QVBoxLayout *column() const { return m_column; }

    void scheduleRebuild();
    void rebuild();

private:
    KRPlan m_plan;
    QVBoxLayout *m_column;
    int m_kept = 0;
    DeferredRebuild *m_deferred = nullptr;
};
