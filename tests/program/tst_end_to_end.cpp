// The whole application as a user meets it: started, New Job… from the
// keyboard, a title and an amount typed, saved with Return, quit with Ctrl+Q;
// a second start of the real program then finds the job in the file.
//
// The flow runs twice: inside this process through the real start-up (on
// whatever platform the test runs, offscreen included), and, on a real X
// server, as the real executable driven from outside with xdotool.
#include "AppModel.h"
#include "KRLaunch.h"
#include "KRSingleInstance.h"
#include "KRStore.h"
#include "AppViews.h"

#include "private_prefs.h"
#include "program_testing.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace programtesting;

namespace {

// Presses of Tab from a new job's description to its amount.
constexpr int tabsToAmount = 6;

// What the real program finds in a data file when started again: its
// "COUNTS|" line as the child reader prints it, and the stored jobs.
struct Found {
    QString counts;
    QList<KRJob> jobs;
};

Found startAgainAndRead(const Sandbox &sandbox)
{
    Found found;
    const Outcome read = run({u"--kr-child-read"_s, sandbox.dataFile()}, sandbox.environment());
    for (const QString &line : read.lines()) {
        if (line.startsWith(u"COUNTS|"_s))
            found.counts = line;
    }
    KRStore store(sandbox.dataFile());
    if (!store.loadError())
        found.jobs = store.data().jobs;
    return found;
}

// Runs xdotool with `arguments`; its standard output, or none when it failed.
std::optional<QString> xdotool(const QStringList &arguments, int ms = 20000)
{
    QProcess process;
    process.start(u"xdotool"_s, arguments);
    if (!process.waitForFinished(ms) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The visible top-level windows titled exactly with the application's name:
// the main window, then any sheet over it.
QStringList windowsNamed(const QString &title)
{
    const std::optional<QString> ids =
        xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u'^' + title + u'$'}, 5000);
    return ids ? ids->split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        AppViews::install();
    }

    // The real start-up in this process, driven with key events.
    void newJobInProcess()
    {
        Sandbox sandbox;
        QVERIFY(sandbox.isValid());
        qputenv("KR_DATA_PATH", sandbox.dataFile().toLocal8Bit());
        AppModel::shared()->setMessage(std::nullopt);
        {
            KRLaunch launch({}, KRSingleInstance::serverNameIn(sandbox.path(u"runtime"_s)));
            QCOMPARE(launch.start(), KRLaunch::Outcome::running);
            auto *window = qobject_cast<QMainWindow *>(launch.window());
            QVERIFY(window);
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(AppModel::shared()->message(), std::nullopt);

            QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                               QKeySequence(u"Ctrl+N"_s));
            QDialog *sheet = window->findChild<QDialog *>();
            QVERIFY(sheet);
            QVERIFY(QTest::qWaitForWindowActive(sheet));
            // The editor opens with the job's description to type.
            QTRY_VERIFY(QApplication::focusWidget() && sheet->isAncestorOf(QApplication::focusWidget()));
            QCOMPARE(QApplication::focusWidget()->objectName(), u"title"_s);
            QTest::keyClicks(QApplication::focusWidget(), u"Gutter clean, 2-story"_s);
            // Tab to the amount, as the user would.
            QStringList passed;
            for (int i = 0; i < tabsToAmount; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                passed.append(QApplication::focusWidget()->objectName());
            }
            // The date's month, day and year take one press each.
            QCOMPARE(passed, (QStringList{u"date"_s, u"date"_s, u"date"_s, u"clientID"_s, u"planID"_s,
                                          u"amount"_s}));
            QTest::keyClicks(QApplication::focusWidget(), u"185.50"_s);
            QPointer<QDialog> open = sheet;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(AppModel::shared()->message(), std::nullopt);
            QCOMPARE(AppModel::shared()->sheet(), std::nullopt);
            QTRY_VERIFY(!open);
            QCOMPARE(launch.store()->data().jobs.size(), 1);

            // Quit with the keyboard, from the window that has it again.
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                               QKeySequence(u"Ctrl+Q"_s));
            QTRY_VERIFY(!window->isVisible());
        }

        const Found found = startAgainAndRead(sandbox);
        QCOMPARE(found.counts, u"COUNTS|0|1|0|0|0|0|0"_s);
        QCOMPARE(found.jobs.size(), 1);
        QCOMPARE(found.jobs.constFirst().title, u"Gutter clean, 2-story"_s);
        QCOMPARE(found.jobs.constFirst().amount, 185.5);
    }

    // The real executable on the X server, driven from outside.
    void newJobInTheRealProgram()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("Needs a real X server (the test runs again under Xvfb).");
        if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QSKIP("Needs xdotool (Debian xdotool, installed by scripts/setup).");
        Sandbox sandbox;
        QVERIFY(sandbox.isValid());
        QProcessEnvironment env = sandbox.environment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"DISPLAY"_s, qEnvironmentVariable("DISPLAY"));
        // The user's stored zoom and geometry live in the sandbox's settings.

        RunningProgram program({}, env);
        QVERIFY(program.started());
        const QString title = u"QLMR Kestrovan"_s;
        QStringList windows;
        QVERIFY2(waitUntil([&] { return !(windows = windowsNamed(title)).isEmpty() || !program.isRunning(); }),
                 "The main window did not appear.");
        QVERIFY(program.isRunning());
        QCOMPARE(windows.size(), 1);
        const QString main = windows.constFirst();
        // No window manager runs on the test server: give it the keyboard directly.
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, main}));
        QTest::qWait(300);

        QVERIFY(xdotool({u"key"_s, u"--clearmodifiers"_s, u"ctrl+n"_s}));
        QVERIFY2(waitUntil([&] { return windowsNamed(title).size() == 2; }), "The job editor did not open.");
        QTest::qWait(500);
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"Pressure wash, driveway"_s}));
        // From the description to the amount: the date (three parts), client, plan, amount.
        QVERIFY(xdotool(QStringList{u"key"_s, u"--delay"_s, u"80"_s} + QStringList(tabsToAmount, u"Tab"_s)));
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"240"_s}));
        QVERIFY(xdotool({u"key"_s, u"Return"_s}));
        QVERIFY2(waitUntil([&] { return windowsNamed(title).size() == 1; }), "The job editor did not close.");
        QTest::qWait(300);

        QVERIFY(xdotool({u"key"_s, u"--clearmodifiers"_s, u"ctrl+q"_s}));
        QVERIFY2(program.finishesWithin(20000), "Ctrl+Q did not quit.");
        QCOMPARE(program.exitCode(), 0);

        const Found found = startAgainAndRead(sandbox);
        QCOMPARE(found.counts, u"COUNTS|0|1|0|0|0|0|0"_s);
        QCOMPARE(found.jobs.size(), 1);
        QCOMPARE(found.jobs.constFirst().title, u"Pressure wash, driveway"_s);
        QCOMPARE(found.jobs.constFirst().amount, 240.0);
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
