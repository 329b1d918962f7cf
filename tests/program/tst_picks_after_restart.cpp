// A 30-day plan saved by one run of the program is the picked plan of the
// next one from its first screen on: the real program writes a two-plan
// calendar in a process of its own, then the real start-up opens that file
// here and the user goes to the Plan Library, adds a third plan and tries a
// fourth. Which screen the user saw first changes nothing of that.
#include "AppModel.h"
#include "AppViews.h"
#include "BuilderCard.h"
#include "KRLaunch.h"
#include "KRSingleInstance.h"
#include "KRStore.h"
#include "KRWindowScene.h"
#include "MainWindow.h"
#include "PlanCard.h"
#include "PlanDetailView.h"
#include "PlanGrid.h"
#include "QLChromeButton.h"

#include "private_prefs.h"
#include "program_testing.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace programtesting;

namespace {

const QString washing = u"pressure-washing"_s;
const QString windows = u"window-washing"_s;
const QString lights = u"holiday-lights"_s;
const QString handyman = u"handyman"_s;

// Every start of the program begins with the model's initial values; this
// process starts it more than once.
void freshModel()
{
    AppModel *model = AppModel::shared();
    model->setSheet(std::nullopt);
    model->setConfirm(std::nullopt);
    model->setMessage(std::nullopt);
    model->setPicks({});
    model->setPlanID(std::nullopt);
    model->setPlanTab(PlanTab::overview);
    model->setScreen(Screen::dashboard);
}

// The main window, the one the keys go to.
QPointer<QMainWindow> g_main;

// Presses `keys` as the user would, in whatever has the keyboard. The window
// has it back first if it lost it (offscreen, no desktop gives it back).
void press(const QString &keys)
{
    if (!QApplication::activeWindow() && g_main) {
        g_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g_main));
    }
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : g_main.data();
    QVERIFY(target);
    QTest::keySequence(target, QKeySequence(keys));
}

PlanCard *cardOf(QWidget *window, const QString &id)
{
    for (PlanCard *card : window->findChildren<PlanCard *>()) {
        if (card->plan().id == id && card->isVisible())
            return card;
    }
    return nullptr;
}

// The ids of the cards that carry the "In your 30-day plan" mark.
QStringList markedCards(QWidget *window)
{
    QStringList ids;
    for (PlanCard *card : window->findChildren<PlanCard *>()) {
        if (card->isVisible() && card->findChild<QWidget *>(u"pickedMark"_s))
            ids.append(card->plan().id);
    }
    ids.sort();
    return ids;
}

// Opens the plan `id` from its card and answers its page's 30-day plan button.
QLChromeButton *openFromLibrary(QWidget *window, const QString &id)
{
    press(u"Ctrl+2"_s);
    PlanCard *card = nullptr;
    if (!QTest::qWaitFor([&] { return (card = cardOf(window, id)) != nullptr; }))
        return nullptr;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    PlanDetailView *page = nullptr;
    if (!QTest::qWaitFor([&] {
            page = window->findChild<PlanDetailView *>();
            return page && page->isVisible() && page->plan().id == id;
        }))
        return nullptr;
    return page->pickButton();
}

} // namespace

class TestPicksAfterRestart : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        AppViews::install();
    }

    void savedPlansArePicked_data()
    {
        QTest::addColumn<QStringList>("firstKeys");
        QTest::newRow("straight to the Plan Library") << QStringList{};
        QTest::newRow("the 30-Day Plan first") << QStringList{u"Ctrl+3"_s};
        QTest::newRow("the Command Center and Money first") << QStringList{u"Ctrl+1"_s, u"Ctrl+7"_s};
    }

    void savedPlansArePicked()
    {
        QFETCH(QStringList, firstKeys);
        Sandbox sandbox;
        QVERIFY(sandbox.isValid());

        // The first run: the program's writer saves a calendar of two plans.
        const Outcome written = run({u"--kr-child-write"_s, sandbox.dataFile()}, sandbox.environment());
        QCOMPARE(written.status, 0);
        {
            const KRStore saved(sandbox.dataFile());
            QVERIFY(saved.data().calendar);
            QCOMPARE(saved.data().calendar->planIDs, (QStringList{washing, windows}));
        }

        // The next run, through the real start-up.
        qputenv("KR_DATA_PATH", sandbox.dataFile().toLocal8Bit());
        freshModel();
        AppModel *model = AppModel::shared();
        KRLaunch launch({}, KRSingleInstance::serverNameIn(sandbox.path(u"runtime"_s)));
        QCOMPARE(launch.start(), KRLaunch::Outcome::running);
        auto *main = qobject_cast<QMainWindow *>(launch.window());
        QVERIFY(main);
        g_main = main;
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // What the window shows, inside its zoom.
        QWidget *window = KRWindowScene::content(main);
        QVERIFY(window);
        QCOMPARE(model->message(), std::nullopt);
        for (const QString &keys : firstKeys) {
            press(keys);
            QTest::qWait(50);
        }

        press(u"Ctrl+2"_s);
        QCOMPARE(model->screen(), Screen(Screen::library));
        PlanGrid *grid = nullptr;
        QTRY_VERIFY((grid = window->findChild<PlanGrid *>()) && grid->isVisible());
        QTRY_VERIFY(grid->planButton()->isVisible());
        QCOMPARE(grid->planButton()->text(), u"My 30-day plan (2)"_s);
        QTRY_COMPARE(markedCards(window), (QStringList{washing, windows}));

        // A saved plan's page knows it is in the plan.
        QLChromeButton *pick = openFromLibrary(window, windows);
        QVERIFY(pick);
        QCOMPARE(pick->text(), u"In my 30-day plan"_s);

        // A third plan goes beside the saved two, and the builder lists all three.
        pick = openFromLibrary(window, lights);
        QVERIFY(pick);
        QCOMPARE(pick->text(), u"Add to my 30-day plan"_s);
        pick->click();
        QCOMPARE(model->picks(), (QStringList{washing, windows, lights}));
        QCOMPARE(model->screen(), Screen(Screen::calendar));
        BuilderCard *builder = nullptr;
        QTRY_VERIFY((builder = window->findChild<BuilderCard *>()) && builder->isVisible());
        for (const QString &id : {washing, windows, lights})
            QVERIFY2(builder->findChild<QWidget *>(u"share-"_s + id), qPrintable(id));

        // A fourth is refused with the three-plan sentence.
        pick = openFromLibrary(window, handyman);
        QVERIFY(pick);
        pick->click();
        QCOMPARE(model->message(), std::optional<QString>(AppModel::picksLimitMessage()));
        QCOMPARE(model->picks(), (QStringList{washing, windows, lights}));
        QCOMPARE(model->screen(), Screen(Screen::library));
        model->setMessage(std::nullopt);
        QTest::qWait(50);
    }
};

QTEST_MAIN(TestPicksAfterRestart)
#include "tst_picks_after_restart.moc"
