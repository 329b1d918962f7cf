// The Expenses & Mileage screen: the cost figures under both settings of
// mileage, the double-counting warning and exactly when it shows, the two
// tabs with their order, rows and buttons, drawn from an empty and a busy
// document.
#include "EmptyNote.h"
#include "ExpensesView.h"
#include "KRAddButton.h"
#include "KRLabel.h"
#include "KRSetup.h"
#include "QLChromeButton.h"
#include "RecordListView.h"
#include "RecordScreenFactories.h"
#include "RowBox.h"
#include "SegTabs.h"
#include "StatTile.h"

#include "list_testing.h"
#include "private_prefs.h"
#include "screen_testing.h"

#include <QTest>

using namespace Qt::StringLiterals;
using ScreenTesting::click;
using ScreenTesting::tileValues;
using StoreTesting::localInstant;

namespace {

QStringList tiles(QWidget *view)
{
    QStringList values;
    for (const StatTile *tile : view->findChildren<StatTile *>())
        values.append(tile->caption() + u'=' + tile->value() + u'|' + tile->note());
    return values;
}

// Each row's texts joined with "/".
QStringList rows(ExpensesView *view, const QString &kind)
{
    RecordListView *rowsOf = kind == u"expense"_s ? view->expenseList() : view->tripList();
    QStringList list;
    for (int row = 0; row < rowsOf->records()->rowCount(); ++row) {
        QStringList texts;
        for (const KRLabel *label : ListTesting::drawn(rowsOf, row)->findChildren<KRLabel *>())
            texts.append(label->text());
        list.append(texts.join(u'/'));
    }
    return list;
}

} // namespace

class TestExpensesView : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    std::unique_ptr<ExpensesView> view()
    {
        auto made = std::make_unique<ExpensesView>(*m_store, *m_model);
        made->resize(1000, 700);
        return made;
    }

    void setCounting(bool counted)
    {
        KRSettings settings = m_store->settings();
        settings.countMileageAsCost = counted;
        m_store->updateSettings(settings);
    }

private slots:
    void initTestCase() { QVERIFY(setUpProgram(RecordScreenFactories::install)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void emptyDocument_data();
    void emptyDocument();
    void figures_data();
    void figures();
    void overlapWarning();
    void expenseRows();
    void tripRows();
    void buttons();
    void renders();
};

void TestExpensesView::emptyDocument_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("note");
    QTest::newRow("expenses") << 0 << u"No expenses yet. Add every receipt — they reduce your taxable profit."_s;
    QTest::newRow("mileage") << 1
                             << u"No trips yet. Log every business drive: to customers, supply stores, the dump, the "
                                "post office."_s;
    QTest::newRow("any other value is mileage") << 2 << u"No trips yet. Log every business drive: to customers, "
                                                        "supply stores, the dump, the post office."_s;
}

void TestExpensesView::emptyDocument()
{
    QFETCH(int, tab);
    QFETCH(QString, note);
    m_model->setExpenseTab(tab);
    auto screen = view();
    QCOMPARE(screen->tabs()->titles(), QStringList({u"Expenses (0)"_s, u"Mileage (0)"_s}));
    QCOMPARE(screen->tabs()->selection(), tab == 0 ? 0 : 1);
    QCOMPARE(tiles(screen.get()), QStringList({u"Expenses entered=$0|"_s, u"Business miles=0|× $0.76 = $0"_s,
                                               u"Total costs=$0|"_s}));
    QCOMPARE(screen->findChildren<StatTile *>().at(2)->color(), std::optional<QColor>(KRColors::warn()));
    QCOMPARE(screen->findChildren<EmptyNote *>().size(), 1);
    QCOMPARE(screen->findChild<EmptyNote *>()->text(), note);
    QVERIFY(!screen->findChild<QWidget *>(u"overlap"_s));
    QCOMPARE(screen->newExpenseButton()->isHidden(), tab != 0);
    QCOMPARE(screen->logMilesButton()->isHidden(), tab == 0);
}

void TestExpensesView::figures_data()
{
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QList<double>>("miles");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("counted") << true << QList<double>{18.5}
                             << QStringList({u"Expenses entered=$40.25|"_s, u"Business miles=18.5|× $0.76 = $14.06"_s,
                                             u"Total costs=$54.31|"_s});
    QTest::newRow("not counted") << false << QList<double>{18.5}
                                 << QStringList({u"Expenses entered=$40.25|"_s,
                                                 u"Business miles=18.5|not counted as a cost (Settings)"_s,
                                                 u"Total costs=$40.25|"_s});
    // The miles keep their decimal: the note multiplies them.
    QTest::newRow("just under a thousand") << true << QList<double>{999.6}
                                           << QStringList({u"Expenses entered=$40.25|"_s,
                                                           u"Business miles=999.6|× $0.76 = $759.70"_s,
                                                           u"Total costs=$799.95|"_s});
    QTest::newRow("grouped miles") << true << QList<double>{1000.4, 234.1}
                                   << QStringList({u"Expenses entered=$40.25|"_s,
                                                   u"Business miles=1,234.5|× $0.76 = $938.22"_s,
                                                   u"Total costs=$978.47|"_s});
}

void TestExpensesView::figures()
{
    QFETCH(bool, counted);
    QFETCH(QList<double>, miles);
    QFETCH(QStringList, expected);
    setCounting(counted);
    m_store->save(
        KRExpense{.date = localInstant(2026, 11, 2), .category = KRExpenseCategory::supplies, .amount = 40.25});
    for (double m : miles)
        m_store->save(KRTrip{.date = localInstant(2026, 11, 2), .miles = m});
    auto screen = view();
    QCOMPARE(tiles(screen.get()), expected);
}

void TestExpensesView::overlapWarning()
{
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    auto warned = [&] {
        screen->flush();
        return screen->findChild<QWidget *>(u"overlap"_s) != nullptr;
    };
    const KRExpense fuel{.date = localInstant(2026, 11, 2), .category = KRExpenseCategory::fuel, .amount = 30};
    m_store->save(fuel);
    QVERIFY(!warned());
    const KRTrip trip{.date = localInstant(2026, 11, 2), .miles = 12};
    m_store->save(trip);
    QVERIFY(warned());
    QCOMPARE(screen->findChild<QWidget *>(u"overlap"_s)->findChild<KRLabel *>()->text(),
             ExpensesView::overlapWarning());
    setCounting(false);
    QVERIFY(!warned());
    setCounting(true);
    QVERIFY(warned());
    m_store->remove(trip);
    QVERIFY(!warned());
    m_store->save(trip);
    m_store->remove(fuel);
    QVERIFY(!warned());
}

void TestExpensesView::expenseRows()
{
    m_store->change([](KRData &data) {
        data.expenses = {
            KRExpense{.date = localInstant(2026, 11, 2),
                      .category = KRExpenseCategory::phone,
                      .amount = 45.99,
                      .vendor = u"Mint Mobile"_s},
            KRExpense{.date = localInstant(2026, 11, 9),
                      .category = KRExpenseCategory::supplies,
                      .amount = 12,
                      .note = u"Soap"_s},
            KRExpense{.date = localInstant(2026, 11, 2),
                      .category = KRExpenseCategory::fees,
                      .amount = 3.5,
                      .vendor = u" "_s},
        };
    });
    auto screen = view();
    QCOMPARE(rows(screen.get(), u"expense"_s),
             QStringList({u"Supplies/Nov 9, 2026 · Soap/$12.00"_s, u"Mint Mobile — "_s + title(KRExpenseCategory::phone) + u"/Nov 2, 2026/$45.99"_s,
                          u"  — "_s + title(KRExpenseCategory::fees) + u"/Nov 2, 2026/$3.50"_s}));
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    auto *edit = ListTesting::drawn(screen->expenseList(), 1)->findChild<QLChromeButton *>(u"edit"_s);
    QCOMPARE(edit->toolTip(), u"Edit"_s);
    ListTesting::click(screen->expenseList(), 1, u"edit"_s);
    QVERIFY(m_model->sheet() && m_model->sheet()->expense());
    QCOMPARE(*m_model->sheet()->expense(), m_store->data().expenses.first());
}

void TestExpensesView::tripRows()
{
    KRSettings settings = m_store->settings();
    settings.countMileageAsCost = false;
    m_store->updateSettings(settings);
    m_store->change([](KRData &data) {
        data.trips = {KRTrip{.date = localInstant(2026, 11, 2), .miles = 20},
                      KRTrip{.date = localInstant(2026, 11, 5), .miles = 18.5, .purpose = u"Supply run"_s}};
    });
    m_model->setExpenseTab(1);
    auto screen = view();
    // The cost shows at the rate even while miles are not counted.
    QCOMPARE(rows(screen.get(), u"trip"_s),
             QStringList({u"Supply run/Nov 5, 2026/18.5 mi/$14.06"_s, u"Business trip/Nov 2, 2026/20.0 mi/$15.20"_s}));
    bool noted = false;
    for (const KRLabel *label : screen->findChildren<KRLabel *>())
        noted = noted || label->text() == ExpensesView::rateNote();
    QVERIFY(noted);
}

void TestExpensesView::buttons()
{
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QTest::mouseClick(screen->newExpenseButton(), Qt::LeftButton, {}, screen->newExpenseButton()->rect().center());
    QVERIFY(m_model->sheet() && m_model->sheet()->expense());
    QCOMPARE(m_model->sheet()->expense()->category, KRExpenseCategory::supplies);
    m_model->setSheet(std::nullopt);
    QTest::mouseClick(screen->tabs(), Qt::LeftButton, {}, screen->tabs()->tabRect(1).center().toPoint());
    QCOMPARE(m_model->expenseTab(), 1);
    screen->flush();
    QVERIFY(screen->newExpenseButton()->isHidden());
    QCOMPARE(screen->logMilesButton()->text(), u"Log Miles"_s);
    QTest::mouseClick(screen->logMilesButton(), Qt::LeftButton, {}, screen->logMilesButton()->rect().center());
    QVERIFY(m_model->sheet() && m_model->sheet()->trip());
}

void TestExpensesView::renders()
{
    QVERIFY(ScreenTesting::render(u"expenses-empty"_s, [this] { return new ExpensesView(*m_store, *m_model); }));
    m_store->change(ScreenTesting::fillBusy);
    QVERIFY(ScreenTesting::render(u"expenses-busy"_s, [this] { return new ExpensesView(*m_store, *m_model); }));
    m_model->setExpenseTab(1);
    QVERIFY(ScreenTesting::render(u"mileage-busy"_s, [this] { return new ExpensesView(*m_store, *m_model); }));
}

QTEST_MAIN(TestExpensesView)
#include "tst_expenses_view.moc"
