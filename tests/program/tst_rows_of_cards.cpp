// Cards side by side end together, so a row leaves no hole under the shorter
// card, and tiles of one row set their captions on one line, with or without a
// note under their values: each screen as the window makes it, at two widths.
#include "AppModel.h"
#include "AppViews.h"
#include "KRCard.h"
#include "KRLabel.h"
#include "KRStore.h"
#include "QLCaption.h"
#include "ScreenHost.h"
#include "StatTile.h"

#include "screen_testing.h"
#include "store_testing.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The card named `name` (its object name, or else its title) inside `view`.
QWidget *card(QWidget *view, const QString &name)
{
    for (KRCard *each : view->findChildren<KRCard *>()) {
        if (each->isVisible() && (each->objectName() == name || each->title() == name))
            return each;
    }
    return nullptr;
}

QRect placed(QWidget *view, const QWidget *widget)
{
    return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size());
}

} // namespace

class TestRowsOfCards : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    static AppModel *model() { return AppModel::shared(); }

    // The screen as the screen host makes it, shown at `width`.
    std::unique_ptr<QWidget> screen(Screen shown, int width)
    {
        model()->setScreen(shown);
        std::unique_ptr<QWidget> view(ScreenHost::make(shown));
        if (!view)
            return nullptr;
        view->resize(width, 900);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        ScreenTesting::settle();
        return view;
    }

private slots:
    void initTestCase() { QVERIFY(setUpProgram(AppViews::install)); }

    void init()
    {
        setUp(ScreenTesting::fillBusy);
        model()->setPlanID(std::nullopt);
    }

    void cleanup() { tearDown(); }

    void cardsOfARowEndTogether_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("sameTop");
        const int money = int(Screen::money);
        const int dashboard = int(Screen::dashboard);
        const int library = int(Screen::library);
        for (const int width : {1100, 1440}) {
            const QByteArray at = " at " + QByteArray::number(width);
            QTest::newRow("Money: revenue vs profit beside the tax card" + at)
                << money << QString() << 0 << u"Revenue vs profit"_s << u"Tax set-aside calculator"_s << true;
            QTest::newRow("Money: by plan beside by category" + at)
                << money << QString() << 0 << u"byPlan"_s << u"byCategory"_s << true;
            // The column beside the gauge starts with tiles; its last card, pace, ends with the gauge's.
            QTest::newRow("Command Center: the gauge beside pace" + at)
                << dashboard << QString() << 0 << u"gaugeCard"_s << u"pace"_s << false;
            QTest::newRow("Command Center: today's tasks beside quick actions" + at)
                << dashboard << QString() << 0 << u"today"_s << u"quickActions"_s << true;
            QTest::newRow("plan page, Overview: who it suits beside what you need" + at)
                << library << u"holiday-lights"_s << int(PlanTab::overview) << u"suitsCard"_s << u"needsCard"_s
                << true;
            QTest::newRow("plan page, Job Math: revenue beside cost" + at)
                << library << u"pressure-washing"_s << int(PlanTab::math) << u"revenueCard"_s << u"costCard"_s
                << true;
        }
    }

    void cardsOfARowEndTogether()
    {
        QFETCH(int, screen);
        QFETCH(QString, plan);
        QFETCH(int, tab);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, sameTop);
        const QByteArray row = QTest::currentDataTag();
        const int width = row.mid(row.lastIndexOf(' ') + 1).toInt();
        if (!plan.isEmpty())
            model()->open(plan, PlanTab(PlanTab::Value(tab)));
        const auto view = this->screen(Screen(Screen::Value(screen)), width);
        QVERIFY(view);
        QWidget *a = card(view.get(), left);
        QWidget *b = card(view.get(), right);
        QVERIFY2(a && b, qPrintable(left + u" / "_s + right));
        const QRect first = placed(view.get(), a);
        const QRect second = placed(view.get(), b);
        QVERIFY(first.right() < second.left()); // side by side
        if (sameTop)
            QCOMPARE(first.top(), second.top());
        QCOMPARE(first.bottom(), second.bottom());
    }

    // The Money screen's tiles: two without a note, one with.
    void tileCaptionsShareALine()
    {
        const auto view = screen(Screen::money, 1100);
        QVERIFY(view);
        QList<int> captionTops;
        QList<int> valueTops;
        bool withNote = false;
        bool withoutNote = false;
        for (StatTile *tile : view->findChildren<StatTile *>()) {
            captionTops.append(tile->findChild<QLCaption *>()->mapTo(view.get(), QPoint(0, 0)).y());
            valueTops.append(tile->valueLabel()->mapTo(view.get(), QPoint(0, 0)).y());
            (tile->noteLabel() ? withNote : withoutNote) = true;
        }
        QVERIFY(withNote && withoutNote);
        QCOMPARE(captionTops.size(), 3);
        QCOMPARE(captionTops.count(captionTops.first()), 3);
        QCOMPARE(valueTops.count(valueTops.first()), 3);
    }
};

QTEST_MAIN(TestRowsOfCards)
#include "tst_rows_of_cards.moc"
