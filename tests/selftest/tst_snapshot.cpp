// The screenshot mode: the sample business it builds, and the real program
// writing its images and documents into a folder, with the lines it prints,
// its status, and the preferences and user data it must leave as they were.
#include "program_testing.h"
#include "store_testing.h"

#include "KRSelfTestDocuments.h"
#include "KRSnapshot.h"
#include "KRStore.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace programtesting;
using namespace Qt::StringLiterals;

namespace {

// The shots in the order they are taken, with the width of each image.
const QList<std::pair<QString, int>> shots{
    {u"01-command-center"_s, 1440},
    {u"02-plan-library"_s, 1440},
    {u"03-plan-overview-pressure"_s, 1440},
    {u"04-plan-job-math-pressure"_s, 1440},
    {u"05-plan-30-days-windows"_s, 1440},
    {u"06-plan-scripts-detailing"_s, 1440},
    {u"07-plan-pricing-handyman"_s, 1440},
    {u"08-plan-safety-handyman"_s, 1440},
    {u"09-plan-first48-lights"_s, 1440},
    {u"10-plan-sources-delivery"_s, 1440},
    {u"11-plan-math-delivery"_s, 1440},
    {u"12-30-day-plan"_s, 1440},
    {u"13-jobs"_s, 1440},
    {u"14-clients"_s, 1440},
    {u"15-invoices"_s, 1440},
    {u"16-expenses"_s, 1440},
    {u"17-mileage"_s, 1440},
    {u"18-money-tax"_s, 1440},
    {u"19-lessons-money-safety"_s, 1440},
    {u"20-settings"_s, 1440},
    {u"21-command-center-rose-gold"_s, 1440},
    {u"22-library-candy-red"_s, 1440},
    {u"23-command-center-midnight-black"_s, 1440},
    {u"24-money-brushed-gray"_s, 1440},
    {u"25-plan-lavender"_s, 1440},
    {u"30-help-job-math"_s, 1000},
    {u"32-editor-job"_s, 600},
};

const QStringList documents{u"40-invoice.pdf"_s, u"41-money-report.pdf"_s, u"42-30-day-plan.pdf"_s,
                            u"43-plan-sheet-pressure-washing.pdf"_s};

const QString userData = u"{\"version\": 1}\n"_s;

// The preferences a run starts from; none leaves a key unset.
struct Preferences {
    std::optional<QString> theme;
    std::optional<double> zoom;
};

void writePreferences(const Sandbox &box, const Preferences &prefs)
{
    QSettings settings(box.preferencesFile(), QSettings::IniFormat);
    if (prefs.theme)
        settings.setValue(u"qlmr.theme"_s, *prefs.theme);
    if (prefs.zoom)
        settings.setValue(u"qlmr.zoom"_s, *prefs.zoom);
}

void verifyPreferences(const Sandbox &box, const Preferences &prefs)
{
    const QSettings settings(box.preferencesFile(), QSettings::IniFormat);
    QCOMPARE(settings.contains(u"qlmr.theme"_s), prefs.theme.has_value());
    if (prefs.theme)
        QCOMPARE(settings.value(u"qlmr.theme"_s).toString(), *prefs.theme);
    QCOMPARE(settings.contains(u"qlmr.zoom"_s), prefs.zoom.has_value());
    if (prefs.zoom)
        QCOMPARE(settings.value(u"qlmr.zoom"_s).toDouble(), *prefs.zoom);
}

// The user's own data file, which no run may touch.
void writeUserData(const Sandbox &box)
{
    QFile file(box.dataFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(userData.toUtf8());
}

void verifyUserData(const Sandbox &box)
{
    QCOMPARE(QString::fromUtf8(StoreTesting::readFile(box.dataFile())), userData);
    QCOMPARE(QDir(box.path(u"data"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"user.json"_s});
}

Outcome snapshot(const Sandbox &box, const QString &folder)
{
    return run({u"--kr-snapshot"_s, folder}, box.environment());
}

const QString failedSample = u"^sample data failed: .+"_s;

} // namespace

class TestSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Calendar days are local days: this zone changes its clocks.
        qputenv("TZ", "America/New_York");
        tzset();
        QCOMPARE(QDateTime(QDate(2026, 11, 1), QTime(12, 0)).offsetFromUtc(), -5 * 3600);
        QCOMPARE(QDateTime(QDate(2026, 10, 31), QTime(12, 0)).offsetFromUtc(), -4 * 3600);
    }

    // --- the sample business, built in this program ---

    void sampleBusiness_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::newRow("today") << QDate::currentDate();
        QTest::newRow("a week over the autumn clock change") << QDate(2026, 11, 5);
        QTest::newRow("a week over the spring clock change") << QDate(2026, 3, 12);
        QTest::newRow("today is the last day of a month") << QDate(2026, 2, 28);
    }

    void sampleBusiness()
    {
        QFETCH(QDate, today);
        StoreTesting::StoreFolder folder;
        KRStore store(folder.freshPath());
        KRSnapshot::sample(store, today);
        const KRData &d = store.data();

        QCOMPARE(d.clients.size(), 5);
        QCOMPARE(d.jobs.size(), 7);
        QCOMPARE(d.invoices.size(), 2);
        QCOMPARE(d.expenses.size(), 4);
        QCOMPARE(d.trips.size(), 5);
        QCOMPARE(d.settings.nextInvoiceNumber, 1003);
        QCOMPARE(d.settings.business, u"Brookside Exterior Cleaning"_s);
        QVERIFY(d.settings.email.endsWith(u"@example.com"_s));

        // Day 1 began six days before today, at midnight; today is day 7,
        // the scheduled job lies tomorrow.
        QVERIFY(d.calendar);
        QCOMPARE(d.calendar->planIDs, (QStringList{u"pressure-washing"_s, u"window-washing"_s}));
        QCOMPARE(d.calendar->start.toDateTime(), today.addDays(-6).startOfDay());
        QCOMPARE(store.calendarDay(KRInstant::fromDateTime(QDateTime(today, QTime(12, 0)))), 7);
        QCOMPARE(store.calendarDay(KRInstant::fromDateTime(today.startOfDay())), 7);
        QCOMPARE(store.calendarDay(KRInstant::fromDateTime(today.startOfDay().addMSecs(-1))), 6);
        QCOMPARE(d.jobs.at(6).date.toDateTime(), today.addDays(1).startOfDay());
        QCOMPARE(d.jobs.at(0).date.toDateTime(), today.addDays(-6).startOfDay());

        // Every task of days 1 to 5 and all but the last two of day 6 ticked.
        QSet<QString> ticked;
        for (int day = 1; day <= 6; ++day) {
            const QList<KRTask> &tasks = d.calendar->days.at(day - 1);
            const qsizetype count = day < 6 ? tasks.size() : std::max<qsizetype>(0, tasks.size() - 2);
            for (qsizetype i = 0; i < count; ++i)
                ticked.insert(tasks.at(i).id);
        }
        QCOMPARE(d.calendar->done, ticked);
        QCOMPARE(d.calendar->notes, (QMap<QString, QString>{{u"4"_s, u"Hung 60 door hangers on Orchard Ave. 3 calls back."_s}}));

        // 1001 bills Demo Family's job unpaid, due in a week; 1002 Demo Client's, paid.
        const KRInvoice &unpaid = d.invoices.at(0);
        const KRInvoice &paid = d.invoices.at(1);
        QCOMPARE(unpaid.number, 1001);
        QCOMPARE(store.clientName(unpaid.clientID), u"Demo Family"_s);
        QCOMPARE(unpaid.total(), 200.0);
        QVERIFY(!unpaid.paid);
        QCOMPARE(unpaid.dueDate.toDateTime().date(), unpaid.date.toDateTime().date().addDays(7));
        QCOMPARE(d.jobs.at(4).status, KRJobStatus::done);
        QCOMPARE(d.jobs.at(4).invoiceID, std::optional<QUuid>(unpaid.id));
        QCOMPARE(paid.number, 1002);
        QCOMPARE(store.clientName(paid.clientID), u"Demo Client"_s);
        QCOMPARE(paid.total(), 180.0);
        QVERIFY(paid.paid && paid.paidDate);
        QCOMPARE(paid.dueDate, paid.date);
        QCOMPARE(d.jobs.at(0).status, KRJobStatus::paid);

        const KRStore::Totals t = store.totals(std::nullopt, true);
        QCOMPARE(t.revenue, 545.0);
        QCOMPARE(t.unpaid, 235.0);
        QCOMPARE(t.booked, 290.0);
        QCOMPARE(t.expenseEntries, 399.61);
        QVERIFY(qAbs(t.miles - 53.9) < 1e-9);
        QCOMPARE(t.mileageCost, 40.96);
        QCOMPARE(t.expenses(), 440.57);
        QCOMPARE(t.profit, 104.43);
        QCOMPARE(t.taxSetAside, 29.24);
        QCOMPARE(t.seTax, 0.0);
        QCOMPARE(t.jobsPaid, 4);
        QCOMPARE(t.hours, 12.0);
    }

    void switchFindsItsFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("after the switch") << QStringList{u"kestrovan"_s, u"--kr-snapshot"_s, u"out"_s} << u"out"_s;
        QTest::newRow("the first of two") << QStringList{u"kestrovan"_s, u"--kr-snapshot"_s, u"a"_s, u"--kr-snapshot"_s, u"b"_s}
                                          << u"a"_s;
        QTest::newRow("whatever follows") << QStringList{u"kestrovan"_s, u"--kr-snapshot"_s, u"--selftest"_s}
                                          << u"--selftest"_s;
        QTest::newRow("the switch last") << QStringList{u"kestrovan"_s, u"--selftest"_s, u"--kr-snapshot"_s} << QString();
        QTest::newRow("no switch") << QStringList{u"kestrovan"_s, u"--selftest"_s} << QString();
        QTest::newRow("case counts") << QStringList{u"kestrovan"_s, u"--KR-SNAPSHOT"_s, u"out"_s} << QString();
    }

    void switchFindsItsFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        const std::optional<QString> found = KRSnapshot::folderArgument(arguments);
        QCOMPARE(found.value_or(QString()), folder);
        QCOMPARE(found.has_value(), !folder.isEmpty());
    }

    void switchAsTheLastArgumentStartsNothing()
    {
        QTemporaryDir cwd;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cwd.path()));
        const std::optional<int> status = KRSnapshot::handle({u"kestrovan"_s, u"--kr-snapshot"_s});
        QDir::setCurrent(before);
        QCOMPARE(status, std::nullopt);
        QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // --- the program ---

    void writesEveryImageAndDocument()
    {
        Sandbox box;
        const Preferences prefs{u"rose-gold"_s, std::nullopt};
        writePreferences(box, prefs);
        writeUserData(box);
        const QString folder = box.path(u"shots/new"_s);
        const QString second = box.path(u"second"_s);

        const Outcome outcome =
            run({u"--kr-snapshot"_s, folder, u"--kr-snapshot"_s, second}, box.environment());
        QVERIFY(!outcome.crashed);
        QCOMPARE(QString::fromUtf8(outcome.err), QString());
        QCOMPARE(outcome.status, 0);

        // One line per image in the order taken, then the documents' line.
        const QStringList lines = outcome.lines();
        QCOMPARE(lines.size(), shots.size() + 1);
        static const QRegularExpression wrote(u"^wrote (.+)\\.png (\\d+)x(\\d+)$"_s);
        for (qsizetype i = 0; i < shots.size(); ++i) {
            const QRegularExpressionMatch match = wrote.match(lines.at(i));
            QVERIFY2(match.hasMatch(), qPrintable(lines.at(i)));
            QCOMPARE(match.captured(1), shots.at(i).first);
            QCOMPARE(match.captured(2).toInt(), shots.at(i).second);
            // Each image is the file it names: a PNG of the printed size, as
            // tall as a page with content.
            const QImage image(QDir(folder).filePath(shots.at(i).first + u".png"_s), "PNG");
            QVERIFY2(!image.isNull(), qPrintable(shots.at(i).first));
            QCOMPARE(image.size(), QSize(shots.at(i).second, match.captured(3).toInt()));
            QVERIFY2(image.height() >= 400, qPrintable(lines.at(i)));
        }
        QCOMPARE(lines.last(), u"wrote sample PDFs"_s);
        QCOMPARE(QImage(QDir(folder).filePath(u"30-help-job-math.png"_s)).height(), 760);

        // The documents open, each with what it is about.
        const QStringList expectedText{u"INVOICE #1001"_s, u"Profit"_s, u"Day 30"_s,
                                       u"Driveway and Patio Pressure Washing"_s};
        for (qsizetype i = 0; i < documents.size(); ++i) {
            const KRSelfTest::PDFReadBack back =
                KRSelfTest::readBack(StoreTesting::readFile(QDir(folder).filePath(documents.at(i))));
            QVERIFY2(back.pages >= 1, qPrintable(documents.at(i)));
            QVERIFY2(back.text.contains(expectedText.at(i)), qPrintable(documents.at(i)));
        }

        // The folder holds the images, the documents and the sample data with
        // its backup, and nothing else.
        QStringList expectedFiles = documents;
        for (const auto &[name, width] : shots)
            expectedFiles.append(name + u".png"_s);
        expectedFiles << KRSnapshot::sampleFileName << u"snapshot-sample.previous.json"_s;
        expectedFiles.sort();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expectedFiles);

        // The sample data file holds the sample business.
        const KRStore sample(QDir(folder).filePath(KRSnapshot::sampleFileName));
        QCOMPARE(sample.loadError(), std::nullopt);
        const KRStore::Totals t = sample.totals(std::nullopt, true);
        QCOMPARE(t.revenue, 545.0);
        QCOMPARE(t.expenses(), 440.57);
        QCOMPARE(t.profit, 104.43);
        QCOMPARE(t.taxSetAside, 29.24);
        QCOMPARE(sample.data().clients.size(), 5);
        QCOMPARE(sample.data().jobs.size(), 7);
        QCOMPARE(sample.data().invoices.size(), 2);
        QCOMPARE(sample.data().settings.nextInvoiceNumber, 1003);

        QVERIFY(!QFileInfo::exists(second));
        verifyPreferences(box, prefs);
        verifyUserData(box);

        // A second run over the same folder starts from an empty document
        // again and leaves the same files.
        const Outcome again = snapshot(box, folder);
        QCOMPARE(again.status, 0);
        QCOMPARE(again.lines().size(), shots.size() + 1);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expectedFiles);
        QCOMPARE(KRStore(QDir(folder).filePath(KRSnapshot::sampleFileName)).data().settings.nextInvoiceNumber, 1003);
    }

    void preferencesPutBack_data()
    {
        QTest::addColumn<bool>("sampleFails");
        QTest::addColumn<std::optional<QString>>("theme");
        QTest::addColumn<std::optional<double>>("zoom");
        QTest::newRow("success, nothing set") << false << std::optional<QString>() << std::optional<double>();
        QTest::newRow("success, both set") << false << std::optional<QString>(u"lavender-pearl"_s)
                                           << std::optional<double>(1.25);
        QTest::newRow("sample data failed, rose gold") << true << std::optional<QString>(u"rose-gold"_s)
                                                       << std::optional<double>();
        QTest::newRow("sample data failed, nothing set") << true << std::optional<QString>()
                                                         << std::optional<double>();
    }

    void preferencesPutBack()
    {
        QFETCH(bool, sampleFails);
        QFETCH(std::optional<QString>, theme);
        QFETCH(std::optional<double>, zoom);
        Sandbox box;
        const Preferences prefs{theme, zoom};
        writePreferences(box, prefs);
        writeUserData(box);

        // A folder below a regular file cannot be made, so the first save of
        // the sample data fails.
        QString folder = box.path(u"out"_s);
        if (sampleFails) {
            QFile blocker(box.path(u"blocker"_s));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            folder = box.path(u"blocker/out"_s);
        }
        const Outcome outcome = snapshot(box, folder);
        QVERIFY(!outcome.crashed);
        QCOMPARE(QString::fromUtf8(outcome.err), QString());
        if (sampleFails) {
            QCOMPARE(outcome.status, 1);
            QCOMPARE(outcome.lines().size(), 1);
            QVERIFY2(QRegularExpression(failedSample).match(outcome.lines().first()).hasMatch(),
                     outcome.out.constData());
        } else {
            QCOMPARE(outcome.status, 0);
            QCOMPARE(outcome.lines().last(), u"wrote sample PDFs"_s);
        }
        verifyPreferences(box, prefs);
        verifyUserData(box);
    }

    // A catalogue without some plans the shots name: those shots show the
    // plan grid and the plan sheet is not made; without both plans of the
    // calendar the sample data fails. Nothing crashes.
    void shotsOfMissingPlans_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<int>("status");
        QTest::newRow("no pressure washing") << QStringList{u"pressure-washing"_s} << 0;
        QTest::newRow("neither plan of the calendar")
            << QStringList{u"pressure-washing"_s, u"window-washing"_s} << 1;
    }

    void shotsOfMissingPlans()
    {
        QFETCH(QStringList, missing);
        QFETCH(int, status);
        // The program reads the catalogue beside itself: a copy of it beside
        // a catalogue without those plans.
        Sandbox box;
        const QDir program(box.path(u"program"_s));
        QVERIFY(QDir().mkpath(program.filePath(u"data"_s)));
        QVERIFY(QFile::copy(programPath(), program.filePath(u"kestrovan"_s)));
        const QDir shipped(QStringLiteral(KR_SOURCE_DIR "/data"));
        for (const QString &name : shipped.entryList(QDir::Files)) {
            QByteArray bytes = StoreTesting::readFile(shipped.filePath(name));
            if (name.startsWith(u"plans-"_s)) {
                QJsonArray kept;
                for (const QJsonValue &plan : QJsonDocument::fromJson(bytes).array()) {
                    if (!missing.contains(plan.toObject().value(u"id"_s).toString()))
                        kept.append(plan);
                }
                bytes = QJsonDocument(kept).toJson();
            }
            QFile file(program.filePath(u"data/"_s + name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }

        QProcess process;
        process.setProgram(program.filePath(u"kestrovan"_s));
        const QString folder = box.path(u"out"_s);
        process.setArguments({u"--kr-snapshot"_s, folder});
        process.setProcessEnvironment(box.environment());
        process.start();
        QVERIFY(process.waitForFinished(300000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (status != 0) {
            QCOMPARE(lines, QStringList{u"sample data failed: Choose 1, 2 or 3 plans."_s});
            return;
        }
        QCOMPARE(lines.size(), shots.size() + 1);
        QCOMPARE(lines.last(), u"wrote sample PDFs"_s);
        const QDir out(folder);
        QVERIFY(!QFileInfo::exists(out.filePath(documents.last())));
        QVERIFY(QFileInfo(out.filePath(u"42-30-day-plan.pdf"_s)).isFile());
        const QImage grid(out.filePath(u"02-plan-library.png"_s));
        QVERIFY(!grid.isNull());
        QCOMPARE(QImage(out.filePath(u"03-plan-overview-pressure.png"_s)), grid);
        QCOMPARE(QImage(out.filePath(u"04-plan-job-math-pressure.png"_s)), grid);
        QVERIFY(QImage(out.filePath(u"05-plan-30-days-windows.png"_s)) != grid);
    }

    // Files that cannot be written are reported with the system's reason and
    // fail the run; the rest is still made.
    void unwritableFilesFailTheRun()
    {
        Sandbox box;
        const QString folder = box.path(u"out"_s);
        QDir dir;
        // A folder standing where a file goes cannot be written over, even by root.
        QVERIFY(dir.mkpath(QDir(folder).filePath(u"05-plan-30-days-windows.png"_s)));
        QVERIFY(dir.mkpath(QDir(folder).filePath(u"32-editor-job.png"_s)));
        QVERIFY(dir.mkpath(QDir(folder).filePath(u"41-money-report.pdf"_s)));

        const Outcome outcome = snapshot(box, folder);
        QVERIFY(!outcome.crashed);
        QCOMPARE(outcome.status, 1);
        const QStringList lines = outcome.lines();
        QCOMPARE(lines.size(), shots.size() + 1);
        static const QRegularExpression notWritten(u"^could not write (\\S+): \\S.*$"_s);
        QStringList failed;
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = notWritten.match(line);
            if (match.hasMatch())
                failed.append(match.captured(1));
            else
                QVERIFY2(line.startsWith(u"wrote "_s), qPrintable(line));
        }
        QCOMPARE(failed, (QStringList{u"05-plan-30-days-windows.png"_s, u"32-editor-job.png"_s,
                                      u"41-money-report.pdf"_s}));
        // The documents' line claims only what was written.
        QVERIFY(!lines.contains(u"wrote sample PDFs"_s));
        QVERIFY(QFileInfo(QDir(folder).filePath(u"06-plan-scripts-detailing.png"_s)).isFile());
        QVERIFY(QFileInfo(QDir(folder).filePath(u"42-30-day-plan.pdf"_s)).isFile());
    }
};

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
