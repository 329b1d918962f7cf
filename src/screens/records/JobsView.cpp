/*
 * Runs the Jobs & Clients screen. The constructor builds the header buttons, the tab strip, a tile
 * region, the filter row and a job list whose model reports ticks back through onTick. It then
 * follows the model's tab signal and rebuilds once. rebuild reads the store's document and the
 * model's tab: the jobs tab refreshes the totals tiles and the job model with the screen's filter
 * and tick set, while the clients tab tears down the tiles and the empty note and makes or
 * refreshes a ClientsList. makeInvoice turns the ticked set into one invoice and moves to the
 * Invoices screen.
 */
#include "JobsView.h"

#include "AppModel.h"
#include "ClientsList.h"
#include "EmptyNote.h"
#include "JobListModel.h"
#include "KRAddButton.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "QLLayouts.h"
#include "RecordListView.h"
#include "RecordRows.h"
#include "SegTabs.h"
#include "StatTile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

JobsView::JobsView() : JobsView(*KRStore::shared(), *AppModel::shared()) {}

JobsView::JobsView(KRStore &store, AppModel &model, QWidget *parent)
    : ScreenView(Screen::jobs, store, model, parent)
{
    m_makeInvoice = new QLChromeButton(QStringLiteral("Make Invoice"));
    m_makeInvoice->setSymbol(QStringLiteral("doc.text"));
    connect(m_makeInvoice, &QAbstractButton::clicked, this, &JobsView::makeInvoice);
    page()->addTrailing(m_makeInvoice);
    m_newJob = new KRAddButton(QStringLiteral("New Job"), [this] { this->model().setSheet(KRSheet(KRJob())); });
    page()->addTrailing(m_newJob);
    m_newClient =
        new KRAddButton(QStringLiteral("New Client"), [this] { this->model().setSheet(KRSheet(KRClient())); });
    page()->addTrailing(m_newClient);

    m_tabs = new SegTabs;
    // Pressing a tab only tells the model; the change comes back through jobsTabChanged, which
    // followModel ties to a rebuild.
    connect(m_tabs, &SegTabs::tabPressed, this, [this](int index) { this->model().setJobsTab(index); });
    page()->addContent(m_tabs);

    m_tiles = addRegion(0);

    m_filterRow = new QWidget;
    auto *filterLayout = new QHBoxLayout(m_filterRow);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->setSpacing(8);
    filterLayout->addWidget(new KRLabel(QStringLiteral("Show:"), qlFont(12, QFont::DemiBold), KRLabel::dimInk()));
    m_filterPicker = new QComboBox;
    m_filterPicker->setObjectName(QStringLiteral("filter"));
    m_filterPicker->setFixedWidth(160);
    // Row 0 is "All" with no item data; each status row carries its raw value, which rebuild looks
    // up with findData to show the current filter.
    m_filterPicker->addItem(QStringLiteral("All"));
    for (KRJobStatus status : allJobStatuses())
        m_filterPicker->addItem(title(status), rawValue(status));
    connect(m_filterPicker, &QComboBox::activated, this, [this](int row) {
        // The chosen row is turned back into a status through its raw value; rebuild later sets
        // the picker from m_filter, so the picker and the filter stay in step.
        setFilter(jobStatusFromRaw(m_filterPicker->itemData(row).toString()));
    });
    filterLayout->addWidget(m_filterPicker);
    auto *tip = new KRLabel(tipText(), qlFont(11.5), KRLabel::dimInk());
    tip->setElides(true);
    filterLayout->addWidget(tip, 1);
    page()->addContent(m_filterRow);

    m_list = addRegion(8);
    m_jobRows = new JobListModel(store, model, this);
    // Ticks go to the screen, which owns m_selected; the list model only reads that set when it
    // draws a row.
    m_jobRows->onTick = [this](const QUuid &id) { toggle(id); };
    m_jobList = new RecordListView(m_jobRows);
    m_jobList->setObjectName(QStringLiteral("jobs"));
    m_jobList->setAccessibleName(QStringLiteral("Jobs"));
    m_list->addWidget(m_jobList);
    followModel(&AppModel::jobsTabChanged);
    repaintOnlyWhatChanges();
    rebuildNow();
}

QString JobsView::emptyText()
{
    return QStringLiteral("No jobs yet. Click New Job (Ctrl+N) to log your first one.");
}

QString JobsView::tipText()
{
    return QStringLiteral("Tip: select jobs for one client (click the circle), then Make Invoice.");
}

ClientsList *JobsView::clientsList() const
{
    return m_clients;
}

void JobsView::toggle(const QUuid &jobID)
{
    // QSet::remove returns false when the id was absent, so this one call unticks a ticked job and
    // also tells when the job must be ticked instead.
    if (!m_selected.remove(jobID))
        m_selected.insert(jobID);
    // Only the button and the row show the tick.
    m_makeInvoice->setEnabled(!m_selected.isEmpty());
    // Only this job's row is repainted; a tick schedules no rebuild.
    m_jobRows->tickChanged(jobID);
}

void JobsView::setFilter(const std::optional<KRJobStatus> &filter)
{
    m_filter = filter;
    // The list and the picker follow on the next scheduled rebuild, which reads m_filter.
    scheduleRebuild();
}

void JobsView::makeInvoice()
{
    // QSet has no fixed order, so the ids reach createInvoice in an unspecified order.
    const QList<QUuid> ids(m_selected.cbegin(), m_selected.cend());
    KRInvoice made;
    // run's result tells whether the invoice was made; on failure the ticks and the button stay as
    // they were.
    const bool done = model().run([&] { made = store().createInvoice(ids, 0, KRInstant::now()); });
    if (!done)
        return;
    m_selected.clear();
    m_makeInvoice->setEnabled(false);
    // Every row is repainted, because clearing the set may have unticked any number of rows at
    // once.
    m_jobRows->repaintRows();
    model().setInvoiceID(made.id);
    model().setScreen(Screen::invoices);
}

void JobsView::rebuild()
{
    const KRData &doc = store().data();
    // Tab index 0 is the jobs tab; any other index shows the clients tab.
    const bool jobsTab = model().jobsTab() == 0;
    m_tabs->setTitles({QStringLiteral("Jobs (") + QString::number(doc.jobs.size()) + u')',
                       QStringLiteral("Clients (") + QString::number(doc.clients.size()) + u')'});
    m_tabs->setSelection(jobsTab ? 0 : 1);
    m_makeInvoice->setVisible(jobsTab);
    m_makeInvoice->setEnabled(!m_selected.isEmpty());
    m_newJob->setVisible(jobsTab);
    m_newClient->setVisible(!jobsTab);
    m_filterRow->setVisible(jobsTab);
    m_tiles->parentWidget()->setVisible(jobsTab);
    // With no filter the picker shows row 0 ("All"); otherwise it shows the row whose data is the
    // filter's raw value.
    int row = 0;
    if (m_filter)
        row = m_filterPicker->findData(rawValue(*m_filter));
    m_filterPicker->setCurrentIndex(row);

    if (!jobsTab) {
        // The clients list, made when the tab is first shown and gone with it.
        QLLayouts::clear(m_tiles);
        m_tileViews.clear();
        // m_empty is a QPointer, so it reads null once the note is gone, and deleting null does
        // nothing.
        delete m_empty.data();
        m_jobList->hide();
        // The clients list is made the first time the clients tab is shown and only refreshed on
        // later rebuilds.
        if (!m_clients) {
            m_clients = new ClientsList(store(), model());
            m_list->addWidget(m_clients);
        } else {
            m_clients->refresh();
        }
        return;
    }
    // Leaving the clients tab drops the list with deleteLater, and clear() nulls the pointer at
    // once, so the next visit to the clients tab makes a new list.
    if (m_clients)
        m_clients->deleteLater();
    m_clients.clear();

    // The totals are taken fresh on every rebuild; the tile widgets are made once, and after that
    // only their values change.
    const KRTotals totals = store().totals(std::nullopt, true);
    const QStringList values = {KRMoney::dollars(totals.revenue), KRMoney::dollars(totals.unpaid),
                                KRMoney::dollars(totals.booked), KRMoney::one(totals.hours)};
    if (m_tileViews.isEmpty()) {
        m_tileViews = {
            new StatTile(QStringLiteral("Paid (revenue)"), values.at(0), QString(), KRColors::Role::neonRevenue),
            new StatTile(QStringLiteral("Done, not paid"), values.at(1)),
            new StatTile(QStringLiteral("Booked"), values.at(2)),
            new StatTile(QStringLiteral("Hours worked"), values.at(3)),
        };
        m_tiles->addWidget(RecordRows::evenRow({m_tileViews.begin(), m_tileViews.end()}));
    }
    // values and m_tileViews share one order, revenue, unpaid, booked, hours, so index i pairs
    // each tile with its figure.
    for (qsizetype i = 0; i < m_tileViews.size(); ++i)
        m_tileViews.at(i)->setValue(values.at(i));

    // The screen's own set is handed over, and the model reads it at draw time, so a later toggle
    // needs only tickChanged.
    m_jobRows->refresh(m_filter, m_selected);
    const bool empty = m_jobRows->rowCount() == 0;
    m_jobList->setVisible(!empty);
    // The empty note goes at index 0 of the list region whenever there are no rows, for example
    // when the filter matches no job.
    RecordRows::placeEmptyNote(m_empty, m_list, 0, empty, emptyText());
}
