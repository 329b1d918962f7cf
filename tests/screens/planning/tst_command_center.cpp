// The Command Center and its cards over real documents: the six tiles and
// their notes, the gauge's days left, the pace verdict, today's tasks ticked
// in place, the welcome card and the shortcuts, and images of the page.
#include "AppModel.h"
#include "DashboardView.h"
#include "FilePanels.h"
#include "KRAddButton.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRHeader.h"
#include "KRPage.h"
#include "KRSheet.h"
#include "KRSymbol.h"
#include "NeonBar.h"
#include "NeonGauge.h"
#include "PaceCard.h"
#include "QLChromeButton.h"
#include "QuickActionsCard.h"
#include "ScreenHost.h"
#include "StatTile.h"
#include "TaskRow.h"
#include "TodayTasksCard.h"
#include "WelcomeCard.h"

#include "month_testing.h"
#include "private_prefs.h"
#include "screen_testing.h"
#include "store_testing.h"

#include <QFile>
#include <QLayout>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using namespace MonthTesting;

using Fill = std::function<void(KRData &)>;
Q_DECLARE_METATYPE(Fill)

// The screen follows the application's own model, as in the window.
class TestCommandCenter : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    AppModel *model() const { return AppModel::shared(); }

    std::unique_ptr<DashboardView> page()
    {
        auto view = std::make_unique<DashboardView>(m_store.get(), model());
        view->flush();
        return view;
    }

    static StatTile *tile(QWidget *page, const QString &name) { return page->findChild<StatTile *>(name); }

    // The texts of every task row under `card`, ticked ones marked "[x] ".
    static QStringList rows(QWidget *card)
    {
        QStringList texts;
        for (const TaskRow *row : card->findChildren<TaskRow *>())
            texts.append((row->isDone() ? u"[x] "_s : u"[ ] "_s) + row->task().text);
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        QLocale::setDefault(QLocale(u"en_US"_s));
    }

    void init()
    {
        setUp();
        model()->setSheet(std::nullopt);
        model()->setMessage(std::nullopt);
        model()->setScreen(Screen::dashboard);
        model()->setSelectedDay(1);
    }

    void cleanup() { tearDown(); }

    void tiles_data()
    {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty document")
            << Fill([](KRData &) {})
            << QStringList{u"revenue=$0|0 paid jobs"_s, u"expenses=$0|incl. 0 mi at $0.76"_s,
                           u"profit=$0|revenue − expenses"_s, u"taxSetAside=$0|28% of profit → savings"_s,
                           u"unpaid=$0|send invoices"_s, u"booked=$0|scheduled jobs"_s};
        QTest::newRow("one paid job, cents") << Fill([](KRData &data) {
            data.jobs = {KRJob{.title = u"Job"_s, .amount = 1234.5, .status = KRJobStatus::paid},
                         KRJob{.title = u"Job"_s, .amount = 80, .status = KRJobStatus::done},
                         KRJob{.title = u"Job"_s, .amount = 45.25, .status = KRJobStatus::scheduled},
                         KRJob{.title = u"Job"_s, .amount = 999, .status = KRJobStatus::quoted}};
        })
                                             << QStringList{u"revenue=$1,234.50|1 paid job"_s,
                                                            u"expenses=$0|incl. 0 mi at $0.76"_s,
                                                            u"profit=$1,234.50|revenue − expenses"_s,
                                                            u"taxSetAside=$345.66|28% of profit → savings"_s,
                                                            u"unpaid=$80|send invoices"_s,
                                                            u"booked=$45.25|scheduled jobs"_s};
        QTest::newRow("two paid jobs") << Fill([](KRData &data) {
            data.jobs = {KRJob{.title = u"Job"_s, .amount = 600, .status = KRJobStatus::paid},
                         KRJob{.title = u"Job"_s, .amount = 634, .status = KRJobStatus::paid}};
        }) << QStringList{u"revenue=$1,234|2 paid jobs"_s,       u"expenses=$0|incl. 0 mi at $0.76"_s,
                          u"profit=$1,234|revenue − expenses"_s, u"taxSetAside=$345.52|28% of profit → savings"_s,
                          u"unpaid=$0|send invoices"_s,          u"booked=$0|scheduled jobs"_s};
        QTest::newRow("miles not counted as a cost")
            << Fill([](KRData &data) {
                   data.settings.countMileageAsCost = false;
                   data.settings.mileageRate = 0.7;
                   data.trips = {KRTrip{.miles = 100}, KRTrip{.miles = 20}};
                   data.expenses = {KRExpense{.amount = 30}};
               })
            << QStringList{u"revenue=$0|0 paid jobs"_s, u"expenses=$30|incl. 120 mi at $0.70"_s,
                           u"profit=-$30|revenue − expenses"_s, u"taxSetAside=$0|28% of profit → savings"_s,
                           u"unpaid=$0|send invoices"_s, u"booked=$0|scheduled jobs"_s};
        QTest::newRow("miles counted, rounded note, odd tax rate")
            << Fill([](KRData &data) {
                   data.settings.taxRate = 0.255;
                   data.trips = {KRTrip{.miles = 1234.4}};
                   data.jobs = {KRJob{.title = u"Job"_s, .amount = 2000, .status = KRJobStatus::paid}};
               })
            << QStringList{u"revenue=$2,000|1 paid job"_s, u"expenses=$938.14|incl. 1,234 mi at $0.76"_s,
                           u"profit=$1,061.86|revenue − expenses"_s, u"taxSetAside=$270.77|26% of profit → savings"_s,
                           u"unpaid=$0|send invoices"_s, u"booked=$0|scheduled jobs"_s};
        QTest::newRow("a rate of tenths of a cent")
            << Fill([](KRData &data) {
                   data.settings.mileageRate = 0.725;
                   data.trips = {KRTrip{.miles = 100}};
               })
            << QStringList{u"revenue=$0|0 paid jobs"_s, u"expenses=$72.50|incl. 100 mi at $0.725"_s,
                           u"profit=-$72.50|revenue − expenses"_s, u"taxSetAside=$0|28% of profit → savings"_s,
                           u"unpaid=$0|send invoices"_s, u"booked=$0|scheduled jobs"_s};
    }

    void tiles()
    {
        QFETCH(Fill, fill);
        QFETCH(QStringList, expected);
        m_store->change(fill);
        const auto view = page();
        QStringList shown;
        for (const QString &name : {u"revenue"_s, u"expenses"_s, u"profit"_s, u"taxSetAside"_s, u"unpaid"_s,
                                    u"booked"_s}) {
            const StatTile *found = tile(view.get(), name);
            QVERIFY2(found, qPrintable(name));
            shown.append(name + u'=' + found->value() + u'|' + found->note());
        }
        QCOMPARE(shown, expected);
    }

    void tileColours_data()
    {
        QTest::addColumn<double>("expense");
        QTest::addColumn<bool>("good");
        QTest::newRow("profit 0") << 0.0 << true;
        QTest::newRow("profit -0.01") << 100.01 << false;
        QTest::newRow("profit 0.01") << 99.99 << true;
    }

    void tileColours()
    {
        QFETCH(double, expense);
        QFETCH(bool, good);
        m_store->change([expense](KRData &data) {
            data.jobs = {KRJob{.title = u"Job"_s, .amount = 100, .status = KRJobStatus::paid}};
            if (expense > 0)
                data.expenses = {KRExpense{.amount = expense}};
        });
        const auto view = page();
        QCOMPARE(tile(view.get(), u"profit"_s)->color(), good ? KRColors::neonProfit() : KRColors::bad());
        QCOMPARE(tile(view.get(), u"revenue"_s)->color(), KRColors().neonRevenue());
        QCOMPARE(tile(view.get(), u"taxSetAside"_s)->color(), KRColors::gold());
        QVERIFY(!tile(view.get(), u"unpaid"_s)->color());
    }

    void daysLeft_data()
    {
        QTest::addColumn<qint64>("today");
        QTest::addColumn<qint64>("left"); // -1: none
        QTest::newRow("no calendar") << qint64(0) << qint64(-1);
        QTest::newRow("day 1") << qint64(1) << qint64(30);
        QTest::newRow("day 12") << qint64(12) << qint64(19);
        QTest::newRow("day 30") << qint64(30) << qint64(1);
        QTest::newRow("starts tomorrow") << qint64(-0) << qint64(-1);
        QTest::newRow("over") << qint64(31) << qint64(-1);
    }

    void daysLeft()
    {
        QFETCH(qint64, today);
        QFETCH(qint64, left);
        if (QByteArray(QTest::currentDataTag()) != "no calendar")
            buildWithToday(*m_store, {u"pressure-washing"_s}, today);
        const auto view = page();
        const NeonGauge *gauge = view->findChild<NeonGauge *>(u"gauge"_s);
        QVERIFY(gauge);
        QCOMPARE(gauge->daysLeft(), left < 0 ? std::nullopt : std::optional<qint64>(left));
        QCOMPARE(gauge->gaugeSize(), 270.0);
    }

    void followsTheStore()
    {
        const auto view = page();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(view->findChild<WelcomeCard *>());
        m_store->save(KRJob{.title = u"Job"_s, .amount = 250, .status = KRJobStatus::paid});
        QTRY_COMPARE(tile(view.get(), u"revenue"_s)->value(), u"$250"_s);
        QCOMPARE(tile(view.get(), u"revenue"_s)->note(), u"1 paid job"_s);

        // Hidden: set in the document some other way, the card goes too.
        m_store->change([](KRData &data) { data.welcomed = true; });
        QTRY_VERIFY(!view->findChild<WelcomeCard *>());
        const auto *content = view->findChild<QWidget *>(u"dashboardContent"_s);
        QVERIFY(content);
        const QWidget *gaugeCard = view->findChild<QWidget *>(u"gaugeCard"_s);
        QVERIFY(gaugeCard->mapTo(content, QPoint()).y() <= 1);
    }

    void newJob()
    {
        const auto view = page();
        auto *button = view->findChild<KRAddButton *>(u"newJob"_s);
        QVERIFY(button);
        QCOMPARE(button->text(), u"New Job"_s);
        QVERIFY(view->page()->header()->isAncestorOf(button));
        button->click();
        QVERIFY(model()->sheet());
        const KRJob *fresh = model()->sheet()->job();
        QVERIFY(fresh);
        QCOMPARE(fresh->title, QString());
        QCOMPARE(fresh->status, KRJobStatus::scheduled);
        QVERIFY(m_store->data().jobs.isEmpty());
    }

    void welcomeHide()
    {
        const auto view = page();
        view->show();
        auto *hide = view->findChild<QLChromeButton *>(u"hide"_s);
        QVERIFY(hide);
        hide->click();
        QVERIFY(m_store->data().welcomed);
        QTRY_VERIFY(!view->findChild<WelcomeCard *>());
        // The flag was saved: a store reading the file again keeps it.
        QVERIFY(KRStore(m_store->url()).data().welcomed);
    }

    void welcomeHideUnsaved()
    {
        // A data file below a regular file cannot be written.
        const QString blocker = m_folder.filePath(u"blocker"_s);
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_store = std::make_unique<KRStore>(blocker + u"/k.json"_s);
        KRStore::setShared(m_store.get());
        const auto view = page();
        view->show();
        view->findChild<QLChromeButton *>(u"hide"_s)->click();
        QCoreApplication::processEvents();
        QVERIFY(!m_store->data().welcomed);
        QVERIFY(view->findChild<WelcomeCard *>());
        QCOMPARE(model()->message(), std::nullopt);
    }

    void welcomeNavigation()
    {
        model()->setPlanID(u"handyman"_s);
        const auto view = page();
        view->findChild<QLChromeButton *>(u"browsePlans"_s)->click();
        QCOMPARE(model()->screen(), Screen::library);
        QCOMPARE(model()->planID(), std::optional<QString>(u"handyman"_s));

        model()->setScreen(Screen::dashboard);
        model()->setLessonID(std::nullopt);
        QStringList order;
        const auto a = connect(model(), &AppModel::lessonIDChanged, this, [&order] { order.append(u"lesson"_s); });
        const auto b = connect(model(), &AppModel::screenChanged, this, [&order] { order.append(u"screen"_s); });
        m_store->change([](KRData &data) { data.settings.goal = 8000; });
        const auto again = page();
        auto *lesson = again->findChild<QLChromeButton *>(u"lesson"_s);
        QCOMPARE(lesson->text(), u"Read: the honest truth about $5,000"_s);
        lesson->click();
        disconnect(a);
        disconnect(b);
        QCOMPARE(order, (QStringList{u"lesson"_s, u"screen"_s}));
        QCOMPARE(model()->lessonID(), std::optional<QString>(u"truth-kv"_s));
        QCOMPARE(model()->screen(), Screen::lessons);
        model()->setPlanID(std::nullopt);
    }

    void pace_data()
    {
        QTest::addColumn<QStringList>("plans");
        QTest::addColumn<qint64>("today"); // 0: no calendar
        QTest::addColumn<double>("revenue");
        QTest::addColumn<QString>("dayLine");
        QTest::addColumn<double>("even");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("behind");

        const QString behindTail =
            u" behind an even pace. Check today’s outreach tasks, raise prices on new quotes, or adjust your goal."_s;
        QTest::newRow("day 1, nothing paid")
            << QStringList{u"pressure-washing"_s} << qint64(1) << 0.0 << u"Day 1 of 30 · Pressure washing"_s
            << 5000.0 / 30 << u"You’re $166.67"_s + behindTail << true;
        QTest::newRow("day 3, on pace")
            << QStringList{u"pressure-washing"_s, u"pet-care"_s} << qint64(3) << 500.0
            << u"Day 3 of 30 · Pressure washing + Pet care"_s << 500.0 << u"You’re $0 ahead of an even pace."_s
            << false;
        QTest::newRow("day 30, goal reached")
            << QStringList{u"pet-care"_s, u"pressure-washing"_s} << qint64(30) << 5000.0
            << u"Day 30 of 30 · Pet care + Pressure washing"_s << 5000.0 << u"You’re $0 ahead of an even pace."_s
            << false;
        QTest::newRow("ahead with cents")
            << QStringList{u"handyman"_s} << qint64(2) << 400.5 << u"Day 2 of 30 · Handyman"_s << 10000.0 / 30
            << u"You’re $67.17 ahead of an even pace."_s << false;
    }

    void pace()
    {
        QFETCH(QStringList, plans);
        QFETCH(qint64, today);
        QFETCH(double, revenue);
        QFETCH(QString, dayLine);
        QFETCH(double, even);
        QFETCH(QString, verdict);
        QFETCH(bool, behind);
        buildWithToday(*m_store, plans, today);
        if (revenue > 0)
            m_store->save(KRJob{.title = u"Job"_s, .amount = revenue, .status = KRJobStatus::paid});
        const PaceCard card(m_store.get());
        QCOMPARE(card.title(), u"Pace"_s);
        QCOMPARE(card.padding(), 14.0);
        QCOMPARE(card.findChild<KRLabel *>(u"dayLine"_s)->text(), dayLine);
        const QList<NeonBar *> bars = card.findChildren<NeonBar *>();
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars.at(0)->label(), u"Revenue so far"_s);
        QCOMPARE(bars.at(0)->value(), revenue);
        QCOMPARE(bars.at(1)->label(), u"Even pace for day %1"_s.arg(today));
        QCOMPARE(bars.at(1)->value(), even);
        QCOMPARE(bars.at(1)->maxValue(), 5000.0);
        const KRLabel *said = card.findChild<KRLabel *>(u"verdict"_s);
        QCOMPARE(said->text(), verdict);
        QCOMPARE(said->color(), behind ? KRColors::warn() : KRColors::neonProfit());
    }

    void paceWithoutToday()
    {
        {
            const PaceCard card(m_store.get());
            QVERIFY(card.findChildren<NeonBar *>().isEmpty());
            QCOMPARE(card.findChild<KRLabel *>(QString(), Qt::FindDirectChildrenOnly)->text(),
                     PaceCard::noCalendarText());
        }
        for (const qint64 today : {qint64(0), qint64(31)}) {
            buildWithToday(*m_store, {u"pressure-washing"_s}, today);
            const PaceCard card(m_store.get());
            QVERIFY(card.findChildren<NeonBar *>().isEmpty());
            const QString expected =
                u"Your 30-day plan starts on %1 or has finished. Rebuild it on the 30-Day Plan screen to start a new month."_s
                    .arg(QLocale(u"en_US"_s).toString(QDate::currentDate().addDays(1 - today), u"MMM d, yyyy"_s));
            QCOMPARE(card.findChild<KRLabel *>(QString(), Qt::FindDirectChildrenOnly)->text(), expected);
        }
        // An id the library does not know costs only its name.
        m_store->change([](KRData &data) { data.calendar->planIDs = {u"gone-plan"_s}; });
        buildWithToday(*m_store, {u"pressure-washing"_s}, 4);
        m_store->change([](KRData &data) { data.calendar->planIDs = {u"gone-plan"_s}; });
        const PaceCard card(m_store.get());
        QCOMPARE(card.findChild<KRLabel *>(u"dayLine"_s)->text(), u"Day 4 of 30 · "_s);
    }

    void todayTasks()
    {
        buildWithToday(*m_store, {u"pressure-washing"_s, u"pet-care"_s}, 7);
        const KRCalendar calendar = *m_store->data().calendar;
        QList<KRTask> tasks = calendar.days.at(6);
        QVERIFY(tasks.size() >= 2);
        m_store->toggle(tasks.at(0));
        m_store->toggle(tasks.last());
        model()->setSelectedDay(3);
        const auto view = page();
        auto *card = view->findChild<TodayTasksCard *>();
        QVERIFY(card);
        QCOMPARE(card->title(), u"Today’s tasks"_s);
        QCOMPARE(card->findChild<KRLabel *>(u"todayHeader"_s)->text(),
                 u"Day 7 · 2 of %1 done"_s.arg(tasks.size()));
        QStringList expected;
        for (qsizetype i = 0; i < tasks.size(); ++i)
            expected.append((i == 0 || i == tasks.size() - 1 ? u"[x] "_s : u"[ ] "_s) + tasks.at(i).text);
        QCOMPARE(rows(card), expected);

        // A click on a row ticks its task, and the header follows.
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        TaskRow *second = card->findChildren<TaskRow *>().at(1);
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() / 2, second->height() / 2));
        QVERIFY(m_store->data().calendar->done.contains(tasks.at(1).id));
        QTRY_COMPARE(view->findChild<KRLabel *>(u"todayHeader"_s)->text(),
                     u"Day 7 · 3 of %1 done"_s.arg(tasks.size()));

        QStringList order;
        const auto a = connect(model(), &AppModel::selectedDayChanged, this, [&order] { order.append(u"day"_s); });
        const auto b = connect(model(), &AppModel::screenChanged, this, [&order] { order.append(u"screen"_s); });
        view->findChild<QLChromeButton *>(u"openCalendar"_s)->click();
        disconnect(a);
        disconnect(b);
        QCOMPARE(order, (QStringList{u"day"_s, u"screen"_s}));
        QCOMPARE(model()->selectedDay(), 7);
        QCOMPARE(model()->screen(), Screen::calendar);
    }

    void todayNotRunning_data()
    {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<qint64>("today");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("header");
        QTest::newRow("no calendar") << Fill() << qint64(0) << false << QString();
        QTest::newRow("starts tomorrow") << Fill([](KRData &) {}) << qint64(0) << false << QString();
        QTest::newRow("over") << Fill([](KRData &) {}) << qint64(31) << false << QString();
        QTest::newRow("fewer day lists than today")
            << Fill([](KRData &data) { data.calendar->days.resize(4); }) << qint64(5) << false << QString();
        QTest::newRow("today's list empty")
            << Fill([](KRData &data) { data.calendar->days[4].clear(); }) << qint64(5) << true
            << u"Day 5 · 0 of 0 done"_s;
    }

    void todayNotRunning()
    {
        QFETCH(Fill, fill);
        QFETCH(qint64, today);
        QFETCH(bool, running);
        QFETCH(QString, header);
        if (fill) {
            buildWithToday(*m_store, {u"pressure-washing"_s}, today);
            m_store->change(fill);
        }
        model()->setSelectedDay(9);
        const TodayTasksCard card(m_store.get(), model());
        QCOMPARE(card.findChildren<TaskRow *>().size(), 0);
        if (running) {
            QCOMPARE(card.findChild<KRLabel *>(u"todayHeader"_s)->text(), header);
            QVERIFY(card.findChild<QLChromeButton *>(u"openCalendar"_s));
            return;
        }
        QVERIFY(!card.findChild<KRLabel *>(u"todayHeader"_s));
        auto *go = card.findChild<QLChromeButton *>(u"goToCalendar"_s);
        QVERIFY(go);
        QCOMPARE(go->text(), u"Go to 30-Day Plan"_s);
        go->click();
        QCOMPARE(model()->screen(), Screen::calendar);
        QCOMPARE(model()->selectedDay(), 9);
    }

    void kindLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("first48") << u"first48"_s << u"FIRST 48"_s;
        QTest::newRow("setup") << u"setup"_s << u"SETUP"_s;
        QTest::newRow("launch") << u"launch"_s << u"OUTREACH"_s;
        QTest::newRow("work") << u"work"_s << u"WORK"_s;
        QTest::newRow("push") << u"push"_s << u"PUSH"_s;
        QTest::newRow("review") << u"review"_s << u"CHECK"_s;
        QTest::newRow("other case") << u"Launch"_s << u"CHECK"_s;
        QTest::newRow("empty") << QString() << u"CHECK"_s;
    }

    void kindLabel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        KRTask task;
        task.kind = kind;
        const TaskRow row(task, false);
        QCOMPARE(row.kindView()->text(), label);
    }

    void taskRowLook()
    {
        KRTask task;
        task.id = u"t"_s;
        task.text = u"Knock on twenty doors on the streets around the park and leave a door hanger at each one that "
                    "does not answer, then note which houses had dirty driveways"_s;
        task.kind = u"launch"_s;
        const TaskRow open(task, false);
        QCOMPARE(open.tick()->name(), u"circle"_s);
        QCOMPARE(open.tick()->color(), KRColors().dim());
        QCOMPARE(open.textLabel()->color(), KRColors().text());
        QVERIFY(!open.textLabel()->textFont().strikeOut());
        const TaskRow ticked(task, true);
        QCOMPARE(ticked.tick()->name(), u"checkmark.circle.fill"_s);
        QCOMPARE(ticked.tick()->color(), KRColors::neonProfit());
        QCOMPARE(ticked.textLabel()->color(), KRColors().dim());
        QVERIFY(ticked.textLabel()->textFont().strikeOut());
        // Wrapped, never cut: narrower means taller.
        QVERIFY(open.heightForWidth(260) > open.heightForWidth(900));
        // The kind label stays at the trailing edge on the first line's baseline.
        TaskRow row(task, false);
        row.resize(300, row.heightForWidth(300));
        row.layout()->activate();
        QCOMPARE(row.kindView()->geometry().right(), row.width() - 1);
        const qreal textBaseline = row.textLabel()->y() + row.textLabel()->firstBaseline();
        const qreal kindBaseline = row.kindView()->y() + row.kindView()->firstBaseline();
        QVERIFY2(std::abs(textBaseline - kindBaseline) <= 1,
                 qPrintable(u"%1 vs %2"_s.arg(textBaseline).arg(kindBaseline)));
        QVERIFY(row.textLabel()->height() > 3 * row.kindView()->height());
    }

    void taskRowClicks()
    {
        buildWithToday(*m_store, {u"pressure-washing"_s}, 2);
        const KRTask task = m_store->data().calendar->days.at(0).at(0);
        const QSet<QString> before = m_store->data().calendar->done;
        TaskRow row(task, false);
        row.resize(600, row.heightForWidth(600));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The blank middle between text and label is part of the button.
        const QPoint blank(row.kindView()->geometry().left() - 4, row.height() / 2);
        QVERIFY(!row.textLabel()->geometry().contains(blank) || row.textLabel()->width() > 500);
        QTest::mouseClick(&row, Qt::LeftButton, {}, blank);
        QVERIFY(m_store->data().calendar->done.contains(task.id));
        QTest::mouseClick(&row, Qt::LeftButton, {}, row.tick()->geometry().center());
        QCOMPARE(m_store->data().calendar->done, before);
        QCOMPARE(model()->message(), std::nullopt);

        // Without a calendar the store's words show and nothing changes.
        m_store = m_folder.freshStore();
        KRStore::setShared(m_store.get());
        QTest::mouseClick(&row, Qt::LeftButton, {}, row.tick()->geometry().center());
        QCOMPARE(model()->message(), std::optional<QString>(u"That record no longer exists."_s));
        QVERIFY(!m_store->data().calendar);
    }

    void quickActionSheets()
    {
        const QuickActionsCard card(model());
        const QList<QPair<QString, KRSheet::Kind>> buttons = {{u"logJob"_s, KRSheet::Kind::job},
                                                              {u"addExpense"_s, KRSheet::Kind::expense},
                                                              {u"logMiles"_s, KRSheet::Kind::trip},
                                                              {u"addClient"_s, KRSheet::Kind::client}};
        for (const auto &[name, kind] : buttons) {
            model()->setSheet(std::nullopt);
            auto *button = card.findChild<KRAddButton *>(name);
            QVERIFY2(button, qPrintable(name));
            button->click();
            QVERIFY(model()->sheet());
            QCOMPARE(model()->sheet()->kind(), kind);
        }
        QCOMPARE(model()->sheet()->client()->name, QString());
        QCOMPARE(m_store->data().clients.size(), 0);
    }

    void quickActionFiles()
    {
        QStringList asked;
        QStringList revealed;
        const QString target = m_folder.filePath(u"report.pdf"_s);
        FilePanels::Backend backend;
        backend.save = [&asked, target](const QString &name, FilePanels::Type) -> std::optional<QString> {
            asked.append(name);
            return target;
        };
        backend.folder = [&asked](const QString &message) -> std::optional<QString> {
            asked.append(message);
            return std::nullopt;
        };
        backend.reveal = [&revealed](const QStringList &paths) { revealed += paths; };
        FilePanels::replace(backend);
        const QuickActionsCard card(model());
        card.findChild<QLChromeButton *>(u"saveReport"_s)->click();
        QCOMPARE(asked, QStringList{u"Money report.pdf"_s});
        QCOMPARE(revealed, QStringList{target});
        QVERIFY(StoreTesting::readFile(target).startsWith("%PDF"));
        // A cancelled folder panel writes nothing and says nothing.
        const QStringList before = QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        card.findChild<QLChromeButton *>(u"exportCSV"_s)->click();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(model()->message(), std::nullopt);
    }

    void installs()
    {
        ScreenHost::setFactory(Screen::dashboard, {});
        DashboardView::install();
        std::unique_ptr<QWidget> made(ScreenHost::make(Screen::dashboard));
        QVERIFY(qobject_cast<DashboardView *>(made.get()));
        const KRPage *page = made->findChild<KRPage *>();
        QCOMPARE(page->header()->title(), u"Command Center"_s);
        QCOMPARE(page->header()->subtitle(), u"Your goal, today’s tasks and the real numbers at a glance."_s);
    }

    void renders_data()
    {
        QTest::addColumn<bool>("many");
        QTest::newRow("empty") << false;
        QTest::newRow("many") << true;
    }

    void renders()
    {
        QFETCH(bool, many);
        if (many) {
            m_store->change([](KRData &data) {
                fillMany(data);
                data.welcomed = true;
            });
            buildWithToday(*m_store, {u"pressure-washing"_s, u"pet-care"_s}, 9);
            const QList<KRTask> today = m_store->data().calendar->days.at(8);
            m_store->toggle(today.first());
        }
        const QString folder = renderFolder(u"planning"_s);
        for (const QString &theme : {u"cobalt-gunmetal"_s, u"rose-gold"_s}) {
            for (const qreal zoom : {1.0, 1.25}) {
                const QImage image = render([this] { return new DashboardView(m_store.get(), model()); }, theme,
                                            1100, zoom);
                const QString file = u"%1/command-center-%2-%3-%4.png"_s.arg(folder, QString::fromLatin1(
                                                                                        QTest::currentDataTag()),
                                                                                theme)
                                         .arg(zoom);
                QVERIFY2(image.save(file), qPrintable(file));
            }
        }
        QLMRThemes::setCurrentID(QLMRThemes::defaultID());
    }
};

QTEST_MAIN(TestCommandCenter)
#include "tst_command_center.moc"
