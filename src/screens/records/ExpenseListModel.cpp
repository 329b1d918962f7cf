#include "ExpenseListModel.h"

#include "ExpensesView.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "RecordRows.h"
#include "RowBox.h"

namespace {

bool identical(const KRExpense &a, const KRExpense &b)
{
    using Rows = RecordListModel;
    return a.id == b.id && a.date.seconds == b.date.seconds && a.category == b.category && a.amount == b.amount
        && Rows::sameText(a.vendor, b.vendor) && Rows::sameText(a.note, b.note);
}

// How an expense row is drawn.
class ExpenseRow : public RowBox
{
public:
    ExpenseRow()
    {
        m_title = new KRLabel(QString(), qlFont(13, QFont::Bold));
        m_details = new KRLabel(QString(), qlFont(11.5), KRLabel::dimInk());
        RecordRows::addBadgeAndColumn(this, QStringLiteral("creditcard.fill"), 28, m_title, m_details);
        m_amount = new KRLabel(QString(), qlFont(14, QFont::ExtraBold));
        addWidget(m_amount);
        addWidget(RecordRows::editButton({}));
    }

    void show(const KRExpense &expense)
    {
        m_title->setText(ExpensesView::title(expense));
        m_details->setText(ExpensesView::details(expense));
        m_amount->setText(KRMoney::dollars(expense.amount, true));
    }

private:
    KRLabel *m_title;
    KRLabel *m_details;
    KRLabel *m_amount;
};

} // namespace

ExpenseListModel::ExpenseListModel(const KRStore &store, AppModel &model, QObject *parent)
    : RecordListModelOf(model, parent), m_store(store)
{
}

void ExpenseListModel::refresh()
{
    const QList<KRExpense> &expenses = m_store.data().expenses;
    // Sorted again only when the expenses changed.
    show(expenses, showing(expenses) ? order() : newestFirst(expenses, [](const KRExpense &) { return true; }),
         identical);
}

QWidget *ExpenseListModel::makeRow() const
{
    return new ExpenseRow;
}

void ExpenseListModel::showRow(QWidget *drawn, int row) const
{
    static_cast<ExpenseRow *>(drawn)->show(record(row));
}

QString ExpenseListModel::rowText(int row) const
{
    const KRExpense &shown = record(row);
    return RecordRows::joined(
        {ExpensesView::title(shown), ExpensesView::details(shown), KRMoney::dollars(shown.amount, true)});
}
