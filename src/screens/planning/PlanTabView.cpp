#include "PlanTabView.h"

#include "AppModel.h"
#include "KRStore.h"

#include <QTimer>
#include <QVBoxLayout>

PlanTabView::PlanTabView(const KRPlan &plan, KRStore *store, AppModel *model, QWidget *parent)
    : QWidget(parent), m_plan(plan), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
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
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        // A tab hidden in a shown window catches up when it is shown again.
        if (!isVisible() && window()->isVisible()) {
            m_stale = true;
            return;
        }
        rebuild();
    });
}

void PlanTabView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale) {
        m_stale = false;
        rebuild();
    }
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
