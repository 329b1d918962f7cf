// The PDF documents against a floor measured in the same run:
//   report:   the money report of a document of 10,000 jobs (spread over every
//             catalogue plan, with expenses and trips in proportion);
//   calendar: the 30-day plan of three plans with ticks and notes.
// Each is printed as pages per second and as a ratio to the floor: drawing the
// same lines of text (the same fonts, one line per block or cell, footer on
// every page) with QPainter on a QPdfWriter, without measuring or wrapping,
// from lines prepared before the clock starts.
#include "KRDateText.h"
#include "KRInfo.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRPDF.h"
#include "KRPDFWriter.h"
#include "KRStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One piece of text for the floor to draw at a fixed x, with its own font size and weight; nothing
// is measured or wrapped.
struct FloorLine {
    QString text;
    double size = 10;
    bool bold = false;
    double x = KRPDFWriter::margin;
    // When set, drawFloor does not move down before this line and never starts a new page before
    // it, so every cell of a table row lands on the same baseline and page.
    bool sameRow = false; // drawn beside the line before, at its height
};

// The lines plus the page count of the real document, so the floor spreads the same text over the
// same number of pages.
struct Floor {
    QList<FloorLine> lines;
    int pages = 1;
};

// Builds a document that is the same on every run: job dates step 3700.25 seconds from a fixed
// instant, plans are taken in turn, amounts cycle from 150 to 350 (i % 17 reaches 16, and 150 + 16
// × 12.5 = 350), and statuses cycle through the first four KRJobStatus values.
KRData makeDocument(int jobs, const QStringList &planIDs)
{
    KRData d;
    d.settings.yourName = QStringLiteral("Sam Rivera");
    d.settings.business = QStringLiteral("Rivera Exterior Care");
    for (int i = 0; i < jobs; ++i) {
        KRJob j;
        j.date = KRInstant{788918400.0 + i * 3700.25};
        j.planID = planIDs.at(i % planIDs.size());
        j.title = QStringLiteral("Job #%1").arg(i);
        j.amount = 150 + (i % 17) * 12.5;
        j.hours = 2.5;
        j.status = static_cast<KRJobStatus>(i % 4);
        d.jobs.append(j);
    }
    // Half as many expenses and trips as jobs, one of each per index; the expense category index
    // needs allExpenseCategories() to hold at least ten entries.
    for (int i = 0; i < jobs / 2; ++i) {
        KRExpense e;
        e.category = allExpenseCategories().at(i % 10);
        e.amount = 12.34 + i % 50;
        e.planID = planIDs.at(i % planIDs.size());
        d.expenses.append(e);
        KRTrip t;
        t.miles = 7.5 + i % 30;
        t.planID = planIDs.at(i % planIDs.size());
        d.trips.append(t);
    }
    return d;
}

// The report's lines as the document prints them, one per block or cell.
Floor reportLines(const KRStore &store, int pages)
{
    Floor f;
    f.pages = pages;
    const KRSettings &s = store.settings();
    const KRStore::Totals t = store.totals(std::nullopt, true);
    auto add = [&](const QString &text, double size = 10, bool bold = false) {
        f.lines.append({text, size, bold, KRPDFWriter::margin, false});
    };
    // Lays out one table row: each cell starts where the one before it ended, at a fraction of
    // contentWidth. With {0.7, 0.3} the second cell starts at margin + 0.7 × contentWidth. Only
    // the first cell starts a new line.
    auto cells = [&](const QStringList &texts, const QList<double> &widths, double size = 10, bool bold = false) {
        double x = KRPDFWriter::margin;
        for (int i = 0; i < texts.size(); ++i) {
            f.lines.append({texts[i], size, bold, x, i > 0});
            x += KRPDFWriter::contentWidth * widths[i];
        }
    };
    const QString minus = QString::fromUtf8("− ");
    add(QStringLiteral("Money report"), 22, true);
    add(QStringLiteral("Made ") + KRDateText::of(QDateTime::currentDateTime()) + QString::fromUtf8(" · ") + s.business);
    add(KRInfo::goalNote);
    add(QStringLiteral("Revenue vs profit"), 15, true);
    cells({QStringLiteral("Goal"), KRMoney::dollars(s.goal, true)}, {0.7, 0.3});
    cells({QStringLiteral("Revenue (paid jobs)"), KRMoney::dollars(t.revenue, true)}, {0.7, 0.3});
    cells({QStringLiteral("Expenses entered"), minus + KRMoney::dollars(t.expenseEntries, true)}, {0.7, 0.3});
    cells({QStringLiteral("Mileage: ") + KRMoney::one(t.miles) + QString::fromUtf8(" mi × ")
               + KRMoney::dollars(s.mileageRate, true) + QStringLiteral(" (IRS rate)"),
           minus + KRMoney::dollars(t.mileageCost, true)},
          {0.7, 0.3});
    cells({QStringLiteral("Profit"), KRMoney::dollars(t.profit, true)}, {0.7, 0.3}, 12, true);
    cells({QStringLiteral("Tax set-aside (28% of profit)"), KRMoney::dollars(t.taxSetAside, true)}, {0.7, 0.3});
    cells({QStringLiteral("Done but unpaid"), KRMoney::dollars(t.unpaid, true)}, {0.7, 0.3});
    cells({QStringLiteral("Booked (scheduled)"), KRMoney::dollars(t.booked, true)}, {0.7, 0.3});
    add(QStringLiteral("Expenses by category"), 15, true);
    for (const auto &[category, amount] : store.expenseTotals())
        cells({title(category), KRMoney::dollars(amount, true)}, {0.7, 0.3});
    add(QStringLiteral("By plan"), 15, true);
    cells({QStringLiteral("Plan"), QStringLiteral("Revenue"), QStringLiteral("Profit")}, {0.5, 0.25, 0.25}, 10, true);
    // Each plan's totals are worked out here, before any clock starts, so the floor's timing holds
    // only the drawing.
    for (const KRPlan &plan : KRLibrary::shared().plans()) {
        const KRStore::Totals p = store.totals(plan.id, false);
        cells({plan.title, KRMoney::dollars(p.revenue, true), KRMoney::dollars(p.profit, true)}, {0.5, 0.25, 0.25});
    }
    add(QStringLiteral("About these numbers"), 15, true);
    add(QString::fromUtf8("Profit = revenue − expenses (including business miles at the IRS standard mileage rate "
                          "when that setting is on). The tax set-aside is a savings habit, not a tax calculation; "
                          "ask a tax professional for your exact amount. IRS: https://www.irs.gov/"),
        9.5);
    return f;
}

// Reads the store's calendar through a pointer, so buildCalendar must have run first, as main
// does.
Floor calendarLines(const KRStore &store, int pages)
{
    Floor f;
    f.pages = pages;
    const KRCalendar &c = *store.data().calendar;
    // The x and sameRow fields keep their defaults: left margin, new line.
    f.lines.append({QStringLiteral("30-day action plan"), 22, true});
    f.lines.append({QStringLiteral("Plan titles"), 12, true});
    f.lines.append({KRInfo::goalNote, 9.5, false});
    for (int i = 0; i < c.days.size(); ++i) {
        f.lines.append({QStringLiteral("Day %1 — ").arg(i + 1) + KRDateText::of(c.start), 12.5, true});
        for (const KRTask &task : c.days[i])
            f.lines.append({QString::fromUtf8("☐ ") + task.text, 10, false});
        // Notes are keyed by the 1-based day number as text. value() gives an empty string for a
        // day with no note, and that day then adds no line.
        const QString note = c.notes.value(QString::number(i + 1));
        if (!note.isEmpty())
            f.lines.append({QStringLiteral("Note: ") + note, 9.5, false});
    }
    return f;
}

// The floor: the lines drawn one after another on as many pages as the document
// has, with a footer on each, fonts prepared once.
QByteArray drawFloor(const Floor &floor)
{
    // The PDF goes to memory, so the floor holds no disk time.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one device unit is one point, the unit the page layout and the
    // KRPDFWriter positions use.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    QPainter p(&writer);
    const QFont footerFont = KRPDFWriter::font(8.5, false);
    const QString footer = KRPDF::footerLine();
    // Works out how many lines fit on a page, rounding up: 100 lines over 3 pages gives (100 + 2)
    // / 3 = 34. pages must be at least 1.
    const int perPage = int(floor.lines.size() + floor.pages - 1) / floor.pages;
    double y = KRPDFWriter::top;
    int onPage = 0;
    for (const FloorLine &line : floor.lines) {
        // A page break happens only before a line that starts a row, so a row that begins near the
        // limit finishes on the same page.
        if (onPage >= perPage && !line.sameRow) {
            p.setFont(footerFont);
            p.drawText(QPointF(KRPDFWriter::margin, KRPDFWriter::footerTop + 8), footer);
            writer.newPage();
            y = KRPDFWriter::top;
            onPage = 0;
        }
        p.setFont(KRPDFWriter::font(line.size, line.bold));
        if (!line.sameRow)
            y += line.size * 1.3;
        p.drawText(QPointF(line.x, y), line.text);
        ++onPage;
    }
    // Inside the loop a footer is drawn only before a page break, so the last page gets its footer
    // here.
    p.setFont(footerFont);
    p.drawText(QPointF(KRPDFWriter::margin, KRPDFWriter::footerTop + 8), footer);
    // Ending the painter finishes the PDF into bytes before they are returned.
    p.end();
    return bytes;
}

int pageCount(const QByteArray &pdf)
{
    // "/Type /Page" also matches the start of every "/Type /Pages", so the second count is taken
    // away. For example, 3 pages and one page-tree node give 4 − 1 = 3.
    return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

// Runs f the given number of times and returns the middle time after sorting. runs must be above
// zero; with an odd count the middle is a single sample.
template <typename F>
double medianSeconds(int runs, F &&f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Pages per second is pages / seconds, so 12 pages in 0.04 s is 300. A ratio above 1 means the
// document is slower than its floor.
void report(const char *name, int pages, double documentSeconds, double floorSeconds)
{
    std::printf("%-34s %3d pages  %8.1f pages/s  floor %8.1f pages/s  ratio %.2f\n", name, pages,
                pages / documentSeconds, pages / floorSeconds, documentSeconds / floorSeconds);
}

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform unless one was chosen, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication is needed for fonts and for painting on a QPdfWriter.
    QGuiApplication app(argc, argv);
    const KRLibrary &library = KRLibrary::shared();
    // Stops with exit code 1 when no plans are loaded. makeDocument divides by the number of
    // plans, so it could not run with none.
    if (library.plans().isEmpty()) {
        std::printf("No catalogue beside the benchmark; nothing measured.\n");
        return 1;
    }
    QStringList planIDs;
    for (const KRPlan &plan : library.plans())
        planIDs.append(plan.id);

    QTemporaryDir dir;
    KRStore store(dir.filePath(QStringLiteral("bench.json")));
    store.change([&](KRData &d) { d = makeDocument(10000, planIDs); });
    // Uses up to the first three plans; mid() returns fewer if the catalogue has fewer.
    store.buildCalendar(planIDs.mid(0, 3), {}, KRInstant::now(), KRLibrary::shared());
    const KRCalendar calendar = *store.data().calendar;
    // Ticks the first task of days 0, 3, …, 27, ten days in all. Each of those days needs at least
    // one task.
    for (int day = 0; day < 30; day += 3)
        store.toggle(calendar.days[day][0]);
    // Adds notes on days 1, 5, …, 29, eight notes in all, numbered from 1 to match the keys
    // calendarLines reads.
    for (int day = 1; day <= 30; day += 4)
        store.setNote(QStringLiteral("Call back the two neighbours who asked about prices on day %1.").arg(day), day);

    // Warm up fonts and the catalogue.
    KRPDF::report(store, KRLibrary::shared());
    // The real outputs' page counts set the floors' page counts, so both sides draw the same
    // number of pages.
    const int reportPages = pageCount(KRPDF::report(store, KRLibrary::shared()));
    const int calendarPages = pageCount(*KRPDF::calendar(store, KRLibrary::shared()));
    const Floor reportFloor = reportLines(store, reportPages);
    const Floor calendarFloor = calendarLines(store, calendarPages);
    // One untimed floor draw warms its path, as the untimed report call above warms the
    // document's.
    drawFloor(reportFloor);

    // An odd number of runs, so the median is one real sample (index 15 of 31).
    const int runs = 31;
    // The document and its floor are timed in separate batches of 31, one after the other.
    const double reportTime = medianSeconds(runs, [&] { KRPDF::report(store, KRLibrary::shared()); });
    const double reportFloorTime = medianSeconds(runs, [&] { drawFloor(reportFloor); });
    const double calendarTime = medianSeconds(runs, [&] { KRPDF::calendar(store, KRLibrary::shared()); });
    const double calendarFloorTime = medianSeconds(runs, [&] { drawFloor(calendarFloor); });

    report("money report, 10,000 jobs", reportPages, reportTime, reportFloorTime);
    report("30-day plan, 3 plans", calendarPages, calendarTime, calendarFloorTime);
    return 0;
}
