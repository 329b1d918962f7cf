#pragma once

#include "KRExpense.h"
#include "KRSettings.h"
#include "KRTrip.h"
#include "ScreenView.h"

#include <QList>
#include <QPointer>

class EmptyNote;
class ExpenseListModel;
class KRAddButton;
class QVBoxLayout;
class RecordListView;
class SegTabs;
class TripListModel;

// The Expenses & Mileage screen: what the costs add up to, a warning when gas
// and miles would count the same car costs twice, and on its two tabs every
// expense and every trip, newest first, each opening its editor. The tab is
// the model's (AppModel::expenseTab); the screen keeps no state of its own
// and changes nothing itself.
class ExpensesView : public ScreenView
{
    Q_OBJECT

public:
    // On KRStore::shared() and AppModel::shared().
    ExpensesView();
    ExpensesView(KRStore &store, AppModel &model, QWidget *parent = nullptr);

    // "Phone Co — Phone", or the category's title alone without a vendor.
    static QString title(const KRExpense &expense);
    // The date, then " · " and the note when there is one.
    static QString details(const KRExpense &expense);
    // The purpose, else "Business trip".
    static QString title(const KRTrip &trip);
    // The miles tile's note: "× $0.76 = $14.06", or that miles are not counted.
    static QString milesNote(const KRSettings &settings, double mileageCost);

    static QString overlapWarning();
    static QString rateNote();
    static QString noExpensesText();
    static QString noTripsText();

    SegTabs *tabs() const { return m_tabs; }
    KRAddButton *newExpenseButton() const { return m_newExpense; }
    KRAddButton *logMilesButton() const { return m_logMiles; }
    // The lists of the two tabs (newest first; records of one date in
    // stored order), each shown on its own tab.
    RecordListView *expenseList() const { return m_expenseList; }
    RecordListView *tripList() const { return m_tripList; }
    ExpenseListModel *expenseRows() const { return m_expenseRows; }
    TripListModel *tripRows() const { return m_tripRows; }

protected:
    void rebuild() override;

private:
    SegTabs *m_tabs;
    KRAddButton *m_newExpense;
    KRAddButton *m_logMiles;
    QVBoxLayout *m_body;
    QVBoxLayout *m_lists;
    QWidget *m_rateNote;
    ExpenseListModel *m_expenseRows;
    RecordListView *m_expenseList;
    TripListModel *m_tripRows;
    RecordListView *m_tripList;
    QPointer<EmptyNote> m_empty;
};
