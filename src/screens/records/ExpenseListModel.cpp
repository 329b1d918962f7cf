#include "ExpenseListModel.h"

#include "AppModel.h"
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
    : RecordListModel(parent), m_store(store), m_model(model)
{
}

void ExpenseListModel::refresh()
{
    const QList<KRExpense> &expenses = m_store.data().expenses;
    // Sorted again only when the expenses changed.
    const bool same = m_expenses.constData() == expenses.constData() && m_expenses.size() == expenses.size();
    showRecords(m_expenses, m_order, expenses,
                same ? m_order : newestFirst(expenses, [](const KRExpense &) { return true; }), identical, false);
}

const KRExpense &ExpenseListModel::expense(int row) const
{
    return m_expenses.at(m_order.at(row));
}

QWidget *ExpenseListModel::makeRow() const
{
    return new ExpenseRow;
}

void ExpenseListModel::showRow(QWidget *drawn, int row) const
{
    static_cast<ExpenseRow *>(drawn)->show(expense(row));
}

QString ExpenseListModel::rowText(int row) const
{
    const KRExpense &shown = expense(row);
    return RecordRows::joined(
        {ExpensesView::title(shown), ExpensesView::details(shown), KRMoney::dollars(shown.amount, true)});
}

QStringList ExpenseListModel::controls() const
{
    return {QStringLiteral("edit")};
}

void ExpenseListModel::press(int row, const QString &control, QWidget *, const QRect &)
{
    if (control == QLatin1String("edit"))
        m_model.setSheet(KRSheet(expense(row)));
}
