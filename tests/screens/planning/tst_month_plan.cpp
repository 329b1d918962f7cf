// The 30-Day Plan screen over real documents: what it restores when it comes
// on screen, the builder's rows, weights, workload and build, the month grid's
// cells and the day detail's tasks and note, and images of the screen.
#include "AppModel.h"
#include "BuilderCard.h"
#include "CalendarView.h"
#include "DayDetail.h"
#include "FilePanels.h"
#include "KRCard.h"
#include "KRDateText.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRHeader.h"
#include "KRPage.h"
#include "KRPill.h"
#include "KRScroll.h"
#include "KRThemeRoot.h"
#include "KRWindowScene.h"
#include "MainWindow.h"
#include "QLZoom.h"
#include "QLZoomHost.h"
#include "MonthGrid.h"
#include "QLChromeButton.h"
#include "ScreenHost.h"
#include "TaskRow.h"

#include "month_testing.h"
#include "private_prefs.h"
#include "screen_testing.h"
#include "store_testing.h"
#include "wheel_testing.h"

#include <QDateEdit>
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace MonthTesting;

namespace {

const QString washing = u"pressure-washing"_s;
const QString windows = u"window-washing"_s;
const QString pets = u"pet-care"_s;

} // namespace

// The screen follows the application's own model, as in the window.
class TestMonthPlan : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    AppModel *model() const { return AppModel::shared(); }

    // Builds a fresh screen over the test store and the shared model and shows it at 1100×900, so
    // the builder, grid and day detail get laid out. It returns nullptr if the window is never
    // exposed.
    std::unique_ptr<CalendarView> screen()
    {
        auto view = std::make_unique<CalendarView>(m_store.get(), model());
        view->resize(1100, 900);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view;
    }

    // Lets the queued refresh run.
    static void settle(CalendarView *view)
    {
        // Events are processed before flush(), so anything queued by the last action has been
        // delivered by the time flush() runs, and checks after settle see the screen after both.
        QCoreApplication::processEvents();
        view->flush();
    }

    static QString shareText(QWidget *view, const QString &id)
    {
        // Share lines are found by the object name "share-" plus the plan id. "(none)" comes back
        // when no row exists for that id, and no real share line reads that way, so tests can
        // assert that a plan has no row.
        const auto *line = view->findChild<KRLabel *>(u"share-"_s + id);
        return line ? line->text() : u"(none)"_s;
    }

    // Looks up a plan's weight slider by the name "weight-" plus its id. The result is null when
    // the builder shows no sliders, as with a single known pick.
    static QSlider *slider(QWidget *view, const QString &id) { return view->findChild<QSlider *>(u"weight-"_s + id); }

    static QString titleOf(const KRCard *card)
    {
        // A card without a title row yields an empty string rather than whatever title() holds;
        // gridToday relies on this to see a grid with no title.
        return card->titleRow() ? card->title() : QString();
    }

    // The ids of the `count` plans with the longest titles.
    static QStringList longestNamed(qsizetype count)
    {
        // A local list, so sorting it leaves the library's own order alone.
        QList<KRPlan> plans = KRLibrary::shared().plans();
        // stable_sort keeps the library's order among titles of equal length, so which three ids
        // are chosen does not depend on how ties happen to fall.
        std::stable_sort(plans.begin(), plans.end(),
                         [](const KRPlan &a, const KRPlan &b) { return a.title.size() > b.title.size(); });
        QStringList ids;
        // The bound guards a library with fewer plans than asked for; callers then get a shorter
        // list, which fitsTheWidthItIsGiven catches by requiring exactly three.
        for (qsizetype i = 0; i < std::min(count, plans.size()); ++i)
            ids.append(plans.at(i).id);
        return ids;
    }

    // What a person could not see whole on `view`: the page's content wider
    // than the page shows, a control (card, text, button, field) outside the
    // page's visible width or cut by its parent, a button's label cut short, a
    // text cut mid-word (neither wrapped whole nor cut with its whole text in
    // its tooltip).
    static QStringList cutOrOutOfSight(CalendarView *view)
    {
        // Each fault is one readable line naming the widget and its numbers, so a failing QVERIFY2
        // prints every problem at once.
        QStringList faults;
        QScrollArea *area = view->page()->scroll()->scrollArea();
        QWidget *viewport = area->viewport();
        // Content wider than the viewport would need sideways scrolling inside the page. For
        // example, content 1040 wide in a 1000-wide viewport reports "the content is 1040 wide,
        // the page shows 1000".
        if (area->widget()->width() > viewport->width())
            faults.append(u"the content is %1 wide, the page shows %2"_s.arg(area->widget()->width())
                              .arg(viewport->width()));
        // findChildren walks all descendants. isVisibleTo(view) skips widgets hidden themselves or
        // under a hidden ancestor.
        for (QWidget *widget : view->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(view))
                continue;
            auto *label = qobject_cast<KRLabel *>(widget);
            auto *button = qobject_cast<QAbstractButton *>(widget);
            // Only cards, labels, buttons, sliders, spin boxes and text editors are checked; every
            // other widget, such as a layout container, is skipped.
            if (!label && !button && !qobject_cast<KRCard *>(widget) && !qobject_cast<QAbstractSlider *>(widget)
                && !qobject_cast<QAbstractSpinBox *>(widget) && !qobject_cast<QPlainTextEdit *>(widget))
                continue;
            // Labels are named by their text and other controls by their object name, each
            // prefixed with the class so the message says what kind of control it is.
            const QString name = QString::fromLatin1(widget->metaObject()->className()) + u" \""_s
                                 + (label ? label->text() : widget->objectName()) + u'"';
            // Widgets inside the scroll area are measured against the viewport, the width a person
            // actually sees there; all others are measured against the whole view.
            QWidget *frame = viewport->isAncestorOf(widget) ? viewport : view;
            // Only the horizontal extent is tested; the vertical position is left out because the
            // page scrolls down to it.
            const int left = widget->mapTo(frame, QPoint(0, 0)).x();
            if (left < 0 || left + widget->width() > frame->width())
                faults.append(u"%1 spans %2 to %3 of %4"_s.arg(name).arg(left).arg(left + widget->width())
                                  .arg(frame->width()));
            // geometry().right() is x + width - 1, so a child ending exactly at its parent's width
            // passes, while one reaching a pixel further is reported.
            if (widget->x() < 0 || widget->geometry().right() >= widget->parentWidget()->width())
                faults.append(u"%1 is cut by its parent"_s.arg(name));
            // A wrapping label must be as tall as heightForWidth asks at its current width; any
            // less and its last lines are clipped.
            if (label && label->wraps() && label->height() < label->heightForWidth(label->width()))
                faults.append(u"%1 is squeezed to %2 of %3 high"_s.arg(name).arg(label->height())
                                  .arg(label->heightForWidth(label->width())));
            // A one-line label narrower than its size hint passes only when its tooltip holds its
            // whole text, which is the cut-with-tooltip case.
            if (label && !label->wraps() && label->width() < label->sizeHint().width()
                && label->toolTip() != label->text())
                faults.append(u"%1 is cut to %2 of %3 wide"_s.arg(name).arg(label->width())
                                  .arg(label->sizeHint().width()));
            // Any chrome button narrower than its size hint is reported as showing its label cut
            // short.
            if (auto *chrome = qobject_cast<QLChromeButton *>(button);
                chrome && chrome->width() < chrome->sizeHint().width())
                faults.append(u"%1 shows its label in %2 of %3"_s.arg(name).arg(chrome->width())
                                  .arg(chrome->sizeHint().width()));
        }
        return faults;
    }

private slots:
    void initTestCase()
    {
        // Checks that the preferences helper is in its private mode before any test touches
        // settings.
        QVERIFY(m_prefs.isPrivate());
        // Share lines, money and dates below are compared as US English text, such as "$2,500".
        // Without a fixed default, the system locale would change them.
        QLocale::setDefault(QLocale(u"en_US"_s));
    }

    void init()
    {
        // setUp runs before the model is put back into a known state.
        setUp();
        // The model is one shared instance for the whole run, so every field the screen reads is
        // reset here. Otherwise picks, a message or a selected day would carry over from the
        // previous test.
        model()->setPicks({});
        model()->setMessage(std::nullopt);
        model()->setScreen(Screen::calendar);
        model()->setPlanID(std::nullopt);
        model()->setSelectedDay(1);
    }

    void cleanup() { tearDown(); }

    void withoutCalendar()
    {
        const auto view = screen();
        QVERIFY(view);
        QCOMPARE(view->page()->header()->title(), u"30-Day Plan"_s);
        QCOMPARE(view->page()->header()->subtitle(), u"Combine 1–3 plans into one 30-day calendar with daily tasks."_s);
        QVERIFY(view->page()->helpButton()->isVisible());
        // With no calendar saved, no PDF action shows, the grid is null rather than hidden, and
        // the day detail is hidden.
        QVERIFY(!view->pdfButton()->isVisible());
        QVERIFY(!view->grid());
        QVERIFY(!view->detail()->isVisible());
        QCOMPARE(view->builder()->findChild<KRLabel *>(u"builderEmpty"_s)->text(), BuilderCard::emptyText());
        // Without picks, the build button is not created at all, while the start field exists but
        // is hidden.
        QVERIFY(!view->findChild<QLChromeButton *>(u"build"_s));
        QVERIFY(!view->findChild<QDateEdit *>(u"start"_s)->isVisible());

        // An open plan id is set first so the click can be seen to clear it: the button both
        // switches to the library and resets the plan id.
        model()->setPlanID(washing);
        view->findChild<QLChromeButton *>(u"openLibrary"_s)->click();
        QCOMPARE(model()->screen(), Screen::library);
        QCOMPARE(model()->planID(), std::nullopt);
    }

    void comingOnScreen_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<qint64>("today");
        QTest::addColumn<QStringList>("expectedPicks");
        QTest::addColumn<int>("expectedDay");
        // Empty picks are filled from the saved calendar's plans when the screen appears. A today
        // inside days 1–30, here day 12, moves the selection onto it.
        QTest::newRow("restart: picks from the calendar, day 12")
            << QStringList() << qint64(12) << QStringList{washing, pets} << 12;
        QTest::newRow("picks kept") << QStringList{windows} << qint64(3) << QStringList{windows} << 3;
        // Today two days before day 1 is outside the calendar, so the selected day 5 set in the
        // test stays.
        QTest::newRow("before the start: day kept") << QStringList() << qint64(-2) << QStringList{washing, pets} << 5;
        // Today at day 40 lies past day 30, so again the selected day 5 stays.
        QTest::newRow("after day 30: day kept") << QStringList() << qint64(40) << QStringList{washing, pets} << 5;
    }

    void comingOnScreen()
    {
        QFETCH(QStringList, picks);
        QFETCH(qint64, today);
        QFETCH(QStringList, expectedPicks);
        QFETCH(int, expectedDay);
        // The calendar is built so that today falls on the given day number. The model then gets
        // the row's picks and a selected day of 5, which the screen may replace when it comes on.
        buildWithToday(*m_store, {washing, pets}, today);
        model()->setPicks(picks);
        model()->setSelectedDay(5);
        const auto view = screen();
        QCOMPARE(model()->picks(), expectedPicks);
        QCOMPARE(model()->selectedDay(), expectedDay);
        // The grid shows the saved calendar whatever the builder shows.
        QVERIFY(view->grid());
        QCOMPARE(titleOf(view->grid()), u"Driveway and Patio Pressure Washing + Dog Walking and Pet Sitting"_s);
        QCOMPARE(view->grid()->cells().size(), 30);
        QVERIFY(view->pdfButton()->isVisible());
        QCOMPARE(view->pdfButton()->text(), u"Save Plan PDF…"_s);
        // Every expected pick gets a share line in the builder.
        for (const QString &id : expectedPicks)
            QVERIFY2(shareText(view.get(), id) != u"(none)"_s, qPrintable(id));
        // When picks were already set, the builder follows them rather than the calendar: washing,
        // which is in the calendar but not picked, has no row.
        if (!picks.isEmpty())
            QCOMPARE(shareText(view.get(), washing), u"(none)"_s);
    }

    void builderRows_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("combined");
        QTest::addColumn<QString>("load");
        QTest::addColumn<bool>("sliders");
        QTest::addColumn<bool>("another");

        // One plan takes the whole $5,000 goal and gets no slider, since there is nothing to weigh
        // it against. With fewer than three picks there is room to add another.
        QTest::newRow("one plan")
            << QStringList{washing} << QStringList{u"100% of goal = $5,000 → 25 jobs, about 17.5 h/week"_s}
            << u"Combined: about 17.5 hours a week"_s << u"Part-time"_s << false << true;
        // Equal weights split the goal in half, $2,500 each. The combined line sums the rows: 9.1
        // + 9.8 = 18.9 hours.
        QTest::newRow("two fresh picks")
            << QStringList{washing, windows}
            << QStringList{u"50% of goal = $2,500 → 13 jobs, about 9.1 h/week"_s,
                           u"50% of goal = $2,500 → 14 homes, about 9.8 h/week"_s}
            << u"Combined: about 18.9 hours a week"_s << u"Part-time"_s << true << true;
        // With three picks each gets a third, $5,000 / 3 = $1,666.67, shown as 33%. The rows sum
        // to 6.3 + 7.0 + 11.7 = 25.0 hours, which earns the next workload label, and a third pick
        // removes the add-another button.
        QTest::newRow("three picks")
            << QStringList{washing, windows, pets}
            << QStringList{u"33% of goal = $1,666.67 → 9 jobs, about 6.3 h/week"_s,
                           u"33% of goal = $1,666.67 → 10 homes, about 7.0 h/week"_s,
                           u"33% of goal = $1,666.67 → 67 walks or visits, about 11.7 h/week"_s}
            << u"Combined: about 25.0 hours a week"_s << u"Solid side effort"_s << true << false;
        // The unknown id still counts in the split, so washing keeps 50%, but the unknown id gets
        // no row. The combined total counts only the known row, and one slider shows because two
        // ids are picked.
        QTest::newRow("an unknown pick takes its share, no row")
            << QStringList{washing, u"no-such-plan"_s}
            << QStringList{u"50% of goal = $2,500 → 13 jobs, about 9.1 h/week"_s}
            << u"Combined: about 9.1 hours a week"_s << u"Part-time"_s << true << true;
        // With no known plan there are no rows and no sliders, 0.0 hours, and the Part-time label.
        QTest::newRow("only unknown picks")
            << QStringList{u"gone-a"_s, u"gone-b"_s} << QStringList() << u"Combined: about 0.0 hours a week"_s
            << u"Part-time"_s << false << true;
    }

    void builderRows()
    {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, lines);
        QFETCH(QString, combined);
        QFETCH(QString, load);
        QFETCH(bool, sliders);
        QFETCH(bool, another);
        model()->setPicks(picks);
        const auto view = screen();
        QStringList shown;
        // The comparison is order-sensitive, so the share rows must come out in child order
        // matching the order of the picks.
        for (const KRLabel *label : view->builder()->findChildren<KRLabel *>()) {
            if (label->objectName().startsWith(u"share-"_s))
                shown.append(label->text());
        }
        QCOMPARE(shown, lines);
        QCOMPARE(view->findChild<KRLabel *>(u"combined"_s)->text(), combined);
        QCOMPARE(view->findChild<KRPill *>(u"load"_s)->text(), load);
        // The builder has one slider per shown row, or none at all.
        QCOMPARE(view->builder()->findChildren<QSlider *>().size(), sliders ? lines.size() : 0);
        QSet<int> sliderLefts;
        for (const QSlider *each : view->builder()->findChildren<QSlider *>()) {
            // Fresh picks start every slider at sliderScale, the position read as weight 1.0.
            QCOMPARE(each->value(), BuilderCard::sliderScale);
            // Each slider's left edge is taken in builder coordinates; a set holding at most one
            // distinct x means the sliders line up.
            sliderLefts.insert(each->mapTo(view->builder(), QPoint()).x());
        }
        // The sliders line up, and no share line is cut.
        QVERIFY(sliderLefts.size() <= 1);
        for (const KRLabel *label : view->builder()->findChildren<KRLabel *>()) {
            if (label->objectName().startsWith(u"share-"_s))
                QVERIFY(label->width() >= KRLabel::lineSize(label->text(), label->textFont()).width());
        }
        // The add-another button exists only while fewer than three ids are picked.
        QCOMPARE(view->findChild<QLChromeButton *>(u"addAnother"_s) != nullptr, another);
        QCOMPARE(view->findChild<QLChromeButton *>(u"build"_s)->text(), u"Build My 30 Days"_s);
        QVERIFY(view->findChild<QDateEdit *>(u"start"_s)->isVisible());
    }

    void builderEmptyWording()
    {
        // Pins the exact wording, typographic quotes included, since withoutCalendar only compares
        // against emptyText().
        QCOMPARE(BuilderCard::emptyText(), u"No plans chosen yet. Open the Plan Library, open a plan and click "
                                           u"“Add to my 30-day plan”."_s);
    }

    void shareLineWording()
    {
        // The arguments are share 0.5, amount 2500, count 17, unit "lawns", and hours 17 × 2 × 7 /
        // 30 ≈ 7.93, which the line rounds to one decimal as 7.9. The share prints as 50% and the
        // amount with a thousands separator.
        QCOMPARE(BuilderCard::shareLine(0.5, 2500, 17, u"lawns"_s, 17 * 2 * 7 / 30.0),
                 u"50% of goal = $2,500 → 17 lawns, about 7.9 h/week"_s);
    }

    void weights()
    {
        model()->setPicks({washing, windows});
        const auto view = screen();
        QSlider *first = slider(view.get(), washing);
        // The left end stores the lowest weight, not 0.
        first->setValue(first->minimum());
        QCOMPARE(view->builder()->shares().value(washing), BuilderCard::minimumWeight);
        // The other plan, never moved, counts as its slider shows it: 1.0.
        QCOMPARE(shareText(view.get(), washing), u"5% of goal = $238.10 → 2 jobs, about 1.4 h/week"_s);
        // The weights 0.05 and 1.0 normalize over their sum of 1.05. Washing gets 0.05 / 1.05 ≈
        // 4.8%, shown as 5% and $5,000 × 0.05 / 1.05 = $238.10, while windows gets 1.0 / 1.05.
        QCOMPARE(view->builder()->normalizedShares().value(windows), 1.0 / 1.05);
        QSlider *second = slider(view.get(), windows);
        // The slider moves in two steps, one short of 1.5 and then onto it, like the successive
        // moves of a drag. The second step must land on the same slider and store exactly 1.5.
        second->setValue(3 * BuilderCard::sliderScale / 2 - 1);
        second->setValue(second->value() + 1);
        QCOMPARE(view->builder()->shares().value(windows), 1.5);
        // Weighing 0.05 against 1.5 gives washing 0.05 / 1.55 ≈ 3.2%, shown as 3% and $161.29.
        QVERIFY(shareText(view.get(), washing).startsWith(u"3% of goal = $161.29"_s));
        // A drag keeps its slider: the rows were not made again.
        QCOMPARE(slider(view.get(), windows), second);
        // The level follows the unrounded sum.
        QVERIFY(view->findChild<KRLabel *>(u"combined"_s)->text().contains(u"hours a week"_s));

        // Removing drops the weight: picked again, the slider starts at 1.0.
        model()->setPicks({washing, windows, pets});
        // settle lets the builder make the pets row and the remove buttons before one is looked
        // up.
        settle(view.get());
        // A plan's remove button is named "remove-" plus its id. Clicking it takes the id out of
        // the model's picks and its weight out of the builder.
        view->findChild<QLChromeButton *>(u"remove-"_s + windows)->click();
        QCOMPARE(model()->picks(), (QStringList{washing, pets}));
        QVERIFY(!view->builder()->shares().contains(windows));
        model()->setPicks({washing, pets, windows});
        settle(view.get());
        // Picked again after removal, windows starts at sliderScale (weight 1.0), not the 1.5 it
        // had before.
        QCOMPARE(slider(view.get(), windows)->value(), BuilderCard::sliderScale);
        // Nothing here was built, so the store still has no calendar: moving sliders and changing
        // picks do not save one.
        QVERIFY(!m_store->data().calendar);
    }

    void build_data()
    {
        QTest::addColumn<qint64>("startFromToday");
        QTest::addColumn<int>("selected");
        // Today is day 1 of a calendar starting today.
        QTest::newRow("starts today") << qint64(0) << 1;
        // A start tomorrow leaves today before day 1, so the selection lands on day 1 rather than
        // the 20 set earlier.
        QTest::newRow("starts tomorrow") << qint64(1) << 1;
        // Eleven days after the start, today is day 12.
        QTest::newRow("started eleven days ago") << qint64(-11) << 12;
    }

    void build()
    {
        QFETCH(qint64, startFromToday);
        QFETCH(int, selected);
        model()->setPicks({washing, windows});
        model()->setSelectedDay(20);
        auto view = screen();
        // The weights 3.0 and 1.0 normalize to 0.75 and 0.25, which the build stores as the
        // calendar's shares.
        slider(view.get(), washing)->setValue(3 * BuilderCard::sliderScale);
        slider(view.get(), windows)->setValue(BuilderCard::sliderScale);
        view->findChild<QDateEdit *>(u"start"_s)->setDate(QDate::currentDate().addDays(startFromToday));
        view->findChild<QLChromeButton *>(u"build"_s)->click();
        // No message means the build was accepted.
        QCOMPARE(model()->message(), std::nullopt);
        const std::optional<KRCalendar> &calendar = m_store->data().calendar;
        QVERIFY(calendar);
        QCOMPARE(calendar->planIDs, (QStringList{washing, windows}));
        QCOMPARE(calendar->shares.value(washing), 0.75);
        QCOMPARE(calendar->shares.value(windows), 0.25);
        // The stored start is local midnight of the chosen date.
        QCOMPARE(calendar->start.toDateTime(), QDate::currentDate().addDays(startFromToday).startOfDay());
        // The build replaces the selected day of 20 with today's day number in the new calendar,
        // or with day 1 when the calendar starts later.
        QCOMPARE(model()->selectedDay(), selected);
        settle(view.get());
        // Once a calendar exists, the button reads as a rebuild.
        QCOMPARE(view->findChild<QLChromeButton *>(u"build"_s)->text(), u"Rebuild My 30 Days"_s);
        QVERIFY(view->grid());
        QVERIFY(view->detail()->isVisible());
        QCOMPARE(view->detail()->card()->title(), u"Day %1"_s.arg(selected));

        // Moved but not built, then back on screen: the saved start and shares.
        slider(view.get(), windows)->setValue(2 * BuilderCard::sliderScale);
        view->findChild<QDateEdit *>(u"start"_s)->setDate(QDate::currentDate().addDays(5));
        // Destroying the view drops the slider and date edits that were never built; the new
        // screen reads the builder back from the saved calendar.
        view.reset();
        view = screen();
        QCOMPARE(view->findChild<QDateEdit *>(u"start"_s)->date(), QDate::currentDate().addDays(startFromToday));
        // The saved shares 0.75 and 0.25 come back as slider values 750 and 250, the normalized
        // shares rather than the raw weights 3.0 and 1.0 dragged before the build. Washing's line
        // then starts with 75% of $5,000 = $3,750.
        QCOMPARE(slider(view.get(), washing)->value(), 750);
        QCOMPARE(slider(view.get(), windows)->value(), 250);
        QCOMPARE(shareText(view.get(), washing).left(18), u"75% of goal = $3,7"_s);
    }

    void buildRefused()
    {
        // A lone unknown id counts as no plans chosen.
        model()->setPicks({u"gone-a"_s});
        model()->setSelectedDay(4);
        const auto view = screen();
        view->findChild<QLChromeButton *>(u"build"_s)->click();
        // The refusal is reported only through the model's message and changes nothing: there is
        // no calendar, and the selected day and picks stay as they were.
        QCOMPARE(model()->message(), std::optional<QString>(u"Choose 1, 2 or 3 plans."_s));
        QVERIFY(!m_store->data().calendar);
        QCOMPARE(model()->selectedDay(), 4);
        QCOMPARE(model()->picks(), QStringList{u"gone-a"_s});
    }

    void gridCells()
    {
        // Today is day 6.
        buildWithToday(*m_store, {washing}, 6);
        const KRCalendar calendar = *m_store->data().calendar;
        // Every task of day 2 (index 1) is ticked, so day 2 is complete.
        for (const KRTask &task : calendar.days.at(1))
            m_store->toggle(task);
        // Only the first task of day 3 is ticked.
        m_store->toggle(calendar.days.at(2).at(0));
        // Day 4 is left with no tasks at all.
        m_store->change([](KRData &data) { data.calendar->days[3].clear(); });
        const auto view = screen();
        // Coming on screen selects today, day 6.
        QCOMPARE(model()->selectedDay(), 6);
        const QList<MonthDayCell *> cells = view->grid()->cells();
        QCOMPARE(cells.size(), 30);
        const QDate first = calendar.start.toDateTime().date();
        QStringList marks;
        for (const MonthDayCell *cell : cells) {
            // Each cell's date is the start date plus day − 1 days, so the cell for day 1 carries
            // the start date itself.
            QCOMPARE(cell->date(), first.addDays(cell->day() - 1));
            if (cell->isToday())
                marks.append(u"today %1"_s.arg(cell->day()));
            if (cell->isSelectedDay())
                marks.append(u"selected %1"_s.arg(cell->day()));
            if (cell->hasSeal())
                marks.append(u"seal %1"_s.arg(cell->day()));
        }
        // Marks are collected cell by cell, today before selected within a cell. Only the complete
        // day 2 gets a seal, not the partly done day 3 or the empty day 4.
        QCOMPARE(marks, (QStringList{u"seal 2"_s, u"today 6"_s, u"selected 6"_s}));
        // Cell index i shows day i + 1. Day 2 counts all of its tasks done, for example "5/5
        // tasks" if it has five.
        QCOMPARE(cells.at(1)->countText(), u"%1/%1 tasks"_s.arg(calendar.days.at(1).size()));
        QCOMPARE(cells.at(2)->countText(), u"1/%1 tasks"_s.arg(calendar.days.at(2).size()));
        // An empty day reads 0/0 and gets no seal, so having nothing left undone is not enough for
        // a seal.
        QCOMPARE(cells.at(3)->countText(), u"0/0 tasks"_s);
        QVERIFY(!cells.at(3)->hasSeal());

        // A click moves the selection and the day detail.
        QTest::mouseClick(cells.at(10), Qt::LeftButton, {}, QPoint(4, 4));
        // Cell index 10 is day 11.
        QCOMPARE(model()->selectedDay(), 11);
        settle(view.get());
        QVERIFY(view->grid()->cells().at(10)->isSelectedDay());
        // Selection is single: day 6, selected before, loses its mark.
        QVERIFY(!view->grid()->cells().at(5)->isSelectedDay());
        QCOMPARE(view->detail()->card()->title(), u"Day 11"_s);
    }

    void gridToday_data()
    {
        QTest::addColumn<qint64>("today");
        // Today as day 0 lies one day before the start, and 31 lies past the last day, so in both
        // rows no cell is today.
        QTest::newRow("starts tomorrow") << qint64(0);
        QTest::newRow("over") << qint64(31);
    }

    void gridToday()
    {
        QFETCH(qint64, today);
        buildWithToday(*m_store, {washing}, today);
        // The calendar's only plan id no longer names a library plan. All 30 cells still appear,
        // but the grid has no title row.
        m_store->change([](KRData &data) { data.calendar->planIDs = {u"retired-plan"_s}; });
        const auto view = screen();
        for (const MonthDayCell *cell : view->grid()->cells())
            QVERIFY(!cell->isToday());
        QCOMPARE(view->grid()->cells().size(), 30);
        QCOMPARE(titleOf(view->grid()), QString());
    }

    void gridDatesFollowCalendarDays_data()
    {
        QTest::addColumn<QDate>("start");
        // Both months hold the daylight-saving changes of North America and Europe.
        QTest::newRow("from March 5") << QDate(2026, 3, 5);
        QTest::newRow("from October 20") << QDate(2026, 10, 20);
    }

    void gridDatesFollowCalendarDays()
    {
        QFETCH(QDate, start);
        // The start is half past midnight, local time. Days counted as 24-hour steps across a
        // clock change would land on the wrong date, so every cell must follow calendar days
        // instead.
        m_store->buildCalendar({washing}, {}, KRInstant::fromDateTime(QDateTime(start, QTime(0, 30))),
                               KRLibrary::shared());
        const auto view = screen();
        for (const MonthDayCell *cell : view->grid()->cells())
            QCOMPARE(cell->date(), start.addDays(cell->day() - 1));
        // Day 30 is 29 days after the start, past each clock change. Its detail date must be that
        // day, formatted for en_US.
        model()->setSelectedDay(30);
        settle(view.get());
        QCOMPARE(view->detail()->findChild<KRLabel *>(u"date"_s)->text(),
                 QLocale(u"en_US"_s).toString(start.addDays(29), u"MMM d, yyyy"_s));
    }

    void shortDate()
    {
        // The short form is weekday, abbreviated month and day without a leading zero, with no
        // year.
        QCOMPARE(MonthGrid::shortDate(QDate(2026, 1, 5)), u"Mon Jan 5"_s);
        QCOMPARE(MonthGrid::shortDate(QDate(2026, 11, 30)), u"Mon Nov 30"_s);
    }

    void detailShown_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("emptyDays");
        QTest::addColumn<QString>("date"); // empty: not shown
        QTest::newRow("day 1") << 1 << false << u"Mar 30, 2026"_s;
        // Day 3 is two days after the start and falls in the next month, so the date has to roll
        // over.
        QTest::newRow("day 3, next month") << 3 << false << u"Apr 1, 2026"_s;
        QTest::newRow("day 30") << 30 << false << u"Apr 28, 2026"_s;
        // Days 0 and 31 lie outside 1–30, so no detail is shown.
        QTest::newRow("day 0") << 0 << false << QString();
        QTest::newRow("day 31") << 31 << false << QString();
        // A calendar whose day lists have all been removed shows no detail, even for day 1.
        QTest::newRow("no day lists") << 1 << true << QString();
    }

    void detailShown()
    {
        QFETCH(int, day);
        QFETCH(bool, emptyDays);
        QFETCH(QString, date);
        m_store->buildCalendar({washing}, {}, StoreTesting::localInstant(2026, 3, 30), KRLibrary::shared());
        if (emptyDays)
            m_store->change([](KRData &data) { data.calendar->days.clear(); });
        model()->setSelectedDay(day);
        const auto view = screen();
        // For the hidden cases, only the detail's visibility is checked.
        QCOMPARE(view->detail()->isVisible(), !date.isEmpty());
        if (date.isEmpty())
            return;
        QCOMPARE(view->detail()->card()->title(), u"Day %1"_s.arg(day));
        QCOMPARE(view->detail()->findChild<KRLabel *>(u"date"_s)->text(), date);
        QStringList rows;
        // Task rows must appear in the calendar's order for that day. Days are numbered from 1,
        // while their lists are indexed from 0.
        for (const TaskRow *row : view->detail()->findChildren<TaskRow *>())
            rows.append(row->task().id);
        QStringList expected;
        for (const KRTask &task : m_store->data().calendar->days.at(day - 1))
            expected.append(task.id);
        QCOMPARE(rows, expected);
    }

    // The builder's start field and the day's card write a date as every
    // other place does (German: not the builder's old fixed "Mär. 30, 2026").
    void datesReadOneWay_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("third");
        QTest::newRow("US English") << u"en_US"_s << u"Mar 30, 2026"_s << u"Apr 1, 2026"_s;
        QTest::newRow("German") << u"de_DE"_s << u"30. M\u00E4rz 2026"_s << u"1. Apr. 2026"_s;
    }

    void datesReadOneWay()
    {
        QFETCH(QString, locale);
        QFETCH(QString, start);
        QFETCH(QString, third);
        // The default locale changes before the screen is made, so the start field and the day's
        // labels are built with it.
        QLocale::setDefault(QLocale(locale));
        m_store->buildCalendar({washing}, {}, StoreTesting::localInstant(2026, 3, 30), KRLibrary::shared());
        model()->setPicks({washing});
        model()->setSelectedDay(3);
        const auto view = screen();
        QCOMPARE(view->builder()->startField()->text(), start);
        // The start field shares its display format with every other date text.
        QCOMPARE(view->builder()->startField()->displayFormat(), KRDateText::format());
        QCOMPARE(view->detail()->findChild<KRLabel *>(u"date"_s)->text(), third);
        // The day-3 date on the card is exactly what KRDateText gives for that date, not a format
        // of its own.
        QCOMPARE(third, KRDateText::of(QDate(2026, 4, 1)));
    }

    void notes()
    {
        // Today is day 40, outside the calendar, so the selected day 7 set below is not replaced
        // when the screen comes on.
        buildWithToday(*m_store, {washing}, 40);
        // Notes are stored per day number.
        m_store->setNote(u"Call Dana back"_s, 7);
        model()->setSelectedDay(7);
        auto view = screen();
        QPlainTextEdit *note = view->detail()->noteField();
        QCOMPARE(note->toPlainText(), u"Call Dana back"_s);

        // Typed, another day clicked, back again: the saved note, not the typing.
        note->setFocus();
        // Ctrl+End moves the cursor to the end of the text so that the typing appends.
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(note, u" and Sam"_s);
        QCOMPARE(note->toPlainText(), u"Call Dana back and Sam"_s);
        // Cell index 8 is day 9, which has no note, so the editor empties and the typed text is
        // dropped.
        QTest::mouseClick(view->grid()->cells().at(8), Qt::LeftButton, {}, QPoint(5, 5));
        settle(view.get());
        QCOMPARE(note->toPlainText(), QString());
        // Back on day 7 (index 6), the same editor shows the saved note again, without the
        // appended typing.
        QTest::mouseClick(view->grid()->cells().at(6), Qt::LeftButton, {}, QPoint(5, 5));
        settle(view.get());
        QCOMPARE(view->detail()->noteField(), note);
        QCOMPARE(note->toPlainText(), u"Call Dana back"_s);

        // Saved as typed; a store change leaves the editor alone.
        note->setPlainText(u"  "_s);
        view->detail()->saveButton()->click();
        // Whitespace is saved exactly as typed, not trimmed. The notes map keys each day by its
        // number as text.
        QCOMPARE(m_store->data().calendar->notes.value(u"7"_s), u"  "_s);
        note->setPlainText(u"unsaved"_s);
        // Ticking a task of day 7 changes the store; the refresh that follows must not overwrite
        // the unsaved text in the editor.
        m_store->toggle(m_store->data().calendar->days.at(6).at(0));
        settle(view.get());
        QCOMPARE(note->toPlainText(), u"unsaved"_s);
        note->clear();
        // Saving an empty editor removes day 7's entry rather than storing an empty string.
        view->detail()->saveButton()->click();
        QVERIFY(!m_store->data().calendar->notes.contains(u"7"_s));

        // A note outlives a rebuild with other plans.
        note->setPlainText(u"Bring the ladder"_s);
        view->detail()->saveButton()->click();
        // Picking only pets and building replaces the calendar's plans; day 7's saved note must
        // still be there afterwards.
        model()->setPicks({pets});
        settle(view.get());
        view->findChild<QLChromeButton *>(u"build"_s)->click();
        QCOMPARE(model()->message(), std::nullopt);
        QCOMPARE(m_store->data().calendar->planIDs, QStringList{pets});
        // The build resets the selected day, so day 7 is chosen again before the new screen comes
        // on.
        model()->setSelectedDay(7);
        view.reset();
        view = screen();
        QCOMPARE(view->detail()->noteField()->toPlainText(), u"Bring the ladder"_s);
    }

    void noteWithoutCalendar()
    {
        buildWithToday(*m_store, {washing}, 3);
        const auto view = screen();
        // The calendar vanishes behind the screen's back (another window, a
        // restore); the save says so and the editor keeps the text.
        m_store->change([](KRData &data) { data.calendar.reset(); });
        view->detail()->noteField()->setPlainText(u"kept"_s);
        view->detail()->saveButton()->click();
        // The save fails with a model message and leaves the editor's text for the user.
        QCOMPARE(model()->message(), std::optional<QString>(u"That record no longer exists."_s));
        QCOMPARE(view->detail()->noteField()->toPlainText(), u"kept"_s);
        settle(view.get());
        // After settle, the screen follows the store: with no calendar there is no grid and no
        // detail.
        QVERIFY(!view->detail()->isVisible());
        QVERIFY(!view->grid());
    }

    void tickInDetailMovesTheGrid()
    {
        buildWithToday(*m_store, {washing}, 2);
        const auto view = screen();
        // Today is day 2 and is selected.
        QCOMPARE(model()->selectedDay(), 2);
        const qsizetype total = m_store->data().calendar->days.at(1).size();
        TaskRow *row = view->detail()->findChildren<TaskRow *>().at(0);
        // A click on the row ticks its task, so the grid's cell for day 2 then counts one done out
        // of all its tasks.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(3, 3));
        settle(view.get());
        QCOMPARE(view->grid()->cells().at(1)->countText(), u"1/%1 tasks"_s.arg(total));
        QCOMPARE(view->detail()->findChildren<TaskRow *>().at(0)->isDone(), true);
    }

    // What the user does on a page scrolled down to the month: each redraws
    // the grid and the day's card, and neither the place on the page nor the
    // keyboard focus moves.
    void clicksKeepThePlaceAndFocus_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("a task ticked with the mouse") << u"tick"_s;
        QTest::newRow("a task ticked with Space") << u"tick by key"_s;
        QTest::newRow("Save note") << u"save note"_s;
        QTest::newRow("another day clicked") << u"day"_s;
        QTest::newRow("another day chosen by keyboard") << u"day by key"_s;
    }

    void clicksKeepThePlaceAndFocus()
    {
        QFETCH(QString, action);
        buildWithToday(*m_store, {washing, windows}, 3);
        // In the window's zoom host, as the program shows it.
        auto *view = new CalendarView(m_store.get(), model());
        // The view sits in a zoom host given 600×400, under a theme root, inside a 1100×520
        // window; the page must then scroll more than 200 pixels.
        const std::unique_ptr<QWidget> window(KRThemeRoot::keeping(new QLZoomHost(view, QSize(600, 400))));
        window->resize(1100, 520);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        settle(view);
        QScrollBar *bar = view->page()->scroll()->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 200);
        // The place is 40 pixels short of the bottom, so a jump to either the end or the top shows
        // as a change.
        const int place = bar->maximum() - 40;
        bar->setValue(place);

        QString focusedTask;
        qint64 focusedDay = 0;
        if (action.startsWith(u"tick"_s)) {
            // The second row, index 1, is used so that focus jumping to the first row would be
            // caught.
            TaskRow *row = view->detail()->findChildren<TaskRow *>().at(1);
            focusedTask = row->task().id;
            if (action == u"tick"_s) {
                QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(3, 3));
            } else {
                // Tab focus reason, as a keyboard user would arrive; Space then ticks the row.
                row->setFocus(Qt::TabFocusReason);
                QTest::keyClick(row, Qt::Key_Space);
            }
        } else if (action == u"save note"_s) {
            QPlainTextEdit *note = view->detail()->noteField();
            note->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(note, u"Ladder"_s);
            // The click lands at the centre of the button's drawn capsule rather than at its
            // corner.
            QTest::mouseClick(view->detail()->saveButton(), Qt::LeftButton, {},
                              view->detail()->saveButton()->capsuleRect().center().toPoint());
            // The note is saved under day 3, which is both today and the selected day.
            QCOMPARE(m_store->data().calendar->notes.value(u"3"_s), u"Ladder"_s);
        } else {
            // Cell index 4 is day 5.
            MonthDayCell *cell = view->grid()->cells().at(4);
            focusedDay = cell->day();
            if (action == u"day"_s) {
                QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
            } else {
                cell->setFocus(Qt::TabFocusReason);
                QTest::keyClick(cell, Qt::Key_Space);
            }
            QCOMPARE(model()->selectedDay(), 5);
        }
        bar->setValue(place); // where the user left it, whatever the click's own scrolling
        // settle runs the redraw the action queued. The bar must still sit at place afterwards, so
        // the redraw itself must neither scroll nor reset.
        settle(view);
        // A second pass delivers anything the flush queued in turn.
        QCoreApplication::processEvents();

        QCOMPARE(bar->value(), place);
        // The window's focus is the zoom host's; inside it, the content's own.
        QWidget *focused = view->focusWidget();
        // focusWidget is the view's last focused child, and hasFocus checks that it still holds
        // the keyboard.
        QVERIFY(focused && focused->hasFocus());
        // A ticked row keeps the focus and its tick, a chosen day keeps the focus and the
        // selection, and a saved note keeps the editor focused.
        if (!focusedTask.isEmpty()) {
            auto *row = qobject_cast<TaskRow *>(focused);
            QVERIFY2(row, focused->metaObject()->className());
            QCOMPARE(row->task().id, focusedTask);
            QCOMPARE(row->isDone(), true);
        } else if (focusedDay) {
            auto *cell = qobject_cast<MonthDayCell *>(focused);
            QVERIFY2(cell, focused->metaObject()->className());
            QCOMPARE(cell->day(), focusedDay);
            QVERIFY(cell->isSelectedDay());
        } else {
            QCOMPARE(focused, view->detail()->noteField());
        }
    }

    void planPDF()
    {
        QStringList asked;
        const QString target = m_folder.filePath(u"plan.pdf"_s);
        bool answer = false;
        FilePanels::Backend backend;
        // The save panel is replaced by a stub that records the suggested file name and answers
        // either cancel or a path in the test folder.
        backend.save = [&](const QString &name, FilePanels::Type) -> std::optional<QString> {
            asked.append(name);
            return answer ? std::optional<QString>(target) : std::nullopt;
        };
        FilePanels::replace(backend);
        buildWithToday(*m_store, {washing}, 2);
        const auto view = screen();
        view->pdfButton()->click();
        // On the first click the panel is asked once with the suggested name and cancelled; no
        // file and no message follow.
        QCOMPARE(asked, QStringList{u"30-day action plan.pdf"_s});
        QCOMPARE(model()->message(), std::nullopt);
        QVERIFY(!QFile::exists(target));
        answer = true;
        view->pdfButton()->click();
        // Once answered with a path, the PDF is written there, and the file starts with the PDF
        // signature "%PDF".
        QVERIFY(StoreTesting::readFile(target).startsWith("%PDF"));
    }

    void installs()
    {
        // Clearing the calendar factory first shows that install() is what registers it.
        ScreenHost::setFactory(Screen::calendar, {});
        CalendarView::install();
        // The made widget is held in a unique_ptr so it is deleted when the test ends.
        std::unique_ptr<QWidget> made(ScreenHost::make(Screen::calendar));
        QVERIFY(qobject_cast<CalendarView *>(made.get()));
    }

    // The built calendar of the three longest-named plans, in the window as
    // the program makes it (theme root, zoom host laying MainWindow out at no
    // less than its base size, MainWindow) at a laptop's sizes and the
    // window's minimum, and in MainWindow alone as the screenshots lay it
    // out: the page is never wider than it is given, every control is whole
    // and within its visible width, and the zoom host reaches all of it.
    void fitsTheWidthItIsGiven_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("zoomHost");
        // Four window sizes at two zooms inside the zoom host, then two sizes of MainWindow alone
        // at zoom 1.0.
        for (const double zoom : {1.0, 1.5}) {
            for (const QSize size : {QSize(900, 600), QSize(1000, 800), QSize(1300, 850), QSize(1440, 920)})
                QTest::addRow("window %dx%d at %g%%", size.width(), size.height(), zoom * 100) << size << zoom << true;
        }
        for (const QSize size : {QSize(900, 600), QSize(1100, 800)})
            QTest::addRow("MainWindow alone %dx%d", size.width(), size.height()) << size << 1.0 << false;
    }

    void fitsTheWidthItIsGiven()
    {
        QFETCH(QSize, size);
        QFETCH(double, zoom);
        QFETCH(bool, zoomHost);
        const QStringList plans = longestNamed(3);
        QCOMPARE(plans.size(), 3);
        buildWithToday(*m_store, plans, 4);
        model()->setPicks(plans);
        // install() makes sure the MainWindow built below hosts this screen for Screen::calendar.
        CalendarView::install();
        QLZoom::setValue(zoom);
        // With a zoom host, KRWindowScene::create builds the whole window; otherwise MainWindow is
        // placed under a theme root only.
        std::unique_ptr<QWidget> window(zoomHost ? static_cast<QWidget *>(KRWindowScene::create())
                                                 : KRThemeRoot::keeping(new MainWindow));
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *host = window->findChild<QLZoomHost *>();
        if (zoomHost)
            QTRY_COMPARE(host->factor(), zoom);
        auto *main = zoomHost ? KRWindowScene::content(window.get()) : window->findChild<MainWindow *>();
        QVERIFY(main);
        auto *view = qobject_cast<CalendarView *>(main->screenHost()->view());
        QVERIFY(view);
        settle(view);
        QCoreApplication::processEvents();

        // MainWindow keeps the width it is laid out at: no page makes it wider.
        const int offered = zoomHost ? int(std::ceil(host->currentLayout().base.width())) : size.width();
        QVERIFY2(main->width() <= offered, qPrintable(u"%1 > %2"_s.arg(main->width()).arg(offered)));
        // The screen stays within the width of its screen host.
        QVERIFY(view->width() <= main->screenHost()->width());
        const QStringList faults = cutOrOutOfSight(view);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));

        QVERIFY(view->grid() && view->detail()->isVisible());
        // The day detail keeps its fixed width at every size.
        QCOMPARE(view->detail()->size().width(), DayDetail::width);
        const auto *title = view->grid()->titleRow()->findChild<KRLabel *>();
        QCOMPARE(title->text(), MonthGrid::titleFor(plans));
        // The long combined title either wraps or, when cut, carries its whole text in its
        // tooltip.
        QVERIFY(title->wraps() || title->toolTip() == title->text());
        // The build button, the first plan's remove button and the note's save button must all
        // exist and be visible, not dropped to make room.
        for (const QString &name : {u"build"_s, u"remove-"_s + plans.at(0), u"saveNote"_s})
            QVERIFY2(view->findChild<QLChromeButton *>(name) && view->findChild<QLChromeButton *>(name)->isVisible(),
                     qPrintable(name));

        // Whatever the window leaves out, the zoom host scrolls to.
        if (zoomHost) {
            // covered is MainWindow's width in host pixels: 1000 wide at factor 1.5 covers 1500.
            const double covered = main->width() * host->factor();
            QScrollBar *across = host->horizontalScrollBar();
            // The horizontal bar must show exactly when the content exceeds the viewport by more
            // than a pixel.
            QCOMPARE(across->isVisible(), covered > host->viewport()->width() + 1);
            const int reach = (across->isVisible() ? across->maximum() : 0) + host->viewport()->width();
            // The scroll range plus the viewport must reach the right edge. With a 900-wide
            // viewport, covering 1500 needs a maximum of at least 599.
            QVERIFY2(covered <= reach + 1, qPrintable(u"%1 > %2"_s.arg(covered).arg(reach)));
        }
        // The window is destroyed first, then the zoom is reset to 1.0 for the tests that follow.
        window.reset();
        QLZoom::setValue(1.0);
    }

    // Images of the same screen in the window, to look at: the page's top
    // and its month row, with the window's horizontal scroll bar at its
    // right end where it has one.
    void looksInTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("theme");
        // Two themes at two sizes at zoom 1.0, then one row at 150% and one with MainWindow alone.
        for (const QString &theme : {u"cobalt-gunmetal"_s, u"brushed-gray"_s}) {
            for (const QSize size : {QSize(1300, 850), QSize(900, 600)})
                QTest::addRow("%s %dx%d", qPrintable(theme), size.width(), size.height()) << size << 1.0 << theme;
        }
        QTest::newRow("cobalt-gunmetal 1300x850 at 150%") << QSize(1300, 850) << 1.5 << u"cobalt-gunmetal"_s;
        // Without the zoom host, as the screenshots lay MainWindow out.
        QTest::newRow("cobalt-gunmetal 900x600 alone") << QSize(900, 600) << 0.0 << u"cobalt-gunmetal"_s;
    }

    void looksInTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(double, zoom);
        QFETCH(QString, theme);
        const QStringList plans = longestNamed(3);
        buildWithToday(*m_store, plans, 4);
        const KRCalendar calendar = *m_store->data().calendar;
        // All tasks of the first three days are ticked so their cells draw as completed.
        for (int d = 0; d < 3; ++d) {
            for (const KRTask &task : calendar.days.at(d))
                m_store->toggle(task);
        }
        model()->setPicks(plans);
        CalendarView::install();
        // The theme is set before the window is made, so it draws in that theme; the default is
        // restored at the end.
        QLMRThemes::setCurrentID(theme);
        // A zoom of 0 selects MainWindow under a theme root without the window scene, with the
        // zoom itself set to 1.0.
        const bool alone = zoom == 0;
        QLZoom::setValue(alone ? 1.0 : zoom);
        const std::unique_ptr<QWidget> window(alone ? static_cast<QWidget *>(KRThemeRoot::keeping(new MainWindow))
                                                    : KRWindowScene::create());
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *main = alone ? window->findChild<MainWindow *>() : KRWindowScene::content(window.get());
        auto *view = qobject_cast<CalendarView *>(main->screenHost()->view());
        QVERIFY(view);
        settle(view);
        QCoreApplication::processEvents();
        if (!alone) {
            auto *host = window->findChild<QLZoomHost *>();
            QTRY_COMPARE(host->factor(), zoom);
            // Past the host's own returns to its top-left corner.
            QTRY_COMPARE_WITH_TIMEOUT(host->pendingScrolls(), 0, 3000);
            // The view is scrolled to the right end so the image shows the part a narrow window
            // leaves out.
            host->horizontalScrollBar()->setValue(host->horizontalScrollBar()->maximum());
        }
        // An example name is "month-plan-window-1300x850-150-cobalt-gunmetal" in the planning
        // render folder, with "-top.png" or "-month.png" added below.
        const QString name = u"%1/month-plan-window-%2x%3-%4-%5"_s.arg(renderFolder(u"planning"_s))
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(alone ? u"alone"_s : QString::number(qRound(zoom * 100)))
                                 .arg(theme);
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(name + u"-top.png"_s));
        QScrollBar *down = view->page()->scroll()->scrollArea()->verticalScrollBar();
        // The grid's top, in page content coordinates less an 8-pixel margin, becomes the page's
        // scroll position, so the month row starts near the top of the image.
        down->setValue(view->grid()->mapTo(view->page()->scroll()->scrollArea()->widget(), QPoint()).y() - 8);
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(name + u"-month.png"_s));
        QLMRThemes::setCurrentID(QLMRThemes::defaultID());
        QLZoom::setValue(1.0);
    }

    // In the window as the program makes it, the wheel turned over each share
    // slider and the start date, down and back up, scrolls the page past them
    // and changes nothing the builder shows; nor does it take the keyboard.
    // A slider the user is in still turns with the wheel.
    void wheelScrollsPastTheBuilder_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("zoom");
        QTest::newRow("1300x850") << QSize(1300, 850) << 1.0;
        QTest::newRow("1300x850 at 150%") << QSize(1300, 850) << 1.5;
        QTest::newRow("900x600") << QSize(900, 600) << 1.0;
    }

    void wheelScrollsPastTheBuilder()
    {
        QFETCH(QSize, size);
        QFETCH(double, zoom);
        const QStringList plans{washing, windows, pets};
        // Today is day 4.
        buildWithToday(*m_store, plans, 4);
        model()->setPicks(plans);
        CalendarView::install();
        QLZoom::setValue(zoom);
        const std::unique_ptr<QWidget> window(KRWindowScene::create());
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *host = window->findChild<QLZoomHost *>();
        QTRY_COMPARE(host->factor(), zoom);
        QTRY_COMPARE_WITH_TIMEOUT(host->pendingScrolls(), 0, 3000);
        auto *view = qobject_cast<CalendarView *>(KRWindowScene::content(window.get())->screenHost()->view());
        QVERIFY(view);
        settle(view);
        QScrollBar *page = view->page()->scroll()->scrollArea()->verticalScrollBar();
        QVERIFY(page->maximum() > 0);

        auto *start = view->findChild<QDateEdit *>(u"start"_s);
        // Takes a snapshot of everything the builder shows: the start text, the combined line, and
        // each slider's value with its share line.
        const auto shown = [&] {
            QStringList out{start->text(), view->findChild<KRLabel *>(u"combined"_s)->text()};
            for (const QString &id : plans)
                out << QString::number(slider(view, id)->value()) + u' ' + shareText(view, id);
            return out;
        };
        const QStringList before = shown();
        QList<QWidget *> controls{start};
        for (const QString &id : plans)
            controls.append(slider(view, id));
        for (QWidget *control : std::as_const(controls)) {
            // Both the page and the zoom host are scrolled to the top before each control, so the
            // control is in view.
            page->setValue(0);
            host->verticalScrollBar()->setValue(0);
            QCoreApplication::processEvents();
            // The wheel is aimed at the centre of the control's visible part; an empty region
            // would mean it is off screen.
            const QRect seen = control->visibleRegion().boundingRect();
            QVERIFY2(!seen.isEmpty(), qPrintable(control->objectName()));
            // shownAt gives the top-level widget and the position at which the control's point
            // appears; the wheel turns are sent there.
            const auto [topLevel, at] = WheelTesting::shownAt(control, seen.center());
            WheelTesting::turnAt(topLevel, at, 3);
            // Three notches down must move the page off its top.
            QVERIFY2(page->value() > 0, qPrintable(control->objectName()));
            // Three notches back up; afterwards the builder must show exactly what it did before,
            // and the control must not have taken focus.
            WheelTesting::turnAt(topLevel, at, -3);
            settle(view);
            QCOMPARE(shown(), before);
            QVERIFY2(!control->hasFocus(), qPrintable(control->objectName()));
        }

        const QString firstShare = shareText(view, washing);
        QSlider *first = slider(view, washing);
        // Focus is given as by Tab, and a slider holding focus must take the wheel itself instead
        // of passing it to the page.
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        // One notch moves the slider away from sliderScale, and its share line changes with it.
        WheelTesting::turn(first, 1);
        settle(view);
        QVERIFY(first->value() != BuilderCard::sliderScale);
        QVERIFY(shareText(view, washing) != firstShare);
        QLZoom::setValue(1.0);
    }

    void renders_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("empty") << 0;
        QTest::newRow("picked") << 1;
        QTest::newRow("built") << 2;
    }

    void renders()
    {
        QFETCH(int, state);
        // State 1 and above picks three plans; state 2 also builds a calendar.
        if (state >= 1)
            model()->setPicks({washing, windows, pets});
        if (state == 2) {
            m_store->change(fillMany);
            // Today is day 9. The weights 2, 1 and 1 give washing half the goal and the other two
            // a quarter each.
            buildWithToday(*m_store, {washing, windows, pets}, 9, {{washing, 2}, {windows, 1}, {pets, 1}});
            const KRCalendar calendar = *m_store->data().calendar;
            for (int d = 0; d < 8; ++d) {
                for (const KRTask &task : calendar.days.at(d)) {
                    // Days 1–6 are fully ticked, and days 7 and 8 only their "work" tasks, so both
                    // complete and partly done cells appear.
                    if (d < 6 || task.kind == u"work")
                        m_store->toggle(task);
                }
            }
            // The note is on today, day 9, which the screen selects when it comes on, so it shows
            // in the detail.
            m_store->setNote(u"Flyers at the library board; call back the Hendersons about the deck."_s, 9);
        }
        const QString folder = renderFolder(u"planning"_s);
        for (const QString &theme : {u"cobalt-gunmetal"_s, u"rose-gold"_s}) {
            for (const qreal zoom : {1.0, 1.25}) {
                // A fresh view is made through the factory lambda for each theme and zoom.
                const QImage image = render([this] { return new CalendarView(m_store.get(), model()); }, theme,
                                            1200, zoom);
                // The file name carries the row tag, the theme and the zoom, for example
                // "month-plan-built-rose-gold-1.25.png".
                const QString file = u"%1/month-plan-%2-%3-%4.png"_s.arg(folder,
                                                                         QString::fromLatin1(QTest::currentDataTag()),
                                                                         theme)
                                         .arg(zoom);
                QVERIFY2(image.save(file), qPrintable(file));
            }
        }
        // The default theme is restored for later tests.
        QLMRThemes::setCurrentID(QLMRThemes::defaultID());
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init and
// cleanup around each one.
QTEST_MAIN(TestMonthPlan)
#include "tst_month_plan.moc"
