// "kestrovan --selftest" as a user runs it: the report, the status, and what
// the run leaves behind (nothing but the preferences as they were).
#include "program_testing.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

using namespace programtesting;

namespace {

const QStringList relaunchAndSafety{
    QStringLiteral("== Data survives a real relaunch (two separate processes)"),
    QStringLiteral("PASS  writer and reader processes both succeed (0, 0)"),
    QStringLiteral("@fingerprint"),
    QStringLiteral("PASS  client, jobs, invoice, expense, trip, 30-day calendar and a ticked task all reopened "
                   "(COUNTS|1|2|1|1|1|30|1)"),
    QStringLiteral("PASS  settings and your own plan price reopened"),
    QString::fromUtf8("PASS  totals after relaunch: $180 \u2212 ($42.37 + 18.5 mi \u00d7 $0.76) = $123.57"),
    QStringLiteral("PASS  the previous version is kept as a backup copy"),
    QStringLiteral("== Damaged data file: never overwritten"),
    QStringLiteral("PASS  a damaged file is reported and a new file is used instead"),
    QStringLiteral("PASS  the damaged file is left exactly as it was"),
    QStringLiteral("PASS  an older file with missing fields opens with sensible defaults"),
};

} // namespace

class TestSelfTestRun : public QObject
{
    Q_OBJECT

private slots:
    void fullRun()
    {
        Sandbox box;
        {
            // A theme chosen by the user; no zoom ever set.
            QSettings prefs(box.preferencesFile(), QSettings::IniFormat);
            prefs.setValue(QStringLiteral("qlmr.theme"), QStringLiteral("ember-night"));
        }

        const Outcome outcome = run({QStringLiteral("--selftest")}, box.environment());
        QVERIFY(!outcome.crashed);
        QCOMPARE(QString::fromUtf8(outcome.err), QString());
        const QStringList lines = outcome.lines();
        QVERIFY2(outcome.status == 0,
                 qPrintable(lines.filter(QRegularExpression(QStringLiteral("^(FAIL|ALL|\\d)"))).join(u'\n')));

        QVERIFY(lines.size() > 2);
        static const QRegularExpression header(QString::fromUtf8(
            "^QLMR Kestrovan self-test \u2014 \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
        QVERIFY2(header.match(lines.first()).hasMatch(), qPrintable(lines.first()));

        // The relaunch and damaged-file sections, in order and one after the other.
        const qsizetype at = lines.indexOf(relaunchAndSafety.first());
        QVERIFY(at > 0);
        static const QRegularExpression fingerprint(
            QStringLiteral("^PASS  everything read back is identical \\(fingerprint [0-9a-f]{16}\\)$"));
        for (qsizetype i = 0; i < relaunchAndSafety.size(); ++i) {
            const QString line = lines.value(at + i);
            if (relaunchAndSafety.at(i) == QStringLiteral("@fingerprint"))
                QVERIFY2(fingerprint.match(line).hasMatch(), qPrintable(line));
            else
                QCOMPARE(line, relaunchAndSafety.at(i));
        }

        // Every line is a header, section, PASS line or the summary; the count adds up.
        qsizetype passes = 0;
        for (const QString &line : lines.mid(1, lines.size() - 2)) {
            QVERIFY2(line.startsWith(QStringLiteral("== ")) || line.startsWith(QStringLiteral("PASS  ")),
                     qPrintable(line));
            passes += line.startsWith(QStringLiteral("PASS  ")) ? 1 : 0;
        }
        QCOMPARE(lines.last(), QStringLiteral("ALL %1 CHECKS PASSED").arg(passes));
        // Eleven sections, the look section last, 111 checks in all.
        const QStringList titles = lines.filter(QRegularExpression(QStringLiteral("^== ")));
        QCOMPARE(titles.size(), 11);
        QCOMPARE(titles.last(), QStringLiteral("== Themes, zoom, Help and screens"));
        QCOMPARE(passes, 111);

        // The temporary folder is gone, the preferences are as they were, and
        // the user's own data file was never made.
        QCOMPARE(QDir(box.path(QStringLiteral("tmp"))).entryList({QStringLiteral("kr-selftest-*")}, QDir::Dirs),
                 QStringList());
        QSettings prefs(box.preferencesFile(), QSettings::IniFormat);
        QCOMPARE(prefs.value(QStringLiteral("qlmr.theme")).toString(), QStringLiteral("ember-night"));
        QVERIFY(!prefs.contains(QStringLiteral("qlmr.zoom")));
        QVERIFY(!QFileInfo::exists(box.path(QStringLiteral("data/user.json"))));
    }

    void failedRunEndsWithCountAndStatusOne()
    {
        // One planted fault fails exactly one check.
        Sandbox box;
        QProcessEnvironment env = box.environment();
        env.insert(QStringLiteral("KR_SELFTEST_MUTATE"), QStringLiteral("banned"));
        const Outcome outcome = run({QStringLiteral("--selftest")}, env);
        QCOMPARE(outcome.status, 1);
        const QStringList lines = outcome.lines();
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^FAIL  "))).size(), 1);
        const qsizetype passes = lines.filter(QRegularExpression(QStringLiteral("^PASS  "))).size();
        QCOMPARE(lines.last(), QStringLiteral("1 FAILED, %1 passed").arg(passes));
        QVERIFY(outcome.err.isEmpty());
        QCOMPARE(QDir(box.path(QStringLiteral("tmp"))).entryList({QStringLiteral("kr-selftest-*")}, QDir::Dirs),
                 QStringList());
    }

    // The look section's planted faults, named in the environment as a user
    // would, each fail the one check that guards against them.
    void lookFaultFailsItsCheck_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::addColumn<QString>("failure");
        QTest::newRow("a seventh theme")
            << QStringLiteral("themes") << QStringLiteral("FAIL  Six themes: 2 masculine, 2 feminine, black, gray");
        QTest::newRow("a misspelt help id")
            << QStringLiteral(" help-id ")
            << QString::fromUtf8("FAIL  every screen\u2019s ? button opens a real Help topic");
    }

    void lookFaultFailsItsCheck()
    {
        QFETCH(QString, mutation);
        QFETCH(QString, failure);
        Sandbox box;
        QProcessEnvironment env = box.environment();
        env.insert(QStringLiteral("KR_SELFTEST_MUTATE"), mutation);
        const Outcome outcome = run({QStringLiteral("--selftest")}, env);
        QCOMPARE(outcome.status, 1);
        const QStringList lines = outcome.lines();
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^FAIL  "))), QStringList{failure});
        QCOMPARE(lines.last(), QStringLiteral("1 FAILED, 110 passed"));
    }

    void mutationMarksHeader_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::newRow("two names with blanks") << QStringLiteral(" banned , calendar ");
        QTest::newRow("commas alone") << QStringLiteral(",,");
        QTest::newRow("unknown name") << QStringLiteral("nothing-by-this-name");
    }

    void mutationMarksHeader()
    {
        QFETCH(QString, mutation);
        Sandbox box;
        QProcessEnvironment env = box.environment();
        env.insert(QStringLiteral("KR_SELFTEST_MUTATE"), mutation);
        const Outcome outcome = run({QStringLiteral("--selftest")}, env);
        QVERIFY(!outcome.lines().isEmpty());
        QVERIFY2(outcome.lines().first().endsWith(QString::fromUtf8(" \u2014 MUTATION \"") + mutation
                                                  + QStringLiteral("\": failures are EXPECTED")),
                 outcome.out.constData());
        QVERIFY(outcome.err.isEmpty());
    }

    void namesThatPlantNothingChangeNothing_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::newRow("commas alone") << QStringLiteral(",,");
        QTest::newRow("unknown name") << QStringLiteral("nothing-by-this-name");
    }

    void namesThatPlantNothingChangeNothing()
    {
        QFETCH(QString, mutation);
        Sandbox box;
        QProcessEnvironment env = box.environment();
        env.insert(QStringLiteral("KR_SELFTEST_MUTATE"), mutation);
        const Outcome outcome = run({QStringLiteral("--selftest")}, env);
        QVERIFY2(outcome.status == 0,
                 qPrintable(outcome.lines().filter(QRegularExpression(QStringLiteral("^FAIL"))).join(u'\n')));
        QVERIFY(outcome.lines().last().startsWith(QStringLiteral("ALL ")));
    }
};

QTEST_GUILESS_MAIN(TestSelfTestRun)
#include "tst_selftest_run.moc"
