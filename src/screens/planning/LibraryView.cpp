#include "LibraryView.h"

#include "AppModel.h"
#include "KRLibrary.h"
#include "KRStore.h"
#include "PlanDetailView.h"
#include "PlanGrid.h"

#include <QVBoxLayout>

LibraryView::LibraryView(AppModel &model, KRStore *store, const KRLibrary *library, QWidget *parent)
    : QWidget(parent), m_model(model), m_store(store ? *store : *KRStore::shared()),
      m_library(library ? *library : KRLibrary::shared())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(&m_model, &AppModel::planIDChanged, this, &LibraryView::follow);
    follow();
}

void LibraryView::follow()
{
    std::optional<KRPlan> plan;
    if (const std::optional<QString> &id = m_model.planID())
        plan = m_library.plan(*id);
    const std::optional<QString> shown = plan ? std::optional<QString>(plan->id) : std::nullopt;
    if (m_started && shown == m_shownPlan)
        return;
    m_started = true;
    m_shownPlan = shown;

    const bool updating = updatesEnabled();
    setUpdatesEnabled(false);
    QWidget *old = m_content;
    if (plan)
        m_content = new PlanDetailView(*plan, m_model, m_store);
    else
        m_content = new PlanGrid(m_store, m_model, &m_library);
    layout()->addWidget(m_content);
    if (old) {
        // Later: the change may come from a button of the view being replaced.
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    setUpdatesEnabled(updating);
}
