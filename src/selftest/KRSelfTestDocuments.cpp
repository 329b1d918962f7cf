// The document sections: invoices with the four PDF documents read back as a
// viewer sees them, and the CSV export read back from the files it wrote.
#include "KRSelfTest.h"
#include "KRSelfTestDocuments.h"

#include "KRCSV.h"
#include "KRLibrary.h"
#include "KRPDF.h"
#include "KRStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>

#include <stdexcept>

namespace {

template<typename Step>
void attempt(Step step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

KRJob doneJob(const QString &title, double amount, const QUuid &clientID)
{
    KRJob job;
    job.title = title;
    job.amount = amount;
    job.status = KRJobStatus::done;
    job.clientID = clientID;
    return job;
}

qsizetype jobsOn(const KRStore &store, const QUuid &invoiceID)
{
    qsizetype count = 0;
    for (const KRJob &job : store.data().jobs)
        count += job.invoiceID == invoiceID ? 1 : 0;
    return count;
}

// A file read as UTF-8; one that cannot be read is empty text.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

namespace KRSelfTest {

PDFReadBack readBack(const QByteArray &bytes)
{
    // Qt 6.4's reader leaks whenever a load fails, so bytes without a PDF's
    // header and end-of-file marker are turned away before it sees them.
    if (!bytes.startsWith("%PDF-") || !bytes.right(1024).contains("%%EOF"))
        return {};

    // A buffer holds every byte from the start, so the reader loads it at once.
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return {};

    PDFReadBack result;
    result.pages = document.pageCount();
    for (int page = 0; page < result.pages; ++page)
        result.text += document.getAllText(page).text() + u'\n';
    return result;
}

void invoiceAndPDFTests(KRTestRun &run, const QString &folder)
{
    run.begin(QStringLiteral("Invoices and PDF exports"));

    const QDir dir(folder);
    KRStore store(dir.filePath(QStringLiteral("invoices.json")));

    KRJob a;
    KRJob b;
    KRJob c;
    try {
        KRSettings settings = store.data().settings;
        settings.yourName = QStringLiteral("Invoice Owner");
        settings.business = QStringLiteral("Brookside Pressure Washing");
        settings.phone = QStringLiteral("000-555-0199");
        store.updateSettings(settings);

        KRClient first;
        first.name = QStringLiteral("First Client");
        first.address = QStringLiteral("22 Orchard Ave");
        store.save(first);
        KRClient second;
        second.name = QStringLiteral("Second Client");
        store.save(second);

        a = doneJob(QStringLiteral("Driveway"), 150.00, first.id);
        b = doneJob(QStringLiteral("Front walk"), 65.25, first.id);
        c = doneJob(QStringLiteral("Patio"), 120.00, second.id);
        store.save(a);
        store.save(b);
        store.save(c);
    } catch (const std::exception &error) {
        run.check(false, QStringLiteral("invoice test data: ") + describe(error));
        return;
    }

    KRInvoice invoice;
    try {
        invoice = store.createInvoice({a.id, b.id}, 14, KRInstant::now());
    } catch (const std::exception &error) {
        run.check(false, QStringLiteral("invoice created: ") + describe(error));
        return;
    }

    run.check(invoice.number == 1001 && store.data().settings.nextInvoiceNumber == 1002,
              QStringLiteral("first invoice is #1001; next number moves to 1002"));
    run.check(near(invoice.total(), 215.25) && invoice.lines.size() == 2,
              QStringLiteral("invoice total = $150.00 + $65.25 = $215.25"));
    run.check(jobsOn(store, invoice.id) == 2, QStringLiteral("both jobs are linked to the invoice"));

    const bool refused = refusedWith([&] { store.createInvoice({a.id, c.id}, 0, KRInstant::now()); },
                                     QStringLiteral("All jobs on one invoice must be for the same client."));
    run.check(refused, QStringLiteral("jobs for two different clients can\u2019t share one invoice"));

    const QByteArray invoiceBytes = KRPDF::invoice(invoice, store);
    const PDFReadBack unpaid = readBack(invoiceBytes);
    run.check(unpaid.pages > 0, QStringLiteral("invoice PDF renders (%1 page, %2 bytes)")
                                    .arg(unpaid.pages)
                                    .arg(invoiceBytes.size()));
    run.check(unpaid.text.contains(QStringLiteral("INVOICE #1001"))
                  && unpaid.text.contains(QStringLiteral("$215.25"))
                  && unpaid.text.contains(QStringLiteral("First Client"))
                  && unpaid.text.contains(QStringLiteral("Brookside Pressure Washing")),
              QStringLiteral("invoice PDF shows the number, total, client and business"));
    run.check(!unpaid.text.contains(QStringLiteral("Quillmere")),
              QStringLiteral("the customer\u2019s invoice carries no QLMR advertising"));

    attempt([&] { writeReplacing(invoiceBytes, dir.filePath(QStringLiteral("invoice.pdf"))); });

    const double revenueBefore = store.totals(std::nullopt, true).revenue;
    try {
        store.setPaid(true, invoice, KRInstant::now());
    } catch (const std::exception &error) {
        run.check(false, QStringLiteral("mark paid: ") + describe(error));
    }
    bool allPaid = true;
    for (const KRJob &job : store.data().jobs) {
        if (job.invoiceID == invoice.id && job.status != KRJobStatus::paid)
            allPaid = false;
    }
    run.check(near(store.totals(std::nullopt, true).revenue - revenueBefore, 215.25) && allPaid,
              QStringLiteral("marking the invoice paid moves its jobs to Paid and adds $215.25 to revenue"));

    // The stored invoice, as the screens would render it after the change.
    const PDFReadBack paid = store.data().invoices.isEmpty()
                                 ? PDFReadBack{}
                                 : readBack(KRPDF::invoice(store.data().invoices.first(), store));
    // The stamp must come from paying: the unpaid invoice must not say it.
    run.check(paid.text.contains(QStringLiteral("PAID")) && !unpaid.text.contains(QStringLiteral("PAID")),
              QStringLiteral("a paid invoice PDF says PAID"));

    const PDFReadBack report = readBack(KRPDF::report(store, KRLibrary::shared()));
    run.check(report.text.contains(QStringLiteral("Profit")) && report.text.contains(QStringLiteral("not a promise")),
              QStringLiteral("money report PDF renders with profit and the goal note"));

    attempt([&] {
        store.buildCalendar({QStringLiteral("pressure-washing"), QStringLiteral("handyman")}, {},
                            KRInstant::now(), KRLibrary::shared());
    });
    const std::optional<QByteArray> calendarBytes = KRPDF::calendar(store, KRLibrary::shared());
    const PDFReadBack calendar = calendarBytes ? readBack(*calendarBytes) : PDFReadBack{};
    run.check(calendarBytes && calendar.pages >= 3 && calendar.text.contains(QStringLiteral("Day 30")),
              QStringLiteral("30-day plan PDF renders all 30 days (%1 pages)").arg(calendar.pages));

    const QList<KRPlan> &plans = KRLibrary::shared().plans();
    qsizetype sheets = 0;
    for (const KRPlan &plan : plans) {
        const PDFReadBack sheet = readBack(KRPDF::plan(plan, store, KRLibrary::shared()));
        if (sheet.pages >= 1 && sheet.text.contains(plan.title))
            ++sheets;
    }
    run.check(sheets == plans.size(),
              QStringLiteral("every plan\u2019s printable sheet renders (%1 PDFs)").arg(sheets));
}

void csvTests(KRTestRun &run, const QString &folder)
{
    run.begin(QStringLiteral("CSV exports"));

    run.check(KRCSV::field(QStringLiteral("a,b")) == QStringLiteral("\"a,b\"")
                  && KRCSV::field(QStringLiteral("say \"hi\"")) == QStringLiteral("\"say \"\"hi\"\"\"")
                  && KRCSV::field(QStringLiteral("plain")) == QStringLiteral("plain"),
              QStringLiteral("CSV escaping (commas and quotes)"));

    const QDir dir(folder);
    KRStore store(dir.filePath(QStringLiteral("csv.json")));
    // A failure shows in the jobs check below, as a missing job.
    attempt([&] { writeEverything(store); });

    QStringList files;
    try {
        files = KRCSV::exportAll(store, KRLibrary::shared(), dir.filePath(QStringLiteral("csv-out")));
    } catch (const std::exception &error) {
        run.check(false, QStringLiteral("CSV export: ") + describe(error));
        return;
    }
    run.check(files.size() == 6, QStringLiteral("six CSV files written"));

    const QString jobs = files.size() > 0 ? readText(files.at(0)) : QString();
    run.check(jobs.startsWith(QStringLiteral("Date,Job,Plan,Client,Status,Amount"))
                  && jobs.contains(QStringLiteral("Driveway + walk")) && jobs.contains(QStringLiteral("180.00")),
              QStringLiteral("jobs.csv has the header and the jobs"));

    const QString summary = files.size() > 5 ? readText(files.at(5)) : QString();
    run.check(summary.contains(QStringLiteral("Profit (revenue minus expenses)"))
                  && summary.contains(QStringLiteral("Tax set-aside")),
              QStringLiteral("summary.csv has profit and the tax set-aside"));
}

} // namespace KRSelfTest
