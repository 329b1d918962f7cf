// The self-test runner's parts: report lines, the guard around each section,
// the preferences and folder it puts back, the tolerance rule, the number
// format of the child lines, the line finder, the child process runner and
// the kit set-up it shares with the window.
#include "KRError.h"
#include "KRHelp.h"
#include "KRInfo.h"
#include "KRRunRestore.h"
#include "KRSelfTest.h"
#include "collected_run.h"
#include "KRSetup.h"
#include "QLMRHelp.h"
#include "QLMRKitHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

class TestRunner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // Preferences go to a private folder, never the user's own.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        KRSetup::setIdentity();
        QVERIFY(QSettings().fileName().startsWith(m_config.path()));
    }

    void setupInstallsKitTheSameEachTime()
    {
        KRSetup::configure();
        const QList<QLMRHelpTopic> first = QLMRHelp::topics();
        KRSetup::configure();
        QCOMPARE(QLMRKitHost::appName(), KRInfo::appName);
        QCOMPARE(QLMRHelp::topics(), first);
        QCOMPARE(QLMRHelp::topics(), KRHelp::topics());
        QVERIFY(!first.isEmpty());
    }

    void reportLines()
    {
        Collected c;
        c.run.begin(QStringLiteral("Title"));
        c.run.check(true, QStringLiteral("good"));
        c.run.check(false, QStringLiteral("bad"));
        c.run.check(true, QStringLiteral("also good"));
        QCOMPARE(c.lines, (QStringList{QStringLiteral("== Title"), QStringLiteral("PASS  good"),
                                       QStringLiteral("FAIL  bad"), QStringLiteral("PASS  also good")}));
        QCOMPARE(c.run.passed(), 2);
        QCOMPARE(c.run.failed(), 1);
    }

    void summary_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("line");
        QTest::newRow("all passed") << 9 << 0 << QStringLiteral("ALL 9 CHECKS PASSED");
        QTest::newRow("one failed") << 8 << 1 << QStringLiteral("1 FAILED, 8 passed");
        QTest::newRow("all failed") << 0 << 12 << QStringLiteral("12 FAILED, 0 passed");
        QTest::newRow("no check ran") << 0 << 0 << QStringLiteral("ALL 0 CHECKS PASSED");
    }

    void summary()
    {
        QFETCH(int, passes);
        QFETCH(int, failures);
        QFETCH(QString, line);
        Collected c;
        for (int i = 0; i < passes; ++i)
            c.run.check(true, QString());
        for (int i = 0; i < failures; ++i)
            c.run.check(false, QString());
        QCOMPARE(KRSelfTest::summaryLine(c.run), line);
    }

    void header_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("line");

        const QDateTime utc(QDate(2026, 10, 24), QTime(14, 5, 9, 750), Qt::UTC);
        const QString plain = QString::fromUtf8("QLMR Kestrovan self-test \u2014 2026-10-24T14:05:09Z");
        QTest::newRow("no mutation") << QString() << utc << plain;
        QTest::newRow("time given with an offset is written in UTC")
            << QString() << QDateTime(QDate(2026, 10, 24), QTime(16, 5, 9), Qt::OffsetFromUTC, 7200) << plain;
        QTest::newRow("two names with blanks, repeated raw")
            << QStringLiteral(" banned , calendar ") << utc
            << plain + QString::fromUtf8(" \u2014 MUTATION \" banned , calendar \": failures are EXPECTED");
        QTest::newRow("commas alone still mark the run")
            << QStringLiteral(",,") << utc
            << plain + QString::fromUtf8(" \u2014 MUTATION \",,\": failures are EXPECTED");
    }

    void header()
    {
        QFETCH(QString, mutation);
        QFETCH(QDateTime, now);
        QFETCH(QString, line);
        QCOMPARE(KRSelfTest::headerLine(mutation, now), line);
    }

    void sectionGuardTurnsExceptionIntoOneFail()
    {
        const QList<KRSelfTest::Section> sections{
            {1, QStringLiteral("A"),
             [](KRTestRun &run, const QString &) {
                 run.begin(QStringLiteral("A"));
                 run.check(true, QStringLiteral("a1"));
                 throw std::runtime_error("boom");
             }},
            {2, QStringLiteral("B"),
             [](KRTestRun &run, const QString &) {
                 run.begin(QStringLiteral("B"));
                 throw 42;
             }},
            {3, QStringLiteral("C"),
             [](KRTestRun &run, const QString &folder) {
                 run.begin(QStringLiteral("C"));
                 run.check(folder == QStringLiteral("/some/folder"), QStringLiteral("c gets the folder"));
             }},
        };
        Collected c;
        KRSelfTest::runSections(c.run, sections, QStringLiteral("/some/folder"));
        QCOMPARE(c.lines, (QStringList{
                              QStringLiteral("== A"),
                              QStringLiteral("PASS  a1"),
                              QString::fromUtf8("FAIL  section \u201cA\u201d stopped early: boom"),
                              QStringLiteral("== B"),
                              QString::fromUtf8("FAIL  section \u201cB\u201d stopped early by an unknown error"),
                              QStringLiteral("== C"),
                              QStringLiteral("PASS  c gets the folder"),
                          }));
        QCOMPARE(c.run.passed(), 2);
        QCOMPARE(c.run.failed(), 2);
        QCOMPARE(KRSelfTest::summaryLine(c.run), QStringLiteral("2 FAILED, 2 passed"));
    }

    void sectionTableInRunOrder()
    {
        const QList<KRSelfTest::Section> &table = KRSelfTest::sections();
        QVERIFY(!table.isEmpty());
        for (qsizetype i = 1; i < table.size(); ++i)
            QVERIFY(table.at(i - 1).number < table.at(i).number);
        QStringList titles;
        for (const KRSelfTest::Section &s : table) {
            QVERIFY(s.body);
            QVERIFY(s.number >= 1 && s.number <= 11);
            titles.append(s.title);
        }
        QVERIFY(titles.contains(QStringLiteral("Data survives a real relaunch (two separate processes)")));
        QVERIFY(titles.contains(QStringLiteral("Damaged data file: never overwritten")));
    }

    void unchangedPreferencesFileIsLeftAlone()
    {
        // A hand-edited file keeps its comments and its order when the run
        // changed nothing; a changed value is put back.
        const QString path = QSettings().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QByteArray handEdited = "[General]\n; my own note\nqlmr.zoom=1.25\nother=7\nqlmr.theme=mist\n";
        const auto write = [&] {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(handEdited), handEdited.size());
        };
        const auto read = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        write();
        {
            const KRRunRestore restore;
        }
        QCOMPARE(read(), handEdited);

        {
            const KRRunRestore restore;
            QSettings settings;
            settings.setValue(QStringLiteral("qlmr.theme"), QStringLiteral("ember-night"));
        }
        QCOMPARE(QSettings().value(QStringLiteral("qlmr.theme")).toString(), QStringLiteral("mist"));
        QCOMPARE(QSettings().value(QStringLiteral("qlmr.zoom")).toDouble(), 1.25);
        QSettings().clear();
    }

    void temporaryBaseExistsAndIsAbsolute_data()
    {
        QTest::addColumn<QString>("tmpdir"); // "<dir>" stands for an existing folder
        QTest::addColumn<bool>("isThatFolder");
        QTest::newRow("existing folder") << QStringLiteral("<dir>") << true;
        QTest::newRow("missing folder") << QStringLiteral("/no/such/folder/for/kestrovan") << false;
        QTest::newRow("relative folder") << QStringLiteral("relative-tmp") << false;
        QTest::newRow("a file") << QStringLiteral("<dir>/plain") << false;
        QTest::newRow("not set") << QString() << false;
    }

    void temporaryBaseExistsAndIsAbsolute()
    {
        // A TMPDIR that names no folder must not put the run's files in the
        // folder the program was started from.
        QFETCH(QString, tmpdir);
        QFETCH(bool, isThatFolder);
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("relative-tmp")));
        const QString value = QString(tmpdir).replace(QStringLiteral("<dir>"), dir.path());
        const QByteArray old = qgetenv("TMPDIR");
        const bool had = qEnvironmentVariableIsSet("TMPDIR");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        if (value.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", QFile::encodeName(value));
        const QString base = KRSelfTest::temporaryBase();
        QDir::setCurrent(before);
        if (had)
            qputenv("TMPDIR", old);
        else
            qunsetenv("TMPDIR");
        QCOMPARE(base, isThatFolder ? dir.path() : QStringLiteral("/tmp"));
        QVERIFY(QFileInfo(base).isAbsolute());
    }

    void refusalMustCarryItsMessage_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused with the message") << 0 << true;
        QTest::newRow("refused with another message") << 1 << false;
        QTest::newRow("a record that vanished") << 2 << false;
        QTest::newRow("a save that failed") << 3 << false;
        QTest::newRow("some other failure") << 4 << false;
        QTest::newRow("no failure at all") << 5 << false;
    }

    void refusalMustCarryItsMessage()
    {
        // A check that passes on any exception passes while the feature is broken.
        QFETCH(int, outcome);
        QFETCH(bool, refused);
        const QString message = QStringLiteral("Choose 1, 2 or 3 plans.");
        const auto step = [&] {
            switch (outcome) {
            case 0: throw KRError::invalid(message);
            case 1: throw KRError::invalid(QStringLiteral("Please describe the job."));
            case 2: throw KRError::notFound();
            case 3: throw KRSaveError(message);
            case 4: throw std::runtime_error("disk on fire");
            default: break;
            }
        };
        QCOMPARE(KRSelfTest::refusedWith(step, message), refused);
    }

    void preferencesPutBack_data()
    {
        QTest::addColumn<QVariant>("theme"); // invalid: not set before the run
        QTest::addColumn<QVariant>("zoom");
        QTest::addColumn<bool>("throws");
        QTest::newRow("both set") << QVariant(QStringLiteral("ember-night")) << QVariant(1.25) << false;
        QTest::newRow("neither set") << QVariant() << QVariant() << false;
        QTest::newRow("theme set, zoom not") << QVariant(QStringLiteral("ember-night")) << QVariant() << false;
        QTest::newRow("run ends by an exception") << QVariant(QStringLiteral("mist")) << QVariant() << true;
    }

    void preferencesPutBack()
    {
        QFETCH(QVariant, theme);
        QFETCH(QVariant, zoom);
        QFETCH(bool, throws);
        const QString themeKey = QStringLiteral("qlmr.theme");
        const QString zoomKey = QStringLiteral("qlmr.zoom");
        QCOMPARE(KRRunRestore::preferenceKeys(), (QStringList{themeKey, zoomKey}));
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("other"), 7);
            if (theme.isValid())
                settings.setValue(themeKey, theme);
            if (zoom.isValid())
                settings.setValue(zoomKey, zoom);
        }

        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("kr-selftest-X"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
        try {
            const KRRunRestore restore(folder);
            QSettings settings;
            settings.setValue(themeKey, QStringLiteral("changed"));
            settings.setValue(zoomKey, 1.9);
            settings.sync();
            if (throws)
                throw std::runtime_error("section failed");
        } catch (const std::runtime_error &) {
        }

        const QSettings settings;
        QCOMPARE(settings.contains(themeKey), theme.isValid());
        QCOMPARE(settings.contains(zoomKey), zoom.isValid());
        if (theme.isValid())
            QCOMPARE(settings.value(themeKey).toString(), theme.toString());
        if (zoom.isValid())
            QCOMPARE(settings.value(zoomKey).toDouble(), zoom.toDouble());
        QCOMPARE(settings.value(QStringLiteral("other")).toInt(), 7);
        QVERIFY(!QFileInfo::exists(folder));
    }

    void nearRule_data()
    {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<bool>("isNear");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("missing") << std::optional<double>() << 5.0 << 0.005 << false;
        QTest::newRow("not a number") << std::optional<double>(nan) << 5.0 << 0.005 << false;
        QTest::newRow("not a number expected") << std::optional<double>(5.0) << nan << 0.005 << false;
        QTest::newRow("infinity") << std::optional<double>(inf) << 5.0 << 0.005 << false;
        QTest::newRow("infinity against itself") << std::optional<double>(inf) << inf << 0.005 << false;
        QTest::newRow("exact") << std::optional<double>(5.0) << 5.0 << 0.0 << true;
        QTest::newRow("5.004") << std::optional<double>(5.004) << 5.0 << 0.005 << true;
        QTest::newRow("5.005 inclusive") << std::optional<double>(5.005) << 5.0 << 0.005 << true;
        QTest::newRow("4.995 below") << std::optional<double>(4.995) << 5.0 << 0.005 << true;
        QTest::newRow("5.0051") << std::optional<double>(5.0051) << 5.0 << 0.005 << false;
        QTest::newRow("4.9949") << std::optional<double>(4.9949) << 5.0 << 0.005 << false;
        QTest::newRow("own tolerance") << std::optional<double>(5.4) << 5.0 << 0.5 << true;
        QTest::newRow("not a number tolerance") << std::optional<double>(5.0) << 5.0 << nan << false;
    }

    void nearRule()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        QFETCH(bool, isNear);
        QCOMPARE(KRSelfTest::near(value, expected, tolerance), isNear);
    }

    void nearDefaultTolerance()
    {
        QVERIFY(KRSelfTest::near(5.005, 5));
        QVERIFY(!KRSelfTest::near(5.0051, 5));
        QVERIFY(!KRSelfTest::near(std::nullopt, 0));
    }

    void decimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4200.0 << QStringLiteral("4200.0");
        QTest::newRow("price") << 195.0 << QStringLiteral("195.0");
        QTest::newRow("none") << -1.0 << QStringLiteral("-1.0");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.0");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("-0.0");
        QTest::newRow("share") << 0.27 << QStringLiteral("0.27");
        QTest::newRow("cents") << 56.43 << QStringLiteral("56.43");
        QTest::newRow("profit") << 123.57 << QStringLiteral("123.57");
        QTest::newRow("sum not exact") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
        QTest::newRow("huge stays fixed") << 1e21 << QStringLiteral("1000000000000000000000.0");
        QTest::newRow("tiny stays fixed") << 1e-7 << QStringLiteral("0.0000001");
        QTest::newRow("largest safe integer") << 9007199254740993.0 << QStringLiteral("9007199254740992.0");
    }

    void decimal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(KRSelfTest::decimal(value), text);
        // It reads back to the same double.
        QCOMPARE(text.toDouble(), value);
    }

    void findLine_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line"); // empty: none
        QTest::newRow("first of two") << QStringLiteral("DIGEST|a\nDIGEST|b\n") << QStringLiteral("DIGEST")
                                      << QStringLiteral("DIGEST|a");
        QTest::newRow("blank lines and no final line feed")
            << QStringLiteral("\n\nCOUNTS|1\n\nTOTALS|2") << QStringLiteral("TOTALS") << QStringLiteral("TOTALS|2");
        QTest::newRow("key must be followed by a bar")
            << QStringLiteral("DIGESTS|x\nDIGEST\nDIGEST|y") << QStringLiteral("DIGEST") << QStringLiteral("DIGEST|y");
        QTest::newRow("key only at the start") << QStringLiteral("X DIGEST|z") << QStringLiteral("DIGEST") << QString();
        QTest::newRow("empty output") << QString() << QStringLiteral("COUNTS") << QString();
        QTest::newRow("empty field kept") << QStringLiteral("SETTINGS||5000.0") << QStringLiteral("SETTINGS")
                                          << QStringLiteral("SETTINGS||5000.0");
    }

    void findLine()
    {
        QFETCH(QString, output);
        QFETCH(QString, key);
        QFETCH(QString, line);
        const std::optional<QString> found = KRSelfTest::findLine(output, key);
        QCOMPARE(found.has_value(), !line.isEmpty());
        if (found)
            QCOMPARE(*found, line);
    }

    void childProcesses()
    {
        const QString sh = QStringLiteral("/bin/sh");
        const QString c = QStringLiteral("-c");

        const KRSelfTest::ChildResult status = KRSelfTest::runProgram(sh, {c, QStringLiteral("printf 'a\\nb'; echo err >&2; exit 3")});
        QCOMPARE(status.status, 3);
        QCOMPARE(status.output, QStringLiteral("a\nb"));

        // More than a pipe holds, read while the child runs.
        const KRSelfTest::ChildResult big =
            KRSelfTest::runProgram(sh, {c, QStringLiteral("head -c 300000 /dev/zero | tr '\\000' x")});
        QCOMPARE(big.status, 0);
        QCOMPARE(big.output.size(), 300000);

        const KRSelfTest::ChildResult notUtf8 = KRSelfTest::runProgram(sh, {c, QStringLiteral("printf 'ok\\377'")});
        QCOMPARE(notUtf8.status, 0);
        QCOMPARE(notUtf8.output, QString());

        const KRSelfTest::ChildResult killed = KRSelfTest::runProgram(sh, {c, QStringLiteral("kill -9 $$")});
        QVERIFY(killed.status != 0);

        const KRSelfTest::ChildResult missing =
            KRSelfTest::runProgram(QStringLiteral("/nonexistent/kestrovan"), {});
        QCOMPARE(missing.status, KRSelfTest::statusNoStart);
        QCOMPARE(missing.output, QString());
    }

    void hungChildIsKilled()
    {
        // Arguments go to the child as they are, never through a shell.
        const KRSelfTest::ChildResult hung =
            KRSelfTest::runProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("600")}, 200);
        QCOMPARE(hung.status, KRSelfTest::statusTimedOut);
    }
};

QTEST_GUILESS_MAIN(TestRunner)
#include "tst_runner.moc"
