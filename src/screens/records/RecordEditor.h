#pragma once

#include "EditorFrame.h"
#include "KRConfirm.h"
#include "KRData.h"
#include "KRDateText.h"
#include "KRInstant.h"
#include "KRStore.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class FieldRow;
class NumberField;

// What every record editor shares: the frame with Save and, while the record
// is stored, Delete…; the rows that edit a working copy of the record; saving
// through the store inside the model's run wrapper; and asking before a
// delete, over the window.
//
// An editor checks nothing itself: every refusal is the store's sentence,
// shown by the run wrapper while the sheet stays open with what was typed.
// The title, Delete… and the lines derived from the copy or the store (a
// total, a cost, a warning) are made again after every edit and, on the next
// turn of the event loop, after every change of the store, so the editor
// never calls the store from inside the store's own change signal.
class RecordEditor : public EditorFrame
{
    Q_OBJECT

public:
    KRStore &store() const { return *m_store; }

    // Commits the number fields, saves the working copy through the store and
    // closes the sheet when the store took it. While a number field holds an
    // entry it did not take, nothing is saved: the model's message says so.
    void save();
    // Closes the sheet, then asks the window whether to delete the record (as
    // it is now, unsaved edits included, in the question's texts).
    void askDelete();

    // The local calendar day `day` at the time of day of `instant`, as a date
    // picker keeps it when another day is chosen. A time the day does not have
    // (a clock change) moves on by the gap.
    static KRInstant onDay(KRInstant instant, const QDate &day);
    // The pattern of the date fields: dates as the user reads them everywhere
    // (KRDateText).
    static QString dateFormat(const QLocale &locale = KRDateText::locale());

    // A field of the working copy, found anew at every use.
    template <typename T>
    using Field = std::function<T &()>;

protected:
    RecordEditor(KRStore &store, const QString &symbol, QWidget *parent);

    // The editor's own parts, asked at every refresh.
    virtual QString currentTitle() const = 0;
    virtual bool offersDelete() const = 0;
    virtual void saveToStore() = 0;
    // The question asked before deleting, from the working copy.
    virtual KRConfirm deleteConfirmation() const = 0;
    // Shows the lines derived from the copy and the store anew.
    virtual void refreshLines() {}

    // Title, Delete… and the derived lines; the editor calls it once its rows
    // are made, and the rows after every edit.
    void refresh();

    // Adds a labelled row to the form.
    FieldRow *addField(const QString &label, QWidget *control);
    // The shared row controls, each bound to a field of the copy and named
    // `name` (the record's key), each edit refreshing the editor.
    QLineEdit *textField(const QString &name, const QString &placeholder, Field<QString> field);
    QDateEdit *dateField(const QString &name, Field<KRInstant> field);
    NumberField *numberField(NumberField *control, const QString &name, Field<double> field);
    QWidget *planField(const QString &name, Field<std::optional<QString>> field);
    QWidget *clientField(const QString &name, Field<std::optional<QUuid>> field);
    // One entry per case, shown by its title.
    template <typename Enum, typename Cases>
    QComboBox *choiceField(const QString &name, const Cases &cases, int width, Field<Enum> field)
    {
        auto *picker = new QComboBox;
        picker->setObjectName(name);
        picker->setFixedWidth(width);
        for (const Enum value : cases) {
            picker->addItem(::title(value));
            if (value == field())
                picker->setCurrentIndex(picker->count() - 1);
        }
        connect(picker, &QComboBox::activated, this, [this, cases, field](int index) {
            if (index < 0 || index >= int(cases.size()))
                return;
            field() = cases[size_t(index)];
            refresh();
        });
        return picker;
    }

private:
    void scheduleRefresh();

    KRStore *m_store;
    bool m_refreshPending = false;
};

// Runs `remove` on the application's store (KRStore::shared()) through the
// model's run wrapper, which shows a failure.
void runSharedDelete(const std::function<void(KRStore &)> &remove);

// The list of the document that holds records of `Record`'s kind.
inline const QList<KRJob> &recordsOf(const KRData &data, const KRJob *) { return data.jobs; }
inline const QList<KRClient> &recordsOf(const KRData &data, const KRClient *) { return data.clients; }
inline const QList<KRExpense> &recordsOf(const KRData &data, const KRExpense *) { return data.expenses; }
inline const QList<KRTrip> &recordsOf(const KRData &data, const KRTrip *) { return data.trips; }
inline const QList<KRInvoice> &recordsOf(const KRData &data, const KRInvoice *) { return data.invoices; }

// An editor of one kind of record, holding its working copy.
template <typename Record>
class RecordEditorOf : public RecordEditor
{
public:
    const Record &item() const { return m_item; }

    // Whether the store holds no record of this kind with the copy's id.
    bool isNew() const
    {
        for (const Record &record : recordsOf(store().data(), &m_item)) {
            if (record.id == m_item.id)
                return false;
        }
        return true;
    }

protected:
    RecordEditorOf(const Record &item, KRStore &store, const QString &symbol, QWidget *parent)
        : RecordEditor(store, symbol, parent), m_item(item)
    {
    }

    bool offersDelete() const override { return !isNew(); }
    void saveToStore() override { store().save(m_item); }

    // What a confirmed delete runs: the store's delete of a copy of the record
    // as it is now, on the application's store.
    static KRConfirm::Action deleteAction(const Record &record, const std::function<void()> &after = {})
    {
        return [record, after] {
            runSharedDelete([record](KRStore &shared) { shared.remove(record); });
            if (after)
                after();
        };
    }

    Record m_item;
};
