// The Plan Library grid and its cards: which plans a filter keeps and in what
// order, the count line, the chips, the header button, what a card shows at
// the user's price and goal, and the switch between the grid and a plan page.
#include "AdaptiveGrid.h"
#include "ClampedLabel.h"
#include "GroupChip.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRPill.h"
#include "KRSymbol.h"
#include "LibraryView.h"
#include "PlanCard.h"
#include "PlanDetailView.h"
#include "PlanGrid.h"
#include "QLChromeButton.h"
#include "QLSearchField.h"
#include "ScreenHost.h"

#include "plan_testing.h"
#include "private_prefs.h"
#include "store_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace PlanTesting;

namespace {

// Collects plan ids in list order, so a result can be compared with a short list such as {"d",
// "a"}; an empty list gives an empty QStringList.
QStringList ids(const QList<KRPlan> &plans)
{
    QStringList out;
    for (const KRPlan &p : plans)
        out.append(p.id);
    return out;
}

// Five plans whose texts and numbers make each test of the filter visible.
QList<KRPlan> fixturePlans()
{
    // Its script holds "LADDER" in upper case for the case-insensitive search row, and its vehicle
    // answer starts with "YES", so the no-car filter drops it. Its startup low of 300 is the
    // largest of the five, which puts it last under "Lowest startup".
    KRPlan ladder = plan(u"a"_s, u"Gutter cleaning"_s, 150, 2);
    ladder.scripts.text = u"Bring a LADDER and a bucket"_s;
    ladder.needs.vehicle = u"YES, a truck"_s;
    ladder.startup.low = 300;
    // The legal line and the red flag put "permit" and "only" in two different texts for the row
    // that matches words across texts. Its vehicle answer has a space before "yes", and the no-car
    // row expects it to be kept, so a leading space stops the match.
    KRPlan card = plan(u"b"_s, u"business cards"_s, 50, 1);
    card.legal = {u"No permit"_s};
    card.redFlags = {u"Pay by card only"_s};
    card.needs.vehicle = u" yes, with a space first"_s;
    // "Yes: a laptop" is what the no-computer row drops; this is the only plan it removes.
    card.needs.computer = u"Yes: a laptop"_s;
    // The only plan in the Skills group, so the "group" row keeps just "b".
    card.category = u"Skills"_s;
    card.startup.low = 0;
    // The season "Weekends" and plan "e"'s startup item both hold "week", which gives the row
    // where a word matches inside a longer word. The null vehicle answer stays under the no-car
    // filter.
    KRPlan weekend = plan(u"c"_s, u"Zoo tours"_s, 150, 0.5);
    weekend.season = u"Weekends"_s;
    weekend.needs.vehicle = QString();
    weekend.category = u"Nonsense"_s; // counts as service
    weekend.startup.low = 0;
    // The title starts with a digit, and the expected name order puts it first. Its pricing row is
    // the only text that holds "$5–$10". The vehicle answer "yesterday's car" starts with "yes",
    // and the no-car row drops it.
    KRPlan digits = plan(u"d"_s, u"3D printing"_s, 20, 1);
    digits.pricing = {{u"Small part"_s, u"$5\u2013$10"_s}};
    digits.needs.vehicle = u"yesterday's car"_s;
    digits.category = u"Gig"_s;
    digits.startup.low = 100;
    // The expected name order puts this decomposed É after lower-case "business" and "Zoo" before
    // "business", so the name sort does not fold case. The startup item "Weekend bag" shows that
    // item names are searched, and the computer answer "no" survives the no-computer filter.
    KRPlan accent = plan(u"e"_s, u"E\u0301cole help"_s, 80, 1); // decomposed É
    accent.startup.items = {{u"Weekend bag"_s, 10, 10}};
    accent.needs.computer = u"no"_s;
    accent.startup.low = 50;
    return {ladder, card, weekend, digits, accent};
}

} // namespace

// m_store, m_model, m_prefs, setUp, tearDown, click and settle are used here but not defined, so
// they come from the ScreenTesting::Fixture base.
class TestPlanLibrary : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Checked once before any test, so no test runs against prefs that are not private.
        QVERIFY(m_prefs.isPrivate());
        // Many later checks count on exactly 25 plans in the shared library: the card counts, the
        // count line and the bounds on the filtered sets.
        QVERIFY2(KRLibrary::shared().plans().size() == 25, "the shipped catalogue is found");
    }

    // Qt Test calls init and cleanup around each test function, so each test starts with a fresh
    // fixture from setUp.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The order of allCases is the order of the sort picker: controlsNarrowTheGridAtOnce relies on
    // index 3 being "Name".
    void sortRawValues()
    {
        QStringList raw;
        for (const PlanSort sort : PlanSort::allCases())
            raw.append(sort.rawValue());
        QCOMPARE(raw, QStringList({u"Lightest load"_s, u"Lowest startup"_s, u"Highest price per job"_s, u"Name"_s}));
        // Each raw value must map back to its own case, so the text shown in the picker can be
        // parsed again.
        for (const PlanSort sort : PlanSort::allCases())
            QCOMPARE(PlanSort::fromRawValue(sort.rawValue()), std::optional<PlanSort>(sort));
        // Matching is exact: a different case or a trailing space gives no sort.
        QCOMPARE(PlanSort::fromRawValue(u"name"_s), std::nullopt);
        QCOMPARE(PlanSort::fromRawValue(u"Name "_s), std::nullopt);
    }

    // Each row runs the static filter over the five fixture plans. An empty category means no
    // group filter, and the sort column must hold a valid raw value, because filterKeeps
    // dereferences it.
    void filterKeeps_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("noCar");
        QTest::addColumn<bool>("noComputer");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("expected");

        const QString name = u"Name"_s;
        QTest::newRow("everything, by name") << QString() << QString() << false << false << name
                                             << QStringList{u"d"_s, u"a"_s, u"c"_s, u"b"_s, u"e"_s};
        QTest::newRow("upper case finds lower") << u"LADDER"_s << QString() << false << false << name
                                                << QStringList{u"a"_s};
        QTest::newRow("spaces add no words") << u"   no    card  "_s << QString() << false << false << name
                                             << QStringList{u"b"_s};
        QTest::newRow("words in different texts") << u"permit only"_s << QString() << false << false << name
                                                  << QStringList{u"b"_s};
        QTest::newRow("a word inside a longer word") << u"week"_s << QString() << false << false << name
                                                     << QStringList{u"c"_s, u"e"_s};
        QTest::newRow("pricing rows are searched") << u"$5\u2013$10"_s << QString() << false << false << name
                                                   << QStringList{u"d"_s};
        QTest::newRow("not a phrase search") << u"no car"_s << QString() << false << false << name
                                             << QStringList{u"b"_s, u"e"_s};
        QTest::newRow("the short title is searched") << u"short-a"_s << QString() << false << false << name
                                                     << QStringList{u"a"_s};
        QTest::newRow("the group's title is not searched") << u"service"_s << QString() << false << false << name
                                                           << QStringList{};
        QTest::newRow("the icon is not searched") << u"house"_s << QString() << false << false << name
                                                  << QStringList{};
        QTest::newRow("a tab stays inside its word") << u"gutter\tcleaning"_s << QString() << false << false << name
                                                     << QStringList{};
        QTest::newRow("group") << QString() << u"Skills"_s << false << false << name << QStringList{u"b"_s};
        QTest::newRow("unknown category counts as service")
            << QString() << u"Service"_s << false << false << name << QStringList{u"a"_s, u"c"_s, u"e"_s};
        QTest::newRow("no car drops yes in any case") << QString() << QString() << true << false << name
                                                      << QStringList{u"c"_s, u"b"_s, u"e"_s};
        QTest::newRow("no computer") << QString() << QString() << false << true << name
                                     << QStringList{u"d"_s, u"a"_s, u"c"_s, u"e"_s};
        QTest::newRow("all tests combine") << u"e"_s << u"Service"_s << true << true << name
                                           << QStringList{u"c"_s, u"e"_s};
        // Prices are a 150, c 150, e 80, b 50, d 20. The tied a and c keep their input order, so
        // the sort is stable.
        QTest::newRow("highest price keeps ties in order")
            << QString() << QString() << false << false << u"Highest price per job"_s
            << QStringList{u"a"_s, u"c"_s, u"e"_s, u"b"_s, u"d"_s};
        // Startup lows are b 0, c 0, e 50, d 100, a 300. The zero ties keep their input order.
        QTest::newRow("lowest startup keeps ties in order")
            << QString() << QString() << false << false << u"Lowest startup"_s
            << QStringList{u"b"_s, u"c"_s, u"e"_s, u"d"_s, u"a"_s};
        // Hours a week for $5,000: a 15.9, b 23.3, c 4.0, d 58.3, e 14.7.
        QTest::newRow("lightest load") << QString() << QString() << false << false << u"Lightest load"_s
                                       << QStringList{u"c"_s, u"e"_s, u"a"_s, u"b"_s, u"d"_s};
    }

    // Builds a Filter from one row and compares the ids that PlanGrid::filter returns, order
    // included. The category is set only when the row names one, so an empty cell leaves all
    // groups in.
    void filterKeeps()
    {
        QFETCH(QString, query);
        QFETCH(QString, category);
        QFETCH(bool, noCar);
        QFETCH(bool, noComputer);
        QFETCH(QString, sort);
        QFETCH(QStringList, expected);
        const QList<KRPlan> plans = fixturePlans();
        PlanGrid::Filter filter;
        filter.query = query;
        if (!category.isEmpty())
            filter.category = KRCategory::fromRawValue(category);
        filter.noCar = noCar;
        filter.noComputer = noComputer;
        // The dereference is valid only because every row holds one of the four raw values.
        filter.sort = *PlanSort::fromRawValue(sort);
        QCOMPARE(ids(PlanGrid::filter(plans, filter, *m_store)), expected);
    }

    // Without an own price, d has the lowest price, at 20. Setting 1000 for it moves it to the
    // front under the price sort and under the lightest-load sort. Both orders therefore read the
    // store's price, not only the plan's own figure.
    void ownPriceCountsInTheOrders()
    {
        const QList<KRPlan> plans = fixturePlans();
        PlanGrid::Filter filter;
        filter.sort = PlanSort::price;
        m_store->setPrice(1000, plans.at(3));
        QCOMPARE(ids(PlanGrid::filter(plans, filter, *m_store)).first(), u"d"_s);
        filter.sort = PlanSort::lightest;
        QCOMPARE(ids(PlanGrid::filter(plans, filter, *m_store)).first(), u"d"_s);
    }

    // Traced with a minimum of 300 and spacing of 14: 1232 fits 3 columns (4 need 4·300 + 3·14 =
    // 1242), each (1232 − 28)/3 ≈ 401.3. 614 = 2·300 + 14 is exactly two columns, while 613 falls
    // back to one column capped at 420. A width of 250 still gets one column, as wide as the grid.
    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("maxColumn"); // 0: no largest width
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("columnWidth");
        QTest::newRow("three wide columns") << 1232.0 << 420.0 << 3 << (1232.0 - 28) / 3;
        QTest::newRow("capped at the largest") << 600.0 << 420.0 << 1 << 420.0;
        QTest::newRow("exactly two") << 614.0 << 420.0 << 2 << 300.0;
        QTest::newRow("a hair short of two") << 613.0 << 420.0 << 1 << 420.0;
        QTest::newRow("narrower than one column") << 250.0 << 420.0 << 1 << 250.0;
        // Without a largest width, the minimum of 260 and spacing of 12 apply: 3·260 + 24 = 804
        // fits, 4 need 1076, so there are 3 uncapped columns of (1000 − 24)/3 ≈ 325.3.
        QTest::newRow("no largest width") << 1000.0 << 0.0 << 3 << (1000.0 - 24) / 3;
    }

    // The spacing and minimum depend on whether the row gives a largest width, and must match the
    // numbers used to work out the expected widths in gridColumns_data.
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(double, maxColumn);
        QFETCH(int, count);
        QFETCH(double, columnWidth);
        const double spacing = maxColumn > 0 ? 14 : 12;
        const double minColumn = maxColumn > 0 ? 300 : 260;
        const AdaptiveGrid::Columns columns = AdaptiveGrid::columnsFor(
            width, minColumn, maxColumn > 0 ? std::optional<qreal>(maxColumn) : std::nullopt, spacing);
        QCOMPARE(columns.count, count);
        QCOMPARE(columns.width, columnWidth);
    }

    // The expected lines show the singular "plan" only for 1, and cents in the goal only when it
    // is not whole (12500.5 gives $12,500.50, 0 gives $0). The goal is grouped with commas, the
    // plan count is not (1234).
    void countLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole catalogue") << 25 << 5000.0
                                         << u"25 plans \u00B7 goal $5,000 \u00B7 prices and pay checked 2026-10-24"_s;
        QTest::newRow("one") << 1 << 12500.5
                             << u"1 plan \u00B7 goal $12,500.50 \u00B7 prices and pay checked 2026-10-24"_s;
        QTest::newRow("none") << 0 << 0.0 << u"0 plans \u00B7 goal $0 \u00B7 prices and pay checked 2026-10-24"_s;
        QTest::newRow("no grouping of the count")
            << 1234 << 1e6 << u"1234 plans \u00B7 goal $1,000,000 \u00B7 prices and pay checked 2026-10-24"_s;
    }

    void countLine()
    {
        QFETCH(int, count);
        QFETCH(double, goal);
        QFETCH(QString, expected);
        QCOMPARE(PlanGrid::countLine(count, goal), expected);
    }

    // A new grid starts with the lightest-load sort, no group, an empty search, both boxes clear
    // and every plan shown. The header button is hidden while nothing is picked.
    void newGridShowsTheWholeCatalogue()
    {
        PlanGrid grid(*m_store, *m_model);
        QCOMPARE(grid.currentFilter().sort, PlanSort(PlanSort::lightest));
        QVERIFY(!grid.currentFilter().category);
        QCOMPARE(grid.searchField()->text(), QString());
        QCOMPARE(grid.searchField()->prompt(), u"Search every plan (e.g. \u201Cladder\u201D, \u201Cno car\u201D, \u201Cweekend\u201D)"_s);
        QVERIFY(!grid.noCarBox()->isChecked() && !grid.noComputerBox()->isChecked());
        QCOMPARE(grid.sortPicker()->currentText(), u"Lightest load"_s);
        QCOMPARE(grid.cards().size(), 25);
        QCOMPARE(grid.countLabel()->text(), u"25 plans \u00B7 goal $5,000 \u00B7 prices and pay checked 2026-10-24"_s);
        QVERIFY(grid.emptyLabel()->isHidden());
        QVERIFY(grid.planButton()->isHidden());
        const QList<GroupChip *> chips = grid.chips();
        // Six chips, with "All" first and the only one selected.
        QCOMPARE(chips.size(), 6);
        QCOMPARE(chips.first()->text(), u"All"_s);
        for (int i = 0; i < chips.size(); ++i)
            QCOMPARE(chips.at(i)->isSelected(), i == 0);
        // The cards follow the list's order.
        const QList<KRPlan> shown = grid.filtered();
        // Each card must show the plan at the same index of filtered(), so the grid's layout order
        // is the filter's order.
        const QList<QWidget *> cards = grid.cards();
        for (int i = 0; i < cards.size(); ++i)
            QCOMPARE(static_cast<PlanCard *>(cards.at(i))->plan().id, shown.at(i).id);
        // Lightest load: hours a week never decrease along the grid.
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY(m_store->math(shown.at(i - 1)).hoursPerWeekForRevenue() <=
                    m_store->math(shown.at(i)).hoursPerWeekForRevenue());
    }

    // Shown at a real size, so clicks and keystrokes reach live widgets.
    void controlsNarrowTheGridAtOnce()
    {
        PlanGrid grid(*m_store, *m_model);
        grid.resize(1100, 900);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // A chip, pressed twice, stays chosen.
        GroupChip *gig = grid.chips().at(4);
        QCOMPARE(gig->text(), u"Gig apps"_s);
        click(gig);
        // A second click on the chosen chip does not clear it, and "All" loses its selection.
        click(gig);
        QVERIFY(gig->isSelected());
        QVERIFY(!grid.chips().first()->isSelected());
        PlanGrid::Filter expected;
        expected.category = KRCategory::gig;
        // The gig count comes from the same static filter, not a fixed number, and is only
        // bounded, so the shared catalogue can change within those bounds.
        const qsizetype gigPlans = PlanGrid::filter(KRLibrary::shared().plans(), expected, *m_store).size();
        QVERIFY(gigPlans >= 3 && gigPlans < 25);
        QCOMPARE(grid.cards().size(), gigPlans);
        // The first two space-separated words of the count line, for example "7 plans".
        QCOMPARE(grid.countLabel()->text().section(u' ', 0, 1), QString::number(gigPlans) + u" plans"_s);
        // Typing narrows further; nothing matches: the note shows.
        QTest::keyClicks(grid.searchField()->lineEdit(), u"RIDERS"_s);
        QCOMPARE(grid.currentFilter().query, u"RIDERS"_s);
        QCOMPARE(grid.cards().size(), 1);
        QCOMPARE(static_cast<PlanCard *>(grid.cards().first())->plan().id, u"rideshare"_s);
        // The trailing space separates "1 plan" from a count such as "1 plans" or "12 plans".
        QCOMPARE(grid.countLabel()->text().left(7), u"1 plan "_s);
        grid.noCarBox()->click();
        QCOMPARE(grid.cards().size(), 0);
        QVERIFY(!grid.emptyLabel()->isHidden());
        QCOMPARE(grid.emptyLabel()->text(), u"No plans match. Clear the search or filters."_s);
        // "All" and an empty search bring every plan without a car back.
        click(grid.chips().first());
        grid.searchField()->setText(QString());
        QCOMPARE(grid.cards().size(), int(PlanGrid::filter(KRLibrary::shared().plans(), grid.currentFilter(), *m_store).size()));
        QVERIFY(grid.cards().size() > 10 && grid.cards().size() < 25);
        // The picker orders by name.
        grid.noCarBox()->click();
        // Index 3 is "Name" in the allCases order checked by sortRawValues.
        grid.sortPicker()->setCurrentIndex(3);
        QCOMPARE(grid.currentFilter().sort, PlanSort(PlanSort::name));
        QCOMPARE(static_cast<PlanCard *>(grid.cards().first())->plan().title, u"Bookkeeping Help for Small Businesses"_s);
        // The search field survived every redraw.
        QCOMPARE(grid.findChildren<QLSearchField *>().size(), 1);
    }

    // A keystroke in the search shows the new set of cards before the event
    // loop turns again, so the frame that shows the new count shows them too;
    // the cards of plans still shown are the same widgets, not made anew.
    void searchRedrawsTheCardsInTheSameFrame()
    {
        // Records each card widget by plan id before any typing, to compare pointers later.
        PlanGrid grid(*m_store, *m_model);
        grid.resize(1100, 900);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHash<QString, QWidget *> before;
        for (QWidget *card : grid.cards())
            before.insert(static_cast<PlanCard *>(card)->plan().id, card);
        // "w" then "wa" narrows, "w" widens again, and the empty text brings every plan back. No
        // settle() runs between setText and the checks, so the new set must be in place at once.
        for (const QString &typed : {u"w"_s, u"wa"_s, u"w"_s, QString()}) {
            grid.searchField()->setText(typed);
            QStringList shown;
            for (QWidget *card : grid.cards()) {
                const QString id = static_cast<PlanCard *>(card)->plan().id;
                shown.append(id);
                QVERIFY2(card->isVisible(), qPrintable(typed + u": "_s + id));
                // before.value gives a null pointer for an id it does not hold, so a card made
                // anew, or a different widget for the same plan, fails here.
                QCOMPARE(card, before.value(id));
            }
            QStringList expected;
            for (const KRPlan &plan : grid.filtered())
                expected.append(plan.id);
            QCOMPARE(shown, expected);
            QCOMPARE(grid.countLabel()->text().section(u' ', 0, 0), QString::number(expected.size()));
            // The cards of the plans left out are hidden.
            int visible = 0;
            // findChildren also returns hidden cards, so this counts only the shown ones against
            // the filtered size.
            for (const PlanCard *card : grid.findChildren<PlanCard *>())
                visible += card->isVisible() ? 1 : 0;
            QCOMPARE(visible, int(expected.size()));
        }
    }

    // The button stays hidden with no picks. After two picks and settle(), it shows the count, the
    // calendar symbol and the prominent style.
    void headerButtonFollowsThePicks()
    {
        PlanGrid grid(*m_store, *m_model);
        QVERIFY(grid.planButton()->isHidden());
        m_model->pick(u"rideshare"_s);
        m_model->pick(u"tutoring"_s);
        settle();
        QVERIFY(!grid.planButton()->isHidden());
        QCOMPARE(grid.planButton()->text(), u"My 30-day plan (2)"_s);
        QCOMPARE(grid.planButton()->symbol(), u"calendar"_s);
        QVERIFY(grid.planButton()->isProminent());
        // Clicking moves the model to the calendar screen, keeps both picks in order and leaves no
        // plan open.
        grid.planButton()->click();
        QCOMPARE(m_model->screen(), Screen(Screen::calendar));
        QCOMPARE(m_model->picks(), QStringList({u"rideshare"_s, u"tutoring"_s}));
        QCOMPARE(m_model->planID(), std::nullopt);
    }

    // Lowering the goal to 1000 in the store's settings changes the count line after settle(),
    // with no call on the grid itself.
    void storeChangesRedrawTheGrid()
    {
        PlanGrid grid(*m_store, *m_model);
        KRSettings settings = m_store->settings();
        settings.goal = 1000;
        m_store->updateSettings(settings);
        settle();
        QCOMPARE(grid.countLabel()->text(), u"25 plans \u00B7 goal $1,000 \u00B7 prices and pay checked 2026-10-24"_s);
    }

    void emptyCatalogue()
    {
        // Built from an empty optional and passed as the grid's library in place of the shared
        // one.
        const KRLibrary empty(std::optional<QString>{});
        PlanGrid grid(*m_store, *m_model, &empty);
        QCOMPARE(grid.cards().size(), 0);
        QCOMPARE(grid.countLabel()->text().left(8), u"0 plans "_s);
        // With no plans, the count line reads "0 plans" and the empty note shows.
        QVERIFY(!grid.emptyLabel()->isHidden());
    }

    // The values are price per unit, jobs to reach the goal, and a third figure. The jobs match
    // the $5,000 goal divided by the price, rounded up: 5000/60 ≈ 83.3 gives 84, 5000/175 ≈ 28.6
    // gives 29, 5000/42.5 ≈ 117.6 gives 118. Cents show only for a price that is not whole.
    void cardFigures_data()
    {
        QTest::addColumn<QString>("planID");
        QTest::addColumn<double>("ownPrice");
        QTest::addColumn<QStringList>("values");
        // 0 means no own price.
        QTest::newRow("planning price") << u"lawn-leaf"_s << 0.0
                                        << QStringList{u"$60/visit"_s, u"84 visits"_s, u"25"_s};
        QTest::newRow("own whole price") << u"lawn-leaf"_s << 175.0
                                         << QStringList{u"$175/visit"_s, u"29 visits"_s, u"8"_s};
        QTest::newRow("own price with cents") << u"lawn-leaf"_s << 42.5
                                              << QStringList{u"$42.50/visit"_s, u"118 visits"_s, u"34"_s};
        QTest::newRow("hours unit") << u"moving-help"_s << 0.0 << QStringList{u"$40/hr"_s, u"125 hrs"_s, u"29"_s};
        // At $1/hr, the job count is printed ungrouped (5000 hrs), while the third figure is
        // grouped (1,167).
        QTest::newRow("grouped hours") << u"moving-help"_s << 1.0
                                       << QStringList{u"$1/hr"_s, u"5000 hrs"_s, u"1,167"_s};
    }

    // Checks the same figures twice: once from the static PlanCard::stats, and once from the
    // KRLabels named "statValue" on a built card, in the same order.
    void cardFigures()
    {
        QFETCH(QString, planID);
        QFETCH(double, ownPrice);
        QFETCH(QStringList, values);
        const KRPlan shown = *KRLibrary::shared().plan(planID);
        if (ownPrice > 0)
            m_store->setPrice(ownPrice, shown);
        QStringList got;
        for (const PlanCard::Stat &stat : PlanCard::stats(shown, *m_store))
            got.append(stat.value);
        QCOMPARE(got, values);
        PlanCard card(shown, *m_store, *m_model);
        QStringList drawn;
        for (const KRLabel *label : card.findChildren<KRLabel *>(u"statValue"_s))
            drawn.append(label->text());
        QCOMPARE(drawn, values);
        // The pill follows the same price.
        const KRJobMath math = m_store->math(shown);
        QCOMPARE(card.findChild<KRPill *>(u"loadPill"_s)->text(), math.load().title());
        QCOMPARE(card.findChild<KRPill *>(u"loadPill"_s)->color(), KRColors::load(math.load()));
    }

    void cardText()
    {
        // The title is long enough to overflow two lines at a width of 120.
        KRPlan shown = plan(u"x"_s, u"A title long enough to need more than two lines on a narrow card at this size"_s, 90);
        shown.category = u"Selling"_s;
        shown.startup.low = 0;
        shown.startup.high = 250.5;
        PlanCard card(shown, *m_store, *m_model);
        // A zero low and a high with cents give "$0–$250.50".
        QCOMPARE(card.findChild<KRLabel *>(u"startupRange"_s)->text(), u"Startup $0\u2013$250.50"_s);
        // The group name is shown in upper case.
        QCOMPARE(card.findChild<KRLabel *>(u"planGroup"_s)->text(), u"SELLING"_s);
        QCOMPARE(card.padding(), 14.0);
        // Cut after two lines however long the title.
        QCOMPARE(ClampedLabel::shownLines(shown.title, card.findChild<KRLabel *>(u"planTitle"_s)->textFont(), 120, 2).size(), 2);
        QVERIFY(ClampedLabel::shownLines(shown.title, card.findChild<KRLabel *>(u"planTitle"_s)->textFont(), 120, 2)
                    .last()
                    .endsWith(u'\u2026'));
    }

    // The mark is looked up by object name each time, so it must be absent before a pick, present
    // after the pick and settle(), and gone again once the picks are cleared.
    void cardMarksPickedPlans()
    {
        const KRPlan shown = *KRLibrary::shared().plan(u"tutoring"_s);
        PlanCard card(shown, *m_store, *m_model);
        QVERIFY(!card.findChild<KRSymbol *>(u"pickedMark"_s));
        m_model->pick(shown.id);
        settle();
        auto *mark = card.findChild<KRSymbol *>(u"pickedMark"_s);
        QVERIFY(mark);
        QCOMPARE(mark->toolTip(), u"In your 30-day plan"_s);
        QCOMPARE(mark->name(), u"calendar.badge.checkmark"_s);
        m_model->setPicks({});
        settle();
        QVERIFY(!card.findChild<KRSymbol *>(u"pickedMark"_s));
    }

    // The tab is set to sources first, so the check below shows that opening a card resets it to
    // overview.
    void cardOpensOverview()
    {
        m_model->setPlanTab(PlanTab::sources);
        LibraryView view(*m_model, m_store.get());
        view.resize(1100, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *grid = qobject_cast<PlanGrid *>(view.content());
        QVERIFY(grid);
        // The third card, clicked at (20, 20) inside its bounds.
        auto *card = static_cast<PlanCard *>(grid->cards().at(2));
        const QString id = card->plan().id;
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
        settle();
        QCOMPARE(m_model->screen(), Screen(Screen::library));
        QCOMPARE(m_model->planID(), std::optional<QString>(id));
        QCOMPARE(m_model->planTab(), PlanTab(PlanTab::overview));
        // The view swaps its content for a detail page of the same plan while staying on the
        // library screen.
        auto *page = qobject_cast<PlanDetailView *>(view.content());
        QVERIFY(page);
        QCOMPARE(page->plan().id, id);
        // Back: a new grid at its initial state.
        page->backButton()->click();
        settle();
        grid = qobject_cast<PlanGrid *>(view.content());
        QVERIFY(grid);
        QCOMPARE(grid->cards().size(), 25);
        QCOMPARE(m_model->planTab(), PlanTab(PlanTab::overview));
    }

    // The card is never shown; a Space key press on it opens the plan and resets the math tab to
    // overview.
    void cardOpensFromTheKeyboard()
    {
        const KRPlan shown = *KRLibrary::shared().plan(u"tutoring"_s);
        m_model->setPlanTab(PlanTab::math);
        PlanCard card(shown, *m_store, *m_model);
        QTest::keyClick(&card, Qt::Key_Space);
        QCOMPARE(m_model->planID(), std::optional<QString>(shown.id));
        QCOMPARE(m_model->planTab(), PlanTab(PlanTab::overview));
    }

    // An unknown id leaves the grid in place and keeps the id as it was set.
    void unknownPlanShowsTheGrid()
    {
        m_model->setPlanID(u"no-such-plan"_s);
        LibraryView view(*m_model, m_store.get());
        QVERIFY(qobject_cast<PlanGrid *>(view.content()));
        QCOMPARE(m_model->planID(), std::optional<QString>(u"no-such-plan"_s));
        m_model->setPlanID(u"rideshare"_s);
        settle();
        QVERIFY(qobject_cast<PlanDetailView *>(view.content()));
        // The same id set again keeps the page.
        QWidget *page = view.content();
        // Setting the same id again keeps the same page widget. A different id is then shown with
        // no settle() in between.
        m_model->setPlanID(u"rideshare"_s);
        QCOMPARE(view.content(), page);
        m_model->setPlanID(u"tutoring"_s);
        QCOMPARE(static_cast<PlanDetailView *>(view.content())->plan().id, u"tutoring"_s);
    }

    // The library factory is cleared before the test, so install must register it, and cleared
    // again after, so the registry is left as it was. unique_ptr owns the widget that was made.
    void installRegistersTheScreen()
    {
        ScreenHost::setFactory(Screen::library, {});
        LibraryView::install();
        QVERIFY(ScreenHost::hasFactory(Screen::library));
        std::unique_ptr<QWidget> made(ScreenHost::make(Screen::library));
        QVERIFY(qobject_cast<LibraryView *>(made.get()));
        ScreenHost::setFactory(Screen::library, {});
    }
};

// QTEST_MAIN provides main and runs the private slots in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPlanLibrary)
#include "tst_plan_library.moc"
