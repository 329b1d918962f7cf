// The child writer and reader as separate processes: their exact lines,
// statuses and what they leave on disk.
#include "program_testing.h"

#include "KRStore.h"
#include "store_testing.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace programtesting;

namespace {

const QString readSwitch = QStringLiteral("--kr-child-read");
const QString writeSwitch = QStringLiteral("--kr-child-write");

bool isDigestLine(const QString &line)
{
    static const QRegularExpression pattern(QStringLiteral("^DIGEST\\|[0-9a-f]{16}$"));
    return pattern.match(line).hasMatch();
}

// `text` with the time stamp of a damaged start's new file taken out.
QString withoutStamp(QString text)
{
    static const QRegularExpression stamp(QStringLiteral("\\(new \\d{4}-\\d{2}-\\d{2} \\d{6}\\)"));
    return text.replace(stamp, QStringLiteral("(new)"));
}

const QStringList sampleLines{QStringLiteral("COUNTS|1|2|1|1|1|30|1"),
                              QStringLiteral("SETTINGS|Owner One|4200.0|0.27|195.0"),
                              QStringLiteral("TOTALS|180.0|56.43|123.57")};

} // namespace

class TestChild : public QObject
{
    Q_OBJECT

private slots:
    void readerOnMissingFile()
    {
        Sandbox box;
        const QString path = box.path(QStringLiteral("none/missing.json"));
        const Outcome outcome = run({readSwitch, path}, box.environment());
        QCOMPARE(outcome.status, 0);
        const QStringList lines = outcome.lines();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("COUNTS|0|0|0|0|0|0|0"));
        QCOMPARE(lines.at(1), QStringLiteral("SETTINGS||5000.0|0.28|-1.0"));
        QCOMPARE(lines.at(2), QStringLiteral("TOTALS|0.0|0.0|0.0"));
        QVERIFY(isDigestLine(lines.at(3)));
        // The fingerprint is the one of an empty document.
        QCOMPARE(lines.at(3), QStringLiteral("DIGEST|") + KRStore(box.path(QStringLiteral("other.json"))).digest());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(outcome.err.isEmpty());
    }

    void writerThenReader_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << QStringLiteral("C");
        // A comma-decimal locale must not change a single character.
        QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8");
    }

    void writerThenReader()
    {
        QFETCH(QString, locale);
        Sandbox box;
        QProcessEnvironment env = box.environment();
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        const QString path = box.path(QStringLiteral("relaunch.json"));

        const Outcome writer = run({writeSwitch, path}, env);
        QCOMPARE(writer.status, 0);
        QCOMPARE(writer.lines().size(), 1);
        QVERIFY2(isDigestLine(writer.lines().first()), writer.out.constData());

        const Outcome reader = run({readSwitch, path}, env);
        QCOMPARE(reader.status, 0);
        QCOMPARE(reader.lines().mid(0, 3), sampleLines);
        QCOMPARE(reader.lines().size(), 4);
        QCOMPARE(reader.lines().at(3), writer.lines().first());
        QVERIFY(writer.err.isEmpty() && reader.err.isEmpty());

        // The lines say what is really in the file.
        const KRStore store(path);
        QVERIFY(!store.loadError());
        QCOMPARE(QStringLiteral("DIGEST|") + store.digest(), writer.lines().first());
        QCOMPARE(store.data().settings.phone, QStringLiteral("000-555-0100"));
        QCOMPARE(store.data().settings.area, QStringLiteral("Sampleton"));
        QVERIFY(store.data().calendar);
        QCOMPARE(store.data().calendar->notes.value(QStringLiteral("1")), QStringLiteral("Called 3 neighbors"));
        QCOMPARE(store.data().invoices.first().jobIDs, QList<QUuid>{store.data().jobs.at(1).id});
        QVERIFY(QFileInfo::exists(box.path(QStringLiteral("relaunch.previous.json"))));
    }

    void writingTwiceAddsRecords()
    {
        Sandbox box;
        const QString path = box.path(QStringLiteral("twice.json"));
        QCOMPARE(run({writeSwitch, path}, box.environment()).status, 0);
        QCOMPARE(run({writeSwitch, path}, box.environment()).status, 0);
        const Outcome reader = run({readSwitch, path}, box.environment());
        QCOMPARE(reader.status, 0);
        QVERIFY2(reader.lines().first().startsWith(QStringLiteral("COUNTS|2|4|2|2|2|30|")), reader.out.constData());
    }

    void readerOnDamagedFile()
    {
        Sandbox box;
        const QString path = box.path(QStringLiteral("damaged.json"));
        const QByteArray damaged("this is not JSON at all");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        const QStringList before = QDir(box.path(QString())).entryList(QDir::Files);

        const Outcome outcome = run({readSwitch, path}, box.environment());
        QCOMPARE(outcome.status, 3);
        QCOMPARE(outcome.lines().size(), 1);
        // The store's own damaged-file sentence, unchanged but for the time
        // that names the new file.
        QCOMPARE(withoutStamp(outcome.lines().first()), withoutStamp(QStringLiteral("ERROR|") + *KRStore(path).loadError()));
        QVERIFY(outcome.lines().first().contains(path));
        QCOMPARE(StoreTesting::readFile(path), damaged);
        // The reader only reads: no new file appears.
        QCOMPARE(QDir(box.path(QString())).entryList(QDir::Files), before);
        QVERIFY(outcome.err.isEmpty());
    }

    void writerOnDamagedFileUsesNewFile()
    {
        Sandbox box;
        const QString folder = box.path(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/damaged.json");
        const QByteArray damaged("{ broken");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        const Outcome writer = run({writeSwitch, path}, box.environment());
        QCOMPARE(writer.status, 0);
        QVERIFY(isDigestLine(writer.lines().first()));
        QCOMPARE(StoreTesting::readFile(path), damaged);

        const QStringList fresh = QDir(folder).entryList({QStringLiteral("Kestrovan (new *).json")}, QDir::Files);
        QCOMPARE(fresh.size(), 1);
        const Outcome reader = run({readSwitch, folder + u'/' + fresh.first()}, box.environment());
        QCOMPARE(reader.lines().mid(0, 3), sampleLines);
        QCOMPARE(reader.lines().value(3), writer.lines().first());
    }

    void newerFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::newRow("reader") << readSwitch << 3;
        QTest::newRow("writer") << writeSwitch << 4;
    }
    void newerFileIsLeftAlone()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        Sandbox box;
        const QString path = box.path(QStringLiteral("newer.json"));
        const QByteArray newer(R"({"version": 2, "payments": [{"amount": 50}], "jobs": []})");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(newer);
        }
        const QStringList before = QDir(box.path(QString())).entryList(QDir::Files);

        const Outcome outcome = run({mode, path}, box.environment());
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.lines(), QStringList{QStringLiteral("ERROR|") + *KRStore(path).refusal()});
        QVERIFY(outcome.lines().first().contains(QStringLiteral("newer version")));
        QCOMPARE(StoreTesting::readFile(path), newer);
        QCOMPARE(QDir(box.path(QString())).entryList(QDir::Files), before);
        QVERIFY(outcome.err.isEmpty());
    }

    void writerWithoutItsPlanEndsThroughErrorPath()
    {
        // A copy of the program beside a catalogue folder without plans.
        Sandbox box;
        const QString bin = box.path(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin + QStringLiteral("/data")));
        QVERIFY(QFile::copy(programPath(), bin + QStringLiteral("/kestrovan")));
        const QString path = box.path(QStringLiteral("partial.json"));

        QProcess process;
        process.setProcessEnvironment(box.environment());
        process.start(bin + QStringLiteral("/kestrovan"), {writeSwitch, path});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 4);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(out, QString::fromUtf8("ERROR|The built-in plan \u201cwindow-washing\u201d could not be found.\n"));
        QVERIFY(process.readAllStandardError().isEmpty());

        // What was saved before the failing step stays saved.
        const KRStore store(path);
        QCOMPARE(store.data().settings.yourName, QStringLiteral("Owner One"));
        QVERIFY(store.data().clients.isEmpty());
    }

    void relativePathIsTakenFromCurrentFolder()
    {
        Sandbox box;
        const QString folder = box.path(QStringLiteral("cwd"));
        QVERIFY(QDir().mkpath(folder));
        const Outcome writer = run({writeSwitch, QStringLiteral("rel.json")}, box.environment(), folder);
        QCOMPARE(writer.status, 0);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/rel.json")));
        const Outcome reader = run({readSwitch, QStringLiteral("rel.json")}, box.environment(), folder);
        QCOMPARE(reader.lines().value(3), writer.lines().first());
    }
};

QTEST_GUILESS_MAIN(TestChild)
#include "tst_child.moc"
