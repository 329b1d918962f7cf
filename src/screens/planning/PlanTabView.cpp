#include "PlanTabView.h"

#include "DeferredRebuild.h"

#include "AppModel.h"
#include "KRStore.h"

#include <QVBoxLayout>

PlanTabView::PlanTabView(const KRPlan &plan, KRStore *store, AppModel *model, QWidget *parent)
    : QWidget(parent), m_plan(plan), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_deferred = new DeferredRebuild(this, [this] { rebuild(); }, DeferredRebuild::WhileHidden::waitInShownWindow);
    if (store)
        connect(store, &KRStore::dataChanged, this, &PlanTabView::scheduleRebuild);
    if (model)
        connect(model, &AppModel::picksChanged, this, &PlanTabView::scheduleRebuild);
}

void PlanTabView::addItem(QWidget *item)
{
    m_column->addWidget(item);
}

void PlanTabView::scheduleRebuild()
{
    m_deferred->request();
}

void PlanTabView::rebuild()
{
    const bool updating = updatesEnabled();
    setUpdatesEnabled(false);
    while (m_column->count() > m_kept) {
        QLayoutItem *item = m_column->takeAt(m_kept);
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    fill();
    setUpdatesEnabled(updating);
}
