/*
 * Builds and fills the widget row for one job of the jobs list. The constructor lays out the tick
 * circle, a title-over-details column, a status button, a fixed-width amount and an edit button
 * once. setJob then refills them for whichever job the list shows, so one row object can show job
 * after job. The details line comes from two static overloads: the store-based one looks up the
 * plan in the shared library and then hands on to the other. A status change goes through the
 * static choose, which runs the store update inside the model's run wrapper.
 */
#include "JobRow.h"

#include "AppModel.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "RecordRows.h"
#include "StatusMenuButton.h"
#include "SymbolButton.h"

JobRow::JobRow(KRStore &store, AppModel &model, QWidget *parent)
    : RowBox(false, parent), m_store(&store), m_model(&model)
{
    // The circle starts unticked and dim; setJob swaps it to the filled checkmark in the profit
    // colour when the job is selected.
    m_select = new SymbolButton(QStringLiteral("circle"), 16, KRLabel::dimInk());
    m_select->setObjectName(QStringLiteral("select"));
    m_select->setToolTip(selectToolTip());
    m_select->setAccessibleName(selectToolTip());
    addWidget(m_select);

    m_title = new KRLabel(QString(), qlFont(13.5, QFont::Bold));
    m_details = new KRLabel(QString(), qlFont(11.5), KRLabel::dimInk());
    addWidget(RecordRows::column(m_title, m_details), 1);

    m_status = new StatusMenuButton;
    m_status->setObjectName(QStringLiteral("status"));
    addWidget(m_status);

    m_amount = new KRLabel(QString(), qlFont(14, QFont::ExtraBold));
    m_amount->setAlignment(Qt::AlignRight);
    // A fixed width keeps every row's amount right-aligned in one column, whatever the length of
    // the figure.
    m_amount->setFixedWidth(100);
    addWidget(m_amount);

    // Pressed through the list, which opens the editor on the row's job.
    m_edit = RecordRows::editButton({});
    addWidget(m_edit);
}

void JobRow::setJob(const KRJob &job, bool selected, const QString &details)
{
    // The copy is kept so that choose(status) acts on the job this row shows now, not on the job
    // the row was first made for.
    m_job = job;
    setSelected(selected);
    m_select->setSymbol(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    m_select->setInk(selected ? KRLabel::ink(KRColors::Role::neonProfit) : KRLabel::dimInk());
    m_title->setText(job.title);
    m_details->setText(details);
    m_status->setStatus(job.status);
    // Only a paid job shows its amount in the profit colour; every other status uses the plain
    // text ink.
    const bool paid = job.status == KRJobStatus::paid;
    m_amount->setText(KRMoney::dollars(job.amount, true));
    m_amount->setInk(paid ? KRLabel::ink(KRColors::Role::neonProfit) : KRLabel::textInk());
}

QString JobRow::selectToolTip()
{
    return QStringLiteral("Select for an invoice");
}

QString JobRow::details(const KRJob &job, const KRStore &store)
{
    std::optional<QString> shortName;
    // A job with no plan, or whose plan id the library does not know, gets no short name, so its
    // details line skips that part.
    if (job.planID) {
        if (const std::optional<KRPlan> plan = KRLibrary::shared().plan(*job.planID))
            shortName = plan->shortName;
    }
    return details(job, store.clientName(job.clientID), shortName);
}

QString JobRow::details(const KRJob &job, const QString &clientName, const std::optional<QString> &planShortName)
{
    // Example: a job for a known client that is on an invoice and has no known plan gives three
    // parts, the date, the client name and "invoiced", joined by RecordRows::joined.
    QStringList parts{KRDateText::of(job.date), clientName};
    if (planShortName)
        parts.append(*planShortName);
    if (job.invoiceID)
        parts.append(QStringLiteral("invoiced"));
    return RecordRows::joined(parts);
}

void JobRow::choose(KRJobStatus status)
{
    choose(status, m_job, *m_store, *m_model);
}

void JobRow::choose(KRJobStatus status, const KRJob &job, KRStore &store, AppModel &model)
{
    // The job is captured by value and the store by reference, so the wrapped call sets the status
    // on the job as it was when chosen.
    model.run([&store, status, job] { store.setStatus(status, job); });
}
