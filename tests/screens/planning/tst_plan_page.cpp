// The plan page and its eight tabs: the header's buttons and what they change
// in the model, the tab pills, the figures of the Overview and Job Math tabs at
// the user's goal and price, setting and clearing an own price, the filled
// scripts and the copy, the 30-day preview, and the links that open outside
// pages.
#include "Bullets.h"
#include "FilePanels.h"
#include "InsetBox.h"
#include "KRCard.h"
#include "KRColors.h"
#include "KRScriptFiller.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRScroll.h"
#include "PlanDays.h"
#include "PlanDetailView.h"
#include "PlanFirst48.h"
#include "PlanMath.h"
#include "PlanOverview.h"
#include "PlanPricing.h"
#include "PlanSafety.h"
#include "PlanScripts.h"
#include "PlanSources.h"
#include "QLChromeButton.h"
#include "QLMRHelpViewer.h"
#include "QLMRHelpWindow.h"
#include "SegTabs.h"
#include "StatTile.h"

#include "kit_testing.h"
#include "plan_testing.h"
#include "private_prefs.h"
#include "product_testing.h"
#include "store_testing.h"

#include <QLabel>
#include <QLineEdit>
#include <clocale>
#include <cmath>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace PlanTesting;

namespace {

// Collects the text of every descendant with the given object name, in the order findChildren
// returns them. KRLabel is tried before QLabel so its own text() is used; widgets that are neither
// are skipped, so the list can be shorter than the number of matches.
QStringList texts(QWidget *root, const QString &name)
{
    QStringList out;
    for (const QWidget *widget : root->findChildren<QWidget *>(name)) {
        if (const auto *label = qobject_cast<const KRLabel *>(widget))
            out.append(label->text());
        else if (const auto *plain = qobject_cast<const QLabel *>(widget))
            out.append(plain->text());
    }
    return out;
}

// Flattens each "mathLine" row of a card into "label | detail | value". Every row must have all
// three child labels, or findChild returns null and the call crashes. shownSumsHold splits on the
// same " | " separator, so the two must stay in step.
QStringList lineTexts(QWidget *card)
{
    QStringList out;
    for (QWidget *line : card->findChildren<QWidget *>(u"mathLine"_s)) {
        out.append(line->findChild<KRLabel *>(u"lineLabel"_s)->text() + u" | "_s +
                   line->findChild<KRLabel *>(u"lineDetail"_s)->text() + u" | "_s +
                   line->findChild<KRLabel *>(u"lineValue"_s)->text());
    }
    return out;
}

// The lawn plan of the worked example of the job math.
KRPlan lawnPlan()
{
    // The worked example reads this as $45 a lawn and 1.0 hour a lawn. With the supplies, miles
    // and startup set below, cost per lawn is $3 + 4 × $0.76 = $6.04 and the net is $38.96,
    // figures several Job Math tests rely on.
    KRPlan p = plan(u"lawn"_s, u"Lawn care"_s, 45, 1);
    p.unit = u"lawn"_s;
    p.suppliesPerUnit = 3;
    p.milesPerUnit = 4;
    p.startup.planning = 300;
    return p;
}

} // namespace

// Each test gets a fresh m_model, m_store and m_prefs from setUp() in init() and drops them in
// tearDown() in cleanup(). shipped() dereferences the library lookup without a check, so it may
// only be given ids the shipped library holds.
class TestPlanPage : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    KRPlan shipped(const QString &id) const { return *KRLibrary::shared().plan(id); }

private slots:
    void initTestCase()
    {
        // Stops the run before any test writes settings unless the preferences are private. The
        // shipped-plan tests below address plans by id, so the library must have its full count of
        // 25.
        QVERIFY(m_prefs.isPrivate());
        QVERIFY(KRLibrary::shared().plans().size() == 25);
    }

    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- the page ---

    void headerShowsThePlan()
    {
        // "Nothing" is not a known category, so the subtitle falls back to the service-business
        // group name; the season is appended after a middle dot.
        KRPlan p = plan(u"x"_s, u"Odd group"_s, 10);
        p.category = u"Nothing"_s;
        p.season = u"Summer"_s;
        QCOMPARE(PlanDetailView::subtitle(p), u"Service businesses \u00B7 Summer"_s);
        PlanDetailView page(shipped(u"tutoring"_s), *m_model, *m_store);
        // The shipped tutoring plan's category shows under its group name, "Skills", not under the
        // raw category.
        QCOMPARE(page.findChild<KRLabel *>(u"planSubtitle"_s)->text(), u"Skills \u00B7 "_s + shipped(u"tutoring"_s).season);
        QCOMPARE(page.backButton()->text(), u"All plans"_s);
        QCOMPARE(page.sheetButton()->text(), u"Save Plan Sheet PDF\u2026"_s);
        QCOMPARE(page.helpButton()->toolTip(), u"Help: reading a plan"_s);
        QCOMPARE(page.tabStrip()->titles(),
                 QStringList({u"Overview"_s, u"Job Math"_s, u"30 Days"_s, u"Scripts"_s, u"Pricing"_s,
                              u"Safety & Legal"_s, u"First 48 Hours"_s, u"Sources"_s}));
    }

    void pickButton_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QStringList>("picksAfter");
        QTest::addColumn<bool>("toCalendar");
        QTest::addColumn<bool>("message");
        // Columns: picks before the click, picks after it, whether the click moves to the calendar
        // screen, and whether the three-plan limit message appears. When the plan is already
        // picked, the click changes nothing but still goes to the calendar.
        QTest::newRow("none picked") << QStringList{} << QStringList{u"tutoring"_s} << true << false;
        QTest::newRow("already picked") << QStringList{u"rideshare"_s, u"tutoring"_s}
                                        << QStringList{u"rideshare"_s, u"tutoring"_s} << true << false;
        // Three other plans fill the limit, so the click is refused, the picks stay as they were,
        // and the screen is the library.
        QTest::newRow("three others") << QStringList{u"rideshare"_s, u"handyman"_s, u"pet-care"_s}
                                      << QStringList{u"rideshare"_s, u"handyman"_s, u"pet-care"_s} << false << true;
    }

    void pickButton()
    {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, picksAfter);
        QFETCH(bool, toCalendar);
        QFETCH(bool, message);
        m_model->open(u"tutoring"_s);
        m_model->setPicks(picks);
        PlanDetailView page(shipped(u"tutoring"_s), *m_model, *m_store);
        const bool picked = picks.contains(u"tutoring"_s);
        // Before the click, the button's text, prominence and symbol all depend only on whether
        // tutoring is among the picks. Prominent means not yet picked.
        QCOMPARE(page.pickButton()->text(), picked ? u"In my 30-day plan"_s : u"Add to my 30-day plan"_s);
        QCOMPARE(page.pickButton()->isProminent(), !picked);
        QCOMPARE(page.pickButton()->symbol(), picked ? u"calendar.badge.checkmark"_s : u"calendar.badge.plus"_s);
        page.pickButton()->click();
        QCOMPARE(m_model->picks(), picksAfter);
        QCOMPARE(m_model->screen(), Screen(toCalendar ? Screen::calendar : Screen::library));
        // The open plan stays tutoring in every row, including the refused one.
        QCOMPARE(m_model->planID(), std::optional<QString>(u"tutoring"_s));
        QCOMPARE(m_model->message(),
                 message ? std::optional<QString>(u"You can combine up to three plans. Remove one on the 30-Day Plan screen first."_s)
                         : std::nullopt);
        // The button is redrawn only after pending events run. Its text then follows picksAfter,
        // not the original picks.
        settle();
        QCOMPARE(page.pickButton()->text(),
                 picksAfter.contains(u"tutoring"_s) ? u"In my 30-day plan"_s : u"Add to my 30-day plan"_s);
    }

    void tabPillsSwitchTheTab()
    {
        PlanDetailView page(shipped(u"tutoring"_s), *m_model, *m_store);
        // The pills are clicked at their rectangles' centres, so the page has to be shown and
        // exposed at a size where all eight fit.
        page.resize(1100, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(qobject_cast<PlanOverview *>(page.tabView()));
        const QList<PlanTab> tabs = PlanTab::allCases();
        for (int i = 0; i < tabs.size(); ++i) {
            // Each click must move the model's tab, the page's shown tab, the view's object name
            // ("tab-" plus the raw value) and the strip's selection together. The loop's index has
            // to match the order of PlanTab::allCases().
            QTest::mouseClick(page.tabStrip(), Qt::LeftButton, {}, page.tabStrip()->tabRect(i).center().toPoint());
            settle();
            QCOMPARE(m_model->planTab(), tabs.at(i));
            QCOMPARE(page.shownTab(), std::optional<PlanTab>(tabs.at(i)));
            QCOMPARE(page.tabView()->objectName(), u"tab-"_s + tabs.at(i).rawValue());
            QCOMPARE(page.tabStrip()->selection(), i);
        }
        // The selected pill again keeps the view.
        QWidget *view = page.tabView();
        // Index 7 is the last pill, which the loop has just selected. Clicking it again must not
        // rebuild the view, so the same widget pointer is compared.
        QTest::mouseClick(page.tabStrip(), Qt::LeftButton, {}, page.tabStrip()->tabRect(7).center().toPoint());
        settle();
        QCOMPARE(page.tabView(), view);
        // Back leaves the tab and the screen as they are.
        m_model->setScreen(Screen::library);
        page.backButton()->click();
        QCOMPARE(m_model->planID(), std::nullopt);
        QCOMPARE(m_model->planTab(), PlanTab(PlanTab::sources));
        QCOMPARE(m_model->screen(), Screen(Screen::library));
    }

    void sheetButtonProposesTheTitle()
    {
        QStringList proposed;
        FilePanels::Backend backend;
        // The fake save backend records the proposed name and returns nullopt, which stands for a
        // cancelled save. Cancelling must leave no message in the model.
        backend.save = [&proposed](const QString &name, FilePanels::Type) -> std::optional<QString> {
            proposed.append(name);
            return std::nullopt;
        };
        FilePanels::replace(backend);
        KRPlan p = shipped(u"tutoring"_s);
        p.title = u" Spaced  title "_s;
        PlanDetailView page(p, *m_model, *m_store);
        page.sheetButton()->click();
        // The title is used unchanged, leading, trailing and doubled spaces included. The trailing
        // space plus the separator's own space gives the two spaces before the en dash.
        QCOMPARE(proposed, QStringList({u" Spaced  title  \u2013 plan sheet.pdf"_s}));
        QCOMPARE(m_model->message(), std::nullopt);
    }

    void helpButtonOpensThePlanTopic()
    {
        PlanDetailView page(shipped(u"tutoring"_s), *m_model, *m_store);
        page.helpButton()->click();
        // The help window is fetched from QLMRHelp after the click. QTRY_VERIFY waits because it
        // may become visible only after events run.
        QWidget *help = QLMRHelp::window();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        auto *viewer = help->findChild<QLMRHelpViewer *>();
        QVERIFY(viewer);
        QCOMPARE(viewer->initialTopic(), u"plan-tabs"_s);
        // Closed here so the next test does not start with the help window open.
        help->close();
    }

    // --- Overview ---

    void overviewTiles_data()
    {
        QTest::addColumn<double>("ownPrice");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QStringList>("values");
        // At the $45 planning price and a $5,000 goal: 5,000 ÷ 45 = 111.1, rounded up to 112
        // lawns; 112 × 1 h ÷ 30 × 7 = 26.1, shown rounded as 26 hours a week.
        QTest::newRow("planning price") << 0.0 << 5000.0 << QStringList{u"$45"_s, u"112"_s, u"26"_s};
        // 5,000 ÷ 175 = 28.6 rounds up to 29 lawns; 29 ÷ 30 × 7 = 6.8 rounds to 7 hours. Units
        // always round up, and hours round to the nearest whole.
        QTest::newRow("own price 175") << 175.0 << 5000.0 << QStringList{u"$175"_s, u"29"_s, u"7"_s};
        // A price with cents keeps them ($42.50). 5,000 ÷ 42.5 = 117.6 gives 118 lawns, and 118 ÷
        // 30 × 7 = 27.5 gives 28 hours.
        QTest::newRow("own price 42.5") << 42.5 << 5000.0 << QStringList{u"$42.50"_s, u"118"_s, u"28"_s};
        // An exact 20 lawns must not be pushed up to 21; 20 ÷ 30 × 7 = 4.67 gives 5 hours.
        QTest::newRow("exact division") << 250.0 << 5000.0 << QStringList{u"$250"_s, u"20"_s, u"5"_s};
        // At $1, the unit count equals the goal. 1234 shows without a thousands separator, while
        // 1234 × 7 ÷ 30 = 287.9 gives 288 hours.
        QTest::newRow("units without grouping") << 1.0 << 1234.0 << QStringList{u"$1"_s, u"1234"_s, u"288"_s};
        // 5289 × 7 ÷ 30 = 1234.1, so the hours tile shows 1,234 with grouping, while the unit tile
        // beside it stays ungrouped.
        QTest::newRow("hours with grouping") << 1.0 << 5289.0 << QStringList{u"$1"_s, u"5289"_s, u"1,234"_s};
    }

    void overviewTiles()
    {
        QFETCH(double, ownPrice);
        QFETCH(double, goal);
        QFETCH(QStringList, values);
        const KRPlan p = lawnPlan();
        KRSettings settings = m_store->settings();
        settings.goal = goal;
        m_store->updateSettings(settings);
        // A zero in the data row means no own price, so the tile shows the planning price.
        if (ownPrice > 0)
            m_store->setPrice(ownPrice, p);
        PlanOverview tab(p, *m_store);
        const QList<StatTile *> tiles = tab.findChildren<StatTile *>(u"tile"_s);
        QCOMPARE(tiles.size(), 4);
        QCOMPARE(tiles.at(0)->caption(), u"Price per lawn"_s);
        // The range note comes from the plan's price range and does not change with the own price
        // or the goal.
        QCOMPARE(tiles.at(0)->note(), u"range $22.50\u2013$90"_s);
        QCOMPARE(tiles.at(1)->caption(), u"Needed for "_s + KRMoney::dollars(goal));
        QCOMPARE(tiles.at(1)->note(), u"lawns (revenue)"_s);
        QCOMPARE(tiles.at(2)->caption(), u"Hours a week"_s);
        QStringList got{tiles.at(0)->value(), tiles.at(1)->value(), tiles.at(2)->value()};
        QCOMPARE(got, values);
        const KRJobMath math = m_store->math(p);
        // The hours tile's note and colour both come from the store's job math for the plan, so
        // they follow the same load level.
        QCOMPARE(tiles.at(2)->note(), math.load().title());
        QCOMPARE(tiles.at(2)->color(), std::optional<QColor>(KRColors::load(math.load())));
        QCOMPARE(tiles.at(3)->caption(), u"Startup cost"_s);
    }

    void overviewFollowsTheStore()
    {
        const KRPlan p = lawnPlan();
        PlanDetailView page(p, *m_model, *m_store);
        // The tab view is looked up again on each call. The value must change after the store
        // changes, without the page being rebuilt by the test.
        auto tileValue = [&page] { return page.tabView()->findChildren<StatTile *>(u"tile"_s).at(0)->value(); };
        QCOMPARE(tileValue(), u"$45"_s);
        m_store->setPrice(175, p);
        settle();
        QCOMPARE(tileValue(), u"$175"_s);
        KRSettings settings = m_store->settings();
        settings.goal = 700;
        m_store->updateSettings(settings);
        settle();
        QCOMPARE(page.tabView()->findChildren<StatTile *>(u"tile"_s).at(1)->caption(), u"Needed for $700"_s);
        // At the $175 own price set above, 700 ÷ 175 = 4 lawns exactly.
        QCOMPARE(page.tabView()->findChildren<StatTile *>(u"tile"_s).at(1)->value(), u"4"_s);
    }

    void overviewCards()
    {
        KRPlan p = lawnPlan();
        p.startup.low = 100;
        p.startup.high = 100;
        p.startup.planning = 100;
        // Mower has equal low and high costs and shows one amount. Gloves range from $5 to $12.50
        // and show both ends.
        p.startup.items = {{u"Mower"_s, 80, 80}, {u"Gloves"_s, 5, 12.5}};
        p.startup.basis = u"Local store prices"_s;
        p.suits = {u"Early risers"_s};
        p.needs = {u"yes, a truck"_s, QString(), u"A mower"_s, u"None"_s};
        PlanOverview tab(p, *m_store);
        QCOMPARE(texts(&tab, u"gearCost"_s), QStringList({u"$80"_s, u"$5\u2013$12.50"_s}));
        // The total is the plan's startup low–high range, written as a range even when both ends
        // are equal. It is not the sum of the items, which would be $85–$92.50.
        QCOMPARE(texts(&tab, u"gearTotal"_s), QStringList({u"$100\u2013$100"_s}));
        QCOMPARE(tab.findChildren<StatTile *>(u"tile"_s).at(3)->value(), u"$100\u2013$100"_s);
        QCOMPARE(tab.findChildren<StatTile *>(u"tile"_s).at(3)->note(), u"planning $100"_s);
        // Every need is shown in order as given, the empty one included as an empty row.
        QCOMPARE(texts(&tab, u"needText"_s), QStringList({u"yes, a truck"_s, QString(), u"A mower"_s, u"None"_s}));
        QCOMPARE(tab.findChild<KRCard *>(u"suitsCard"_s)->findChild<Bullets *>()->items(), QStringList({u"Early risers"_s}));
        p.startup.items.clear();
        PlanOverview bare(p, *m_store);
        QVERIFY(texts(&bare, u"gearCost"_s).isEmpty());
        // Without items, no cost rows appear, but the total line is still shown once.
        QCOMPARE(texts(&bare, u"gearTotal"_s).size(), 1);
    }

    // --- Job Math ---

    // The own price reads as every number field does: the whole text in the
    // user's locale, dollar signs aside.
    void readPrice_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        const QString en = u"en_US"_s;
        const QString de = u"de_DE"_s;
        // A dollar sign at either end is ignored, and grouping separators follow the locale:
        // commas in English, points in German.
        QTest::newRow("dollars and grouping") << en << u"$1,250.50"_s << true << 1250.5;
        QTest::newRow("German grouping") << de << u"1.250,50 $"_s << true << 1250.5;
        QTest::newRow("plain") << en << u"175"_s << true << 175.0;
        QTest::newRow("sign") << en << u"+42.5"_s << true << 42.5;
        QTest::newRow("negative") << en << u"-5"_s << true << -5.0;
        QTest::newRow("exponent") << en << u"1.75e2"_s << true << 175.0;
        QTest::newRow("spaces around") << en << u" 175 "_s << true << 175.0;
        QTest::newRow("German decimal") << de << u"12,5"_s << true << 12.5;
        // A comma is a grouping separator in English, and "12,5" does not group correctly there,
        // so it is refused rather than read as 12.5 or 125.
        QTest::newRow("comma decimal in English") << en << u"12,5"_s << false << 0.0;
        QTest::newRow("point in German") << de << u"0.76"_s << false << 0.0;
        // A dollar sign between the digits is not stripped, so the text is not a number.
        QTest::newRow("signs anywhere") << en << u"1$7,5"_s << false << 0.0;
        QTest::newRow("empty") << en << QString() << false << 0.0;
        QTest::newRow("only a sign") << en << u"$"_s << false << 0.0;
        QTest::newRow("two points") << en << u"1.2.3"_s << false << 0.0;
        QTest::newRow("letters") << en << u"abc"_s << false << 0.0;
        // The word forms of infinity and not-a-number are refused, even though a plain double
        // parser would read them.
        QTest::newRow("infinity") << en << u"inf"_s << false << 0.0;
        QTest::newRow("not a number") << en << u"nan"_s << false << 0.0;
        QTest::newRow("hexadecimal") << en << u"0x10"_s << false << 0.0;
        // An embedded nul is refused rather than the text being cut off at it, which would read as
        // 17.
        QTest::newRow("embedded nul") << en << u"17\u00005"_s << false << 0.0;
    }

    void readPrice()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        // The default locale is put back to en_US before any comparison. A failing QCOMPARE
        // returns early, so resetting afterwards would leave German in place for the later tests.
        QLocale::setDefault(QLocale(locale));
        const std::optional<double> read = PlanMath::readPrice(typed);
        QLocale::setDefault(QLocale(u"en_US"_s));
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, value);
    }

    void workedExample()
    {
        const KRPlan p = lawnPlan();
        KRSettings settings = m_store->settings();
        // At this gas price and mpg, the gas-only cost is 4 mi ÷ 25 × $4.284 = $0.685, shown as
        // $0.69.
        settings.gasPrice = 4.284;
        settings.mpg = 25;
        settings.taxRate = 0.28;
        settings.mileageRate = 0.76;
        m_store->updateSettings(settings);
        PlanMath tab(p, *m_store, *m_model);
        // Revenue card: 5,000 ÷ 45 = 111.1 gives 112 lawns; 112 × 1.0 h = 112 hours; 112 ÷ 30 × 7
        // = 26.1 for both the hours a week and the pace, because one lawn takes one hour.
        QCOMPARE(lineTexts(tab.findChild<KRCard *>(u"revenueCard"_s)),
                 QStringList({u"Goal \u00F7 price | $5,000 \u00F7 $45.00 | 112 lawns"_s,
                              u"Work time | 112 \u00D7 1.0 h | 112 hours"_s,
                              u"Per week (30 days) | 112 \u00F7 30 \u00D7 7 | 26.1 h/week"_s,
                              u"Pace | 112 \u00F7 30 \u00D7 7 | 26.1 lawns/week"_s}));
        QCOMPARE(tab.findChild<KRCard *>(u"revenueCard"_s)->title(), u"Revenue goal: $5,000"_s);
        // Costs: supplies $3.00 plus driving 4 × $0.76 = $3.04 gives $6.04 a lawn; $45 − $6.04 =
        // $38.96 net. At one hour a lawn, net per hour equals net per lawn.
        QCOMPARE(lineTexts(tab.findChild<KRCard *>(u"costCard"_s)),
                 QStringList({u"Supplies |  | $3.00"_s, u"Driving | 4.0 mi \u00D7 $0.76 (IRS) | $3.04"_s,
                              u"Platform fees | none (your own customers) | $0.00"_s, u"Cost per lawn |  | $6.04"_s,
                              u"Net per lawn | $45.00 \u2212 $6.04 | $38.96"_s,
                              u"Net per hour of work | before taxes | $38.96"_s}));
        QVERIFY(texts(&tab, u"gasNote"_s)
                    .value(0)
                    .startsWith(u"Gas only would be $0.69 per lawn (25.0 mpg, $4.284/gal), but "_s));
        QCOMPARE(tab.findChild<KRCard *>(u"profitCard"_s)->title(), u"Profit goal: $5,000 kept after costs"_s);
        // (5,000 + 300) ÷ 38.96 = 136.04, rounded up to 137 lawns, and 137 ÷ 30 × 7 = 32.0 h/week.
        // At 112 lawns: 5,040 − 676.48 − 300 = $4,063.52 profit, and 28% of that is $1,137.79.
        QCOMPARE(lineTexts(tab.findChild<KRCard *>(u"profitCard"_s)),
                 QStringList({u"(Goal + startup) \u00F7 net | ($5,000 + $300) \u00F7 $38.96 | 137 lawns"_s,
                              u"Per week |  | 32.0 h/week"_s,
                              u"If you do 112 lawns | revenue \u2212 costs \u2212 startup | $4,063.52 profit"_s,
                              u"Tax set-aside on that | 28% of profit | $1,137.79"_s}));
        // Net is positive and the tax type is the plain one, so none of the three conditional
        // notes may appear.
        QVERIFY(!tab.findChild<KRLabel *>(u"lossNote"_s));
        QVERIFY(!tab.findChild<KRLabel *>(u"employeeNote"_s));
        QVERIFY(!tab.findChild<KRLabel *>(u"saleNote"_s));
        // With no own price, the empty field's placeholder shows the planning price in cents, and
        // there is nothing to go back from, so the back button is hidden.
        QCOMPARE(tab.priceField()->placeholderText(), u"$45.00"_s);
        QVERIFY(tab.backButton()->isHidden());
    }

    void profitCardNotes_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("taxType");
        QTest::addColumn<bool>("loss");
        // Cost per lawn is $6.04.
        QTest::newRow("net zero") << 6.04 << u"self-employed"_s << true;
        // A net of one cent is enough for the profit lines to return.
        QTest::newRow("a cent more") << 6.05 << u"self-employed"_s << false;
        QTest::newRow("employee") << 45.0 << u"employee"_s << false;
        QTest::newRow("personal sale") << 45.0 << u"personal-sale"_s << false;
    }

    void profitCardNotes()
    {
        QFETCH(double, price);
        QFETCH(QString, taxType);
        QFETCH(bool, loss);
        KRPlan p = lawnPlan();
        p.price.planning = price;
        p.taxType = taxType;
        PlanMath tab(p, *m_store, *m_model);
        // The loss note and the profit lines exclude each other, so the line count is zero exactly
        // when the note is present.
        QCOMPARE(bool(tab.findChild<KRLabel *>(u"lossNote"_s)), loss);
        QCOMPARE(lineTexts(tab.findChild<KRCard *>(u"profitCard"_s)).size(), loss ? 0 : 4);
        if (loss)
            QCOMPARE(texts(&tab, u"lossNote"_s).first(),
                     u"At this price each lawn costs more than it earns, so no number of jobs reaches a profit. Raise your price or lower your costs."_s);
        // Each tax-type note appears only for its own type and is independent of the loss note.
        QCOMPARE(bool(tab.findChild<KRLabel *>(u"employeeNote"_s)), taxType == u"employee"_s);
        QCOMPARE(bool(tab.findChild<KRLabel *>(u"saleNote"_s)), taxType == u"personal-sale"_s);
    }

    void platformFees_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("fixed");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0.0 << 0.0 << u"Platform fees | none (your own customers) | $0.00"_s;
        // A fixed fee alone is still a fee the platform takes.
        QTest::newRow("fixed fee only") << 0.0 << 2.5 << u"Platform fees | 0.0% + $2.50 | $2.50"_s;
        // 10% of $45 = $4.50. A percentage alone is still written with "+ $0.00".
        QTest::newRow("percentage only") << 10.0 << 0.0 << u"Platform fees | 10.0% + $0.00 | $4.50"_s;
        // 8% of $45 = $3.60, plus $0.30 fixed, is $3.90.
        QTest::newRow("both") << 8.0 << 0.3 << u"Platform fees | 8.0% + $0.30 | $3.90"_s;
    }

    void platformFees()
    {
        QFETCH(double, percent);
        QFETCH(double, fixed);
        QFETCH(QString, line);
        KRPlan p = lawnPlan();
        p.feePercent = percent;
        p.feeFixed = fixed;
        PlanMath tab(p, *m_store, *m_model);
        // The fee line is always the third row of the cost card.
        QCOMPARE(lineTexts(tab.findChild<KRCard *>(u"costCard"_s)).at(2), line);
    }

    void noMilesNoHours()
    {
        KRPlan p = lawnPlan();
        p.milesPerUnit = 0;
        p.hoursPerUnit = 0;
        p.feePercent = 8;
        p.feeFixed = 0.3;
        PlanMath tab(p, *m_store, *m_model);
        const QStringList costs = lineTexts(tab.findChild<KRCard *>(u"costCard"_s));
        // Zero miles still writes a driving line at $0.00.
        QCOMPARE(costs.at(1), u"Driving | 0.0 mi \u00D7 $0.76 (IRS) | $0.00"_s);
        QCOMPARE(costs.at(2), u"Platform fees | 8.0% + $0.30 | $3.90"_s);
        // With zero hours a unit, net per hour is shown as $0.00 rather than being divided by
        // zero.
        QCOMPARE(costs.at(5), u"Net per hour of work | before taxes | $0.00"_s);
        // The gas note is left out when there are no miles to drive.
        QVERIFY(!tab.findChild<KRLabel *>(u"gasNote"_s));
        const QStringList revenue = lineTexts(tab.findChild<KRCard *>(u"revenueCard"_s));
        // The unit count still comes from the goal and the unchanged $45 price, so 112 lawns
        // remain while the hours drop to zero.
        QCOMPARE(revenue.at(1), u"Work time | 112 \u00D7 0.0 h | 0 hours"_s);
        QCOMPARE(revenue.at(2), u"Per week (30 days) | 0 \u00F7 30 \u00D7 7 | 0.0 h/week"_s);
    }

    // Whoever takes a cut of the pay, the fee line names them; where no one
    // does, it says who pays.
    void feeLineSaysWhoTakesTheFee_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("line");
        // Two wordings for a zero fee: your own customers pay you, or an app pays you after its
        // cut. A third names an employer.
        const QString own = u"Platform fees | none (your own customers) | $0.00"_s;
        const QString app = u"Platform fees | none (the app pays you after its cut) | $0.00"_s;
        QTest::newRow("service business") << u"pressure-washing"_s << own;
        QTest::newRow("selling without a fee") << u"furniture-flip"_s << own;
        QTest::newRow("seasonal, self-employed") << u"holiday-lights"_s << own;
        QTest::newRow("food delivery") << u"food-delivery"_s << app;
        QTest::newRow("rideshare") << u"rideshare"_s << app;
        QTest::newRow("package delivery") << u"package-delivery"_s << app;
        QTest::newRow("seasonal job") << u"seasonal-job"_s << u"Platform fees | none (paid by an employer) | $0.00"_s;
        // A marketplace plan with a real fee shows the percentage and the fixed part.
        QTest::newRow("marketplace fee") << u"declutter-resell"_s << u"Platform fees | 13.6% + $0.40 | $4.48"_s;
    }

    void feeLineSaysWhoTakesTheFee()
    {
        QFETCH(QString, id);
        QFETCH(QString, line);
        // The shipped plans are used as they are, so these rows depend on the library's data for
        // each id.
        PlanMath tab(shipped(id), *m_store, *m_model);
        QCOMPARE(lineTexts(tab.findChild<KRCard *>(u"costCard"_s)).at(2), line);
    }

    // Every sum the tab writes out holds as written (its factors as shown,
    // worked out, round to the result as shown), for the plans whose hours a
    // unit have a second decimal, at both of the year's mileage rates.
    void shownSumsHold_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("rate");
        // The ids are plans whose hours a unit carry a second decimal, which the test checks
        // before using them. There the one-decimal hours shown in a line can differ from the hours
        // the math uses.
        for (const char *id : {"lawn-leaf", "handyman", "pet-care", "declutter-resell", "handmade-crafts", "tutoring",
                               "food-delivery", "snow-shoveling"}) {
            // Each plan is checked at both mileage-rate constants in KRMoney.
            for (const double rate : {KRMoney::irsRate2026H1, KRMoney::irsRate2026H2})
                QTest::addRow("%s at %.3f", id, rate) << QString::fromLatin1(id) << rate;
        }
    }

    void shownSumsHold()
    {
        QFETCH(QString, id);
        QFETCH(double, rate);
        const KRPlan p = shipped(id);
        // Stops with a message if a listed plan's hours a unit have lost their second decimal,
        // since the row would then test nothing.
        QVERIFY2(std::round(p.hoursPerUnit * 10) != p.hoursPerUnit * 10, "hours a unit with a second decimal");
        KRSettings settings = m_store->settings();
        settings.mileageRate = rate;
        m_store->updateSettings(settings);
        PlanMath tab(p, *m_store, *m_model);
        const auto parts = [&](const QString &card) {
            QList<QStringList> lines;
            for (const QString &line : lineTexts(tab.findChild<KRCard *>(card)))
                lines.append(line.split(u" | "_s));
            return lines;
        };
        const QList<QStringList> revenue = parts(u"revenueCard"_s);
        const QList<QStringList> costs = parts(u"costCard"_s);
        // wrongProduct returns an empty string for a line whose shown factors work out to its
        // shown result. Anything else is a description that is collected and reported together.
        QStringList wrong;
        // Work time, the hours a week and the pace; then driving.
        for (const QStringList &line : {revenue.at(1), revenue.at(2), revenue.at(3), costs.at(1)})
            wrong.append(ProductTesting::wrongProduct(line.at(1), line.at(2)));
        // Gas only: the driving line's miles ÷ mpg × the price a gallon.
        static const QRegularExpression gas(uR"(^Gas only would be (\$[\d.,]+) per .* \(([\d.]+) mpg, (\$[\d.,]+)/gal\))"_s);
        // The regex captures the gas cost, the mpg and the price a gallon from the note. The miles
        // are taken from the driving line's detail, before its multiplication sign.
        const QRegularExpressionMatch note = gas.match(texts(&tab, u"gasNote"_s).value(0));
        QVERIFY(note.hasMatch());
        const QString miles = costs.at(1).at(1).section(u" \u00D7 "_s, 0, 0);
        // The gas sum is rebuilt as "miles ÷ mpg × price" so it can be checked the same way as the
        // card lines.
        wrong.append(ProductTesting::wrongProduct(
            miles + u" \u00F7 "_s + note.captured(2) + u" \u00D7 "_s + note.captured(3), note.captured(1)));
        // Dropping the empty results leaves only the failures, joined into the failure text.
        wrong.removeAll(QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    }

    void usePrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("saved"); // 0: nothing saved
        QTest::newRow("grouped") << u"$1,250.50"_s << QString() << 1250.5;
        QTest::newRow("exponent") << u"2e2"_s << QString() << 200.0;
        // The upper limit is exclusive: $99,999.99 is saved and $100,000 is refused.
        QTest::newRow("a cent below the limit") << u"99999.99"_s << QString() << 99999.99;
        QTest::newRow("empty") << QString() << u"Please type a number, like 175."_s << 0.0;
        QTest::newRow("two points") << u"1.2.3"_s << u"Please type a number, like 175."_s << 0.0;
        QTest::newRow("zero") << u"0"_s << u"Please enter a price above $0."_s << 0.0;
        QTest::newRow("negative") << u"-10"_s << u"Please enter a price above $0."_s << 0.0;
        QTest::newRow("the limit") << u"100,000"_s << u"Please enter a price below $100,000."_s << 0.0;
        // 1e400 overflows a double, so it is refused as not a number rather than as too large.
        QTest::newRow("too large") << u"1e400"_s << u"Please type a number, like 175."_s << 0.0;
    }

    void usePrice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, saved);
        const KRPlan p = lawnPlan();
        PlanMath tab(p, *m_store, *m_model);
        tab.resize(1000, 900);
        // keyClicks needs the field to be visible and focused, so the tab is shown and exposed
        // first.
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QLineEdit *field = tab.priceField();
        field->setFocus();
        QTest::keyClicks(field, typed);
        tab.useButton()->click();
        settle();
        QCOMPARE(m_model->message(), message.isEmpty() ? std::nullopt : std::optional<QString>(message));
        if (saved > 0) {
            // A saved price clears the field and moves into the placeholder with cents. The
            // revenue card's first line divides by it, and the back button appears, naming the
            // planning price.
            QCOMPARE(m_store->settings().priceOverrides.value(p.id), saved);
            QCOMPARE(field->text(), QString());
            QCOMPARE(field->placeholderText(), KRMoney::dollars(saved, true));
            QVERIFY(lineTexts(tab.findChild<KRCard *>(u"revenueCard"_s)).first().contains(u"\u00F7 "_s + KRMoney::dollars(saved, true)));
            QVERIFY(!tab.backButton()->isHidden());
            QCOMPARE(tab.backButton()->text(), u"Back to planning price ($45)"_s);
        } else {
            QVERIFY(!m_store->settings().priceOverrides.contains(p.id));
            // A refused entry keeps the typed text for correction and stores no override.
            QCOMPARE(field->text(), typed);
            QVERIFY(tab.backButton()->isHidden());
        }
        // The field survives every redraw.
        QCOMPARE(tab.findChildren<QLineEdit *>().size(), 1);
    }

    void backToPlanningPrice()
    {
        const KRPlan p = lawnPlan();
        // An own price equal to the planning price still counts as an own price, so the back
        // button shows.
        m_store->setPrice(45, p); // equal to the planning price: still an own price
        PlanMath tab(p, *m_store, *m_model);
        QVERIFY(!tab.backButton()->isHidden());
        tab.priceField()->setText(u"typed"_s);
        tab.backButton()->click();
        settle();
        QVERIFY(!m_store->settings().priceOverrides.contains(p.id));
        QVERIFY(tab.backButton()->isHidden());
        // Going back removes only the stored override. Text typed into the field but not used
        // stays, and no message is set.
        QCOMPARE(tab.priceField()->text(), u"typed"_s);
        QCOMPARE(m_model->message(), std::nullopt);
    }

    // --- 30 Days ---

    void daysPreview()
    {
        const KRPlan p = shipped(u"lawn-leaf"_s);
        PlanDays tab(p, *m_store, *m_model);
        // A shipped plan gives one card per day, numbered 1 to 30.
        QCOMPARE(tab.findChildren<InsetBox *>(u"dayCard"_s).size(), 30);
        QStringList headings = texts(&tab, u"dayHeading"_s);
        QCOMPARE(headings.first(), u"Day 1"_s);
        QCOMPARE(headings.last(), u"Day 30"_s);
        // Each task's text is compared, in day order, with what the preview builder returns for
        // the same plan and store.
        const QList<QList<KRTask>> month = PlanDays::preview(p, *m_store);
        QStringList expected;
        for (const QList<KRTask> &day : month)
            for (const KRTask &task : day)
                expected.append(task.text);
        QCOMPARE(texts(&tab, u"taskText"_s), expected);
        for (const QString &text : expected)
            QVERIFY2(!text.startsWith(p.shortName + u": "_s), qPrintable(text));
        // An own price changes the figures the builder writes.
        m_store->setPrice(175, p);
        settle();
        // The preview is rebuilt after the price changes. Building it must not create a calendar
        // in the store's data.
        QVERIFY(texts(&tab, u"taskText"_s) != expected);
        QCOMPARE(m_store->data().calendar.has_value(), false);
    }

    void daysAddButton()
    {
        const KRPlan p = shipped(u"lawn-leaf"_s);
        // Three other picks fill the limit. The click is refused with the message and leaves the
        // screen on the library.
        m_model->setPicks({u"rideshare"_s, u"handyman"_s, u"pet-care"_s});
        m_model->setScreen(Screen::library);
        PlanDays tab(p, *m_store, *m_model);
        auto *add = tab.findChild<QLChromeButton *>(u"addButton"_s);
        QVERIFY(add);
        QCOMPARE(add->text(), u"Add to my 30-day plan"_s);
        add->click();
        QCOMPARE(m_model->picks().size(), 3);
        QCOMPARE(m_model->screen(), Screen(Screen::library));
        QCOMPARE(m_model->message(),
                 std::optional<QString>(u"You can combine up to three plans. Remove one on the 30-Day Plan screen first."_s));
        m_model->setPicks({});
        settle();
        // The button is looked up again after settle(), because the view can be rebuilt and the
        // old pointer may be gone.
        add = tab.findChild<QLChromeButton *>(u"addButton"_s);
        add->click();
        QCOMPARE(m_model->picks(), QStringList({p.id}));
        QCOMPARE(m_model->screen(), Screen(Screen::calendar));
        settle();
        // Once the plan is picked, the add button is no longer part of the tab.
        QVERIFY(!tab.findChild<QLChromeButton *>(u"addButton"_s));
    }

    // --- Scripts ---

    void scriptsNote_data()
    {
        QTest::addColumn<QStringList>("details"); // name, business, phone, email, area
        QTest::addColumn<bool>("note");
        // In these rows, the details note appears exactly when the phone is empty. A missing email
        // or business, or a name of spaces, does not bring it up.
        QTest::newRow("all given") << QStringList{u"Ana"_s, u"Ana's"_s, u"555"_s, u"a@b.c"_s, u"Dayton"_s} << false;
        QTest::newRow("no phone") << QStringList{u"Ana"_s, u"Ana's"_s, QString(), u"a@b.c"_s, u"Dayton"_s} << true;
        QTest::newRow("no email, no business") << QStringList{u"Ana"_s, QString(), u"555"_s, QString(), u"Dayton"_s} << false;
        QTest::newRow("name of spaces") << QStringList{u"  "_s, QString(), u"555"_s, QString(), u"Dayton"_s} << false;
        QTest::newRow("nothing") << QStringList{QString(), QString(), QString(), QString(), QString()} << true;
    }

    void scriptsNote()
    {
        QFETCH(QStringList, details);
        QFETCH(bool, note);
        KRSettings settings = m_store->settings();
        settings.yourName = details.at(0);
        settings.business = details.at(1);
        settings.phone = details.at(2);
        settings.email = details.at(3);
        settings.area = details.at(4);
        m_store->updateSettings(settings);
        KRPlan p = lawnPlan();
        // The four scripts fill the door hanger, social, text and email slots in that order, as
        // the loop below reads them back.
        p.scripts = {u"{name} of {business}"_s, u"Call {phone}"_s, u"Mail {email} in {area}"_s, u"No placeholder"_s};
        PlanScripts tab(p, *m_store, *m_model);
        QCOMPARE(bool(tab.findChild<KRCard *>(u"detailsNote"_s)), note);
        const QList<KRCard *> cards = tab.findChildren<KRCard *>(u"scriptCard"_s);
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards.at(0)->title(), u"Door hanger / flyer"_s);
        QCOMPARE(cards.at(3)->title(), u"Email"_s);
        // The expected texts come from a filler given the stored settings and the $45 planning
        // price.
        const KRScriptFiller filler(m_store->settings(), 45);
        QStringList expected;
        for (const QString &script : {p.scripts.doorHanger, p.scripts.social, p.scripts.text, p.scripts.email})
            expected.append(filler.fill(script));
        QCOMPARE(texts(&tab, u"scriptText"_s), expected);
        QCOMPARE(expected.at(3), u"No placeholder"_s);
        for (const QLabel *label : tab.findChildren<QLabel *>(u"scriptText"_s)) {
            // Scripts are shown as plain text, so braces and markup in them are never read as rich
            // text, and they stay selectable for copying.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
    }

    void scriptsFollowThePriceAndCopy()
    {
        QStringList copied;
        FilePanels::Backend backend;
        // The fake copy backend records each copied string.
        backend.copy = [&copied](const QString &text) { copied.append(text); };
        FilePanels::replace(backend);
        KRPlan p = lawnPlan();
        p.scripts = {u"Only {price} for {name}"_s, u"b"_s, u"c"_s, u"d"_s};
        m_store->setPrice(42.5, p);
        PlanScripts tab(p, *m_store, *m_model);
        // {price} follows the own price, with cents when it has them ($42.50) and without when it
        // is whole ($175). An empty name fills as "[Your name]".
        QCOMPARE(texts(&tab, u"scriptText"_s).first(), u"Only $42.50 for [Your name]"_s);
        m_store->setPrice(175, p);
        settle();
        QCOMPARE(texts(&tab, u"scriptText"_s).first(), u"Only $175 for [Your name]"_s);
        // Copy takes the text as currently filled, after the price change.
        tab.findChildren<KRCard *>(u"scriptCard"_s).first()->findChild<QLChromeButton *>(u"copyButton"_s)->click();
        QCOMPARE(copied, QStringList({u"Only $175 for [Your name]"_s}));
        // Open Settings changes the screen and nothing else.
        m_model->open(p.id, PlanTab::scripts);
        tab.findChild<QLChromeButton *>(u"openSettings"_s)->click();
        QCOMPARE(m_model->screen(), Screen(Screen::settings));
        QCOMPARE(m_model->planID(), std::optional<QString>(p.id));
        QCOMPARE(m_model->planTab(), PlanTab(PlanTab::scripts));
    }

    // --- Pricing, First 48 Hours ---

    void pricingStripes()
    {
        KRPlan p = lawnPlan();
        // Two rows with the same item name both stay. The text is shown as written, markup
        // included.
        p.pricing = {{u"Mow"_s, u"$40"_s}, {u"Mow"_s, u"call <b>me</b>"_s}, {u"Edge"_s, u"$15\u2013$20"_s}};
        p.price.basis = QString();
        PlanPricing tab(p);
        const QList<InsetBox *> rows = tab.findChildren<InsetBox *>(u"priceRow"_s);
        QCOMPARE(rows.size(), 3);
        // Rows alternate between a shaded and a clear background, starting shaded.
        QCOMPARE(rows.at(0)->opacity(), 0.22);
        QCOMPARE(rows.at(1)->opacity(), 0.0);
        QCOMPARE(rows.at(2)->opacity(), 0.22);
        QCOMPARE(texts(&tab, u"priceItem"_s), QStringList({u"Mow"_s, u"Mow"_s, u"Edge"_s}));
        QCOMPARE(texts(&tab, u"priceText"_s), QStringList({u"$40"_s, u"call <b>me</b>"_s, u"$15\u2013$20"_s}));
        // With an empty basis, the note still ends with its label and nothing after it.
        QVERIFY(texts(&tab, u"pricingNote"_s).first().endsWith(u"Basis for the main price: "_s));
    }

    void first48Steps()
    {
        KRPlan p = lawnPlan();
        // Duplicate steps are kept, and numbering follows position, not text.
        p.first48 = {u"One"_s, u"Two"_s, u"Two"_s, u"Four"_s, u"Five"_s};
        PlanFirst48 tab(p);
        QCOMPARE(tab.findChildren<QWidget *>(u"stepNumber"_s).size(), 5);
        QStringList numbers;
        for (QWidget *number : tab.findChildren<QWidget *>(u"stepNumber"_s))
            numbers.append(number->accessibleName());
        QCOMPARE(numbers, QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
        QCOMPARE(texts(&tab, u"stepText"_s), p.first48);
    }

    // --- Safety & Legal, Sources ---

    void safetyLinks_data()
    {
        QTest::addColumn<QStringList>("priceSources");
        QTest::addColumn<QStringList>("planSources");
        QTest::addColumn<QStringList>("titles");
        // The SBA and IRS links always appear. The License Finder link is added third when its
        // source is listed in either the price's or the plan's sources.
        const QStringList three{u"SBA: licenses & permits"_s, u"SBA: business insurance"_s, u"IRS: gig & side income"_s};
        const QStringList four{u"SBA: licenses & permits"_s, u"SBA: business insurance"_s, u"License Finder"_s,
                               u"IRS: gig & side income"_s};
        // irs-gig in the plan's own sources does not add a second IRS link.
        QTest::newRow("none") << QStringList{} << QStringList{u"irs-gig"_s} << three;
        QTest::newRow("in the price's sources") << QStringList{u"careeronestop-licenses"_s} << QStringList{} << four;
        QTest::newRow("in the plan's sources") << QStringList{} << QStringList{u"careeronestop-licenses"_s} << four;
    }

    void safetyLinks()
    {
        QFETCH(QStringList, priceSources);
        QFETCH(QStringList, planSources);
        QFETCH(QStringList, titles);
        KRPlan p = lawnPlan();
        p.price.sources = priceSources;
        p.sources = planSources;
        p.redFlags = {u"B flag"_s, u"A flag"_s};
        PlanSafety tab(p);
        QStringList shown;
        for (QLChromeButton *button : tab.findChildren<QLChromeButton *>(u"linkButton"_s))
            shown.append(button->text());
        QCOMPARE(shown, titles);
        // Red flags keep the given order and are not sorted.
        QCOMPARE(tab.findChild<KRCard *>(u"redFlagsCard"_s)->findChild<Bullets *>()->items(), p.redFlags);
    }

    void safetyLinksOpenTheCatalogueAddress()
    {
        OpenRecorder recorder;
        KRPlan p = lawnPlan();
        p.redFlags.clear();
        PlanSafety tab(p);
        // With no red flags, the card stays but holds no bullet list.
        QVERIFY(!tab.findChild<KRCard *>(u"redFlagsCard"_s)->findChild<Bullets *>());
        const QList<QLChromeButton *> buttons = tab.findChildren<QLChromeButton *>(u"linkButton"_s);
        buttons.last()->click();
        // The last button is the IRS link. It opens the address the shared catalogue holds for
        // irs-gig.
        QCOMPARE(recorder.opened, QList<QUrl>({*KRLibrary::shared().source(u"irs-gig"_s)->link()}));
        // A catalogue without the source: the button is there and does nothing.
        const KRLibrary empty(std::optional<QString>{});
        PlanSafety bare(p, &empty);
        const QList<QLChromeButton *> bareButtons = bare.findChildren<QLChromeButton *>(u"linkButton"_s);
        QCOMPARE(bareButtons.size(), 3);
        bareButtons.at(1)->click();
        QCOMPARE(recorder.opened.size(), 1);
    }

    void sourcesInOrderAndOpen()
    {
        OpenRecorder recorder;
        const QList<KRSource> &all = KRLibrary::shared().sources();
        QVERIFY(all.size() >= 3);
        KRPlan p = lawnPlan();
        // all.at(1) is in both lists, and an unknown id sits among the plan's own sources.
        p.price.sources = {all.at(0).id, all.at(1).id};
        p.sources = {all.at(1).id, u"no-such-source"_s, all.at(2).id};
        PlanSources tab(p);
        // Price sources come first, then the plan's. The duplicate is shown once and the unknown
        // id is skipped, which leaves three titles.
        QCOMPARE(texts(&tab, u"sourceTitle"_s),
                 QStringList({KRLibrary::shared().source(all.at(0).id)->title, KRLibrary::shared().source(all.at(1).id)->title,
                              KRLibrary::shared().source(all.at(2).id)->title}));
        const KRSource second = *KRLibrary::shared().source(all.at(1).id);
        QCOMPARE(texts(&tab, u"sourcePublisher"_s).at(1), second.publisher + u" \u00B7 checked "_s + second.checked);
        QVERIFY(texts(&tab, u"sourceTitle"_s).size() == 3);
        QCOMPARE(PlanSources::header(),
                 u"Checked 2026-10-24. Prices change \u2014 always compare with three local competitors."_s);
        // The link has to be on screen to take a real mouse click.
        tab.resize(400, 800);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        KRLabel *link = tab.findChildren<KRLabel *>(u"sourceLink"_s).at(1);
        QCOMPARE(link->text(), second.url);
        // The click lands five pixels in from the left, halfway down, where the link text starts,
        // and must open that source's link.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
        QCOMPARE(recorder.opened, QList<QUrl>({*second.link()}));
    }
};

QTEST_MAIN(TestPlanPage)
#include "tst_plan_page.moc"
