#pragma once

#include "KRJob.h"
#include "RowBox.h"

#include <optional>

class AppModel;
class KRLabel;
class KRStore;
class QLChromeButton;
class StatusMenuButton;
class SymbolButton;

// How one job of the jobs list is drawn: the circle that ticks it for an
// invoice, its title over a details line, its status with a menu to change
// it, its amount and the button that opens the job editor. The jobs list
// draws every row with one of these, showing each job in turn; the status
// menu, the tick and Edit act through the list (JobListModel).
class JobRow : public RowBox
{
    Q_OBJECT

public:
    JobRow(KRStore &store, AppModel &model, QWidget *parent = nullptr);

    // Shows `job`, ticked or not, with its details line.
    void setJob(const KRJob &job, bool selected, const QString &details);
    const KRJob &job() const { return m_job; }

    // Date · client (or "—") · the plan's short name when the catalogue has the
    // plan · "invoiced" when the job is on an invoice.
    static QString details(const KRJob &job, const KRStore &store);
    // The same with the client's name and the plan's short name (none when
    // the job has no plan the catalogue knows) given.
    static QString details(const KRJob &job, const QString &clientName, const std::optional<QString> &planShortName);
    static QString selectToolTip(); // "Select for an invoice"

    SymbolButton *selectButton() const { return m_select; }
    StatusMenuButton *statusButton() const { return m_status; }
    KRLabel *titleLabel() const { return m_title; }
    KRLabel *detailsLabel() const { return m_details; }
    KRLabel *amountLabel() const { return m_amount; }
    QLChromeButton *editButton() const { return m_edit; }

    // What choosing `status` in the menu does: sets it on the stored job,
    // through the model's run wrapper.
    void choose(KRJobStatus status);
    static void choose(KRJobStatus status, const KRJob &job, KRStore &store, AppModel &model);

private:
    KRJob m_job;
    KRStore *m_store;
    AppModel *m_model;
    SymbolButton *m_select;
    KRLabel *m_title;
    KRLabel *m_details;
    StatusMenuButton *m_status;
    KRLabel *m_amount;
    QLChromeButton *m_edit;
};
