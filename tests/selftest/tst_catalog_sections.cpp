// The self-test sections over the catalogue, the job math, the tax arithmetic,
// the calendar builder and the wording rules: the real program's report with
// the shipped catalogue and with planted faults, and each section against a
// catalogue that breaks one rule, so every check is seen to fail for its cause.
#include "program_testing.h"

#include "KRLibrary.h"
#include "KRMutation.h"
#include "KRSelfTest.h"
#include "collected_run.h"
#include "KRSelfTestCatalog.h"
#include "KRSelfTestPlanning.h"
#include "KRSetup.h"
#include "QLMRAbout.h"
#include "QLMRHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <functional>

using namespace KRSelfTest;

namespace {

// The report of one program run, by section title: each check line in order.
QMap<QString, QStringList> bySection(const QStringList &lines)
{
    // Lines before the first "== " header are skipped because `current` is still empty. For
    // example, "== T" followed by "PASS  a" gives sections["T"] = {"PASS  a"}.
    QMap<QString, QStringList> sections;
    QString current;
    for (const QString &line : lines) {
        // mid(3) drops the "== " prefix, so the key is the bare section title.
        if (line.startsWith(QStringLiteral("== ")))
            current = line.mid(3);
        else if (!current.isEmpty() && (line.startsWith(QStringLiteral("PASS  ")) || line.startsWith(QStringLiteral("FAIL  "))))
            sections[current].append(line);
    }
    return sections;
}

// A copy of the shipped catalogue that a test may damage.
class CatalogueCopy
{
public:
    CatalogueCopy()
    {
        // KR_SOURCE_DIR comes from the build. Only regular files at the top level are copied;
        // subfolders are not.
        const QDir source(QStringLiteral(KR_SOURCE_DIR "/data"));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), m_dir.filePath(name));
    }

    // The QTemporaryDir removes the folder and its damaged files when the CatalogueCopy is
    // destroyed.
    QString path() const { return m_dir.path(); }

    // Runs `edit` on every plan object; `keep` false drops the plan.
    void editPlans(const std::function<void(QJsonObject &plan, bool &keep)> &edit)
    {
        // Only files matching plans-*.json are touched. Each one is rewritten even when `edit`
        // changes nothing.
        const QStringList files = QDir(path()).entryList({QStringLiteral("plans-*.json")}, QDir::Files);
        for (const QString &name : files) {
            QJsonArray kept;
            // A plans file whose top level is not a JSON array reads as an empty array and is
            // written back as one.
            for (const QJsonValue &value : read(name).array()) {
                QJsonObject plan = value.toObject();
                bool keep = true;
                edit(plan, keep);
                if (keep)
                    kept.append(plan);
            }
            write(name, QJsonDocument(kept));
        }
    }

    void editPlan(const QString &id, const std::function<void(QJsonObject &)> &edit)
    {
        // Every plan with this id is edited, in every plans file. `keep` is left true, so no plan
        // is dropped.
        editPlans([&](QJsonObject &plan, bool &) {
            if (plan.value(QStringLiteral("id")).toString() == id)
                edit(plan);
        });
    }

    void removePlans(const QStringList &ids)
    {
        // Any plan whose id is in `ids` is dropped; ids that match no plan are quietly ignored.
        editPlans([&](QJsonObject &plan, bool &keep) { keep = !ids.contains(plan.value(QStringLiteral("id")).toString()); });
    }

    void editSource(const QString &id, const std::function<void(QJsonObject &)> &edit)
    {
        const QString name = QStringLiteral("sources.json");
        QJsonObject file = read(name).object();
        QJsonArray sources = file.value(QStringLiteral("sources")).toArray();
        // Every source with a matching id is edited. QJsonObject is a value, so the edited copy
        // must be stored back into the array.
        for (qsizetype i = 0; i < sources.size(); ++i) {
            QJsonObject source = sources.at(i).toObject();
            if (source.value(QStringLiteral("id")).toString() == id) {
                edit(source);
                sources[i] = source;
            }
        }
        // The array, too, is a copy, so it is put back into the file object before writing.
        file[QStringLiteral("sources")] = sources;
        write(name, QJsonDocument(file));
    }

private:
    QJsonDocument read(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        // qFatal ends the whole test run, not just one row, when a catalogue file cannot be
        // opened.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        // Text that does not parse as JSON gives a null document, which then reads as an empty
        // array or object.
        return QJsonDocument::fromJson(file.readAll());
    }
    void write(const QString &name, const QJsonDocument &document) const
    {
        QFile file(m_dir.filePath(name));
        // Truncate ensures that shorter JSON leaves none of the old file's tail behind.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(document.toJson()) < 0)
            qFatal("cannot write %s", qPrintable(name));
    }

    QTemporaryDir m_dir;
};

using Edit = std::function<void(CatalogueCopy &)>;
// Failed check texts by section title; check texts by check number.
using SectionFailures = QMap<QString, QStringList>;
using CheckTexts = QMap<int, QString>;

// The figures the help text must quote for math check 15 to pass. The "help quotes other numbers"
// row changes 31 to 30 and fails that check alone.
const QString jobMathHelp = QStringLiteral("25 jobs, $21.12, $178.88, 31 jobs, 17.5 hours");

} // namespace

// Registered so a catalogue edit can be a QTest data column.
Q_DECLARE_METATYPE(Edit)

class TestSectionsA : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The shipped catalogue must load without problems, or no section result below would mean
        // anything.
        QVERIFY(KRLibrary::shared().loadProblems().isEmpty());
        KRSetup::configure();
    }

    // Mutations are process-wide, so each test clears them; a planted fault then cannot leak into
    // the next test.
    void cleanup() { KRMutation::setActive({}); }

    // --- the real program's report ------------------------------------------

    void programReport_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::addColumn<int>("status");
        // Per section title: the failed check texts (a text ending in "…" is a prefix).
        QTest::addColumn<SectionFailures>("failures");

        // With an empty mutation no environment variable is set, so the run uses the shipped
        // catalogue untouched.
        QTest::newRow("shipped catalogue") << QString() << 0 << QMap<QString, QStringList>();
        QTest::newRow("banned words planted")
            << QStringLiteral("banned") << 1
            << QMap<QString, QStringList>{{wordingTitle, {QStringLiteral("no “guaranteed” anywhere: [\"mutation\"]")}}};
        // A text ending in "…" is matched as a prefix, because the failure list goes on past what
        // is shown.
        QTest::newRow("day 30 left empty")
            << QStringLiteral("calendar") << 1
            << QMap<QString, QStringList>{
                   {calendarTitle,
                    {QStringLiteral("one plan chosen: exactly 30 days and no empty day — for every one of the 25 plans: "
                                    "[\"pressure-washing day 30\", …"),
                     QStringLiteral("three plans: 30 days, every day has tasks from each plan"),
                     QStringLiteral("store builds a 30-day calendar with no empty days")}}};
    }

    void programReport()
    {
        QFETCH(QString, mutation);
        QFETCH(int, status);
        QFETCH(SectionFailures, failures);

        // The sandbox supplies the environment the program runs in. KR_SELFTEST_MUTATE plants the
        // fault inside that child process.
        const programtesting::Sandbox sandbox;
        QVERIFY(sandbox.isValid());
        QProcessEnvironment environment = sandbox.environment();
        if (!mutation.isEmpty())
            environment.insert(QStringLiteral("KR_SELFTEST_MUTATE"), mutation);
        // Runs the program as a separate process with --selftest and keeps its output lines and
        // exit status.
        const programtesting::Outcome outcome = programtesting::run({QStringLiteral("--selftest")}, environment);
        QVERIFY(!outcome.crashed);
        const QMap<QString, QStringList> report = bySection(outcome.lines());

        // Every section of ours, with exactly as many checks as it has.
        const QList<QPair<QString, int>> counts{
            {contentTitle, 19}, {mathTitle, 15}, {taxTitle, 9}, {calendarTitle, 12}, {wordingTitle, 13}};
        // These counts equal those the direct section tests below assert, so a check added to a
        // section must be counted in both places.
        for (const auto &[title, count] : counts) {
            QVERIFY2(report.contains(title), qPrintable(title));
            const QStringList lines = report.value(title);
            QCOMPARE(lines.size(), count);
            QStringList failed;
            // mid(6) drops "FAIL  ", whose two trailing spaces make it six characters.
            for (const QString &line : lines) {
                if (line.startsWith(QStringLiteral("FAIL  ")))
                    failed.append(line.mid(6));
            }
            const QStringList expected = failures.value(title);
            // Sizes are compared first, so at(i) below stays in range for both lists.
            QCOMPARE(failed.size(), expected.size());
            for (int i = 0; i < failed.size(); ++i) {
                const QString &want = expected.at(i);
                // chopped(1) removes the "…", and the rest must begin the actual failure text.
                if (want.endsWith(u'…'))
                    QVERIFY2(failed.at(i).startsWith(want.chopped(1)), qPrintable(failed.at(i)));
                else
                    QCOMPARE(failed.at(i), want);
            }
        }
        // A planted fault always fails the run, whatever the other sections say.
        if (status != 0)
            QCOMPARE(outcome.status, status);
    }

    void tableHoldsTheSectionsInRunOrder()
    {
        // CheckTexts is reused here as a map from section number to title.
        CheckTexts titles;
        int previous = 0;
        for (const Section &section : sections()) {
            // Numbers must strictly increase, so the table is in run order and no number repeats.
            // Gaps are allowed, since only 1, 2, 4, 5 and 10 are named.
            QVERIFY(section.number > previous);
            previous = section.number;
            titles.insert(section.number, section.title);
        }
        QCOMPARE(titles.value(1), contentTitle);
        QCOMPARE(titles.value(2), mathTitle);
        QCOMPARE(titles.value(4), taxTitle);
        QCOMPARE(titles.value(5), calendarTitle);
        QCOMPARE(titles.value(10), wordingTitle);
    }

    // --- catalogue content ----------------------------------------------------

    void contentFailsForItsCause_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<int>>("failed");
        QTest::addColumn<CheckTexts>("texts");

        // No check fails here, but the texts of checks 2 and 9 are pinned, so the wording of a
        // pass is checked as well.
        QTest::newRow("shipped") << Edit([](CatalogueCopy &) {}) << QList<int>()
                                 << CheckTexts{{2, QStringLiteral("at least 25 plans (25)")},
                                                       {9, QStringLiteral("every plan named in the brief is present")}};
        // Two plans removed: the count falls from 25 to 23, so check 2 fails with "(23)" and check
        // 9 lists the missing ids.
        QTest::newRow("two named plans gone")
            << Edit([](CatalogueCopy &c) { c.removePlans({QStringLiteral("rideshare"), QStringLiteral("tutoring")}); })
            << QList<int>{2, 9}
            << CheckTexts{{2, QStringLiteral("at least 25 plans (23)")},
                                  {9, QStringLiteral("every plan named in the brief is present: missing [\"tutoring\", \"rideshare\"]")}};
        // Even a 0.002 gap between the range's high end and the gear-list sum is enough to fail
        // check 11.
        QTest::newRow("gear list off by 0.002")
            << Edit([](CatalogueCopy &c) {
                   c.editPlan(QStringLiteral("window-washing"), [](QJsonObject &plan) {
                       QJsonObject startup = plan.value(QStringLiteral("startup")).toObject();
                       startup[QStringLiteral("high")] = startup.value(QStringLiteral("high")).toDouble() + 0.002;
                       plan[QStringLiteral("startup")] = startup;
                   });
               })
            << QList<int>{11}
            << CheckTexts{{11, QStringLiteral("every startup range equals the sum of its gear list: [\"window-washing\"]")}};
        // Only the url's scheme changes; check 7 alone fails, and its text is not pinned.
        QTest::newRow("plain http source")
            << Edit([](CatalogueCopy &c) {
                   c.editSource(QStringLiteral("irs-mileage"), [](QJsonObject &source) {
                       source[QStringLiteral("url")] = QStringLiteral("http://www.irs.gov/tax-professionals/standard-mileage-rates");
                   });
               })
            << QList<int>{7} << CheckTexts();
        // Only the source's "checked" field changes, and that is enough for check 7 to fail.
        QTest::newRow("source checked another day")
            << Edit([](CatalogueCopy &c) {
                   c.editSource(QStringLiteral("irs-mileage"), [](QJsonObject &source) {
                       source[QStringLiteral("checked")] = QStringLiteral("2026-10-23");
                   });
               })
            << QList<int>{7} << CheckTexts();
        // A milesPerUnit of zero on the rideshare plan fails check 13 alone.
        QTest::newRow("gig plan without miles")
            << Edit([](CatalogueCopy &c) {
                   c.editPlan(QStringLiteral("rideshare"), [](QJsonObject &plan) { plan[QStringLiteral("milesPerUnit")] = 0; });
               })
            << QList<int>{13} << CheckTexts();
        QTest::newRow("handyman without permits")
            << Edit([](CatalogueCopy &c) {
                   c.editPlan(QStringLiteral("handyman"), [](QJsonObject &plan) {
                       plan[QStringLiteral("legal")] = QJsonArray{QStringLiteral("Check your local license rules.")};
                   });
               })
            << QList<int>{14} << CheckTexts();
        // With every file removed, check 12 still passes over no plans, and its example is left
        // empty.
        QTest::newRow("no catalogue at all")
            << Edit([](CatalogueCopy &c) {
                   for (const QString &name : QDir(c.path()).entryList(QDir::Files))
                       QFile::remove(QDir(c.path()).filePath(name));
               })
            << QList<int>{1, 2, 8, 9, 14, 15, 16}
            << CheckTexts{{2, QStringLiteral("at least 25 plans (0)")},
                                  {15, QStringLiteral("0 lessons, each with sections and actions")},
                                  {12, QStringLiteral("every plan has a short unit for cards (e.g. )")}};
    }

    void contentFailsForItsCause()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<int>, failed);
        QFETCH(CheckTexts, texts);

        CatalogueCopy copy;
        edit(copy);
        // Built from the damaged copy, not from the shared library the program uses.
        const KRLibrary catalogue(copy.path());
        Collected out;
        // Collected gathers what the section reports through out.run, for the checks below.
        contentTests(out.run, catalogue);
        // The first recorded line is the section header.
        QCOMPARE(out.lines.value(0), QStringLiteral("== ") + contentTitle);
        QCOMPARE(out.checks().size(), 19);
        QCOMPARE(out.failed(), failed);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(out.text(it.key()), it.value());
        // Check 1's text goes on with the load errors, which vary by edit, so only its fixed start
        // is compared.
        if (failed.contains(1))
            QVERIFY(out.text(1).startsWith(QStringLiteral("all data files load with no errors: ")));
    }

    // --- job math -------------------------------------------------------------

    void mathFailsForItsCause_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QList<int>>("failed");
        QTest::addColumn<CheckTexts>("texts");

        // The baseline figure: 5000 ÷ 200 = 25 jobs.
        QTest::newRow("shipped") << Edit([](CatalogueCopy &) {}) << jobMathHelp << QList<int>()
                                 << CheckTexts{{1, QStringLiteral("pressure washing: $5,000 ÷ $200 = 25 jobs (got 25)")}};
        QTest::newRow("help quotes other numbers")
            << Edit([](CatalogueCopy &) {}) << QStringLiteral("25 jobs, $21.12, $178.88, 30 jobs, 17.5 hours")
            << QList<int>{15} << CheckTexts();
        // With a planning price of zero, check 12 names tutoring once for each of its four goals.
        QTest::newRow("a plan priced at 0")
            << Edit([](CatalogueCopy &c) {
                   c.editPlan(QStringLiteral("tutoring"), [](QJsonObject &plan) {
                       QJsonObject price = plan.value(QStringLiteral("price")).toObject();
                       price[QStringLiteral("planning")] = 0;
                       plan[QStringLiteral("price")] = price;
                   });
               })
            << jobMathHelp << QList<int>{12}
            << CheckTexts{{12, QStringLiteral("every plan, 4 goals: jobs × price reaches the goal and one fewer job "
                                                      "does not; net and hours match an independent formula: "
                                                      "[\"tutoring@5000.0 revenue\", \"tutoring@2500.0 revenue\", "
                                                      "\"tutoring@777.0 revenue\", \"tutoring@10000.0 revenue\"]")}};
        // milesPerUnit 13 fails check 2 only. Check 3 still passes: (5000 + 400) ÷ 178.88 = 30.19,
        // rounded up to 31.
        QTest::newRow("pressure washing costs more")
            << Edit([](CatalogueCopy &c) {
                   c.editPlan(QStringLiteral("pressure-washing"), [](QJsonObject &plan) { plan[QStringLiteral("milesPerUnit")] = 13; });
               })
            << jobMathHelp << QList<int>{2}
            << CheckTexts{{3, QStringLiteral("pressure washing: ($5,000 + $400) ÷ $178.88 = 30.2 → 31 jobs for the "
                                                     "profit goal (got 31)")}};
        // With the plan gone, each lookup reports -1 in the "got" part of its text.
        QTest::newRow("no pressure washing")
            << Edit([](CatalogueCopy &c) { c.removePlans({QStringLiteral("pressure-washing")}); }) << jobMathHelp
            << QList<int>{1, 2, 3, 4, 9, 10, 11, 13}
            << CheckTexts{{1, QStringLiteral("pressure washing: $5,000 ÷ $200 = 25 jobs (got -1)")},
                                  {3, QStringLiteral("pressure washing: ($5,000 + $400) ÷ $178.88 = 30.2 → 31 jobs for the "
                                                     "profit goal (got -1)")}};
        // An hoursPerUnit of 1 on food delivery fails check 8 alone.
        QTest::newRow("delivery realistic")
            << Edit([](CatalogueCopy &c) {
                   c.editPlan(QStringLiteral("food-delivery"), [](QJsonObject &plan) { plan[QStringLiteral("hoursPerUnit")] = 1; });
               })
            << jobMathHelp << QList<int>{8} << CheckTexts();
    }

    void mathFailsForItsCause()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, help);
        QFETCH(QList<int>, failed);
        QFETCH(CheckTexts, texts);

        CatalogueCopy copy;
        edit(copy);
        const KRLibrary catalogue(copy.path());
        Collected out;
        // The help text is passed in, so each row decides which figures check 15 sees.
        mathTests(out.run, catalogue, help);
        QCOMPARE(out.lines.value(0), QStringLiteral("== ") + mathTitle);
        QCOMPARE(out.checks().size(), 15);
        QCOMPARE(out.failed(), failed);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(out.text(it.key()), it.value());
    }

    // --- tax ------------------------------------------------------------------

    void taxPassesInEveryZone_data()
    {
        // Zones at both extremes of the UTC offsets, plus one with daylight saving, so date
        // arithmetic is tested across offsets.
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("far west") << QByteArray("Pacific/Pago_Pago");
        QTest::newRow("far east") << QByteArray("Pacific/Kiritimati");
        QTest::newRow("New York") << QByteArray("America/New_York");
    }

    void taxPassesInEveryZone()
    {
        QFETCH(QByteArray, zone);
        // The earlier TZ is kept so it can be put back; tzset makes the C runtime reread TZ.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        Collected out;
        taxTests(out.run);
        // TZ is restored before any QCOMPARE, because a failing comparison returns early and would
        // leave the zone changed.
        if (before.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        tzset();

        QCOMPARE(out.lines.value(0), QStringLiteral("== ") + taxTitle);
        QCOMPARE(out.checks().size(), 9);
        QCOMPARE(out.failed(), QList<int>());
        QCOMPARE(out.text(7), QStringLiteral("no self-employment tax estimate under $400 profit (IRS filing threshold)"));
    }

    // --- calendar -------------------------------------------------------------

    void calendarSection()
    {
        // calendarTests writes its store into this folder; the files are checked below.
        QTemporaryDir folder;
        Collected out;
        calendarTests(out.run, folder.path());
        QCOMPARE(out.checks().size(), 12);
        QCOMPARE(out.failed(), QList<int>());
        QCOMPARE(out.text(1), QStringLiteral("one plan chosen: exactly 30 days and no empty day — for every one of the 25 plans"));
        // The store's calendar lives in the run's folder, with the backup of its last save.
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("calendar.json"))));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("calendar.previous.json"))));
    }

    void calendarSectionWhenTheStoreCannotSave()
    {
        // A folder below a regular file cannot be made, even by root.
        QTemporaryDir folder;
        // An empty regular file named "file"; the section is then told to store under "file/run".
        QFile blocker(folder.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Collected out;
        calendarTests(out.run, folder.filePath(QStringLiteral("file/run")));
        const QStringList checks = out.checks();
        // When saving fails, only nine checks are reported instead of twelve.
        QCOMPARE(checks.size(), 9);
        QCOMPARE(out.failed(), QList<int>{8});
        QVERIFY2(out.text(8).startsWith(QStringLiteral("calendar saves: ")), qPrintable(out.text(8)));
        // The text must go past the prefix, so the failure carries a reason.
        QVERIFY(out.text(8).size() > QStringLiteral("calendar saves: ").size());
        // The refusal of four plans is reported however the saves went.
        QCOMPARE(out.text(9), QStringLiteral("more than three plans is refused"));
    }

    void calendarFaultFailsItsChecks()
    {
        // Here the mutation is set inside this process, not through the environment as in
        // programReport.
        KRMutation::setActive({QStringLiteral("calendar")});
        QTemporaryDir folder;
        Collected out;
        calendarTests(out.run, folder.path());
        QCOMPARE(out.checks().size(), 12);
        QCOMPARE(out.failed(), (QList<int>{1, 5, 8}));
        // Six problems at most, in catalogue order.
        const QString text = out.text(1);
        // Exactly six entries ending in ` day 30"`, and the list is closed right after the sixth.
        QCOMPARE(text.count(QStringLiteral(" day 30\"")), 6);
        QVERIFY(text.endsWith(QStringLiteral(" day 30\"]")));
    }

    // --- wording --------------------------------------------------------------

    void wordingSearch_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("texts"); // "name=text"
        QTest::addColumn<QStringList>("allowed");
        QTest::addColumn<QStringList>("hits");

        // Matching ignores case, and each text counts once. Two texts are named p, so "p" appears
        // twice.
        QTest::newRow("case ignored, one hit per text")
            << QStringLiteral("guarantee")
            << QStringList{QStringLiteral("p=Results GUARANTEED"), QStringLiteral("p=No guarantees"), QStringLiteral("q=fine")}
            << QStringList() << QStringList{QStringLiteral("p"), QStringLiteral("p")};
        // The word boundaries keep "MLMs" inside "HTMLMs" from matching.
        QTest::newRow("word boundaries")
            << QStringLiteral("\\bMLMs?\\b|multi-level")
            << QStringList{QStringLiteral("a=HTMLMs are not"), QStringLiteral("b=MLMs recruit"), QStringLiteral("c=a Multi-Level plan")}
            << QStringList() << QStringList{QStringLiteral("b"), QStringLiteral("c")};
        // An allowed name suppresses only its own hits; help:faq still matches "gambl".
        QTest::newRow("allowed names pass")
            << QStringLiteral("crypto|forex|gambl|dropship")
            << QStringList{QStringLiteral("lesson:money-safety=crypto scams"), QStringLiteral("help:faq=gambling")}
            << QStringList{QStringLiteral("lesson:money-safety")} << QStringList{QStringLiteral("help:faq")};
    }

    void wordingSearch()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, allowed);
        QFETCH(QStringList, hits);
        QList<WordingEntry> corpus;
        for (const QString &entry : texts)
            corpus.append({entry.section(u'=', 0, 0), entry.section(u'=', 1)});
        // Allowed names are passed as a set.
        QCOMPARE(wordingHits(corpus, pattern, QSet<QString>(allowed.begin(), allowed.end())), hits);
    }

    void wordingCorpusCoversEveryReadableText()
    {
        const KRLibrary &catalogue = KRLibrary::shared();
        const QList<QLMRHelpTopic> topics = QLMRHelp::allTopics();
        // The corpus starts with the plans, ends with the about lines and then the goal, and help
        // topics and lessons come in between.
        const QList<WordingEntry> corpus =
            wordingCorpus(catalogue, topics, QLMRAbout::extraLines(), QStringLiteral("goal text"));
        QVERIFY(!corpus.isEmpty());
        QCOMPARE(corpus.first().name, catalogue.plans().first().id);
        QCOMPARE(corpus.last().name, QStringLiteral("goal"));
        QCOMPARE(corpus.last().text, QStringLiteral("goal text"));
        QCOMPARE(corpus.at(corpus.size() - 2).name, QStringLiteral("about"));
        QCOMPARE(corpus.at(corpus.size() - 2).text,
                 QStringLiteral("A practical guide and planner for earning toward $5,000 in 30 days — legally. "
                                "25 plans with sourced prices (checked 2026-10-24). A goal, not a promise."));
        QStringList names;
        for (const WordingEntry &entry : corpus)
            names.append(entry.name);
        QVERIFY(names.contains(QStringLiteral("lesson:not-included")));
        QVERIFY(names.contains(QStringLiteral("help:look")));
        QVERIFY(names.contains(QStringLiteral("help:about")));
        // Help topics come as title, one blank, body.
        const QLMRHelpTopic &first = topics.first();
        const qsizetype at = names.indexOf(QStringLiteral("help:") + first.id);
        // A help topic's text is its title, one space, then its body.
        QCOMPARE(corpus.at(at).text, first.title + u' ' + first.body);
    }

    void wordingSection_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::addColumn<QList<int>>("failed");
        QTest::newRow("shipped") << QString() << QList<int>();
        QTest::newRow("banned planted") << QStringLiteral("banned") << QList<int>{1};
    }

    void wordingSection()
    {
        QFETCH(QString, mutation);
        QFETCH(QList<int>, failed);
        // The cleanup slot clears this mutation after each row.
        KRMutation::setActive(KRMutation::parse(mutation));
        Collected out;
        wordingTests(out.run);
        QCOMPARE(out.lines.value(0), QStringLiteral("== ") + wordingTitle);
        QCOMPARE(out.checks().size(), 13);
        QCOMPARE(out.failed(), failed);
        // The MLM check counts as passed while the planted text is searched.
        QCOMPARE(out.text(5), QStringLiteral("the MLM warning itself is present"));
    }
};

QTEST_MAIN(TestSectionsA)
#include "tst_catalog_sections.moc"
