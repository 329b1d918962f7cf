/*
 * Builds the job sheet on RecordEditorOf<KRJob>, binding each field to a member of the working
 * copy m_item through a lambda that returns a reference to it. The client picker shares a row with
 * a wrapping hint. The hours field is a NumberField with a fixed width of 90, and the status is a
 * choice among allJobStatuses. The title reads "New job" or "Edit job" depending on isNew, and the
 * delete confirmation quotes the job's title.
 */
#include "JobEditor.h"

#include "FieldRow.h"
#include "KRLabel.h"
#include "NumberField.h"
#include "QLFonts.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

JobEditor::JobEditor(const KRJob &item, KRStore &store, QWidget *parent)
    : RecordEditorOf<KRJob>(item, store, u"briefcase.fill"_s, parent)
{
    addField(u"What you did"_s, textField(u"title"_s, u"e.g. Driveway + walk, 2-car"_s,
                                          [this]() -> QString & { return m_item.title; }));
    addField(u"Date"_s, dateField(u"date"_s, [this]() -> KRInstant & { return m_item.date; }));

    auto *client = new QWidget;
    auto *clientLine = new QHBoxLayout(client);
    clientLine->setContentsMargins(0, 0, 0, 0);
    // The picker keeps its own width and is centred vertically. The hint takes the remaining space
    // and wraps.
    clientLine->addWidget(clientField(u"clientID"_s, [this]() -> std::optional<QUuid> & { return m_item.clientID; }),
                          0, Qt::AlignVCenter);
    auto *hint = new KRLabel(clientHint(), qlFont(11), KRLabel::dimInk());
    hint->setWraps(true);
    clientLine->addWidget(hint, 1);
    addField(u"Client"_s, client);

    addField(u"Plan"_s, planField(u"planID"_s, [this]() -> std::optional<QString> & { return m_item.planID; }));
    addField(u"Amount ($)"_s,
             numberField(money(m_item.amount), u"amount"_s, [this]() -> double & { return m_item.amount; }));
    auto *hours = new NumberField(m_item.hours, 2);
    hours->setPlaceholderText(u"0"_s);
    hours->setFixedWidth(90);
    addField(u"Hours worked"_s, numberField(hours, u"hours"_s, [this]() -> double & { return m_item.hours; }));
    addField(u"Status"_s, choiceField<KRJobStatus>(u"status"_s, allJobStatuses(), 180,
                                                   [this]() -> KRJobStatus & { return m_item.status; }));
    addField(u"Notes"_s, textField(u"notes"_s, u"Optional"_s, [this]() -> QString & { return m_item.notes; }));

    auto *note = new KRLabel(revenueNote(), qlFont(11.5), KRLabel::dimInk());
    note->setWraps(true);
    addRow(note);
    // Called only after every field has been added.
    refresh();
}

QString JobEditor::clientHint()
{
    return u"Add new clients on Jobs & Clients \u2192 Clients."_s;
}

QString JobEditor::revenueNote()
{
    return u"Only jobs marked Paid count as revenue."_s;
}

QString JobEditor::currentTitle() const
{
    return isNew() ? u"New job"_s : u"Edit job"_s;
}

KRConfirm JobEditor::deleteConfirmation() const
{
    // The quoted title is set between curly quotes inside the message.
    return KRConfirm(u"Delete this job?"_s,
                     u"\u201C"_s + KRConfirm::quoted(m_item.title) + u"\u201D will be removed. This can\u2019t be undone."_s,
                     u"Delete"_s, deleteAction(m_item));
}
