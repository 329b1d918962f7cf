#pragma once

#include "KRPlan.h"
#include "PlanTab.h"

#include <QWidget>

#include <optional>

class AppModel;
class KRLabel;
class KRScroll;
class KRStore;
class PlanTabView;
class QLChromeButton;
class QVBoxLayout;
class SegTabs;

// One plan's page: a fixed header (back to the library, the plan's badge,
// title and group, the plan sheet, the 30-day plan button, help), a fixed row
// of eight tab pills, and the selected tab's content scrolling below. The
// selected tab and the picks live in the model; the page keeps nothing of its
// own and remakes the tab's view whenever the selected tab changes.
class PlanDetailView : public QWidget
{
    Q_OBJECT

public:
    PlanDetailView(const KRPlan &plan, AppModel &model, KRStore &store, QWidget *parent = nullptr);

    const KRPlan &plan() const { return m_plan; }

    // "Service businesses · Spring to fall".
    static QString subtitle(const KRPlan &plan);
    static QString helpToolTip(); // "Help: reading a plan"
    static QString helpTopic();   // "plan-tabs"
    // The view of one tab for `plan`.
    static PlanTabView *makeTab(PlanTab tab, const KRPlan &plan, KRStore &store, AppModel &model);

    QLChromeButton *backButton() const { return m_back; }
    QLChromeButton *sheetButton() const { return m_sheet; }
    QLChromeButton *pickButton() const { return m_pick; }
    QLChromeButton *helpButton() const { return m_help; }
    SegTabs *tabStrip() const { return m_tabs; }
    KRScroll *scroll() const { return m_scroll; }
    // The view of the selected tab.
    PlanTabView *tabView() const { return m_tabView; }
    std::optional<PlanTab> shownTab() const { return m_shownTab; }

private:
    void follow();
    void pressPick();

    KRPlan m_plan;
    AppModel &m_model;
    KRStore &m_store;
    QLChromeButton *m_back;
    QLChromeButton *m_sheet;
    QLChromeButton *m_pick;
    QLChromeButton *m_help;
    SegTabs *m_tabs;
    KRScroll *m_scroll;
    QVBoxLayout *m_tabColumn;
    PlanTabView *m_tabView = nullptr;
    std::optional<PlanTab> m_shownTab;
};
