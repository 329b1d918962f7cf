#pragma once

#include "KRJob.h"
#include "ScreenView.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <optional>

class ClientsList;
class EmptyNote;
class JobListModel;
class KRAddButton;
class QComboBox;
class QLChromeButton;
class QVBoxLayout;
class QWidget;
class RecordListView;
class SegTabs;
class StatTile;

// The Jobs & Clients screen: on its jobs tab the job totals, a status filter
// and every job newest first, where jobs of one client can be ticked and made
// into an invoice; on its clients tab the clients list. The tab is the model's
// (it outlives the screen); the ticked jobs and the filter are the screen's
// own and start empty each time the screen is made. The job list is a model
// and a view made once: a change of the document repaints the rows that
// changed, and a tick only its row.
class JobsView : public ScreenView
{
    Q_OBJECT

public:
    // On KRStore::shared() and AppModel::shared().
    JobsView();
    JobsView(KRStore &store, AppModel &model, QWidget *parent = nullptr);

    const QSet<QUuid> &selected() const { return m_selected; }
    // Ticks the job when it is not ticked, else unticks it.
    void toggle(const QUuid &jobID);
    const std::optional<KRJobStatus> &filter() const { return m_filter; }
    void setFilter(const std::optional<KRJobStatus> &filter);

    // Makes one invoice of the ticked jobs; on success clears the ticks and
    // shows the new invoice on the Invoices screen.
    void makeInvoice();

    static QString emptyText();
    static QString tipText();

    SegTabs *tabs() const { return m_tabs; }
    QLChromeButton *makeInvoiceButton() const { return m_makeInvoice; }
    KRAddButton *newJobButton() const { return m_newJob; }
    KRAddButton *newClientButton() const { return m_newClient; }
    QComboBox *filterPicker() const { return m_filterPicker; }
    // The job list and its rows; the clients list while the clients tab shows.
    RecordListView *jobList() const { return m_jobList; }
    JobListModel *jobRows() const { return m_jobRows; }
    ClientsList *clientsList() const;

protected:
    void rebuild() override;

private:
    QSet<QUuid> m_selected;
    std::optional<KRJobStatus> m_filter;

    SegTabs *m_tabs;
    QLChromeButton *m_makeInvoice;
    KRAddButton *m_newJob;
    KRAddButton *m_newClient;
    QVBoxLayout *m_tiles;
    QList<StatTile *> m_tileViews;
    QWidget *m_filterRow;
    QComboBox *m_filterPicker;
    QVBoxLayout *m_list;
    JobListModel *m_jobRows;
    RecordListView *m_jobList;
    QPointer<EmptyNote> m_empty;
    QPointer<ClientsList> m_clients;
};
