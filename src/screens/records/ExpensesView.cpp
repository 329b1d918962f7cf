#include "ExpensesView.h"

#include "AppModel.h"
#include "EmptyNote.h"
#include "KRAddButton.h"
#include "KRColors.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRStore.h"
#include "ExpenseListModel.h"
#include "KRSymbol.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "QLLayouts.h"
#include "RecordListView.h"
#include "RecordRows.h"
#include "TripListModel.h"
#include "SegTabs.h"
#include "StatTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A wrapping text of the page's width, after an optional symbol.
QWidget *paragraph(const QString &symbol, const QString &text, const QFont &font, KRLabel::Ink ink)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!symbol.isEmpty())
        layout->addWidget(new KRSymbol(symbol, 14, ink), 0, Qt::AlignTop);
    auto *label = new KRLabel(text, font, ink);
    label->setWraps(true);
    layout->addWidget(label, 1);
    return box;
}

} // namespace

ExpensesView::ExpensesView() : ExpensesView(*KRStore::shared(), *AppModel::shared()) {}

ExpensesView::ExpensesView(KRStore &store, AppModel &model, QWidget *parent)
    : ScreenView(Screen::expenses, store, model, parent)
{
    m_newExpense =
        new KRAddButton(QStringLiteral("New Expense"), [this] { this->model().setSheet(KRSheet(KRExpense())); });
    page()->addTrailing(m_newExpense);
    m_logMiles = new KRAddButton(QStringLiteral("Log Miles"), [this] { this->model().setSheet(KRSheet(KRTrip())); });
    page()->addTrailing(m_logMiles);
    m_tabs = new SegTabs;
    connect(m_tabs, &SegTabs::tabPressed, this, [this](int index) { this->model().setExpenseTab(index); });
    page()->addContent(m_tabs);
    m_body = addRegion(16);
    m_lists = addRegion(8);
    m_rateNote = paragraph(QString(), rateNote(), qlFont(12), KRLabel::dimInk());
    m_lists->addWidget(m_rateNote);
    m_expenseRows = new ExpenseListModel(store, model, this);
    m_expenseList = new RecordListView(m_expenseRows);
    m_expenseList->setObjectName(QStringLiteral("expenses"));
    m_expenseList->setAccessibleName(QStringLiteral("Expenses"));
    m_lists->addWidget(m_expenseList);
    m_tripRows = new TripListModel(store, model, this);
    m_tripList = new RecordListView(m_tripRows);
    m_tripList->setObjectName(QStringLiteral("trips"));
    m_tripList->setAccessibleName(QStringLiteral("Trips"));
    m_lists->addWidget(m_tripList);
    followModel(&AppModel::expenseTabChanged);
    repaintOnlyWhatChanges();
    rebuildNow();
}

QString ExpensesView::title(const KRExpense &expense)
{
    const QString category = ::title(expense.category);
    return expense.vendor.isEmpty() ? category : expense.vendor + QStringLiteral(" — ") + category;
}

QString ExpensesView::details(const KRExpense &expense)
{
    const QString date = KRDateText::of(expense.date);
    return expense.note.isEmpty() ? date : RecordRows::joined({date, expense.note});
}

QString ExpensesView::title(const KRTrip &trip)
{
    return trip.purpose.isEmpty() ? QStringLiteral("Business trip") : trip.purpose;
}

QString ExpensesView::milesNote(const KRSettings &settings, double mileageCost)
{
    if (!settings.countMileageAsCost)
        return QStringLiteral("not counted as a cost (Settings)");
    return QStringLiteral("× $") + KRMoney::rate(settings.mileageRate) + QStringLiteral(" = ")
        + KRMoney::dollars(mileageCost);
}

QString ExpensesView::overlapWarning()
{
    return QStringLiteral("You entered gas and also count miles at the IRS rate. The IRS rate already includes "
                          "gas, so gas for that car is counted twice. Delete the gas entries or turn off mileage "
                          "counting in Settings.");
}

QString ExpensesView::rateNote()
{
    return QStringLiteral("IRS business mileage rate for 2026: 72.5¢ per mile Jan–Jun, 76¢ per mile from July 1 "
                          "(IRS). It covers gas, wear, insurance and the car losing value.");
}

QString ExpensesView::noExpensesText()
{
    return QStringLiteral("No expenses yet. Add every receipt — they reduce your taxable profit.");
}

QString ExpensesView::noTripsText()
{
    return QStringLiteral("No trips yet. Log every business drive: to customers, supply stores, the dump, the post "
                          "office.");
}

void ExpensesView::rebuild()
{
    const KRData &doc = store().data();
    const KRTotals totals = store().totals(std::nullopt, true);
    const KRSettings settings = doc.settings;
    const bool expensesTab = model().expenseTab() == 0;

    m_newExpense->setVisible(expensesTab);
    m_logMiles->setVisible(!expensesTab);
    m_tabs->setTitles({QStringLiteral("Expenses (") + QString::number(doc.expenses.size()) + u')',
                       QStringLiteral("Mileage (") + QString::number(doc.trips.size()) + u')'});
    m_tabs->setSelection(expensesTab ? 0 : 1);

    QLLayouts::clear(m_body);
    m_body->addWidget(RecordRows::evenRow({
        new StatTile(QStringLiteral("Expenses entered"), KRMoney::dollars(totals.expenseEntries)),
        // The miles with their decimal: the note multiplies them.
        new StatTile(QStringLiteral("Business miles"), KRMoney::miles(totals.miles),
                     milesNote(settings, totals.mileageCost)),
        new StatTile(QStringLiteral("Total costs"), KRMoney::dollars(totals.expenses()), QString(),
                     KRColors::Role::warn),
    }));
    if (store().fuelAndMileageOverlap()) {
        QWidget *warning = paragraph(QStringLiteral("exclamationmark.triangle.fill"), overlapWarning(),
                                     qlFont(12.5, QFont::DemiBold), KRLabel::ink(KRColors::Role::warn));
        warning->setObjectName(QStringLiteral("overlap"));
        m_body->addWidget(warning);
    }

    // The lists are made once; a change repaints the rows it touched.
    m_rateNote->setVisible(!expensesTab);
    RecordListModel *rows = expensesTab ? static_cast<RecordListModel *>(m_expenseRows) : m_tripRows;
    RecordListView *list = expensesTab ? m_expenseList : m_tripList;
    if (expensesTab)
        m_expenseRows->refresh();
    else
        m_tripRows->refresh();
    const bool empty = rows->rowCount() == 0;
    m_expenseList->setVisible(expensesTab && !empty);
    m_tripList->setVisible(!expensesTab && !empty);
    RecordRows::placeEmptyNote(m_empty, m_lists, m_lists->indexOf(list), empty,
                               expensesTab ? noExpensesText() : noTripsText());
}
