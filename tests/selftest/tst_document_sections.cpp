// The self-test's totals, invoice and PDF, and CSV sections: every check passes
// against the shipped catalogue in a real run, each section reports the number
// of checks it promises, and a fault planted in the section's own data makes
// the checks that guard against it fail.
#include "KRLibrary.h"
#include "KRPDF.h"
#include "KRPDFWriter.h"
#include "KRSelfTest.h"
#include "collected_run.h"
#include "KRSelfTestDocuments.h"
#include "KRSelfTestRecords.h"
#include "KRStore.h"
#include "program_testing.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using Body = void (*)(KRTestRun &, const QString &);
using Seed = std::function<void(const QString &folder)>;

const QString profitTitle = QStringLiteral("== Revenue \u2212 expenses = profit");
const QString invoiceTitle = QStringLiteral("== Invoices and PDF exports");
const QString csvTitle = QStringLiteral("== CSV exports");

// The lines of the section titled `title`: its "== " line and every line up to
// the next section or the summary.
QStringList sectionOf(const QStringList &lines, const QString &title)
{
    const qsizetype at = lines.indexOf(title);
    if (at < 0)
        return {};
    QStringList section{title};
    for (qsizetype i = at + 1; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith(QStringLiteral("PASS  ")) && !lines.at(i).startsWith(QStringLiteral("FAIL  ")))
            break;
        section.append(lines.at(i));
    }
    return section;
}

// Writes a data file with the given edits made through a store, as a user's
// earlier records would be found by the section.
void seedStore(const QString &path, const std::function<void(KRStore &)> &edit)
{
    KRStore store(path);
    edit(store);
}

// A folder that can never be made: it lies below a regular file.
QString folderBelowFile(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("a-file"));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write("not a folder");
    return file + QStringLiteral("/run");
}

} // namespace

Q_DECLARE_METATYPE(Body)
Q_DECLARE_METATYPE(Seed)

class TestSectionsB : public QObject
{
    Q_OBJECT

private slots:
    void shippedCatalogueRun();
    void profitSectionInProcess();
    void plantedFaults_data();
    void plantedFaults();
    void readBackGivesPagesAndTextInOrder();
    void readBackOfBytesThatAreNoPDF_data();
    void readBackOfBytesThatAreNoPDF();
    void writeReplacesAndReportsFailure();
};

// The program itself, as "kestrovan --selftest" runs: the three sections pass
// every check with the shipped catalogue, in run order, with their exact texts.
void TestSectionsB::shippedCatalogueRun()
{
    programtesting::Sandbox box;
    QVERIFY(box.isValid());
    const programtesting::Outcome outcome = programtesting::run({QStringLiteral("--selftest")}, box.environment());
    QVERIFY(!outcome.crashed);
    const QStringList lines = outcome.lines();

    const QStringList profit = sectionOf(lines, profitTitle);
    const QStringList expectedProfit{
        profitTitle,
        QStringLiteral("PASS  revenue counts only Paid jobs: $310.50 (got 310.5)"),
        QStringLiteral("PASS  done-unpaid ($90) and booked ($300) are kept out of revenue"),
        QStringLiteral("PASS  expenses = $165.00 entered + 25 mi \u00d7 $0.76 = $184.00"),
        QStringLiteral("PASS  profit = revenue \u2212 expenses = $126.50 (got 126.5)"),
        QStringLiteral("PASS  per-plan totals: handyman $270.50 \u2212 $148.99 = $121.51"),
        QStringLiteral("PASS  profit by plan + profit not tied to a plan = total profit"),
        QStringLiteral("PASS  with mileage not counted, profit = $310.50 \u2212 $165.00 = $145.50"),
        QStringLiteral("PASS  warns when gas is entered and miles are also counted at the IRS rate"),
        QStringLiteral("PASS  startup month with no revenue: profit \u2212$400, nothing set aside"),
    };
    QCOMPARE(profit, expectedProfit);

    const KRLibrary shipped(QStringLiteral(KR_RUNTIME_DIR "/data"));
    QVERIFY(shipped.loadProblems().isEmpty());
    QCOMPARE(shipped.plans().size(), 25);

    // Page and byte counts depend on the fonts; their form does not.
    const QStringList invoice = sectionOf(lines, invoiceTitle);
    const QStringList expectedInvoice{
        invoiceTitle,
        QStringLiteral("PASS  first invoice is #1001; next number moves to 1002"),
        QStringLiteral("PASS  invoice total = $150.00 + $65.25 = $215.25"),
        QStringLiteral("PASS  both jobs are linked to the invoice"),
        QStringLiteral("PASS  jobs for two different clients can\u2019t share one invoice"),
        QStringLiteral("^PASS  invoice PDF renders \\(1 page, [1-9][0-9]* bytes\\)$"),
        QStringLiteral("PASS  invoice PDF shows the number, total, client and business"),
        QStringLiteral("PASS  the customer\u2019s invoice carries no QLMR advertising"),
        QStringLiteral("PASS  marking the invoice paid moves its jobs to Paid and adds $215.25 to revenue"),
        QStringLiteral("PASS  a paid invoice PDF says PAID"),
        QStringLiteral("PASS  money report PDF renders with profit and the goal note"),
        QStringLiteral("^PASS  30-day plan PDF renders all 30 days \\((?:[3-9]|[1-9][0-9]+) pages\\)$"),
        QStringLiteral("PASS  every plan\u2019s printable sheet renders (%1 PDFs)").arg(shipped.plans().size()),
    };
    QCOMPARE(invoice.size(), expectedInvoice.size());
    for (qsizetype i = 0; i < invoice.size(); ++i) {
        const QString &expected = expectedInvoice.at(i);
        if (expected.startsWith(u'^'))
            QVERIFY2(QRegularExpression(expected).match(invoice.at(i)).hasMatch(), qPrintable(invoice.at(i)));
        else
            QCOMPARE(invoice.at(i), expected);
    }

    const QStringList csv = sectionOf(lines, csvTitle);
    const QStringList expectedCsv{
        csvTitle,
        QStringLiteral("PASS  CSV escaping (commas and quotes)"),
        QStringLiteral("PASS  six CSV files written"),
        QStringLiteral("PASS  jobs.csv has the header and the jobs"),
        QStringLiteral("PASS  summary.csv has profit and the tax set-aside"),
    };
    QCOMPARE(csv, expectedCsv);

    // Third, sixth and seventh: after the totals come the tax and calendar
    // sections when present, and the relaunch section follows the CSV one.
    const qsizetype profitAt = lines.indexOf(profitTitle);
    const qsizetype invoiceAt = lines.indexOf(invoiceTitle);
    const qsizetype csvAt = lines.indexOf(csvTitle);
    QVERIFY(profitAt > 0 && profitAt < invoiceAt && invoiceAt < csvAt);
    QCOMPARE(lines.value(csvAt + csv.size()),
             QStringLiteral("== Data survives a real relaunch (two separate processes)"));

    // Nothing these sections wrote outlives the run.
    QCOMPARE(QDir(box.path(QStringLiteral("tmp"))).entryList({QStringLiteral("kr-selftest-*")}, QDir::Dirs),
             QStringList());
}

// The totals section needs no catalogue, so it runs here against a folder of
// the test's own, with the same lines as in the program.
void TestSectionsB::profitSectionInProcess()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Collected out;
    KRSelfTest::profitTests(out.run, dir.path());
    QCOMPARE(out.lines.size(), 10);
    QCOMPARE(out.lines.first(), profitTitle);
    QCOMPARE(out.run.passed(), qint64(9));
    QCOMPARE(out.run.failed(), qint64(0));
    QCOMPARE(out.lines.at(1), QStringLiteral("PASS  revenue counts only Paid jobs: $310.50 (got 310.5)"));

    // Every file the section wrote lies in the folder it was given.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QVERIFY(files.contains(QStringLiteral("profit.json")));
    QVERIFY(files.contains(QStringLiteral("profit-empty.json")));
}

void TestSectionsB::plantedFaults_data()
{
    QTest::addColumn<Body>("body");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Seed>("seed");
    QTest::addColumn<bool>("unwritableFolder");
    // One letter per check line in order: P passes, F fails, x either (the
    // test binary has no catalogue beside it).
    QTest::addColumn<QString>("statuses");
    // Lines that must be among the section's lines, each matched by its start.
    QTest::addColumn<QStringList>("lines");

    const Seed none = [](const QString &) {};

    // Someone's earlier paid job is revenue too: the hand-worked totals no
    // longer hold, while the split by plan still adds up.
    QTest::newRow("totals: an extra paid job")
        << Body(KRSelfTest::profitTests) << profitTitle << Seed([](const QString &folder) {
               seedStore(QDir(folder).filePath(QStringLiteral("profit.json")), [](KRStore &s) {
                   s.save(KRJob{.title = QStringLiteral("Earlier"), .amount = 10, .status = KRJobStatus::paid});
               });
           })
        << false << QStringLiteral("FPPFPPFPP")
        << QStringList{QStringLiteral("FAIL  revenue counts only Paid jobs: $310.50 (got 320.5)"),
                       QStringLiteral("FAIL  profit = revenue \u2212 expenses = $126.50 (got 136.5)")};

    // Miles at $1 instead of $0.76: every figure with mileage in it is wrong,
    // and only those.
    QTest::newRow("totals: another mileage rate")
        << Body(KRSelfTest::profitTests) << profitTitle
        << Seed([](const QString &folder) {
               seedStore(QDir(folder).filePath(QStringLiteral("profit.json")), [](KRStore &s) {
                   KRSettings settings = s.data().settings;
                   settings.mileageRate = 1;
                   s.updateSettings(settings);
               });
           })
        << false << QStringLiteral("PPFFFPPPP")
        << QStringList{QStringLiteral("FAIL  profit = revenue \u2212 expenses = $126.50 (got 120.5)")};

    QTest::newRow("totals: the data cannot be saved")
        << Body(KRSelfTest::profitTests) << profitTitle << none << true << QStringLiteral("F")
        << QStringList{QStringLiteral("FAIL  test data saves: ")};

    // Numbering that does not start at 1001 shows in the number check and on
    // the printed invoice.
    QTest::newRow("invoices: numbering already moved on")
        << Body(KRSelfTest::invoiceAndPDFTests) << invoiceTitle
        << Seed([](const QString &folder) {
               seedStore(QDir(folder).filePath(QStringLiteral("invoices.json")), [](KRStore &s) {
                   KRSettings settings = s.data().settings;
                   settings.nextInvoiceNumber = 2001;
                   s.updateSettings(settings);
               });
           })
        << false << QStringLiteral("FPPPPFPPPPxx")
        << QStringList{QStringLiteral("FAIL  first invoice is #1001; next number moves to 1002")};

    // Terms that already say PAID print on the unpaid invoice too: the stamp no
    // longer proves that paying the invoice put it there.
    QTest::newRow("invoices: the terms say PAID")
        << Body(KRSelfTest::invoiceAndPDFTests) << invoiceTitle
        << Seed([](const QString &folder) {
               seedStore(QDir(folder).filePath(QStringLiteral("invoices.json")), [](KRStore &s) {
                   KRSettings settings = s.data().settings;
                   settings.invoiceTerms = QStringLiteral("PAID in full on receipt.");
                   s.updateSettings(settings);
               });
           })
        << false << QStringLiteral("PPPPPPPPFPxx")
        << QStringList{QStringLiteral("FAIL  a paid invoice PDF says PAID")};

    // An invoice the store refuses to number ends the section with its reason.
    QTest::newRow("invoices: no invoice can be made")
        << Body(KRSelfTest::invoiceAndPDFTests) << invoiceTitle
        << Seed([](const QString &folder) {
               seedStore(QDir(folder).filePath(QStringLiteral("invoices.json")), [](KRStore &s) {
                   KRSettings settings = s.data().settings;
                   settings.nextInvoiceNumber = std::numeric_limits<qint64>::max();
                   s.updateSettings(settings);
               });
           })
        << false << QStringLiteral("F")
        << QStringList{QStringLiteral(
               "FAIL  invoice created: The next invoice number is too large. Please lower it in Settings.")};

    QTest::newRow("invoices: the data cannot be saved")
        << Body(KRSelfTest::invoiceAndPDFTests) << invoiceTitle << none << true << QStringLiteral("F")
        << QStringList{QStringLiteral("FAIL  invoice test data: ")};

    // The cell rule needs nothing on disk, so it still passes; the export
    // failure is reported once and ends the section.
    QTest::newRow("CSV: the export folder is a file")
        << Body(KRSelfTest::csvTests) << csvTitle
        << Seed([](const QString &folder) {
               QFile file(QDir(folder).filePath(QStringLiteral("csv-out")));
               if (file.open(QIODevice::WriteOnly))
                   file.write("in the way");
           })
        << false << QStringLiteral("PF") << QStringList{QStringLiteral("FAIL  CSV export: ")};

    QTest::newRow("CSV: nothing can be written")
        << Body(KRSelfTest::csvTests) << csvTitle << none << true << QStringLiteral("PF")
        << QStringList{QStringLiteral("FAIL  CSV export: ")};
}

void TestSectionsB::plantedFaults()
{
    QFETCH(Body, body);
    QFETCH(QString, title);
    QFETCH(Seed, seed);
    QFETCH(bool, unwritableFolder);
    QFETCH(QString, statuses);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = unwritableFolder ? folderBelowFile(dir) : dir.path();
    seed(folder);

    Collected out;
    body(out.run, folder);
    QCOMPARE(out.lines.value(0), title);
    QCOMPARE(out.lines.size() - 1, statuses.size());
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        const QString &line = out.lines.at(i + 1);
        if (statuses.at(i) == u'P')
            QVERIFY2(line.startsWith(QStringLiteral("PASS  ")), qPrintable(line));
        else if (statuses.at(i) == u'F')
            QVERIFY2(line.startsWith(QStringLiteral("FAIL  ")), qPrintable(line));
    }
    for (const QString &expected : lines) {
        const bool found = std::any_of(out.lines.cbegin(), out.lines.cend(),
                                       [&](const QString &line) { return line.startsWith(expected); });
        QVERIFY2(found, qPrintable(expected + QStringLiteral(" not in:\n") + out.lines.join(u'\n')));
    }
    // A failed step names its reason after the label.
    for (const QString &line : out.lines) {
        if (line.endsWith(QStringLiteral(": ")))
            QFAIL(qPrintable(QStringLiteral("no reason given: ") + line));
    }
}

void TestSectionsB::readBackGivesPagesAndTextInOrder()
{
    KRPDFWriter writer;
    writer.text(QStringLiteral("Alpha on the first page"));
    // A block that no longer fits above the bottom limit starts the next page.
    writer.setY(KRPDFWriter::bottomLimit);
    writer.text(QStringLiteral("Beta on the second page"));
    const QByteArray bytes = writer.finish();

    const KRSelfTest::PDFReadBack back = KRSelfTest::readBack(bytes);
    QCOMPARE(back.pages, 2);
    const qsizetype alpha = back.text.indexOf(QStringLiteral("Alpha on the first page"));
    const qsizetype beta = back.text.indexOf(QStringLiteral("Beta on the second page"));
    QVERIFY2(alpha >= 0 && beta > alpha, qPrintable(back.text));
}

void TestSectionsB::readBackOfBytesThatAreNoPDF_data()
{
    QTest::addColumn<QByteArray>("bytes");
    KRPDFWriter writer;
    writer.text(QStringLiteral("Cut short"));
    const QByteArray whole = writer.finish();
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("text") << QByteArray("INVOICE #1001 $215.25");
    QTest::newRow("first half of a PDF") << whole.left(whole.size() / 2);
}

// Bytes that make no document count as no pages and no text, so the checks
// that read them fail instead of stopping the run.
void TestSectionsB::readBackOfBytesThatAreNoPDF()
{
    QFETCH(QByteArray, bytes);
    const KRSelfTest::PDFReadBack back = KRSelfTest::readBack(bytes);
    QCOMPARE(back.pages, 0);
    QCOMPARE(back.text, QString());
}

void TestSectionsB::writeReplacesAndReportsFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    KRSelfTest::writeReplacing(QByteArray("%PDF-short"), path);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("%PDF-short"));

    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             KRSelfTest::writeReplacing(QByteArray("%PDF"), folderBelowFile(dir) + QStringLiteral("/x.pdf")));
}

QTEST_MAIN(TestSectionsB)
#include "tst_document_sections.moc"
