// One copy per user and one writer per data file, with real processes: a
// second copy hands over to the first and ends without writing, a copy that
// died leaves nothing in the way, a live holder of the data file or of its
// backup name keeps others out, whatever stands where a lock goes start-up
// ends (told truly: another computer's lock, one naming no owner, every lock
// file in the way at once), copies started together on a lock left behind
// let one in and tell the other the truth, a damaged file's new file is held
// like any other, and the first copy acts on the exact token alone. Start-up
// runs in a child (this executable again, with --launch-child) where it could
// hang.
#include "KRDataLock.h"
#include "KRFileSaver.h"
#include "KRLaunch.h"
#include "KRSingleInstance.h"
#include "KRStore.h"
#include "KRSetup.h"
#include "file_testing.h"
#include "private_prefs.h"
#include "program_testing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QMap>
#include <QSignalSpy>
#include <QTextStream>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>


using namespace Qt::StringLiterals;
using namespace programtesting;

namespace {

void addClient(KRStore &store, const QString &name)
{
    KRClient client;
    client.name = name;
    store.save(client);
}

// A data file with one client, written the way the application writes it.
QByteArray writeSampleData(const QString &path)
{
    KRStore store(path);
    addClient(store, u"Ana Ruiz"_s);
    return readAll(path);
}

// Whether a copy listens at `name` (the probe sends nothing).
bool listening(const QString &name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

const char *const childSwitch = "--launch-child";

// The child: the window application's start-up on KR_DATA_PATH, listening in
// XDG_RUNTIME_DIR. Prints "running" or "refused" and the refusal. A running
// child adds a client named by its second argument, if any; with "die" as
// its third it ends at once, as a killed copy would, leaving its locks. With
// "together" as its third it prints "ready", reads an instant (microseconds
// of the system clock) and starts at that instant, and a running one keeps
// its locks until its input ends.
int launchChild(int argc, char **argv)
{
    KRSetup::setIdentity();
    QApplication application(argc, argv);
    QTextStream out(stdout);
    const bool together = argc > 3 && std::strcmp(argv[3], "together") == 0;
    char line[32];
    if (together) {
        out << "ready\n";
        out.flush();
        if (!std::fgets(line, sizeof line, stdin))
            return 1;
        // Spinning, not sleeping: the copies then start within microseconds
        // of each other, as close as a race needs them.
        const std::chrono::system_clock::time_point instant{std::chrono::microseconds(std::atoll(line))};
        while (std::chrono::system_clock::now() < instant) {
        }
    }
    KRLaunch launch([] { return new QWidget; });
    if (launch.start() == KRLaunch::Outcome::refused) {
        out << "refused\n" << launch.refusal() << '\n';
        return 0;
    }
    out << "running\n";
    if (argc > 2 && argv[2][0])
        addClient(*launch.store(), QString::fromLocal8Bit(argv[2]));
    out.flush();
    if (argc > 3 && std::strcmp(argv[3], "die") == 0)
        std::_Exit(0);
    while (together && std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}

struct ChildStart {
    bool ended = false;
    QString outcome;
    QString refusal;
};

// Runs the child, killed when it has not ended within 30 seconds.
ChildStart startChild(const QProcessEnvironment &env, const QStringList &arguments = {})
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList{QString::fromLatin1(childSwitch)} + arguments);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    ChildStart start;
    if (!child.waitForStarted(30000) || !child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished(30000);
        return start;
    }
    start.ended = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n');
    start.outcome = lines.value(0);
    start.refusal = lines.value(1);
    return start;
}

// Starts a child for each of `envs` in "together" mode and lets them all go
// at one instant when each is ready, so that their start-ups race. A child that
// runs keeps its locks until every other one has ended. Children that did
// not tell their outcome within 30 seconds answer an empty one.
QList<ChildStart> startTogether(const QList<QProcessEnvironment> &envs)
{
    std::vector<std::unique_ptr<QProcess>> children;
    const auto lineOf = [](QProcess &child) {
        const QDeadlineTimer deadline(30000);
        while (!child.canReadLine() && child.state() != QProcess::NotRunning && !deadline.hasExpired())
            child.waitForReadyRead(100);
        QString line = QString::fromLocal8Bit(child.readLine());
        line.chop(1);
        return line;
    };
    const auto endsWell = [](QProcess &child) {
        return child.waitForFinished(30000) && child.exitStatus() == QProcess::NormalExit
            && child.exitCode() == 0;
    };
    for (const QProcessEnvironment &env : envs) {
        auto &child = *children.emplace_back(std::make_unique<QProcess>());
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(childSwitch), QString(), u"together"_s});
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
    }
    QList<ChildStart> starts(envs.size());
    for (auto &child : children) {
        if (lineOf(*child) != u"ready"_s)
            return starts;
    }
    const auto instant = std::chrono::system_clock::now() + std::chrono::milliseconds(100);
    const QByteArray go = QByteArray::number(qint64(
        std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch()).count())) + '\n';
    for (auto &child : children) {
        child->write(go);
        child->waitForBytesWritten(30000);
    }
    for (qsizetype i = 0; i < starts.size(); ++i) {
        starts[i].outcome = lineOf(*children[i]);
        if (starts[i].outcome == u"refused"_s) {
            starts[i].refusal = lineOf(*children[i]);
            starts[i].ended = endsWell(*children[i]);
        }
    }
    for (qsizetype i = 0; i < starts.size(); ++i) {
        children[i]->closeWriteChannel();
        if (starts[i].outcome != u"refused"_s)
            starts[i].ended = endsWell(*children[i]);
        if (!starts[i].ended) {
            children[i]->kill();
            children[i]->waitForFinished(30000);
        }
    }
    return starts;
}

// The environment of a copy on `dataPath` with a runtime folder of its own.
QProcessEnvironment copyOn(const Sandbox &box, const QString &dataPath, const QString &runtime)
{
    QDir().mkpath(box.path(runtime));
    QFile::setPermissions(box.path(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = box.windowEnvironment();
    env.insert(u"KR_DATA_PATH"_s, dataPath);
    env.insert(u"XDG_RUNTIME_DIR"_s, box.path(runtime));
    return env;
}

// A lock file with `bytes` in it, last written `daysAgo` days ago.
bool writeLockFile(const QString &path, const QByteArray &bytes, int daysAgo)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
        && file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime);
}

// What a copy on another computer writes into its lock file: its process,
// its program, its host name, its machine id and its boot id.
QByteArray anotherComputersLock(qint64 pid, const QString &host)
{
    return QByteArray::number(pid) + "\nkestrovan\n" + host.toUtf8()
        + "\n0123456789abcdef0123456789abcdef\nfedcba98-7654-3210-fedc-ba9876543210\n";
}
const QByteArray otherComputersLock = anotherComputersLock(4242, u"old-laptop"_s);

// Starts `launch` on the data file at `dataPath`; the test's own data path
// is put back afterwards.
KRLaunch::Outcome startOn(KRLaunch &launch, const QString &dataPath)
{
    const QByteArray saved = qgetenv("KR_DATA_PATH");
    qputenv("KR_DATA_PATH", dataPath.toLocal8Bit());
    const KRLaunch::Outcome outcome = launch.start();
    qputenv("KR_DATA_PATH", saved);
    return outcome;
}

// The names of the clients saved in the file at `path`.
QStringList clientsIn(const QString &path)
{
    const KRStore store(path);
    QStringList names;
    for (const KRClient &client : store.data().clients)
        names.append(client.name);
    return names;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    // The copies started in this process show no window; never the user's
    // preferences.
    PrivatePrefs m_prefs;

private slots:
    void initTestCase() { QVERIFY(m_prefs.isPrivate()); }

    void tokenHandling_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes"); // sent one after another, then the socket closes
        QTest::addColumn<bool>("activates");

        const QByteArray token = KRSingleInstance::token();
        QByteArray wrong = token;
        wrong[0] = 'K';
        QTest::newRow("the token") << QList<QByteArray>{token} << true;
        QTest::newRow("the token in two pieces") << QList<QByteArray>{token.left(4), token.mid(4)} << true;
        QTest::newRow("as long, one byte off") << QList<QByteArray>{wrong} << false;
        QTest::newRow("the token cut short") << QList<QByteArray>{token.chopped(1)} << false;
        QTest::newRow("nothing") << QList<QByteArray>{} << false;
        QTest::newRow("something else") << QList<QByteArray>{QByteArray("open /etc/passwd\n")} << false;
    }

    void tokenHandling()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(bool, activates);

        Sandbox box;
        KRSingleInstance first(KRSingleInstance::serverNameIn(box.path(u"runtime"_s)));
        QVERIFY(first.listen());
        QSignalSpy activations(&first, &KRSingleInstance::activationRequested);

        QLocalSocket peer;
        peer.connectToServer(first.name());
        QVERIFY(peer.waitForConnected(5000));
        for (const QByteArray &bytes : writes) {
            peer.write(bytes);
            QVERIFY(peer.waitForBytesWritten(5000));
            QTest::qWait(20);
        }
        peer.disconnectFromServer();
        if (activates) {
            QTRY_COMPARE(activations.count(), 1);
        } else {
            QTest::qWait(200);
            QCOMPARE(activations.count(), 0);
        }
    }

    void secondCopyHandsOverWithoutWriting()
    {
        // The first copy is this test; the second is the real program.
        Sandbox box;
        const QByteArray saved = writeSampleData(box.dataFile());
        QVERIFY(!saved.isEmpty());
        const QStringList before = filesIn(box.path(u"data"_s));

        KRSingleInstance first(KRSingleInstance::serverNameIn(box.path(u"runtime"_s)));
        QVERIFY(first.listen());
        QSignalSpy activations(&first, &KRSingleInstance::activationRequested);

        // Without a platform: handing over needs no display.
        const Outcome second = run({}, box.environment());
        QVERIFY(!second.crashed);
        QCOMPARE(second.status, 0);
        QCOMPARE(second.out, QByteArray());
        QCOMPARE(second.err, QByteArray());
        QTRY_COMPARE(activations.count(), 1);
        QCOMPARE(readAll(box.dataFile()), saved);
        QCOMPARE(filesIn(box.path(u"data"_s)), before);
    }

    void twoRealCopies()
    {
        Sandbox box;
        const QByteArray saved = writeSampleData(box.dataFile());
        const QString name = KRSingleInstance::serverNameIn(box.path(u"runtime"_s));

        RunningProgram first({}, box.windowEnvironment());
        QVERIFY(first.started());
        QVERIFY(waitUntil([&] { return listening(name); }));
        const QStringList held{u"user.json"_s, u"user.json.lock"_s, u"user.previous.json.lock"_s};
        QCOMPARE(filesIn(box.path(u"data"_s)), held);

        const Outcome second = run({}, box.environment());
        QCOMPARE(second.status, 0);
        QCOMPARE(second.out, QByteArray());
        QVERIFY(first.isRunning());
        QCOMPARE(readAll(box.dataFile()), saved);
        QCOMPARE(filesIn(box.path(u"data"_s)), held);
    }

    void aCopyThatDiedLeavesNothingInTheWay()
    {
        Sandbox box;
        const QByteArray saved = writeSampleData(box.dataFile());
        const QString name = KRSingleInstance::serverNameIn(box.path(u"runtime"_s));
        const QString lock = KRDataLock::lockPath(box.dataFile());

        {
            RunningProgram crashed({}, box.windowEnvironment());
            QVERIFY(waitUntil([&] { return listening(name); }));
            crashed.kill();
        }
        // Its socket name and its locks are still there, and nobody answers.
        QVERIFY(QFileInfo::exists(name));
        QVERIFY(QFileInfo::exists(lock));
        QVERIFY(QFileInfo::exists(KRDataLock::lockPath(KRFileSaver::backupPathFor(box.dataFile()))));
        QVERIFY(!listening(name));

        RunningProgram next({}, box.windowEnvironment());
        QVERIFY(waitUntil([&] { return listening(name); }));
        QVERIFY(next.isRunning());
        QCOMPARE(run({}, box.environment()).status, 0);
        QVERIFY(next.isRunning());
        QCOMPARE(readAll(box.dataFile()), saved);
    }

    void aSecondSpellingOfTheFileIsRefused_data()
    {
        QTest::addColumn<QString>("spelling"); // relative to the sandbox; "real/Kestrovan.json" is held
        QTest::newRow("a symbolic link to the file") << u"other/Kestrovan.json"_s;
        QTest::newRow("a symbolic link to its folder") << u"linked/Kestrovan.json"_s;
        QTest::newRow("dot segments") << u"real/../real/./Kestrovan.json"_s;
        QTest::newRow("a doubled slash") << u"real//Kestrovan.json"_s;
    }

    void aSecondSpellingOfTheFileIsRefused()
    {
        // Copy A runs on real/Kestrovan.json; copy B, of another runtime
        // folder, is started on another way to the same file.
        QFETCH(QString, spelling);
        Sandbox box;
        const QString real = box.path(u"real/Kestrovan.json"_s);
        QVERIFY(QDir().mkpath(box.path(u"real"_s)));
        QVERIFY(QDir().mkpath(box.path(u"other"_s)));
        const QByteArray saved = writeSampleData(real);
        QVERIFY(QFile::link(real, box.path(u"other/Kestrovan.json"_s)));
        QVERIFY(QFile::link(box.path(u"real"_s), box.path(u"linked"_s)));

        QProcessEnvironment env = box.windowEnvironment();
        env.insert(u"KR_DATA_PATH"_s, real);
        RunningProgram first({}, env);
        QVERIFY(waitUntil([&] { return listening(KRSingleInstance::serverNameIn(box.path(u"runtime"_s))); }));

        const QString other = box.path(spelling);
        int windows = 0;
        KRLaunch second(
            [&windows] {
                ++windows;
                return new QWidget;
            },
            KRSingleInstance::serverNameIn(box.path(u"tmp"_s)));
        const KRLaunch::Outcome outcome = startOn(second, other);

        QCOMPARE(outcome, KRLaunch::Outcome::refused);
        QCOMPARE(second.refusal(), KRDataLock::heldElsewhereMessage(other));
        QCOMPARE(windows, 0);
        QVERIFY(first.isRunning());
        QCOMPARE(readAll(real), saved);
        QCOMPARE(filesIn(box.path(u"real"_s)),
                 (QStringList{u"Kestrovan.json"_s, u"Kestrovan.json.lock"_s, u"Kestrovan.previous.json.lock"_s}));
        QCOMPARE(filesIn(box.path(u"other"_s)), QStringList{u"Kestrovan.json"_s});
    }

    void aLiveHolderKeepsTheDataFile()
    {
        // Another copy, not of this user's socket (say another account on a
        // shared folder), has the data file open.
        Sandbox box;
        const QByteArray saved = writeSampleData(box.dataFile());
        RunningProgram holder({}, box.windowEnvironment());
        QVERIFY(waitUntil([&] {
            return listening(KRSingleInstance::serverNameIn(box.path(u"runtime"_s)));
        }));

        // However old the lock gets, a live holder keeps it.
        QFile lockFile(KRDataLock::lockPath(box.dataFile()));
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                     QFileDevice::FileModificationTime));
        lockFile.close();
        KRDataLock lock(box.dataFile());
        QCOMPARE(lock.claim(), KRDataLock::Claim::heldElsewhere);

        int windows = 0;
        KRLaunch launch(
            [&windows] {
                ++windows;
                return new QWidget;
            },
            KRSingleInstance::serverNameIn(box.path(u"tmp"_s)));
        const KRLaunch::Outcome outcome = startOn(launch, box.dataFile());

        QCOMPARE(outcome, KRLaunch::Outcome::refused);
        QCOMPARE(launch.refusal(), KRDataLock::heldElsewhereMessage(box.dataFile()));
        QCOMPARE(windows, 0);
        QVERIFY(holder.isRunning());
        QCOMPARE(readAll(box.dataFile()), saved);
    }

    void startUpEndsWhateverStandsAtALock_data()
    {
        QTest::addColumn<QString>("where");   // lock, backupLock, rmlock (beside the lock), data, backup
        QTest::addColumn<QString>("what");    // what is put there
        QTest::addColumn<QString>("outcome"); // the child's: running, refused
        QTest::addColumn<QString>("refusal"); // held, notAFile, otherComputer, unreadable (naming `where`), or none

        QTest::newRow("nothing") << u"lock"_s << u"nothing"_s << u"running"_s << QString();
        QTest::newRow("a stale lock") << u"lock"_s << u"stale"_s << u"running"_s << QString();
        QTest::newRow("a live lock") << u"lock"_s << u"live"_s << u"refused"_s << u"held"_s;
        QTest::newRow("a live lock on the backup name")
            << u"backupLock"_s << u"live"_s << u"refused"_s << u"held"_s;
        QTest::newRow("a FIFO") << u"lock"_s << u"fifo"_s << u"refused"_s << u"notAFile"_s;
        QTest::newRow("a folder") << u"lock"_s << u"folder"_s << u"refused"_s << u"notAFile"_s;
        QTest::newRow("a link to a device") << u"lock"_s << u"device"_s << u"refused"_s << u"notAFile"_s;
        QTest::newRow("a FIFO at the backup name's lock")
            << u"backupLock"_s << u"fifo"_s << u"refused"_s << u"notAFile"_s;
        // Qt takes a stale lock over through a second lock file beside it.
        QTest::newRow("a FIFO beside a stale lock")
            << u"rmlock"_s << u"stale+fifo"_s << u"refused"_s << u"notAFile"_s;
        // The files start-up reads by name are never opened unless regular.
        QTest::newRow("a FIFO at the data file") << u"data"_s << u"fifo"_s << u"running"_s << QString();
        QTest::newRow("a FIFO at the backup name") << u"backup"_s << u"fifo"_s << u"running"_s << QString();
        // Both names lead to one file, so one lock holds both.
        QTest::newRow("the backup name a link to the data file")
            << u"backup"_s << u"dataLink"_s << u"running"_s << QString();
        // A copy on another computer may still run, however old its lock
        // (a shared folder); the user is told which file to delete if not.
        QTest::newRow("another computer's lock")
            << u"lock"_s << u"otherComputer"_s << u"refused"_s << u"otherComputer"_s;
        QTest::newRow("another computer's lock, a month old")
            << u"lock"_s << u"otherComputer+old"_s << u"refused"_s << u"otherComputer"_s;
        QTest::newRow("another computer's lock on the backup name")
            << u"backupLock"_s << u"otherComputer+old"_s << u"refused"_s << u"otherComputer"_s;
        // A lock file that names no owner: a starting copy is writing it, or
        // a crash, a copy or a sync tool left it so.
        QTest::newRow("an empty lock") << u"lock"_s << u"empty"_s << u"refused"_s << u"unreadable"_s;
        QTest::newRow("an empty lock, two days old") << u"lock"_s << u"empty+old"_s << u"running"_s << QString();
        QTest::newRow("an empty lock on the backup name, two days old")
            << u"backupLock"_s << u"empty+old"_s << u"running"_s << QString();
        QTest::newRow("a lock of unreadable bytes, two days old")
            << u"lock"_s << u"garbage+old"_s << u"running"_s << QString();
    }

    void startUpEndsWhateverStandsAtALock()
    {
        QFETCH(QString, where);
        QFETCH(QString, what);
        QFETCH(QString, outcome);
        QFETCH(QString, refusal);

        Sandbox box;
        const QString data = box.dataFile();
        const QString backup = KRFileSaver::backupPathFor(data);
        const QString lock = KRDataLock::lockPath(data);
        const QByteArray saved = writeSampleData(data);
        const QMap<QString, QString> places{{u"lock"_s, lock},
                                            {u"backupLock"_s, KRDataLock::lockPath(backup)},
                                            {u"rmlock"_s, lock + u".rmlock"_s},
                                            {u"data"_s, data},
                                            {u"backup"_s, backup}};
        const QString place = places.value(where);
        const QProcessEnvironment env = copyOn(box, data, u"runtime"_s);

        std::optional<QLockFile> live;
        if (what.startsWith(u"stale"_s)) {
            // A copy that was killed: its locks stay behind.
            QCOMPARE(startChild(env, {QString(), u"die"_s}).outcome, u"running"_s);
            QVERIFY(QFileInfo::exists(lock));
        }
        if (what == u"live"_s) {
            live.emplace(place);
            QVERIFY(live->tryLock(0));
        } else if (what.endsWith(u"fifo"_s)) {
            QFile::remove(place);
            QVERIFY(makeFifo(place));
        } else if (what == u"folder"_s) {
            QVERIFY(QDir().mkdir(place));
        } else if (what == u"device"_s) {
            QVERIFY(QFile::link(u"/dev/null"_s, place));
        } else if (what == u"dataLink"_s) {
            QVERIFY(QFile::link(data, place));
        }
        static const QMap<QString, QByteArray> lockBytes{
            {u"otherComputer"_s, otherComputersLock},
            {u"empty"_s, QByteArray()},
            {u"garbage"_s, QByteArray("\xff\xfe\x00\x81 \x01\x02", 7)}};
        const QString written = what.section(u'+', 0, 0);
        if (lockBytes.contains(written))
            QVERIFY(writeLockFile(place, lockBytes[written], what.endsWith(u"+old"_s) ? 30 : 0));
        const QString standing = kindOf(place);
        // Never read unless a file: a FIFO would block.
        const QByteArray standingBytes = standing == u"file"_s ? readAll(place) : QByteArray();

        const ChildStart start = startChild(env);
        QVERIFY2(start.ended, "start-up did not end within 30 seconds");
        QVERIFY2(start.outcome == outcome, qPrintable(start.outcome + u": "_s + start.refusal));
        QString sentence;
        if (refusal == u"held"_s)
            sentence = KRDataLock::heldElsewhereMessage(data);
        else if (refusal == u"notAFile"_s)
            sentence = KRDataLock::notAFileMessage(place);
        else if (refusal == u"otherComputer"_s)
            sentence = KRDataLock::otherComputerMessage(place, u"old-laptop"_s, 4242);
        else if (refusal == u"unreadable"_s)
            sentence = KRDataLock::unreadableMessage(place);
        QCOMPARE(start.refusal, sentence);
        if (!sentence.isEmpty() && refusal != u"held"_s)
            QVERIFY(sentence.contains(place));

        // Nothing was changed, and what stood in the way stands as it was;
        // only a lock whose owner is gone was taken over (and given back at
        // the end).
        const bool takenOver = outcome == u"running"_s && (where == u"lock"_s || where == u"backupLock"_s)
            && what != u"nothing"_s;
        if (!takenOver) {
            QCOMPARE(kindOf(place), standing);
            if (standing == u"file"_s)
                QCOMPARE(readAll(place), standingBytes);
        }
        if (where != u"data"_s)
            QCOMPARE(readAll(data), saved);
        // A copy that ran gave its locks back as it ended, stale ones too.
        if (outcome == u"running"_s) {
            QVERIFY(!QFileInfo::exists(lock));
            QVERIFY(!QFileInfo::exists(KRDataLock::lockPath(backup)));
        }
    }

    void aRefusalSentenceNamesEachLockFile_data()
    {
        QTest::addColumn<QList<KRDataLock::InTheWay>>("locks");
        QTest::addColumn<QString>("sentence");

        const QString data = u"/data/X.json.lock"_s;
        const QString backup = u"/data/X.previous.json.lock"_s;
        const KRDataLock::InTheWay laptopsData{data, u"old-laptop"_s, 4242};
        const KRDataLock::InTheWay laptopsBackup{backup, u"old-laptop"_s, 4242};
        QTest::newRow("another computer's")
            << QList{laptopsData}
            << u"The lock file /data/X.json.lock says your data is open in process 4242 on the computer "
               "\u201cold-laptop\u201d, so this copy of QLMR Kestrovan will close without changing anything. "
               "If no copy of QLMR Kestrovan runs on that computer, delete that one file and start again to "
               "open your data."_s;
        QTest::newRow("another computer's, not named")
            << QList<KRDataLock::InTheWay>{{data, QString(), 4242}}
            << u"The lock file /data/X.json.lock says your data is open in process 4242 on another computer, "
               "so this copy of QLMR Kestrovan will close without changing anything. If no copy of QLMR "
               "Kestrovan runs on that computer, delete that one file and start again to open your data."_s;
        QTest::newRow("naming no owner")
            << QList<KRDataLock::InTheWay>{{backup}}
            << u"The lock file /data/X.previous.json.lock does not say which copy of QLMR Kestrovan has your "
               "data open, so this copy will close without changing anything. If no other copy of QLMR "
               "Kestrovan is running, delete that one file and start again to open your data."_s;
        QTest::newRow("both of one copy on another computer")
            << QList{laptopsData, laptopsBackup}
            << u"The lock files /data/X.json.lock and /data/X.previous.json.lock say your data is open in "
               "process 4242 on the computer \u201cold-laptop\u201d, so this copy of QLMR Kestrovan will close "
               "without changing anything. If no copy of QLMR Kestrovan runs on that computer, delete those "
               "two files and start again to open your data."_s;
        QTest::newRow("two computers'")
            << QList{laptopsData, KRDataLock::InTheWay{backup, u"work-desktop"_s, 77}}
            << u"The lock file /data/X.json.lock says your data is open in process 4242 on the computer "
               "\u201cold-laptop\u201d and the lock file /data/X.previous.json.lock says your data is open in "
               "process 77 on the computer \u201cwork-desktop\u201d, so this copy of QLMR Kestrovan will close "
               "without changing anything. If no copy of QLMR Kestrovan runs on those computers, delete "
               "those two files and start again to open your data."_s;
        QTest::newRow("another computer's and one naming no owner")
            << QList{laptopsData, KRDataLock::InTheWay{backup}}
            << u"The lock file /data/X.json.lock says your data is open in process 4242 on the computer "
               "\u201cold-laptop\u201d and the lock file /data/X.previous.json.lock does not say which copy of "
               "QLMR Kestrovan has your data open, so this copy will close without changing anything. If no "
               "other copy of QLMR Kestrovan is running, here or on that computer, delete those two files "
               "and start again to open your data."_s;
        QTest::newRow("both naming no owner")
            << QList<KRDataLock::InTheWay>{{data}, {backup}}
            << u"The lock files /data/X.json.lock and /data/X.previous.json.lock do not say which copy of "
               "QLMR Kestrovan has your data open, so this copy will close without changing anything. If no "
               "other copy of QLMR Kestrovan is running, delete those two files and start again to open "
               "your data."_s;
    }

    void aRefusalSentenceNamesEachLockFile()
    {
        QFETCH(QList<KRDataLock::InTheWay>, locks);
        QFETCH(QString, sentence);
        QCOMPARE(KRDataLock::inTheWayMessage(locks), sentence);
    }

    void aRefusalNamesEveryLockFileInTheWay_data()
    {
        // What stands at the data file's lock and at its backup name's:
        // nothing, another computer's lock (a second computer's), one naming
        // no owner, "+old" a month old, or "gone" a killed copy's; "live" one
        // a copy here holds.
        QTest::addColumn<QString>("dataLock");
        QTest::addColumn<QString>("backupLock");
        QTest::addColumn<QStringList>("named"); // which are in the way: lock, backupLock; none: "already open"

        const QStringList both{u"lock"_s, u"backupLock"_s};
        // A folder restored from a backup taken while a copy ran elsewhere.
        QTest::newRow("both another computer's, a month old")
            << u"otherComputer+old"_s << u"otherComputer+old"_s << both;
        QTest::newRow("two computers'") << u"otherComputer+old"_s << u"secondComputer+old"_s << both;
        QTest::newRow("another computer's and a young empty one")
            << u"otherComputer+old"_s << u"empty"_s << both;
        QTest::newRow("a young empty one and another computer's")
            << u"empty"_s << u"otherComputer+old"_s << both;
        QTest::newRow("both young and empty") << u"empty"_s << u"empty"_s << both;
        QTest::newRow("a young empty one on the backup name, the data lock free")
            << QString() << u"empty"_s << QStringList{u"backupLock"_s};
        // Left alone while refused; the next start takes them over.
        QTest::newRow("another computer's on the backup name, an old empty data lock")
            << u"empty+old"_s << u"otherComputer+old"_s << QStringList{u"backupLock"_s};
        QTest::newRow("another computer's, a killed copy's on the backup name")
            << u"otherComputer+old"_s << u"gone"_s << QStringList{u"lock"_s};
        // A live copy here has the data open: deleting files is no answer.
        QTest::newRow("another computer's, the backup name's held here")
            << u"otherComputer+old"_s << u"live"_s << QStringList();
    }

    void aRefusalNamesEveryLockFileInTheWay()
    {
        QFETCH(QString, dataLock);
        QFETCH(QString, backupLock);
        QFETCH(QStringList, named);

        Sandbox box;
        const QString data = box.dataFile();
        const QByteArray saved = writeSampleData(data);
        const QMap<QString, QString> places{{u"lock"_s, KRDataLock::lockPath(data)},
                                            {u"backupLock"_s, KRDataLock::lockPath(KRFileSaver::backupPathFor(data))}};
        const QMap<QString, QString> what{{u"lock"_s, dataLock}, {u"backupLock"_s, backupLock}};
        const QProcessEnvironment env = copyOn(box, data, u"runtime"_s);

        if (what.values().contains(u"gone"_s)) {
            // A copy that was killed leaves both its locks.
            QCOMPARE(startChild(env, {QString(), u"die"_s}).outcome, u"running"_s);
            for (const QString &place : places)
                QVERIFY(QFileInfo::exists(place));
        }
        static const QMap<QString, KRDataLock::InTheWay> owners{
            {u"otherComputer"_s, {QString(), u"old-laptop"_s, 4242}},
            {u"secondComputer"_s, {QString(), u"work-desktop"_s, 77}},
            {u"empty"_s, {}}};
        std::optional<QLockFile> live;
        QList<KRDataLock::InTheWay> inTheWay;
        for (const QString &key : {u"lock"_s, u"backupLock"_s}) {
            const QString place = places[key];
            const QString written = what[key].section(u'+', 0, 0);
            if (written.isEmpty()) {
                QFile::remove(place);
            } else if (written == u"live"_s) {
                live.emplace(place);
                QVERIFY(live->tryLock(0));
            } else if (owners.contains(written)) {
                KRDataLock::InTheWay owner = owners[written];
                const QByteArray bytes = owner.pid > 0 ? anotherComputersLock(owner.pid, owner.host) : QByteArray();
                QVERIFY(writeLockFile(place, bytes, what[key].endsWith(u"+old"_s) ? 30 : 0));
                owner.lockPath = place;
                if (named.contains(key))
                    inTheWay.append(owner);
            }
        }
        const QString folder = QFileInfo(data).absolutePath();
        const QStringList filesBefore = filesIn(folder);
        QMap<QString, QByteArray> bytesBefore;
        for (const QString &name : filesBefore)
            bytesBefore[name] = readAll(folder + u'/' + name);

        const ChildStart start = startChild(env);
        QVERIFY2(start.ended, "start-up did not end within 30 seconds");
        QCOMPARE(start.outcome, u"refused"_s);
        QCOMPARE(start.refusal, named.isEmpty() ? KRDataLock::heldElsewhereMessage(data)
                                                : KRDataLock::inTheWayMessage(inTheWay));
        for (const QString &key : places.keys())
            QCOMPARE(start.refusal.contains(places[key]), named.contains(key));

        // Refused, it changed nothing: no lock taken over, none left behind.
        QCOMPARE(filesIn(folder), filesBefore);
        for (const QString &name : filesBefore)
            QVERIFY2(readAll(folder + u'/' + name) == bytesBefore[name], qPrintable(name));

        // Doing once what the sentence says opens the data.
        if (named.isEmpty())
            return;
        for (const QString &key : named)
            QVERIFY(QFile::remove(places[key]));
        const ChildStart next = startChild(env);
        QVERIFY2(next.outcome == u"running"_s, qPrintable(next.outcome + u": "_s + next.refusal));
        QCOMPARE(readAll(data), saved);
    }

    void twoCopiesStartedTogetherOnAnOldEmptyLock()
    {
        // A lock file left empty by a crash, long ago: both copies take it
        // over at once. One wins; the other, whether it lost the guard or
        // found the winner's lock just made, must say the data is open.
        Sandbox box;
        const QString data = box.dataFile();
        const QByteArray saved = writeSampleData(data);
        const QString lock = KRDataLock::lockPath(data);
        const QList<QProcessEnvironment> envs{copyOn(box, data, u"runtime-1"_s), copyOn(box, data, u"runtime-2"_s)};
        const int rounds = 16;
        QStringList untrue;
        for (int round = 1; round <= rounds; ++round) {
            QVERIFY(writeLockFile(lock, QByteArray(), 30));
            const QList<ChildStart> starts = startTogether(envs);
            QStringList outcomes;
            for (const ChildStart &start : starts) {
                QVERIFY2(start.ended, "start-up did not end within 30 seconds");
                outcomes.append(start.outcome);
                if (start.outcome == u"refused"_s && start.refusal != KRDataLock::heldElsewhereMessage(data))
                    untrue.append(u"round %1: %2"_s.arg(round).arg(start.refusal));
            }
            outcomes.sort();
            QCOMPARE(outcomes, (QStringList{u"refused"_s, u"running"_s}));
            // The winner gave its locks back as it ended.
            QVERIFY(!QFileInfo::exists(lock));
        }
        QVERIFY2(untrue.isEmpty(), qPrintable(u"%1 of %2 rounds: "_s.arg(untrue.size()).arg(rounds)
                                              + untrue.join(u"; "_s)));
        QCOMPARE(readAll(data), saved);
    }

    void aCopyOnTheOtherNameOfThePairIsRefused_data()
    {
        QTest::addColumn<QString>("first");  // this process's copy, which goes on saving
        QTest::addColumn<QString>("second"); // the child's, with a runtime folder of its own
        QTest::newRow("the backup name of the open file") << u"Kestrovan.json"_s << u"Kestrovan.previous.json"_s;
        QTest::newRow("the file whose backup name is open") << u"Kestrovan.previous.json"_s << u"Kestrovan.json"_s;
        QTest::newRow("a file with the same backup name") << u"Kestrovan.json"_s << u"Kestrovan"_s;
    }

    void aCopyOnTheOtherNameOfThePairIsRefused()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        Sandbox box;
        const QString folder = box.path(u"pair"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString firstPath = folder + u'/' + first;
        const QString secondPath = folder + u'/' + second;
        const QString firstBackup = KRFileSaver::backupPathFor(firstPath);
        // Both names hold records, as after earlier runs.
        const QByteArray secondSaved = writeSampleData(box.path(u"sample.json"_s));
        QVERIFY(writeFile(firstPath, secondSaved));
        QVERIFY(writeFile(secondPath, secondSaved));

        KRLaunch copy([] { return new QWidget; }, KRSingleInstance::serverNameIn(box.path(u"runtime"_s)));
        QCOMPARE(startOn(copy, firstPath), KRLaunch::Outcome::running);

        QStringList typed;
        const auto type = [&](const QString &name) {
            addClient(*copy.store(), name);
            typed.append(name);
        };
        const auto missingOnDisk = [&] {
            QStringList missing = typed;
            for (const QString &name : clientsIn(firstPath))
                missing.removeAll(name);
            return missing;
        };
        type(u"Typed before the second copy"_s);

        const QString lost = u"Typed in the second copy"_s;
        const ChildStart start = startChild(copyOn(box, secondPath, u"runtime-second"_s), {lost});
        QVERIFY2(start.ended, "start-up did not end within 30 seconds");
        QCOMPARE(missingOnDisk(), QStringList());
        QCOMPARE(start.outcome, u"refused"_s);
        QCOMPARE(start.refusal, KRDataLock::heldElsewhereMessage(secondPath));

        // Every save keeps every record typed so far, and the one before as
        // the backup.
        for (const QString &name : {u"Typed after it, 1"_s, u"Typed after it, 2"_s}) {
            const QByteArray before = readAll(firstPath);
            type(name);
            QCOMPARE(missingOnDisk(), QStringList());
            QCOMPARE(readAll(firstBackup), before);
        }
        // The refused copy wrote nothing and left no lock behind.
        if (secondPath != firstBackup)
            QCOMPARE(readAll(secondPath), secondSaved);
        QStringList expected{first, second, QFileInfo(firstBackup).fileName(), first + u".lock"_s,
                             QFileInfo(firstBackup).fileName() + u".lock"_s};
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(filesIn(folder), expected);
        for (const QString &name : expected)
            QVERIFY(!readAll(folder + u'/' + name).contains(lost.toUtf8()));
    }

    void aDamagedStartsNewFileIsHeld_data()
    {
        QTest::addColumn<bool>("savedFirst"); // the first copy has made its new file
        QTest::newRow("before its first save") << false;
        QTest::newRow("after its first save") << true;
    }

    void aDamagedStartsNewFileIsHeld()
    {
        // Copy A starts on a damaged file and saves to a new one; copy B,
        // with a runtime folder of its own, is pointed at that new file.
        QFETCH(bool, savedFirst);
        Sandbox box;
        const QString damaged = box.path(u"data/X.json"_s);
        QVERIFY(writeFile(damaged, "{ damaged"));

        KRLaunch first([] { return new QWidget; }, KRSingleInstance::serverNameIn(box.path(u"runtime"_s)));
        QCOMPARE(startOn(first, damaged), KRLaunch::Outcome::running);
        const QString newFile = first.store()->url();
        QVERIFY(newFile != damaged);

        QStringList typed;
        const auto type = [&](const QString &name) {
            addClient(*first.store(), name);
            typed.append(name);
        };
        if (savedFirst)
            type(u"Typed before the second copy"_s);

        const QString other = u"Typed in the second copy"_s;
        const ChildStart start = startChild(copyOn(box, newFile, u"runtime-second"_s), {other});
        QVERIFY2(start.ended, "start-up did not end within 30 seconds");
        QCOMPARE(start.outcome, u"refused"_s);
        QCOMPARE(start.refusal, KRDataLock::heldElsewhereMessage(newFile));
        if (start.outcome == u"running"_s)
            typed.append(other);

        type(u"Typed after it, 1"_s);
        type(u"Typed after it, 2"_s);
        QStringList onDisk = clientsIn(newFile);
        onDisk.sort();
        typed.sort();
        QCOMPARE(onDisk, typed);
        QCOMPARE(readAll(damaged), QByteArray("{ damaged"));
    }

    void twoDamagedStartsInOneSecondSaveApart()
    {
        // Two copies start on two damaged files in one folder within one
        // second: their new files share the stamp, never the name.
        Sandbox box;
        const QString folder = box.path(u"data"_s);
        std::optional<KRLaunch> first;
        std::optional<KRLaunch> second;
        QDateTime stamp;
        for (int attempt = 0; attempt < 10 && !stamp.isValid(); ++attempt) {
            second.reset();
            first.reset();
            for (const QString &name : filesIn(folder))
                QVERIFY(QFile::remove(folder + u'/' + name));
            QVERIFY(writeFile(folder + u"/X.json"_s, "{ damaged"));
            QVERIFY(writeFile(folder + u"/Y.json"_s, "[]"));
            // Both starts fall in one second unless a start takes most of one.
            QTest::qWait(1000 - QTime::currentTime().msec());
            const QDateTime before = QDateTime::currentDateTime();
            first.emplace([] { return new QWidget; }, KRSingleInstance::serverNameIn(box.path(u"runtime"_s)));
            QCOMPARE(startOn(*first, folder + u"/X.json"_s), KRLaunch::Outcome::running);
            second.emplace([] { return new QWidget; }, KRSingleInstance::serverNameIn(box.path(u"tmp"_s)));
            QCOMPARE(startOn(*second, folder + u"/Y.json"_s), KRLaunch::Outcome::running);
            if (before.toSecsSinceEpoch() == QDateTime::currentDateTime().toSecsSinceEpoch())
                stamp = before;
        }
        QVERIFY2(stamp.isValid(), "no two starts fell in one second");
        QCOMPARE(first->store()->url(), KRStore::damagedReplacementPath(folder + u"/X.json"_s, stamp));
        QCOMPARE(second->store()->url(), KRStore::damagedReplacementPath(folder + u"/Y.json"_s, stamp, 2));

        // Each copy's records, typed in turns, stay in its own file.
        QStringList typedFirst;
        QStringList typedSecond;
        for (int turn = 1; turn <= 3; ++turn) {
            for (auto [launch, typed] : {std::pair{&*first, &typedFirst}, std::pair{&*second, &typedSecond}}) {
                const QString name = u"Client %1 of %2"_s.arg(turn).arg(launch == &*first ? u"X"_s : u"Y"_s);
                addClient(*launch->store(), name);
                typed->append(name);
            }
        }
        QCOMPARE(clientsIn(first->store()->url()), typedFirst);
        QCOMPARE(clientsIn(second->store()->url()), typedSecond);
        QCOMPARE(readAll(folder + u"/X.json"_s), QByteArray("{ damaged"));
        QCOMPARE(readAll(folder + u"/Y.json"_s), QByteArray("[]"));
    }
};

int main(int argc, char **argv)
{
    // The child mode is read before Qt sees the arguments.
    if (argc >= 2 && std::strcmp(argv[1], childSwitch) == 0)
        return launchChild(argc, argv);
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
