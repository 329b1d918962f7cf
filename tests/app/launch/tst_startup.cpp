// Start-up inside one process: which mode the arguments choose and what each
// mode finds in force, the start-up message, the kit set-up, the window
// application's start (damaged, newer or held file, no socket), quitting when the
// main window closes, and the stand-in window's message box.
#include "AppModel.h"
#include "KRAlert.h"
#include "KRDataLock.h"
#include "KRFileSaver.h"
#include "KRLaunch.h"
#include "KRLibrary.h"
#include "KRSetup.h"
#include "QLChromeButton.h"
#include "KRSingleInstance.h"
#include "KRDispatch.h"
#include "KRStore.h"
#include "KRWindowScene.h"
#include "QLMRAbout.h"
#include "QLMRHelp.h"
#include "QLMRKitHost.h"
#include "KRHelp.h"

#include "file_testing.h"
#include "private_prefs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMainWindow>
#include <QScreen>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Lets QTest data columns hold std::optional<QString>, which startupMessage_data uses for its load
// error and expected message; without the declaration those addColumn calls would not compile.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Raised only by quietStandIn; environmentSeen compares it before and after a probe message to
// learn which message handler is installed.
int g_quietMessages = 0;
// Given to KRDispatch as modes.quietMessages; it prints nothing and only counts, so a single probe
// message can show whether dispatch installed it.
void quietStandIn(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++g_quietMessages;
}

// The platform the process would start with now, "" when none is named, and
// whether the quiet handler is in force: "offscreen+quiet", "".
QString environmentSeen()
{
    // An unset variable reads as an empty string, which is why the window rows without a named
    // platform expect just "window@".
    QString seen = qEnvironmentVariable("QT_QPA_PLATFORM");
    const int before = g_quietMessages;
    // The probe goes through whatever handler is in force: under quietStandIn the counter moves
    // from, say, 4 to 5 and "+quiet" is appended; under the default handler the line is printed
    // and the counter stays put.
    qInfo("probe");
    if (g_quietMessages != before)
        seen += u"+quiet"_s;
    return seen;
}

// A small data file: a client, two jobs (the first billed), an invoice, an
// expense, a trip and two prices of the user's own; `change` edits its JSON
// before it is written out.
QByteArray dataFile(const std::function<void(QJsonObject &)> &change = {})
{
    // Kept static and parsed anew on every call. The first job is linked to the invoice by
    // invoiceID; the second has no clientID or invoiceID. The overrides hold two numeric prices,
    // which some rows extend.
    static const QByteArray base = R"({
        "clients": [{"address": "", "created": 788918400, "email": "", "id": "6B29FC40-CA47-1067-B31D-00DD010662DA",
                     "name": "Ann Lee", "notes": "", "phone": "", "source": "referral"}],
        "expenses": [{"amount": 42.37, "category": "supplies", "date": 788918400,
                      "id": "1E29FC40-CA47-1067-B31D-00DD010662DA", "note": "", "vendor": "Hardware store"}],
        "invoices": [{"clientID": "6B29FC40-CA47-1067-B31D-00DD010662DA", "date": 788918400, "dueDate": 788918400,
                      "id": "3C29FC40-CA47-1067-B31D-00DD010662DA", "jobIDs": ["7B29FC40-CA47-1067-B31D-00DD010662DA"],
                      "lines": [{"desc": "Driveway", "id": "4D29FC40-CA47-1067-B31D-00DD010662DA", "qty": 1, "rate": 180}],
                      "notes": "", "number": 1001, "paid": false}],
        "jobs": [{"amount": 180, "clientID": "6B29FC40-CA47-1067-B31D-00DD010662DA", "date": 788918400, "hours": 2,
                  "id": "7B29FC40-CA47-1067-B31D-00DD010662DA", "invoiceID": "3C29FC40-CA47-1067-B31D-00DD010662DA",
                  "notes": "", "status": "done", "title": "Driveway"},
                 {"amount": 187, "date": 789004800, "hours": 3, "id": "8A29FC40-CA47-1067-B31D-00DD010662DA",
                  "notes": "", "status": "paid", "title": "Patio"}],
        "settings": {"goal": 5000, "nextInvoiceNumber": 1002, "yourName": "Sam",
                     "priceOverrides": {"lawn-mowing": 150, "pressure-washing": 140}},
        "trips": [{"date": 788918400, "id": "5F29FC40-CA47-1067-B31D-00DD010662DA", "miles": 18.5,
                   "purpose": "Supply run"}],
        "version": 1,
        "welcomed": true
    })";
    // Each call parses a fresh copy, so one row's change never reaches the base or the rows after
    // it.
    QJsonObject document = QJsonDocument::fromJson(base).object();
    if (change)
        change(document);
    // toJson writes the indented form by default; damagedFileAlertNamesTheNewFile cuts bytes off
    // its end to make the JSON invalid.
    return QJsonDocument(document).toJson();
}

// `document[list][index][key] = value`.
void setInRecord(QJsonObject &document, const QString &list, int index, const QString &key, const QJsonValue &value)
{
    // QJsonArray and QJsonObject are values, so editing the record taken from the array changes
    // nothing in the document; the record goes back into the array and the array back into the
    // document. The index must already exist in the list.
    QJsonArray records = document.value(list).toArray();
    QJsonObject record = records.at(index).toObject();
    record.insert(key, value);
    records[index] = record;
    document.insert(list, records);
}

// A window whose close the user (or its content) turns down.
class RefusingWindow : public QWidget
{
protected:
    // Ignoring the event keeps the window open, so the close requested in
    // aRefusedCloseKeepsRunning never happens.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

// QTest runs the private slots in declaration order, calling init before each test function and
// before each of its data rows.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // The window remembers its frame; never in the user's preferences.
    PrivatePrefs m_prefs;
    // Holds the data and runtime folders made in initTestCase and is removed with the test object,
    // so nothing here touches the user's real data.
    QTemporaryDir m_dir;
    // Read once as the process started, so each dispatch row can put the platform back after
    // setting its own.
    QByteArray m_platform = qgetenv("QT_QPA_PLATFORM");
    // Kept so cleanupTestCase can hand the variable back as it was found.
    QByteArray m_dataPath = qgetenv("KR_DATA_PATH");

    // The data file every test uses unless it points KR_DATA_PATH elsewhere; init points it back
    // here.
    QString dataPath() const { return m_dir.filePath(u"data/user.json"_s); }
    // The single-instance server name is derived from the temporary runtime folder, so these
    // launches never share a name with a copy outside this test.
    QString serverName() const { return KRSingleInstance::serverNameIn(m_dir.filePath(u"runtime"_s)); }
    // A launch whose main window is a plain widget, counted in `windows`.
    std::unique_ptr<KRLaunch> countingLaunch(int &windows) const
    {
        // The factory holds `windows` by reference, so the counter must outlive the launch;
        // callers declare it first so it is destroyed after the launch.
        return std::make_unique<KRLaunch>(
            [&windows] {
                ++windows;
                return new QWidget;
            },
            serverName());
    }

private slots:
    // The preference store must be private before any window remembers its frame. The data and
    // runtime folders are made once here; init empties only the data folder.
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(u"data"_s));
        QVERIFY(QDir(m_dir.path()).mkpath(u"runtime"_s));
        // Points the application at the temporary data file from the very first test on.
        qputenv("KR_DATA_PATH", dataPath().toLocal8Bit());
    }

    // Runs before every test and every row: tests that repoint KR_DATA_PATH are undone, a message
    // left over from an earlier test cannot satisfy a QTRY early, and the data folder is emptied,
    // hidden lock and temporary files included.
    void init()
    {
        qputenv("KR_DATA_PATH", dataPath().toLocal8Bit());
        AppModel::shared()->setMessage(std::nullopt);
        QDir data(m_dir.filePath(u"data"_s));
        for (const QString &name : data.entryList(QDir::Files | QDir::Hidden))
            data.remove(name);
    }

    // Restores KR_DATA_PATH to what the process started with.
    void cleanupTestCase()
    {
        qputenv("KR_DATA_PATH", m_dataPath);
    }

    // Rows fix the order in which modes are asked: the child modes first, then the screenshot
    // mode, then self-test or the window. Only the exact "--selftest" chooses self-test; near
    // misses such as "--selftestx", "--SELFTEST", "-selftest" or a trailing blank fall through to
    // the window.
    void dispatch_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after the program path
        QTest::addColumn<int>("child");             // the child modes' answer; -1: they decline
        QTest::addColumn<int>("snapshot");          // the screenshot mode's answer; -1: it declines
        QTest::addColumn<QString>("platform");      // QT_QPA_PLATFORM beforehand; "" unset
        QTest::addColumn<QStringList>("calls");     // mode@what it found in force
        QTest::addColumn<int>("status");

        // The command-line modes run under the offscreen platform with the quiet handler when no
        // platform was named beforehand.
        const QString cl = u"@offscreen+quiet"_s;
        const QString childSeen = u"child"_s + cl;
        const QString snapshotSeen = u"snapshot"_s + cl;
        // The sequence when both the child and screenshot modes decline and no argument asks for
        // self-test.
        const QStringList toWindow{childSeen, snapshotSeen, u"window@"_s};
        const QStringList toSelfTest{childSeen, snapshotSeen, u"selftest"_s + cl};

        // The window mode's 50 becomes run's result unchanged.
        QTest::newRow("no arguments") << QStringList() << -1 << -1 << QString() << toWindow << 50;
        // The child mode answers 0, so nothing after it runs even though --selftest is present.
        QTest::newRow("child writer with --selftest")
            << QStringList{u"--selftest"_s, u"--kr-child-write"_s, u"/tmp/x.json"_s} << 0 << -1 << QString()
            << QStringList{childSeen} << 0;
        QTest::newRow("child status passes through")
            << QStringList{u"--kr-child-read"_s, u"/tmp/x.json"_s} << 3 << -1 << QString()
            << QStringList{childSeen} << 3;
        // The screenshot mode answers 1, so self-test is never reached; the child modes are still
        // asked first.
        QTest::newRow("screenshot mode before --selftest")
            << QStringList{u"--kr-snapshot"_s, u"/tmp/shots"_s, u"--selftest"_s} << -1 << 1 << QString()
            << QStringList{childSeen, snapshotSeen} << 1;
        // Both optional modes decline, so the --selftest found earlier in the list decides and 70
        // is returned.
        QTest::newRow("trailing --kr-snapshot, then --selftest")
            << QStringList{u"--selftest"_s, u"--kr-snapshot"_s} << -1 << -1 << QString() << toSelfTest << 70;
        QTest::newRow("trailing --kr-snapshot alone")
            << QStringList{u"--kr-snapshot"_s} << -1 << -1 << QString() << toWindow << 50;
        QTest::newRow("--selftest anywhere")
            << QStringList{u"a"_s, u"--selftest"_s, u"b"_s} << -1 << -1 << QString() << toSelfTest << 70;
        QTest::newRow("--selftestx") << QStringList{u"--selftestx"_s} << -1 << -1 << QString() << toWindow << 50;
        QTest::newRow("--SELFTEST") << QStringList{u"--SELFTEST"_s} << -1 << -1 << QString() << toWindow << 50;
        QTest::newRow("-selftest") << QStringList{u"-selftest"_s} << -1 << -1 << QString() << toWindow << 50;
        QTest::newRow("--selftest with a blank")
            << QStringList{u"--selftest "_s} << -1 << -1 << QString() << toWindow << 50;
        // A platform named beforehand is kept for every mode; only the quiet handler is added, and
        // the window mode gets neither change.
        QTest::newRow("a named platform stays for a mode")
            << QStringList{u"--selftest"_s} << -1 << -1 << u"xcb"_s
            << QStringList{u"child@xcb+quiet"_s, u"snapshot@xcb+quiet"_s, u"selftest@xcb+quiet"_s} << 70;
        QTest::newRow("a named platform stays for the window")
            << QStringList() << -1 << -1 << u"wayland"_s
            << QStringList{u"child@wayland+quiet"_s, u"snapshot@wayland+quiet"_s, u"window@wayland"_s} << 50;
    }

    void dispatch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, child);
        QFETCH(int, snapshot);
        QFETCH(QString, platform);
        QFETCH(QStringList, calls);
        QFETCH(int, status);

        // The program path comes first, as in argv; the modes must receive it too.
        arguments.prepend(u"/opt/kestrovan/bin/kestrovan"_s);
        if (platform.isEmpty())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
        // Reset to the default first, so the check after run shows run set the disposition itself
        // rather than an earlier row.
        std::signal(SIGPIPE, SIG_DFL);

        // Entries of the form mode@environment, in call order.
        QStringList seen;
        // Only the child and screenshot modes take arguments; self-test and window do not.
        QList<QStringList> argumentsSeen;
        KRDispatch::Modes modes;
        modes.child = [&](const QStringList &given) {
            seen.append(u"child@"_s + environmentSeen());
            argumentsSeen.append(given);
            // -1 in the table stands for declining: nullopt lets dispatch go on to the next mode,
            // while any value ends dispatch and becomes its result.
            return child < 0 ? std::nullopt : std::optional(child);
        };
        modes.snapshot = [&](const QStringList &given) {
            seen.append(u"snapshot@"_s + environmentSeen());
            argumentsSeen.append(given);
            return snapshot < 0 ? std::nullopt : std::optional(snapshot);
        };
        modes.selfTest = [&] {
            seen.append(u"selftest@"_s + environmentSeen());
            return 70;
        };
        modes.window = [&] {
            seen.append(u"window@"_s + environmentSeen());
            return 50;
        };
        // The handler dispatch installs for the command-line modes, used here so the probe can
        // tell it apart from the default.
        modes.quietMessages = quietStandIn;

        const int result = KRDispatch::run(arguments, modes);
        // Read before restoring, so the window check sees what run left behind.
        const QByteArray platformAfter = qgetenv("QT_QPA_PLATFORM");
        // Puts back the platform the process started with, so later rows and tests are unaffected.
        qputenv("QT_QPA_PLATFORM", m_platform);

        QCOMPARE(seen, calls);
        QCOMPARE(result, status);
        // The modes are handed the whole list, program path first.
        for (const QStringList &given : argumentsSeen)
            QCOMPARE(given, arguments);
        // Broken pipes never end the process, whichever mode ran.
        struct sigaction action {};
        // Passing nullptr as the new action only reads the current disposition.
        QCOMPARE(sigaction(SIGPIPE, nullptr, &action), 0);
        QVERIFY(action.sa_handler == SIG_IGN);
        // A command-line mode may leave its platform in place as it ends the
        // process; the window must get what the process started with.
        if (calls.last().startsWith(u"window"_s))
            QCOMPARE(QString::fromLocal8Bit(platformAfter), platform);
    }

    // Expected rules: with nothing wrong there is no message; a load error alone passes through
    // unchanged; catalogue problems alone give the heading followed by each problem on its own
    // line; with both, the load error comes first and a blank line separates it from the heading.
    void startupMessage_data()
    {
        QTest::addColumn<std::optional<QString>>("loadError");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<std::optional<QString>>("message");

        const QString damaged = u"Your saved data could not be read (unexpected end). It was left untouched at "
                                "/home/u/Kestrovan.json. A new, empty file was started next to it."_s;
        const QString heading = u"Some built-in plan data could not be loaded. Please reinstall the app."_s;
        const QStringList problems{u"plans-a.json: unexpected end"_s, u"No data folder in the app bundle."_s};

        QTest::newRow("nothing wrong") << std::optional<QString>() << QStringList() << std::optional<QString>();
        QTest::newRow("damaged file alone")
            << std::optional(damaged) << QStringList() << std::optional(damaged);
        QTest::newRow("catalogue problems alone")
            << std::optional<QString>() << problems
            << std::optional(heading + u"\nplans-a.json: unexpected end\nNo data folder in the app bundle."_s);
        // Traced: damaged + "\n\n" + heading + "\nplans-a.json: unexpected end", using only the
        // first of the two problems.
        QTest::newRow("both: the store's sentence first, then the catalogue's")
            << std::optional(damaged) << problems.mid(0, 1)
            << std::optional(damaged + u"\n\n"_s + heading + u"\nplans-a.json: unexpected end"_s);
    }

    void startupMessage()
    {
        QFETCH(std::optional<QString>, loadError);
        QFETCH(QStringList, problems);
        QFETCH(std::optional<QString>, message);
        // startupMessage is called statically, so it is checked here without any launch.
        QCOMPARE(KRLaunch::startupMessage(loadError, problems), message);
    }

    // Calling configure a second time must not add the about lines again: exactly two are
    // expected, and the help topics count matches KRHelp's.
    void configureTwiceLeavesTwoAboutLines()
    {
        KRSetup::configure();
        KRSetup::configure();
        QCOMPARE(QLMRAbout::extraLines(),
                 (QStringList{u"A practical guide and planner for earning toward $5,000 in 30 days \u2014 legally."_s,
                              u"25 plans with sourced prices (checked 2026-10-24). A goal, not a promise."_s}));
        QCOMPARE(QLMRKitHost::appName(), u"QLMR Kestrovan"_s);
        QCOMPARE(QLMRHelp::topics().size(), KRHelp::topics().size());
    }

    void damagedFileIsToldOnTheFirstTurn()
    {
        // A precondition: with catalogue problems the start-up message would also carry their
        // heading and would no longer equal the load error alone.
        QVERIFY(KRLibrary::shared().loadProblems().isEmpty());
        // Cut off inside the jobs array, so the file cannot be parsed.
        const QByteArray damaged = "{\"version\": 1, \"jobs\": [";
        QVERIFY(writeFile(dataPath(), damaged));

        int windows = 0;
        const std::unique_ptr<KRLaunch> launch = countingLaunch(windows);
        // Damaged data does not stop the start: one window is made and shown, the store is shared,
        // and the instance server listens.
        QCOMPARE(launch->start(), KRLaunch::Outcome::running);
        QCOMPARE(windows, 1);
        QVERIFY(launch->window()->isVisible());
        QCOMPARE(KRStore::shared(), launch->store());
        QVERIFY(launch->store()->loadError());
        QVERIFY(launch->instance().isListening());

        // Queued, not set: the window exists before the message is.
        QCOMPARE(AppModel::shared()->message(), std::nullopt);
        // QTRY spins the event loop until the queued message arrives or its timeout passes.
        QTRY_COMPARE(AppModel::shared()->message(), launch->store()->loadError());
        // The damaged file keeps its bytes exactly.
        QCOMPARE(readAll(dataPath()), damaged);
    }

    // Rows pair a damaged file with the reason the start-up sentence must give; only the
    // newer-version row expects the start to be refused.
    void fileIsReadWholeOrLeftAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // what the sentence says was wrong
        QTest::addColumn<bool>("newer");     // made by a newer version: the start is refused

        const QString wrongType = u"wrong type at %1: expected %2, found %3"_s;
        const QList<std::pair<QString, QJsonValue>> wrongKinds{
            {u"an object"_s, QJsonObject()}, {u"a string"_s, u"x"_s}, {u"a number"_s, 0}};
        // Five lists times three wrong kinds give fifteen rows, named like "jobs as a number",
        // each expecting "expected an array".
        for (const QString &list : {u"clients"_s, u"jobs"_s, u"invoices"_s, u"expenses"_s, u"trips"_s}) {
            for (const auto &wrongKind : wrongKinds) {
                const QString kind = wrongKind.first;
                const QJsonValue value = wrongKind.second;
                QTest::addRow("%s as %s", qPrintable(list), qPrintable(kind))
                    << dataFile([&](QJsonObject &d) { d.insert(list, value); })
                    << wrongType.arg(list, u"an array"_s, kind) << false;
            }
        }
        // Valid records inside an object are still rejected: the list must itself be an array.
        QTest::newRow("jobs as an object holding two jobs") << dataFile([](QJsonObject &d) {
            const QJsonArray jobs = d.value(u"jobs"_s).toArray();
            d.insert(u"jobs"_s, QJsonObject{{u"first"_s, jobs.at(0)}, {u"second"_s, jobs.at(1)}});
        }) << wrongType.arg(u"jobs"_s, u"an array"_s, u"an object"_s) << false;
        QTest::newRow("settings as a number")
            << dataFile([](QJsonObject &d) { d.insert(u"settings"_s, 0); })
            << wrongType.arg(u"settings"_s, u"an object"_s, u"a number"_s) << false;
        // The base file has no calendar key; this row adds one with the wrong kind, and the reason
        // says an object was expected.
        QTest::newRow("calendar as a string")
            << dataFile([](QJsonObject &d) { d.insert(u"calendar"_s, u"x"_s); })
            << wrongType.arg(u"calendar"_s, u"an object"_s, u"a string"_s) << false;
        // One text price among two numeric ones rejects the whole file, and the reason names the
        // entry by its dotted path.
        QTest::newRow("a price as text beside two numbers") << dataFile([](QJsonObject &d) {
            QJsonObject settings = d.value(u"settings"_s).toObject();
            QJsonObject prices = settings.value(u"priceOverrides"_s).toObject();
            prices.insert(u"dog-walking"_s, u"25"_s);
            settings.insert(u"priceOverrides"_s, prices);
            d.insert(u"settings"_s, settings);
        }) << wrongType.arg(u"settings.priceOverrides.dog-walking"_s, u"a number"_s, u"a string"_s) << false;
        // The second job takes the first job's id; the reason names the later position, jobs[1],
        // and points back to jobs[0].
        QTest::newRow("two jobs sharing an id") << dataFile([](QJsonObject &d) {
            setInRecord(d, u"jobs"_s, 1, u"id"_s, u"7B29FC40-CA47-1067-B31D-00DD010662DA"_s);
        }) << u"repeated id at jobs[1].id: \u201C7B29FC40-CA47-1067-B31D-00DD010662DA\u201D is also the id of jobs[0]"_s
           << false;
        // A copy of the client under another name is appended, so only the id collides, reported
        // as clients[1] against clients[0].
        QTest::newRow("two clients sharing an id") << dataFile([](QJsonObject &d) {
            QJsonArray clients = d.value(u"clients"_s).toArray();
            QJsonObject other = clients.at(0).toObject();
            other.insert(u"name"_s, u"Bo Ray"_s);
            clients.append(other);
            d.insert(u"clients"_s, clients);
        }) << u"repeated id at clients[1].id: \u201C6B29FC40-CA47-1067-B31D-00DD010662DA\u201D is also the id of clients[0]"_s
           << false;
        // 1e308 is a finite double that JSON can hold; the allowed range is from 0 up to but not
        // including 1,000,000, and the value is shown as 1e+308.
        QTest::newRow("an amount of 1e308")
            << dataFile([](QJsonObject &d) { setInRecord(d, u"jobs"_s, 0, u"amount"_s, 1e308); })
            << u"wrong value at jobs[0].amount: expected at least 0 and below 1,000,000, found 1e+308"_s << false;
        // Version 2 decides the outcome: the keys this version does not know produce no reason of
        // their own, and the start is refused.
        QTest::newRow("version 2 with keys this version does not know") << dataFile([](QJsonObject &d) {
            d.insert(u"version"_s, 2);
            d.insert(u"payments"_s, QJsonArray{QJsonObject{{u"amount"_s, 50}}});
            setInRecord(d, u"jobs"_s, 0, u"tip"_s, 5);
        }) << u"was made by a newer version of QLMR Kestrovan (file version 2), so this copy will close"_s << true;
    }

    void fileIsReadWholeOrLeftAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(bool, newer);
        QVERIFY(writeFile(dataPath(), bytes));
        const QDir data(m_dir.filePath(u"data"_s));

        int windows = 0;
        const std::unique_ptr<KRLaunch> launch = countingLaunch(windows);
        // A refusal makes no window, no shared store and no message; the 50 ms wait gives a queued
        // message the chance to appear, which it must not.
        if (newer) {
            QCOMPARE(launch->start(), KRLaunch::Outcome::refused);
            QVERIFY2(launch->refusal().startsWith(u"The data file "_s + dataPath() + u' '), qPrintable(launch->refusal()));
            QVERIFY2(launch->refusal().contains(reason), qPrintable(launch->refusal()));
            QCOMPARE(windows, 0);
            QCOMPARE(KRStore::shared(), nullptr);
            QTest::qWait(50);
            QCOMPARE(AppModel::shared()->message(), std::nullopt);
        } else {
            // A damaged file still starts; its load error must open with the sentence carrying the
            // row's reason.
            QCOMPARE(launch->start(), KRLaunch::Outcome::running);
            const std::optional<QString> loadError = launch->store()->loadError();
            QVERIFY2(loadError, "the file opened as if whole");
            QVERIFY2(loadError->startsWith(u"Your saved data could not be read ("_s + reason + u"). "_s),
                     qPrintable(*loadError));
            QTRY_COMPARE(AppModel::shared()->message(), loadError);
            // The user goes on in the new file; the damaged one is never written.
            launch->store()->save(KRClient{.name = u"New start"_s});
            QCOMPARE(QFileInfo(launch->store()->url()).dir(), data);
            QVERIFY(QFile::exists(launch->store()->url()));
        }
        // In both branches the original file keeps its bytes exactly.
        QCOMPARE(readAll(dataPath()), bytes);
        const QStringList files = data.entryList({u"*.json"_s}, QDir::Files);
        // Refused: only user.json. Running: user.json plus the new file. The lock file does not
        // end in .json, so it is not counted.
        QCOMPARE(files.size(), newer ? 1 : 2);
        QVERIFY(files.contains(u"user.json"_s));
    }

    // Three places for the replacement file: a free name, a name already taken, and a folder where
    // no file can be made.
    void damagedFileAlertNamesTheNewFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("writable") << u"writable"_s;
        QTest::newRow("the plain new name taken") << u"taken"_s;
        QTest::newRow("no file can be made there") << u"read-only"_s;
    }

    void damagedFileAlertNamesTheNewFile()
    {
        QFETCH(QString, folder);
        // Cutting 40 bytes from the end of the indented JSON leaves it invalid, so the message
        // must begin with "invalid JSON".
        const QByteArray damaged = dataFile().chopped(40);
        QVERIFY(writeFile(dataPath(), damaged));
        QString shownPath = dataPath();
        QFile open(dataPath());
        if (folder == u"taken"_s) {
            // Every plain name a start in the coming seconds would take.
            const QDateTime now = QDateTime::currentDateTime();
            // Fills every plain name damagedReplacementPath gives for the seconds from 2 before to
            // 30 after now, so whichever second the launch picks, its plain name is taken and a
            // numbered name must be used.
            for (int second = -2; second <= 30; ++second)
                QVERIFY(writeFile(KRStore::damagedReplacementPath(dataPath(), now.addSecs(second)), "earlier"));
        } else if (folder == u"read-only"_s) {
            // Permissions do not stop root, and tests run as root; but no one
            // makes a file in /proc/self/fd, whose entries lead to files
            // this process holds open.
            QVERIFY(open.open(QIODevice::ReadOnly));
            // handle() is the descriptor of the file opened above; the data path becomes that
            // descriptor's entry, which still reads the damaged bytes, while its folder takes no
            // new file.
            shownPath = u"/proc/self/fd/"_s + QString::number(open.handle());
            qputenv("KR_DATA_PATH", shownPath.toLocal8Bit());
        }

        // No window counting is needed here, so a plain factory is used.
        KRLaunch launch([] { return new QWidget; }, serverName());
        QCOMPARE(launch.start(), KRLaunch::Outcome::running);
        QTRY_VERIFY(AppModel::shared()->message());
        const QString message = *AppModel::shared()->message();
        const QString url = launch.store()->url();
        const QString name = QFileInfo(url).fileName();
        // The replacement file is recognised by the fixed start of its name.
        QVERIFY2(name.startsWith(u"Kestrovan (new "_s), qPrintable(name));
        QVERIFY2(message.startsWith(u"Your saved data could not be read (invalid JSON"_s), qPrintable(message));
        const QString untouched = u"). It was left untouched at "_s + shownPath + u". "_s;
        // Must be above 0: the clause naming the untouched file follows the opening sentence and
        // is never at the very start.
        const qsizetype toldFrom = message.indexOf(untouched);
        QVERIFY2(toldFrom > 0, qPrintable(message));
        // What the alert says of the new file.
        const QString told = message.mid(toldFrom + untouched.size());
        // The new file is made by the first change, not before.
        QVERIFY(!QFile::exists(url));
        // Where no file can be made, the alert says so up front and gives the reason in closing
        // parentheses, and the first save throws KRSaveError.
        if (folder == u"read-only"_s) {
            QVERIFY2(told.startsWith(u"Your changes cannot be saved there: the new file \u201C"_s + name
                                     + u"\u201D cannot be made in that folder ("_s),
                     qPrintable(message));
            QVERIFY(told.endsWith(u")."_s));
            QVERIFY_THROWS_EXCEPTION(KRSaveError, launch.store()->save(KRClient{.name = u"New start"_s}));
        } else {
            QCOMPARE(told, u"Your changes will be saved in a new file next to it, \u201C"_s + name + u"\u201D."_s);
            // Only the taken folder yields the numbered form ending in ") 2.json"; a free folder
            // keeps the plain name.
            QCOMPARE(name.endsWith(u") 2.json"_s), folder == u"taken"_s);
            launch.store()->save(KRClient{.name = u"New start"_s});
            QVERIFY(QFile::exists(url));
        }
        // Restored before readAll, because the read-only row had pointed the variable at the
        // descriptor path.
        qputenv("KR_DATA_PATH", dataPath().toLocal8Bit());
        QCOMPARE(readAll(dataPath()), damaged);
    }

    // The inner scope ends the launch; its destructor must clear the shared store and release the
    // locks on both the data file and its backup.
    void launchEndsByPuttingTheStoreBack()
    {
        {
            KRLaunch launch([] { return new QWidget; }, serverName());
            QCOMPARE(launch.start(), KRLaunch::Outcome::running);
            QVERIFY(KRStore::shared());
            // A launch holds two locks: one for the data file and one for the path backupPathFor
            // gives it.
            QVERIFY(QFile::exists(KRDataLock::lockPath(dataPath())));
            QVERIFY(QFile::exists(KRDataLock::lockPath(KRFileSaver::backupPathFor(dataPath()))));
        }
        QCOMPARE(KRStore::shared(), nullptr);
        // The locks go with the application.
        QVERIFY(!QFile::exists(KRDataLock::lockPath(dataPath())));
        QVERIFY(!QFile::exists(KRDataLock::lockPath(KRFileSaver::backupPathFor(dataPath()))));
    }

    // The data folder does not exist yet, but the start must still take the lock, so a second
    // claim on the same path is held elsewhere.
    void firstStartIsLockedToo()
    {
        // Nothing of the data folder exists yet.
        const QString fresh = m_dir.filePath(u"first/start/user.json"_s);
        qputenv("KR_DATA_PATH", fresh.toLocal8Bit());
        {
            KRLaunch launch([] { return new QWidget; }, serverName());
            QCOMPARE(launch.start(), KRLaunch::Outcome::running);
            QCOMPARE(launch.store()->url(), fresh);
            QVERIFY(QFile::exists(KRDataLock::lockPath(fresh)));
            KRDataLock second(fresh);
            QCOMPARE(second.claim(), KRDataLock::Claim::heldElsewhere);
            // The data file itself is not written by the start.
            QVERIFY(!QFile::exists(fresh));
        }
        qputenv("KR_DATA_PATH", dataPath().toLocal8Bit());
        QVERIFY(!QFile::exists(KRDataLock::lockPath(fresh)));
        // Removes the folders made for this test so later listings see only the usual data folder.
        QVERIFY(QDir(m_dir.filePath(u"first"_s)).removeRecursively());
    }

    void staleTemporariesGoOnceTheLockIsHeld_data()
    {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::newRow("the lock taken") << false;
        // Another copy may be in the middle of a save.
        QTest::newRow("the lock held by another copy") << true;
    }
    void staleTemporariesGoOnceTheLockIsHeld()
    {
        QFETCH(bool, heldElsewhere);
        QVERIFY(writeFile(dataPath(), "{\"version\": 1}"));
        const QString data = m_dir.filePath(u"data"_s);
        // Stale names are the data file or its previous copy with a leading dot and a
        // six-character suffix; each foreign name differs in suffix, in length or in the leading
        // dot, and must survive.
        const QStringList stale{u".user.json.Ab3dE9"_s, u".user.previous.json.zz0000"_s};
        const QStringList foreign{u".user.json.Ab3dE9.bak"_s, u".user.json.Ab3dE"_s, u"user.json.Ab3dE9"_s};
        for (const QString &name : stale + foreign)
            QVERIFY(writeFile(data + u'/' + name, "cut short"));
        // Wrapped in optional so the other copy's lock exists only in the held row and is released
        // when the test ends.
        std::optional<QLockFile> other;
        if (heldElsewhere) {
            other.emplace(KRDataLock::lockPath(dataPath()));
            // tryLock(0) returns at once instead of waiting for the lock.
            QVERIFY(other->tryLock(0));
        }

        KRLaunch launch([] { return new QWidget; }, serverName());
        // Temporaries are removed only once this launch holds the lock; when another copy holds
        // it, the start is refused and they stay.
        QCOMPARE(launch.start(), heldElsewhere ? KRLaunch::Outcome::refused : KRLaunch::Outcome::running);
        for (const QString &name : stale)
            QCOMPARE(QFile::exists(data + u'/' + name), heldElsewhere);
        for (const QString &name : foreign)
            QVERIFY(QFile::exists(data + u'/' + name));
        // Neither outcome touches the data file's bytes.
        QCOMPARE(readAll(dataPath()), QByteArray("{\"version\": 1}"));
    }

    // The lock is checked before the file is read: the refusal is the lock's own message, no
    // store, socket or window is made, and no message is queued.
    void heldLockRefusesBeforeReading()
    {
        const QByteArray saved = "{\"version\": 1}";
        QVERIFY(writeFile(dataPath(), saved));
        QLockFile other(KRDataLock::lockPath(dataPath()));
        QVERIFY(other.tryLock(0));

        int windows = 0;
        const std::unique_ptr<KRLaunch> launch = countingLaunch(windows);
        QCOMPARE(launch->start(), KRLaunch::Outcome::refused);
        QCOMPARE(launch->refusal(), KRDataLock::heldElsewhereMessage(dataPath()));
        QVERIFY(launch->refusal().contains(dataPath()));
        QCOMPARE(windows, 0);
        QCOMPARE(KRStore::shared(), nullptr);
        QVERIFY(!launch->instance().isListening());
        QCOMPARE(readAll(dataPath()), saved);
        // entryList sorts by name by default, so the expected list is user.json and then its lock
        // file.
        QCOMPARE(QDir(m_dir.filePath(u"data"_s)).entryList(QDir::Files),
                 (QStringList{u"user.json"_s, u"user.json.lock"_s}));
        QTest::qWait(50);
        QCOMPARE(AppModel::shared()->message(), std::nullopt);
    }

    // Failing to listen is tolerated: the start still runs and shows the window.
    void noSocketIsNoReasonToStop()
    {
        // A name below a regular file can never be listened on.
        const QString file = m_dir.filePath(u"plain-file"_s);
        QVERIFY(writeFile(file, "x"));
        KRLaunch launch([] { return new QWidget; }, file + u"/kestrovan"_s);
        QCOMPARE(launch.start(), KRLaunch::Outcome::running);
        QVERIFY(!launch.instance().isListening());
        QVERIFY(launch.window()->isVisible());
    }

    // quitWhenClosed must end the event loop with status 0 when the main window closes, and close
    // the other window too.
    void closingTheMainWindowQuitsAndClosesTheOthers()
    {
        QWidget main;
        QWidget help;
        main.show();
        help.show();
        KRLaunch::quitWhenClosed(&main);
        QTimer::singleShot(0, &main, &QWidget::close);
        // A fallback so a hang ends with status 3 after ten seconds and fails the compare instead
        // of blocking.
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!main.isVisible());
        QVERIFY(!help.isVisible());
    }

    // When the close is turned down the loop keeps running; only the fallback timer ends it, with
    // 9, and the window stays visible.
    void aRefusedCloseKeepsRunning()
    {
        RefusingWindow main;
        main.show();
        KRLaunch::quitWhenClosed(&main);
        QTimer::singleShot(0, &main, &QWidget::close);
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(9); });
        QCOMPARE(QCoreApplication::exec(), 9);
        QVERIFY(main.isVisible());
    }

    // bringToFront must lift the minimized state and leave the window visible; a null window is
    // also passed to it.
    void activationShowsAMinimizedWindow()
    {
        QWidget window;
        window.showMinimized();
        KRLaunch::bringToFront(&window);
        QVERIFY(window.isVisible());
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
        KRLaunch::bringToFront(nullptr);
    }

    void windowShowsTheStartupMessage()
    {
        // Set before the window exists, as the start-up message is.
        const QString first = u"<b>Not bold</b> \u2014 read this first."_s;
        // The message exists before the window, so the window must pick it up when it is created
        // or shown.
        AppModel::shared()->setMessage(first);
        std::unique_ptr<QWidget> window(KRWindowScene::create());
        QCOMPARE(window->windowTitle(), u"QLMR Kestrovan"_s);
        QCOMPARE(window->minimumSize(), QSize(900, 600));
        // 1440 by 920 where the screen has room, else the screen's room, but
        // never below the minimum (the offscreen screen is 800 by 600).
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        // Traced on the offscreen screen: 1440 by 920 is bounded to 800 by 600, then raised to the
        // 900 by 600 minimum.
        QCOMPARE(window->size(), QSize(1440, 920).boundedTo(room).expandedTo(QSize(900, 600)));
        window->show();

        QPointer<KRAlert> box;
        // QPointer becomes null if the box is deleted, so the later `!box ||` checks hold whether
        // the box is hidden or gone.
        QTRY_VERIFY((box = window->findChild<KRAlert *>()));
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(), first);
        QCOMPARE(box->windowTitle(), u"QLMR Kestrovan"_s);

        // A newer message replaces the one shown; OK clears it.
        const QString second = u"Please enter an amount above $0."_s;
        AppModel::shared()->setMessage(second);
        // A replacement updates the box already shown, without waiting for the event loop.
        QCOMPARE(box->text(), second);
        // Accepting clears the model's message, which then removes the box from view.
        box->acceptButton()->click();
        QTRY_COMPARE(AppModel::shared()->message(), std::nullopt);
        QTRY_VERIFY(!box || !box->isVisible());

        // The same text again shows again.
        AppModel::shared()->setMessage(second);
        // The box is looked up again, since the earlier one may have been deleted; an equal text
        // after a clear must show again.
        QTRY_VERIFY((box = window->findChild<KRAlert *>()) && box->isVisible());
        QCOMPARE(box->text(), second);
        AppModel::shared()->setMessage(std::nullopt);
        // Clearing the message hides the box straight away, without waiting.
        QVERIFY(!box || !box->isVisible());
    }
};

// Creates the QApplication that the widget tests need and runs the slots in order.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
