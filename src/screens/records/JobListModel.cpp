/*
 * Feeds the job list. refresh reads the store's jobs and an optional status filter, reuses the
 * previous order when nothing that decides it may have changed, and passes the rows to the base
 * show with identical as the test for rows that can stay drawn. The ticked set is held by pointer,
 * so the caller must keep it alive while rows may be drawn, and tickChanged redraws a single job's
 * row. Rows are JobRows. Each offers select, status and edit: select calls onTick, status opens a
 * menu of every status, and the other controls go to the base press.
 */
#include "JobListModel.h"

#include "AppModel.h"
#include "JobRow.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "RecordRows.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace {

// The same stored values, compared as they are (a row shows them as they are).
bool identical(const KRJob &a, const KRJob &b)
{
    using Rows = RecordListModel;
    // Fields not listed here, such as hours and notes, are not compared.
    return a.id == b.id && a.date.seconds == b.date.seconds && a.clientID == b.clientID && a.amount == b.amount
        && a.status == b.status && a.invoiceID == b.invoiceID && Rows::sameText(a.planID, b.planID)
        && Rows::sameText(a.title, b.title);
}

// Whether both lists hold the same jobs on the same dates at the same places:
// then their date order is the same.
bool sameDates(const QList<KRJob> &a, const QList<KRJob> &b)
{
    if (a.size() != b.size())
        return false;
    // Two lists sharing one storage hold the same jobs, so the loop is skipped.
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).id != b.at(i).id || a.at(i).date.seconds != b.at(i).date.seconds)
            return false;
    }
    return true;
}

} // namespace

JobListModel::JobListModel(KRStore &store, AppModel &model, QObject *parent)
    : RecordListModelOf(model, parent), m_store(store)
{
}

void JobListModel::refresh(const std::optional<KRJobStatus> &filter, const QSet<QUuid> &ticked)
{
    m_ticked = &ticked;
    const KRData &doc = m_store.data();
    const bool namesChanged = m_names.update(doc.clients);

    // The order is worked out again only when it may differ.
    QList<int> order;
    // The old order is reused only when there is no filter now or before, every job keeps its id
    // and date at its place, and the old order covers every job. Changing one job's amount keeps
    // the order; changing its date sorts again.
    if (!filter && !m_filter && sameDates(records(), doc.jobs) && this->order().size() == doc.jobs.size()) {
        order = this->order();
    } else {
        // With no filter every job is kept; otherwise only jobs of that status are kept.
        order = newestFirst(doc.jobs, [&filter](const KRJob &job) { return !filter || job.status == *filter; });
    }
    // Stored after the check above, so the next refresh compares against this filter.
    m_filter = filter;
    show(doc.jobs, std::move(order), identical, namesChanged);
}

void JobListModel::tickChanged(const QUuid &id)
{
    repaintRow(rowOf(id));
}

QString JobListModel::detailsOf(const KRJob &job) const
{
    std::optional<QString> planName;
    // Plan names are cached per id, misses included as nullopt, so an unknown plan id is looked up
    // in the library only once.
    if (job.planID) {
        auto found = m_planNames.constFind(*job.planID);
        if (found == m_planNames.constEnd()) {
            const std::optional<KRPlan> plan = KRLibrary::shared().plan(*job.planID);
            found = m_planNames.insert(*job.planID, plan ? std::optional(plan->shortName) : std::nullopt);
        }
        planName = *found;
    }
    return JobRow::details(job, m_names.name(job.clientID), planName);
}

QWidget *JobListModel::makeRow() const
{
    return new JobRow(m_store, m_model);
}

void JobListModel::showRow(QWidget *drawn, int row) const
{
    const KRJob &shown = record(row);
    static_cast<JobRow *>(drawn)->setJob(shown, m_ticked && m_ticked->contains(shown.id), detailsOf(shown));
}

QString JobListModel::rowText(int row) const
{
    const KRJob &shown = record(row);
    return RecordRows::joined({shown.title, detailsOf(shown), title(shown.status), KRMoney::dollars(shown.amount, true)});
}

QStringList JobListModel::controls() const
{
    return {QStringLiteral("select"), QStringLiteral("status"), QStringLiteral("edit")};
}

QMenu *JobListModel::statusMenu(int row, QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    auto *group = new QActionGroup(menu);
    // Copied, so each action's lambda holds its own job rather than a reference into the model's
    // records.
    const KRJob shown = record(row);
    for (KRJobStatus status : allJobStatuses()) {
        QAction *action = menu->addAction(title(status));
        // Each action carries its status's raw value, is checkable, and is grouped, so only the
        // job's current status shows checked.
        action->setData(rawValue(status));
        action->setCheckable(true);
        action->setChecked(status == shown.status);
        group->addAction(action);
        connect(action, &QAction::triggered, menu, [this, status, shown] {
            JobRow::choose(status, shown, m_store, m_model);
        });
        // Opened with the keyboard or the mouse, it starts on the job's own status.
        if (status == shown.status)
            menu->setActiveAction(action);
    }
    return menu;
}

void JobListModel::press(int row, const QString &control)
{
    if (control == QLatin1String("select")) {
        // If onTick is unset, select does nothing.
        if (onTick)
            onTick(record(row).id);
    } else {
        RecordListModelOf::press(row, control);
    }
}

QMenu *JobListModel::menu(int row, const QString &control, QWidget *parent) const
{
    // Only status has a menu. Every other control gets null.
    return control == QLatin1String("status") ? statusMenu(row, parent) : nullptr;
}
