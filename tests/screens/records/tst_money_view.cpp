// The Money screen and its tax calculator: the bars against their shared
// scale, the loss note, the tiles, the plan and category cards with their
// edge rules, the calculator's figures, what it reads as a typed profit and
// how the typed profit and the share flow through the screen, its source
// links, and the report through a scripted save panel; drawn from an empty
// and a busy document.
#include "EmptyNote.h"
#include "FilePanels.h"
#include "KRLabel.h"
#include "KRSetup.h"
#include "MoneyView.h"
#include "NeonBar.h"
#include "Opener.h"
#include "QLChromeButton.h"
#include "RecordScreenFactories.h"
#include "StatTile.h"
#include "TaxCard.h"

#include "private_prefs.h"
#include "screen_testing.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>

using namespace Qt::StringLiterals;
using ScreenTesting::click;
using ScreenTesting::tileValues;
using StoreTesting::localInstant;

// This lets std::optional<double> be used as a QTest column and a QFETCH type, as the
// profit-parsing rows need.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Each bar becomes "label=value/max", in child order, so one comparison checks the labels, the
// values and the shared scale together.
QStringList bars(QWidget *view)
{
    QStringList list;
    for (const NeonBar *bar : view->findChildren<NeonBar *>())
        list.append(bar->label() + u'=' + QString::number(bar->value()) + u'/' + QString::number(bar->maxValue()));
    return list;
}

// The label texts of one card, in the order made.
QStringList cardTexts(QWidget *view, const QString &card)
{
    QStringList list;
    // Labels come in child order, so a plan's name, revenue and profit appear as consecutive
    // entries.
    for (const KRLabel *label : view->findChild<QWidget *>(card)->findChildren<KRLabel *>())
        list.append(label->text());
    return list.mid(1); // after the title
}

} // namespace

class TestMoneyView : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    std::unique_ptr<MoneyView> view()
    {
        // A fixed size gives each test the same layout to measure and render.
        auto made = std::make_unique<MoneyView>(*m_store, *m_model);
        made->resize(1100, 800);
        return made;
    }

    // The current settings are read, edited and written back whole, so any setting the edit leaves
    // alone keeps its value.
    void set(const std::function<void(KRSettings &)> &edit)
    {
        KRSettings settings = m_store->settings();
        edit(settings);
        m_store->updateSettings(settings);
    }

private slots:
    void initTestCase() { QVERIFY(setUpProgram(RecordScreenFactories::install)); }
    void init()
    {
        setUp();
        // Clearing the link handler keeps an earlier test's handler out of this one, such as
        // sourceLinks' handler, which appends to a list local to that test.
        Opener::replace({});
    }
    void cleanup() { tearDown(); }

    void emptyDocument();
    void barScale_data();
    void barScale();
    void lossAndPerHour();
    void byPlan();
    void sharedCostsRow_data();
    void sharedCostsRow();
    void categories_data();
    void categories();
    void taxFigures_data();
    void taxFigures();
    void parseProfit_data();
    void parseProfit();
    void calculatorFlow();
    void shareFromSettings();
    void sourceLinks();
    void saveReport();
    void renders();
};

void TestMoneyView::emptyDocument()
{
    // With no data the bars take the goal, 5000, as their scale. The per-hour tile shows a dash
    // with 0.0 hours logged, since there are no hours to divide by. The share starts at 0.28.
    auto screen = view();
    QCOMPARE(bars(screen.get()),
             QStringList({u"Goal=5000/5000"_s, u"Revenue (paid jobs)=0/5000"_s,
                          u"Expenses (incl. miles at the IRS rate)=0/5000"_s, u"Profit = revenue − expenses=0/5000"_s}));
    QVERIFY(!screen->findChild<QWidget *>(u"loss"_s));
    QStringList tiles;
    for (const StatTile *tile : screen->findChildren<StatTile *>())
        tiles.append(tile->value() + u'|' + tile->note());
    QCOMPARE(tiles, QStringList({u"$0|"_s, u"$0|"_s, u"—|0.0 hours logged"_s}));
    QCOMPARE(cardTexts(screen.get(), u"byPlan"_s), QStringList({MoneyView::noPlansText()}));
    QCOMPARE(cardTexts(screen.get(), u"byCategory"_s), QStringList({u"No expenses yet."_s}));
    QCOMPARE(screen->taxCard()->sourceLine()->text(), u"Using your profit so far: $0.00"_s);
    QCOMPARE(screen->calcRate(), 0.28);
}

void TestMoneyView::barScale_data()
{
    // The rows give the scale as the goal when revenue is below it, the revenue when it is above,
    // and 1 when the goal is under a dollar: a 0.5 goal with no revenue scales to 1.
    QTest::addColumn<double>("goal");
    QTest::addColumn<double>("revenue");
    QTest::addColumn<double>("scale");
    QTest::newRow("goal") << 5000.0 << 1200.0 << 5000.0;
    QTest::newRow("tiny goal") << 0.5 << 0.0 << 1.0;
    QTest::newRow("revenue above goal") << 1000.0 << 1500.5 << 1500.5;
}

void TestMoneyView::barScale()
{
    QFETCH(double, goal);
    QFETCH(double, revenue);
    QFETCH(double, scale);
    // A goal below $1 comes only from a hand-edited file: the store refuses it.
    m_store->change([&](KRData &data) { data.settings.goal = goal; });
    // A zero-revenue row saves no job, so the revenue bar stays at 0.
    if (revenue > 0)
        m_store->save(KRJob{.title = u"Job"_s, .amount = revenue, .status = KRJobStatus::paid});
    auto screen = view();
    // Every bar must use the same maximum, so their lengths can be compared with each other.
    for (const NeonBar *bar : screen->findChildren<NeonBar *>())
        QCOMPARE(bar->maxValue(), scale);
    // The second bar is revenue, following the order that emptyDocument shows.
    QCOMPARE(screen->findChildren<NeonBar *>().at(1)->value(), revenue);
}

void TestMoneyView::lossAndPerHour()
{
    // 100 dollars over 2.5 hours gives the $40.00 per-hour tile.
    m_store->save(KRJob{.title = u"Job"_s, .amount = 100, .hours = 2.5, .status = KRJobStatus::paid});
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->findChildren<StatTile *>().at(2)->value(), u"$40.00"_s);
    QCOMPARE(screen->findChildren<StatTile *>().at(2)->note(), u"2.5 hours logged"_s);
    // A 500 expense against 100 revenue makes the profit −400, which brings in the loss note.
    m_store->save(KRExpense{.amount = 500});
    // The screen was built before the expense was saved, so it is read only after flush.
    screen->flush();
    auto *loss = screen->findChild<KRLabel *>(u"loss"_s);
    QVERIFY(loss);
    QCOMPARE(loss->text(),
             u"You’re at a loss of $400.00 so far — normal in the first days while startup costs come in."_s);
    // The profit bar shows 0, not −400, while the loss shows in the note.
    QCOMPARE(screen->findChildren<NeonBar *>().at(3)->value(), 0.0);
    // The same −400 over 2.5 hours gives −160 per hour, shown as a signed amount.
    QCOMPARE(screen->findChildren<StatTile *>().at(2)->value(), KRMoney::dollars(-160, true));
}

void TestMoneyView::byPlan()
{
    m_store->save(KRJob{.planID = u"window-washing"_s, .title = u"Job"_s, .amount = 300, .status = KRJobStatus::paid});
    m_store->save(KRJob{.planID = u"handyman"_s, .title = u"Job"_s, .amount = 200, .status = KRJobStatus::paid});
    m_store->save(KRExpense{.category = KRExpenseCategory::supplies, .amount = 50, .planID = u"handyman"_s});
    m_store->save(KRJob{.planID = u"zz-unknown"_s, .title = u"Job"_s, .amount = 10, .status = KRJobStatus::paid});
    // Handyman is 200 revenue less 50 in supplies, giving 150. Window-washing has no expense, so
    // its profit stays 300. The library does not know zz-unknown, so it shows by its id.
    KRTrip trip; // tied to a plan nobody else names
    trip.miles = 10;
    trip.planID = u"aaa-trip-only"_s;
    m_store->save(trip);
    // The ids come out alphabetically, yet aaa-trip-only is absent, so a plan named only by a trip
    // gets no row.
    QCOMPARE(MoneyView::planIDs(m_store->data()),
             QStringList({u"handyman"_s, u"window-washing"_s, u"zz-unknown"_s}));
    auto screen = view();
    const QStringList texts = cardTexts(screen.get(), u"byPlan"_s);
    // A plan the library knows shows its title; any other shows its raw id, as zz-unknown does.
    const auto title = [](const QString &id) {
        const std::optional<KRPlan> plan = KRLibrary::shared().plan(id);
        return plan ? plan->title : id;
    };
    // The total is 510 revenue less 50 in supplies, which is 460. The 10-mile trip at the $0.76
    // rate seen in the category rows costs 7.60, leaving 452.40; the trip appears only in this
    // total.
    QCOMPARE(texts, QStringList({title(u"handyman"_s), u"Revenue $200"_s, u"Profit $150"_s,
                                 title(u"window-washing"_s), u"Revenue $300"_s, u"Profit $300"_s, u"zz-unknown"_s,
                                 u"Revenue $10"_s, u"Profit $10"_s, u"All plans together"_s,
                                 u"Profit $452.40"_s}));
}

void TestMoneyView::sharedCostsRow_data()
{
    QTest::addColumn<bool>("untiedExpense");
    QTest::newRow("untied expense") << true;
    QTest::newRow("everything tied") << false;
}

void TestMoneyView::sharedCostsRow()
{
    QFETCH(bool, untiedExpense);
    m_store->save(KRJob{.planID = u"handyman"_s, .title = u"Job"_s, .amount = 300, .status = KRJobStatus::paid});
    // Only an expense with no plan should bring in the shared-costs row; a fully tied document
    // must not show it.
    if (untiedExpense)
        m_store->save(KRExpense{.amount = 25.5});
    auto screen = view();
    const QStringList texts = cardTexts(screen.get(), u"byPlan"_s);
    const qsizetype at = texts.indexOf(u"Not tied to a plan (shared costs)"_s);
    QCOMPARE(at >= 0, untiedExpense);
    if (untiedExpense) {
        QCOMPARE(texts.mid(at, 3), QStringList({u"Not tied to a plan (shared costs)"_s, u"Revenue $0"_s,
                                               u"Profit "_s + KRMoney::dollars(-25.5)}));
        // cardTexts drops the title label, so the profit text at position at+2 is label at+3 in
        // the full list. A negative profit takes the bad ink.
        const KRLabel *profit = screen->findChild<QWidget *>(u"byPlan"_s)->findChildren<KRLabel *>().at(at + 3);
        QCOMPARE(profit->color(), KRColors().ink(KRColors::Role::bad));
    }
}

void TestMoneyView::categories_data()
{
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QStringList>("texts");
    // 25 miles at $0.76 makes the $19.00 line. When miles are not counted, no mileage line
    // appears, and with no expenses the card falls back to its empty text. An expense category is
    // listed before the mileage line.
    QTest::newRow("miles only") << true << false
                                << QStringList({u"Mileage (25 mi × $0.76)"_s, u"$19.00"_s});
    QTest::newRow("miles not counted") << false << false << QStringList({u"No expenses yet."_s});
    QTest::newRow("both") << true << true
                          << QStringList({title(KRExpenseCategory::fuel), u"$12.00"_s, u"Mileage (25 mi × $0.76)"_s, u"$19.00"_s});
}

void TestMoneyView::categories()
{
    QFETCH(bool, counted);
    QFETCH(bool, expense);
    QFETCH(QStringList, texts);
    set([&](KRSettings &s) { s.countMileageAsCost = counted; });
    KRTrip trip;
    trip.miles = 25;
    m_store->save(trip);
    if (expense)
        m_store->save(KRExpense{.category = KRExpenseCategory::fuel, .amount = 12});
    auto screen = view();
    QCOMPARE(cardTexts(screen.get(), u"byCategory"_s), texts);
}

// The set-aside is profit × share and the keep amount is profit − set-aside; the self-employment
// part does not reduce keep. For 1000 at 28%: 280 set aside, 720 kept, and 1000 × 0.9235 × 0.153 =
// 141.30.
void TestMoneyView::taxFigures_data()
{
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QStringList>("figures"); // set-aside, SE caption, SE part, keep
    // The caption names the rule the figure follows: net earnings, 92.35% of
    // the profit, reach $400.
    const QString from = u"Self-employment tax part (starts at $400 of net earnings)"_s;
    const QString full = u"Self-employment tax part (15.3% × 92.35%)"_s;
    QTest::newRow("1000 at 28%") << 1000.0 << 0.28 << QStringList({u"$280.00"_s, full, u"$141.30"_s, u"$720.00"_s});
    QTest::newRow("typed at 25%") << 1234.56 << 0.25
                                  << QStringList({u"$308.64"_s, full, u"$174.44"_s, u"$925.92"_s});
    // Self-employment tax starts where net earnings (92.35% of the profit)
    // reach $400, so a profit of exactly 400 owes none yet.
    QTest::newRow("exactly 400") << 400.0 << 0.28 << QStringList({u"$112.00"_s, from, u"$0.00"_s, u"$288.00"_s});
    // 433.14 × 0.9235 ≈ 400.005 reaches $400 and owes about $61.20. One cent less, 433.13 × 0.9235
    // ≈ 399.996, owes nothing, so the caption switches back to the threshold wording.
    QTest::newRow("first cent that owes") << 433.14 << 0.28
                                          << QStringList({u"$121.28"_s, full, u"$61.20"_s, u"$311.86"_s});
    QTest::newRow("last cent that owes none") << 433.13 << 0.28
                                              << QStringList({u"$121.28"_s, from, u"$0.00"_s, u"$311.85"_s});
    QTest::newRow("399.99") << 399.99 << 0.28 << QStringList({u"$112.00"_s, from, u"$0.00"_s, u"$287.99"_s});
    // A loss sets nothing aside and owes nothing, and keep shows $0.00 rather than a negative
    // amount.
    QTest::newRow("loss") << -250.0 << 0.28 << QStringList({u"$0.00"_s, from, u"$0.00"_s, u"$0.00"_s});
    // At 2000 the self-employment part is 1847 × 0.153 = 282.59 at either share, since the share
    // changes only the set-aside and keep.
    QTest::newRow("15%") << 2000.0 << 0.15 << QStringList({u"$300.00"_s, full, u"$282.59"_s, u"$1,700.00"_s});
    QTest::newRow("40%") << 2000.0 << 0.40 << QStringList({u"$800.00"_s, full, u"$282.59"_s, u"$1,200.00"_s});
    // A share only a hand-edited file holds: the whole profit is set aside.
    QTest::newRow("share of 1e300") << 1000.0 << 1e300
                                    << QStringList({u"$1,000.00"_s, full, u"$141.30"_s, u"$0.00"_s});
}

void TestMoneyView::taxFigures()
{
    QFETCH(double, profit);
    QFETCH(double, rate);
    QFETCH(QStringList, figures);
    TaxCard card;
    card.display(profit, false, rate);
    QCOMPARE(QStringList({card.setAsideLabel()->text(), card.seTaxCaption()->text(), card.seTaxLabel()->text(),
                          card.keepLabel()->text()}),
             figures);
    // A share with no sensible whole percent shows a dash, as Settings does.
    QCOMPARE(card.shareLabel()->text(), u"Set aside "_s + (rate > 1 ? u"\u2014"_s : KRMoney::percent(rate)));
}

void TestMoneyView::parseProfit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    QTest::newRow("dollars and commas") << u"$1,234.56"_s << std::optional<double>(1234.56);
    QTest::newRow("exponent") << u"1e3"_s << std::optional<double>(1000);
    QTest::newRow("negative") << u"-50"_s << std::optional<double>(-50);
    QTest::newRow("leading point") << u".5"_s << std::optional<double>(0.5);
    QTest::newRow("trailing point") << u"5."_s << std::optional<double>(5);
    QTest::newRow("blank inside") << u"12 500"_s << std::optional<double>();
    QTest::newRow("leading blank") << u" 500"_s << std::optional<double>();
    QTest::newRow("words") << u"five hundred"_s << std::optional<double>();
    QTest::newRow("empty") << QString() << std::optional<double>();
    QTest::newRow("too large") << u"1e999"_s << std::optional<double>();
    QTest::newRow("infinity") << u"inf"_s << std::optional<double>();
    QTest::newRow("hexadecimal") << u"0x10"_s << std::optional<double>();
    // A comma is taken as grouping, never as a decimal mark, so "12,5" reads as 125.
    QTest::newRow("comma decimal") << u"12,5"_s << std::optional<double>(125);
}

void TestMoneyView::parseProfit()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    QCOMPARE(TaxCard::parseProfit(text), value);
}

void TestMoneyView::calculatorFlow()
{
    // A real profit of 1000 at the default 28% share sets aside $280.00, and the real-profit
    // button stays hidden until a typed profit is in use.
    m_store->save(KRJob{.title = u"Job"_s, .amount = 1000, .status = KRJobStatus::paid});
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    TaxCard *card = screen->taxCard();
    QVERIFY(card->realProfitButton()->isHidden());
    QCOMPARE(card->setAsideLabel()->text(), u"$280.00"_s);

    QTest::keyClicks(card->profitField(), u"$1,234.56"_s);
    // Only the Calculate button reads the field, so after Return the screen still has no typed
    // profit.
    QTest::keyClick(card->profitField(), Qt::Key_Return); // Return does nothing
    screen->flush();
    QVERIFY(!screen->calcProfit());
    click(card->calculateButton());
    screen->flush();
    QCOMPARE(screen->calcProfit(), std::optional<double>(1234.56));
    QCOMPARE(card->sourceLine()->text(), u"Using the profit you typed: $1,234.56"_s);
    QVERIFY(!card->realProfitButton()->isHidden());

    // The share slides to 25%; the typed profit stays through a store change.
    card->slider()->setValue(25);
    m_store->save(KRJob{.title = u"Job"_s, .amount = 10, .status = KRJobStatus::paid});
    screen->flush();
    QCOMPARE(screen->calcRate(), 0.25);
    QCOMPARE(card->shareLabel()->text(), u"Set aside 25%"_s);
    QCOMPARE(card->setAsideLabel()->text(), u"$308.64"_s);
    QCOMPARE(card->keepLabel()->text(), u"$925.92"_s);
    // The card is the same object after the store change, which is why the typed text survives in
    // the field.
    QCOMPARE(screen->taxCard(), card);
    QCOMPARE(card->profitField()->text(), u"$1,234.56"_s);

    // An unreadable text brings back the real profit and stays in the field.
    card->profitField()->setText(u"12 500"_s);
    click(card->calculateButton());
    screen->flush();
    QVERIFY(!screen->calcProfit());
    // The real profit is now 1000 + 10 = 1010, from the job saved above.
    QCOMPARE(card->sourceLine()->text(), u"Using your profit so far: $1,010.00"_s);
    QCOMPARE(card->profitField()->text(), u"12 500"_s);

    card->profitField()->setText(u"500"_s);
    click(card->calculateButton());
    screen->flush();
    // The real-profit button clears both the typed profit and the field, and hides itself again.
    click(card->realProfitButton());
    screen->flush();
    QVERIFY(!screen->calcProfit());
    QVERIFY(card->profitField()->text().isEmpty());
    QVERIFY(card->realProfitButton()->isHidden());
    QVERIFY(card->sourceLine()->text().startsWith(u"Using your profit so far: "_s));
}

void TestMoneyView::shareFromSettings()
{
    set([](KRSettings &s) { s.taxRate = 0.5; });
    auto screen = view();
    // The slider reads 40, not 50, yet calcRate and the label keep the full 0.5 from the settings.
    QCOMPARE(screen->calcRate(), 0.5);
    QCOMPARE(screen->taxCard()->shareLabel()->text(), u"Set aside 50%"_s);
    QCOMPARE(screen->taxCard()->slider()->value(), 40);
    // Another setting saved while the screen is open leaves the share alone.
    set([](KRSettings &s) { s.taxRate = 0.3; });
    screen->flush();
    // calcRate stays 0.5 even though the saved taxRate is now 0.3.
    QCOMPARE(screen->calcRate(), 0.5);
}

void TestMoneyView::sourceLinks()
{
    QList<QUrl> opened;
    // The replaced opener records each URL instead of opening it.
    Opener::replace([&](const QUrl &url) { opened.append(url); });
    TaxCard card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QStringList expected;
    for (const QString &id : {u"irs-se-tax"_s, u"irs-estimated"_s, u"irs-gig"_s}) {
        QVERIFY(card.linkButton(id));
        click(card.linkButton(id));
        const std::optional<KRSource> source = KRLibrary::shared().source(id);
        // Only sources the library gives a link are expected, and the non-empty check below keeps
        // the comparison from passing with nothing opened.
        if (source && source->link())
            expected.append(source->link()->toString());
    }
    QStringList got;
    for (const QUrl &url : opened)
        got.append(url.toString());
    QCOMPARE(got, expected);
    QVERIFY(!expected.isEmpty());
    opened.clear();
    // An id the library does not know opens nothing.
    TaxCard::openSource(u"no-such-source"_s);
    QVERIFY(opened.isEmpty());
}

void TestMoneyView::saveReport()
{
    QString proposed;
    const QString target = m_folder.filePath(u"report.pdf"_s);
    FilePanels::Backend backend;
    // The scripted panel records the name it is offered and answers with a path in the test
    // folder, so no dialog is shown.
    backend.save = [&](const QString &name, FilePanels::Type) -> std::optional<QString> {
        proposed = name;
        return target;
    };
    FilePanels::replace(backend);
    m_store->save(KRJob{.title = u"Job"_s, .amount = 250, .status = KRJobStatus::paid});
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->reportButton()->text(), u"Save Report PDF…"_s);
    QCOMPARE(screen->exportButton()->text(), u"Export CSV…"_s);
    click(screen->reportButton());
    QCOMPARE(proposed, u"Money report.pdf"_s);
    // A PDF file begins with "%PDF", which shows a real report was written to the chosen path.
    QVERIFY(StoreTesting::readFile(target).startsWith("%PDF"));
}

void TestMoneyView::renders()
{
    // Three images are made: the empty screen, a busy document, and then a 9000 equipment expense
    // that pushes it into a loss.
    QVERIFY(ScreenTesting::render(u"money-empty"_s, [this] { return new MoneyView(*m_store, *m_model); }));
    m_store->change(ScreenTesting::fillBusy);
    QVERIFY(ScreenTesting::render(u"money-busy"_s, [this] { return new MoneyView(*m_store, *m_model); }));
    // A loss, with a typed profit.
    m_store->change([](KRData &data) {
        data.expenses.append(KRExpense{.category = KRExpenseCategory::equipment, .amount = 9000});
    });
    QVERIFY(ScreenTesting::render(u"money-loss"_s, [this] {
        auto *screen = new MoneyView(*m_store, *m_model);
        // The typed profit is set and calculated before flush, so the image shows the typed-profit
        // source line beside the loss.
        screen->taxCard()->profitField()->setText(u"2,500"_s);
        screen->taxCard()->calculate();
        screen->flush();
        return screen;
    }));
}

QTEST_MAIN(TestMoneyView)
#include "tst_money_view.moc"
