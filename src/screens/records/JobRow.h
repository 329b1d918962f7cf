#pragma once

#include "KRJob.h"
#include "RowBox.h"

#include <functional>

class AppModel;
class KRLabel;
class KRStore;
class QLChromeButton;
class QPushButton;
class SymbolButton;

// One job of the jobs list: the circle that ticks it for an invoice, its
// title over a details line, a menu that changes its status, its amount and
// the button that opens the job editor. It changes the store only through the
// status menu; ticking is handed back to the list.
class JobRow : public RowBox
{
    Q_OBJECT

public:
    JobRow(const KRJob &job, bool selected, std::function<void()> onSelect, KRStore &store, AppModel &model,
           QWidget *parent = nullptr);

    const KRJob &job() const { return m_job; }

    // Date · client (or "—") · the plan's short name when the catalogue has the
    // plan · "invoiced" when the job is on an invoice.
    static QString details(const KRJob &job, const KRStore &store);
    static QString selectToolTip(); // "Select for an invoice"

    SymbolButton *selectButton() const { return m_select; }
    QPushButton *statusButton() const { return m_status; }
    KRLabel *titleLabel() const { return m_title; }
    KRLabel *detailsLabel() const { return m_details; }
    KRLabel *amountLabel() const { return m_amount; }
    QLChromeButton *editButton() const { return m_edit; }

    // What choosing `status` in the menu does: sets it on the stored job,
    // through the model's run wrapper.
    void choose(KRJobStatus status);

private:
    KRJob m_job;
    KRStore *m_store;
    AppModel *m_model;
    SymbolButton *m_select;
    KRLabel *m_title;
    KRLabel *m_details;
    QPushButton *m_status;
    KRLabel *m_amount;
    QLChromeButton *m_edit;
};
