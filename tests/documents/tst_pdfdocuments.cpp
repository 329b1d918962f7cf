// The invoice, money report and 30-day plan documents, read back as a user's
// viewer reads them: their texts, their order and what every page carries.
#include "KRCSV.h"
#include "KRDateText.h"
#include "KRInfo.h"
#include "store_testing.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRPDF.h"
#include "KRStore.h"
#include "KRText.h"
#include "tst_pdf_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

using StoreTesting::localInstant;

namespace {

// Where `needles` stand in `text`, in the order given; -1 for a missing one.
QList<qsizetype> positions(const QString &text, const QStringList &needles)
{
    QList<qsizetype> at;
    for (const QString &needle : needles)
        at.append(text.indexOf(needle));
    return at;
}

bool inOrder(const QList<qsizetype> &at)
{
    for (qsizetype i = 0; i < at.size(); ++i) {
        if (at[i] < 0 || (i > 0 && at[i] <= at[i - 1]))
            return false;
    }
    return true;
}

const QString footer = KRPDF::footerLine();

} // namespace

class TestPdfDocuments : public QObject {
    Q_OBJECT

    StoreTesting::StoreFolder m_folder;

    std::unique_ptr<KRStore> freshStore() { return m_folder.freshStore(); }

private slots:
    void initTestCase()
    {
        // Calendar days are counted in local time; this zone changes its clocks
        // on Nov 1, 2026, inside the calendars below.
        qputenv("TZ", "America/New_York");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(KRLibrary::shared().plan(QStringLiteral("lawn-leaf")).has_value());
    }

    // --- invoice -------------------------------------------------------------

    void invoiceHeader_data()
    {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("nameCount");
        QTest::newRow("business and name") << QStringLiteral("Reyes Yard Care") << QStringLiteral("Dana Reyes")
                                           << QStringLiteral("Reyes Yard Care") << 1;
        QTest::newRow("name only: the title, not repeated")
            << QString() << QStringLiteral("Dana Reyes") << QStringLiteral("Dana Reyes") << 1;
        QTest::newRow("business equal to name: once")
            << QStringLiteral("Dana Reyes") << QStringLiteral("Dana Reyes") << QStringLiteral("Dana Reyes") << 1;
        QTest::newRow("business equal to name in another composition: once")
            << QStringLiteral("Jos\u00E9 Pe\u00F1a") << QStringLiteral("Jose\u0301 Pen\u0303a")
            << QStringLiteral("Jos\u00E9 Pe\u00F1a") << 1;
        QTest::newRow("neither") << QString() << QString() << QStringLiteral("Your business name") << 0;
    }

    void invoiceHeader()
    {
        QFETCH(QString, business);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(int, nameCount);
        auto store = freshStore();
        store->change([&](KRData &d) {
            d.settings.business = business;
            d.settings.yourName = name;
            d.settings.address = QStringLiteral("12 Elm St, Springfield");
            d.settings.phone = QStringLiteral("555-0199");
            d.settings.email = QStringLiteral("dana@example.com");
        });
        KRInvoice invoice;
        invoice.number = 1001;
        PdfReadBack pdf(KRPDF::invoice(invoice, *store));
        QVERIFY(pdf.ok());
        const QString text = KRText::nfc(pdf.text(0));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), KRText::nfc(title));
        if (!name.isEmpty())
            QCOMPARE(text.count(KRText::nfc(name)), nameCount);
        // Address, phone and email follow in this order, also without any name.
        const bool nameLine = !name.isEmpty() && !KRText::equal(name, title);
        QCOMPARE(lines.mid(nameLine ? 2 : 1, 3),
                 (QStringList{QStringLiteral("12 Elm St, Springfield"), QStringLiteral("555-0199"),
                              QStringLiteral("dana@example.com")}));
    }

    void invoiceBillTo_data()
    {
        QTest::addColumn<int>("which"); // 0 no client, 1 deleted client, 2 present
        QTest::newRow("no client") << 0;
        QTest::newRow("client deleted") << 1;
        QTest::newRow("client present") << 2;
    }

    void invoiceBillTo()
    {
        QFETCH(int, which);
        auto store = freshStore();
        KRClient client;
        client.name = QStringLiteral("Maria Lopez");
        client.address = QStringLiteral("40 Oak Ave");
        client.phone = QStringLiteral("555-0100");
        client.email = QStringLiteral("maria@example.com");
        if (which == 2)
            store->save(client);
        KRInvoice invoice;
        invoice.number = 7;
        if (which > 0)
            invoice.clientID = client.id;
        const QString text = PdfReadBack(KRPDF::invoice(invoice, *store)).text(0);
        const bool present = which == 2;
        QCOMPARE(text.contains(QStringLiteral("Bill to\r\nCustomer\r\n")), !present);
        QCOMPARE(text.contains(QStringLiteral("Bill to\r\nMaria Lopez\r\n40 Oak Ave\r\n555-0100\r\nmaria@example.com")),
                 present);
        QVERIFY(!text.contains(QStringLiteral("40 Oak Ave")) || present);
    }

    void invoiceLinesAndTotal()
    {
        auto store = freshStore();
        KRInvoice invoice;
        invoice.number = 1001;
        invoice.date = localInstant(2026, 1, 5);
        invoice.dueDate = localInstant(2026, 1, 19);
        invoice.lines = {KRInvoiceLine{.desc = QStringLiteral("Spring cleanup"), .qty = 1, .rate = 150},
                         KRInvoiceLine{.desc = QStringLiteral("Hedge trimming"), .qty = 1, .rate = 65.25}};
        PdfReadBack pdf(KRPDF::invoice(invoice, *store));
        const QString text = pdf.text(0);
        QVERIFY(text.contains(QStringLiteral("INVOICE #1001")));
        QVERIFY(text.contains(QStringLiteral("Date: Jan 5, 2026")));
        QVERIFY(text.contains(QStringLiteral("Due: Jan 19, 2026")));
        QVERIFY(inOrder(positions(text, {QStringLiteral("Description Qty Rate Amount"),
                                         QStringLiteral("Spring cleanup 1 $150.00 $150.00"),
                                         QStringLiteral("Hedge trimming 1 $65.25 $65.25"),
                                         QStringLiteral("Total $215.25")})));
        // The total stands in the amount column, "Total" in the rate column.
        const QRectF total = pdf.find(0, QStringLiteral("$215.25"));
        const QRectF amountHeading = pdf.find(0, QStringLiteral("Amount"));
        QVERIFY(qAbs(total.right() - amountHeading.right()) < 1);
        const QRectF totalWord = pdf.find(0, QStringLiteral("Total"));
        QVERIFY(qAbs(totalWord.right() - pdf.find(0, QStringLiteral("Rate")).right()) < 1);
        QVERIFY(!text.contains(QStringLiteral("PAID")));
        QVERIFY(!text.contains(footer));
        QVERIFY(!text.contains(QStringLiteral("Kestrovan")));
    }

    void invoiceQuantities_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 3.0 << QStringLiteral("3");
        QTest::newRow("half") << 2.5 << QStringLiteral("2.5");
        QTest::newRow("twelve") << 12.0 << QStringLiteral("12");
        QTest::newRow("ten keeps its zero") << 10.0 << QStringLiteral("10");
        // Up to two decimals, so quantity times rate reads as the amount.
        QTest::newRow("two decimals") << 1.25 << QStringLiteral("1.25");
        QTest::newRow("quarter hour") << 0.25 << QStringLiteral("0.25");
        QTest::newRow("one and a half") << 1.5 << QStringLiteral("1.5");
        QTest::newRow("ten and five hundredths") << 10.05 << QStringLiteral("10.05");
        QTest::newRow("trailing zero dropped") << 2.50 << QStringLiteral("2.5");
        QTest::newRow("nothing") << 0.0 << QStringLiteral("0");
    }

    void invoiceQuantities()
    {
        QFETCH(double, qty);
        QFETCH(QString, shown);
        auto store = freshStore();
        KRInvoice invoice;
        invoice.lines = {KRInvoiceLine{.desc = QStringLiteral("Mowing"), .qty = qty, .rate = 65}};
        const QString text = PdfReadBack(KRPDF::invoice(invoice, *store)).text(0);
        const QString expected = QStringLiteral("Mowing ") + shown + QStringLiteral(" $65.00 ")
                                 + KRMoney::dollars(invoice.lines[0].total(), true);
        QVERIFY2(text.contains(expected), qPrintable(text));
    }

    void bigAmountsNeverBreak_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("rate");
        QTest::newRow("a hundred thousand") << 1.0 << 100000.0;
        QTest::newRow("largest job, three times") << 3.0 << 999999.99;
        QTest::newRow("billions") << 1.0 << 3819642076.77;
        QTest::newRow("many hours at a large rate") << 1234.25 << 987654.32;
    }

    void bigAmountsNeverBreak()
    {
        // A figure that breaks inside itself ("$3,819,642 / ,076.77") reads as
        // two numbers on a document that goes to a client.
        QFETCH(double, qty);
        QFETCH(double, rate);
        auto store = freshStore();
        KRInvoice invoice;
        invoice.number = 12;
        invoice.lines = {
            KRInvoiceLine{.desc = QStringLiteral("Season contract for the whole street"), .qty = qty, .rate = rate},
            KRInvoiceLine{.desc = QStringLiteral("Small extra"), .qty = 1, .rate = 20}};
        const QString text = PdfReadBack(KRPDF::invoice(invoice, *store)).text(0);
        for (const QString &figure : {KRMoney::dollars(rate, true), KRMoney::dollars(invoice.lines[0].total(), true),
                                      QStringLiteral("Total ") + KRMoney::dollars(invoice.total(), true)})
            QVERIFY2(text.contains(figure), qPrintable(figure + QStringLiteral(" in:\n") + text));
        QVERIFY2(text.contains(QStringLiteral("Small extra 1 $20.00 $20.00")), qPrintable(text));
    }

    void largestAcceptedLinesPrintWhole()
    {
        // The largest quantity and rate the store takes, on a long description
        // and on enough lines for a thirteen-digit total: every figure and the
        // total stand whole inside the page, as the CSV has them too.
        auto store = freshStore();
        const double largest = std::nextafter(1'000'000.0, 0.0);
        KRInvoice invoice;
        invoice.number = 9223372036854775807;
        for (int i = 1; i <= 9; ++i) {
            invoice.lines.append(KRInvoiceLine{.desc = QStringLiteral("Whole-street contract, season %1, every lawn, "
                                                                      "hedge and gutter on both sides").arg(i),
                                               .qty = largest,
                                               .rate = largest});
        }
        store->save(invoice);
        const KRInvoiceLine &line = invoice.lines.constFirst();
        QCOMPARE(KRMoney::dollars(line.total(), true), QStringLiteral("$1,000,000,000,000.00"));
        QCOMPARE(KRMoney::dollars(invoice.total(), true), QStringLiteral("$9,000,000,000,000.00"));

        PdfReadBack pdf(KRPDF::invoice(invoice, *store));
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text(0);
        for (const QString &figure : {QStringLiteral("Amount"), QStringLiteral("1000000"),
                                      QStringLiteral("$1,000,000.00"), QStringLiteral("$1,000,000,000,000.00"),
                                      QStringLiteral("Total"), QStringLiteral("$9,000,000,000,000.00")}) {
            const QRectF box = pdf.find(0, figure);
            QVERIFY2(!box.isNull(), qPrintable(figure + QStringLiteral(" missing from:\n") + text));
            QVERIFY2(box.left() >= 53 && box.right() <= 559,
                     qPrintable(figure + QStringLiteral(" at %1 to %2").arg(box.left()).arg(box.right())));
        }
        QVERIFY2(text.contains(QStringLiteral("1000000 $1,000,000.00 $1,000,000,000,000.00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Total $9,000,000,000,000.00")), qPrintable(text));
        const QRectF bounds = pdf.textBounds(0);
        QVERIFY(bounds.left() >= 53 && bounds.right() <= 559);

        QVERIFY2(KRCSV::invoices(*store).contains(QStringLiteral(",9000000000000.00,")),
                 qPrintable(KRCSV::invoices(*store)));
    }

    void invoicePaidLine_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("paid with date") << true << true << QString::fromUtf8("PAID on Jan 9, 2026 — thank you!");
        QTest::newRow("paid without date") << true << false << QString::fromUtf8("PAID — thank you!");
        QTest::newRow("unpaid") << false << true << QString();
    }

    void invoicePaidLine()
    {
        QFETCH(bool, paid);
        QFETCH(bool, withDate);
        QFETCH(QString, expected);
        auto store = freshStore();
        KRInvoice invoice;
        invoice.paid = paid;
        if (withDate)
            invoice.paidDate = localInstant(2026, 1, 9);
        invoice.notes = QStringLiteral("Thanks for your business");
        const QString text = PdfReadBack(KRPDF::invoice(invoice, *store)).text(0);
        if (expected.isEmpty())
            QVERIFY(!text.contains(QStringLiteral("PAID")));
        else
            QVERIFY2(text.contains(QStringLiteral("\r\n") + expected + QStringLiteral("\r\nThanks for your business")),
                     qPrintable(text));
        QVERIFY(text.trimmed().endsWith(QStringLiteral("Thanks for your business")));
    }

    void invoiceWithoutNotesEndsAtTotal()
    {
        auto store = freshStore();
        KRInvoice invoice;
        const QString text = PdfReadBack(KRPDF::invoice(invoice, *store)).text(0);
        // No lines: the header row and a total of $0.00.
        QVERIFY(text.contains(QStringLiteral("Description Qty Rate Amount\r\nTotal $0.00")));
        QVERIFY(text.trimmed().endsWith(QStringLiteral("Total $0.00")));
    }

    void extremeInvoiceLosesNothing()
    {
        // 100 lines, a 5,000-character note and a client name of 200 characters.
        auto store = freshStore();
        KRClient client;
        client.name = QString(200, QLatin1Char('N'));
        store->save(client);
        KRInvoice invoice;
        invoice.number = 1234567;
        invoice.clientID = client.id;
        for (int i = 1; i <= 100; ++i)
            invoice.lines.append(
                KRInvoiceLine{.desc = QStringLiteral("Line item %1 office flyers").arg(i, 3, 10, QLatin1Char('0')),
                              .qty = double(i),
                              .rate = 10.5});
        QString note;
        for (int i = 0; note.size() < 5000; ++i)
            note += QStringLiteral("note%1 ").arg(i);
        invoice.notes = note;
        PdfReadBack pdf(KRPDF::invoice(invoice, *store));
        QVERIFY(pdf.pageCount() >= 4);
        // Pages holding only table rows may come back one character per line
        // (the reader guesses a vertical text flow from the gaps between the
        // columns), so the texts are compared without white space.
        const QString all = squeezed(pdf.allText());
        QCOMPARE(all.count(QString(200, QLatin1Char('N'))), 1);
        for (const KRInvoiceLine &line : std::as_const(invoice.lines)) {
            const QString row = line.desc + KRMoney::one(line.qty).remove(QStringLiteral(".0"))
                                + QStringLiteral("$10.50") + KRMoney::dollars(line.total(), true);
            QVERIFY2(all.contains(squeezed(row)), qPrintable(row));
        }
        QVERIFY(all.contains(QStringLiteral("Total") + KRMoney::dollars(invoice.total(), true)));
        QVERIFY(all.endsWith(squeezed(note)));
        for (int p = 0; p < pdf.pageCount(); ++p) {
            const QRectF bounds = pdf.textBounds(p);
            QVERIFY2(bounds.left() >= 53 && bounds.right() <= 559 && bounds.top() >= 53 && bounds.bottom() <= 728,
                     qPrintable(QStringLiteral("page %1").arg(p + 1)));
            QVERIFY(!pdf.text(p).contains(footer));
        }
    }

    // --- money report --------------------------------------------------------

    void reportOfNewDocument()
    {
        auto store = freshStore();
        PdfReadBack pdf(KRPDF::report(*store, KRLibrary::shared()));
        QVERIFY(pdf.ok());
        const QString text = pdf.allText();
        QVERIFY2(inOrder(positions(text, {
            QStringLiteral("Money report"),
            QStringLiteral("Made ") + KRDateText::of(QDateTime::currentDateTime()) + QString::fromUtf8(" ·"),
            KRInfo::goalNote,
            QStringLiteral("Revenue vs profit"),
            QStringLiteral("Goal $5,000.00"),
            QStringLiteral("Revenue (paid jobs) $0.00"),
            QString::fromUtf8("Expenses entered − $0.00"),
            QString::fromUtf8("Mileage: 0.0 mi × $0.76 (IRS rate) − $0.00"),
            QStringLiteral("Profit $0.00"),
            QStringLiteral("Tax set-aside (28% of profit) $0.00"),
            QStringLiteral("Done but unpaid $0.00"),
            QStringLiteral("Booked (scheduled) $0.00"),
            QStringLiteral("About these numbers"),
            QString::fromUtf8("Profit = revenue − expenses"),
            QStringLiteral("IRS: https://www.irs.gov/"),
        })), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Expenses by category")));
        QVERIFY(!text.contains(QStringLiteral("By plan")));
        for (int p = 0; p < pdf.pageCount(); ++p)
            QVERIFY(pdf.text(p).contains(footer));
    }

    void reportMadeLine_data()
    {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("named");
        QTest::newRow("business") << QStringLiteral("Reyes Yard Care") << QStringLiteral("Dana") << QStringLiteral("Reyes Yard Care");
        QTest::newRow("name") << QString() << QStringLiteral("Dana Reyes") << QStringLiteral("Dana Reyes");
        QTest::newRow("neither") << QString() << QString() << QString();
    }

    void reportMadeLine()
    {
        QFETCH(QString, business);
        QFETCH(QString, name);
        QFETCH(QString, named);
        auto store = freshStore();
        store->change([&](KRData &d) {
            d.settings.business = business;
            d.settings.yourName = name;
        });
        const QStringList lines = PdfReadBack(KRPDF::report(*store, KRLibrary::shared())).text(0).split(QStringLiteral("\r\n"));
        const QString made = QStringLiteral("Made ") + KRDateText::of(QDateTime::currentDateTime())
                             + QString::fromUtf8(" ·");
        QCOMPARE(lines.value(1).trimmed(), named.isEmpty() ? made : made + QLatin1Char(' ') + named);
    }

    void reportFigures()
    {
        auto store = freshStore();
        store->change([&](KRData &d) {
            d.settings.taxRate = 0.3;
            d.settings.mileageRate = 0.725;
            d.jobs = {KRJob{.planID = QStringLiteral("b-plan"),
                            .title = QStringLiteral("a"),
                            .amount = 1200,
                            .status = KRJobStatus::paid},
                      KRJob{.planID = QStringLiteral("a-plan"),
                            .title = QStringLiteral("b"),
                            .amount = 300.5,
                            .status = KRJobStatus::paid},
                      KRJob{.planID = QStringLiteral("lawn-leaf"),
                            .title = QStringLiteral("c"),
                            .amount = 80,
                            .status = KRJobStatus::done},
                      KRJob{.title = QStringLiteral("d"), .amount = 45, .status = KRJobStatus::scheduled}};
            KRExpense fuel;
            fuel.category = KRExpenseCategory::fuel;
            fuel.amount = 40;
            fuel.planID = QStringLiteral("c-plan");
            KRExpense supplies;
            supplies.category = KRExpenseCategory::supplies;
            supplies.amount = 25.5;
            d.expenses = {fuel, supplies};
            KRTrip trip;
            trip.miles = 12.25;
            trip.planID = QStringLiteral("d-plan");
            d.trips = {trip};
        });
        const KRStore::Totals totals = store->totals(std::nullopt, true);
        PdfReadBack pdf(KRPDF::report(*store, KRLibrary::shared()));
        const QString text = pdf.allText();
        auto money = [](double v) { return KRMoney::dollars(v, true); };
        QVERIFY2(inOrder(positions(text, {
                     QStringLiteral("Revenue (paid jobs) $1,500.50"),
                     QString::fromUtf8("Expenses entered − $65.50"),
                     // The rate shows its third decimal beside the cost it gives.
                     QString::fromUtf8("Mileage: 12.2 mi × $0.725 (IRS rate) − ") + money(totals.mileageCost),
                     QStringLiteral("Profit ") + money(totals.profit),
                     QStringLiteral("Tax set-aside (30% of profit) ") + money(totals.taxSetAside),
                     QStringLiteral("Done but unpaid $80.00"),
                     QStringLiteral("Booked (scheduled) $45.00"),
                     // Category order, not entry order; no minus mark here.
                     QStringLiteral("Expenses by category"),
                     QStringLiteral("Supplies $25.50"),
                     title(KRExpenseCategory::fuel) + QStringLiteral(" $40.00"),
                     QStringLiteral("By plan"),
                     QStringLiteral("Plan Revenue Profit"),
                     QStringLiteral("a-plan $300.50 ") + money(store->totals(QStringLiteral("a-plan"), false).profit),
                     QStringLiteral("b-plan $1,200.00"),
                     QStringLiteral("Lawn Mowing and Leaf Cleanup $0.00 $0.00"),
                     QStringLiteral("About these numbers"),
                 })),
                 qPrintable(text));
        QVERIFY(totals.mileageCost > 0);
        // Expenses and trips do not bring their plans into the table.
        QVERIFY(!text.contains(QStringLiteral("c-plan")));
        QVERIFY(!text.contains(QStringLiteral("d-plan")));
    }

    void reportMileageNotCounted()
    {
        auto store = freshStore();
        store->change([&](KRData &d) {
            d.settings.countMileageAsCost = false;
            KRTrip trip;
            trip.miles = 10;
            d.trips = {trip};
        });
        const QString text = PdfReadBack(KRPDF::report(*store, KRLibrary::shared())).text(0);
        QVERIFY2(text.contains(QString::fromUtf8("Mileage: 10.0 mi × $0.76 (IRS rate) − $0.00")), qPrintable(text));
    }

    // --- 30-day plan ---------------------------------------------------------

    void calendarNeedsACalendar()
    {
        auto store = freshStore();
        QVERIFY(!KRPDF::calendar(*store, KRLibrary::shared()).has_value());
    }

    void calendarDaysTicksAndNotes()
    {
        auto store = freshStore();
        const QStringList ids = {QStringLiteral("snow-shoveling"), QStringLiteral("lawn-leaf")};
        // Oct 20 at 9:00: day 13 falls on Nov 1, when the clocks go back.
        store->buildCalendar(ids, {}, localInstant(2026, 10, 20, 9), KRLibrary::shared());
        const KRCalendar calendar = *store->data().calendar;
        QCOMPARE(calendar.days.size(), 30);
        const KRTask ticked = calendar.days[0][0];
        store->toggle(ticked);
        store->setNote(QStringLiteral("Call the Ortiz family back"), 4);
        store->setNote(QString(), 5);

        const std::optional<QByteArray> bytes = KRPDF::calendar(*store, KRLibrary::shared());
        QVERIFY(bytes && bytes->startsWith("%PDF-"));
        PdfReadBack pdf(*bytes);
        const QString text = pdf.allText();
        const KRLibrary &library = KRLibrary::shared();
        QVERIFY(text.startsWith(QStringLiteral("30-day action plan\r\n") + library.plan(ids[0])->title
                                + QStringLiteral(" + ") + library.plan(ids[1])->title + QStringLiteral("\r\n")
                                + KRInfo::goalNote));
        QStringList headings;
        for (int d = 1; d <= 30; ++d)
            headings.append(QStringLiteral("Day %1 ").arg(d) + QString::fromUtf8("— ")
                            + KRDateText::of(QDateTime(QDate(2026, 10, 20).addDays(d - 1), QTime(9, 0))));
        QVERIFY2(inOrder(positions(text, headings)), qPrintable(text));
        QVERIFY(headings[12].endsWith(QStringLiteral("Nov 1, 2026")));
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains(headings[29]));

        // Ticks follow the done set; every task is printed with its box.
        QVERIFY(text.contains(QString::fromUtf8("☑ ") + ticked.text));
        qsizetype tasks = 0;
        for (const QList<KRTask> &day : calendar.days)
            tasks += day.size();
        QCOMPARE(text.count(QString::fromUtf8("☐ ")), tasks - 1);
        QCOMPARE(text.count(QString::fromUtf8("☑")), 1);

        // The note of day 4 after its tasks, before day 5; the empty one prints nothing.
        const QString note = QStringLiteral("Note: Call the Ortiz family back");
        QVERIFY(inOrder(positions(text, {headings[3], calendar.days[3].last().text, note, headings[4]})));
        QCOMPARE(text.count(QStringLiteral("Note:")), 1);
        for (int p = 0; p < pdf.pageCount(); ++p)
            QVERIFY(pdf.text(p).contains(footer));
    }

    void calendarSkipsUnknownPlansInTitleOnly()
    {
        auto store = freshStore();
        store->buildCalendar({QStringLiteral("tutoring")}, {}, localInstant(2026, 3, 2), KRLibrary::shared());
        store->change([](KRData &d) {
            d.calendar->planIDs.prepend(QStringLiteral("retired-plan"));
        });
        const QString task = store->data().calendar->days[1][0].text;
        PdfReadBack pdf(*KRPDF::calendar(*store, KRLibrary::shared()));
        const QStringList lines = pdf.text(0).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(1), KRLibrary::shared().plan(QStringLiteral("tutoring"))->title);
        QVERIFY(pdf.allText().contains(task));
    }

    void calendarWithoutDaysOrPlans()
    {
        auto store = freshStore();
        store->buildCalendar({QStringLiteral("tutoring")}, {}, localInstant(2026, 3, 2), KRLibrary::shared());
        store->change([](KRData &d) {
            d.calendar->planIDs.clear();
            d.calendar->days.clear();
        });
        PdfReadBack pdf(*KRPDF::calendar(*store, KRLibrary::shared()));
        QCOMPARE(pdf.pageCount(), 1);
        // The empty title line draws nothing that reads back.
        QCOMPARE(pdf.text(0).split(QStringLiteral("\r\n")),
                 (QStringList{QStringLiteral("30-day action plan"), KRInfo::goalNote, footer}));
    }

    void calendarLongDayNoteFlowsOverPages()
    {
        auto store = freshStore();
        store->buildCalendar({QStringLiteral("pet-care")}, {}, localInstant(2026, 3, 2), KRLibrary::shared());
        QString note;
        for (int i = 0; note.size() < 9000; ++i)
            note += QStringLiteral("walk%1 ").arg(i);
        store->setNote(note, 2);
        PdfReadBack pdf(*KRPDF::calendar(*store, KRLibrary::shared()));
        QString body;
        for (int p = 0; p < pdf.pageCount(); ++p) {
            QString text = pdf.text(p);
            QVERIFY(text.endsWith(footer));
            QVERIFY(!squeezed(text.remove(footer)).isEmpty());
            body += text;
        }
        QVERIFY(squeezed(body).contains(squeezed(QStringLiteral("Note: ") + note)));
        QVERIFY(body.contains(QStringLiteral("Day 30")));
    }

    // --- file names ----------------------------------------------------------

    void fileNames()
    {
        KRInvoice invoice;
        invoice.number = 1001;
        QCOMPARE(KRPDF::invoiceFileName(invoice), QStringLiteral("Invoice 1001.pdf"));
        QCOMPARE(KRPDF::reportFileName(), QStringLiteral("Money report.pdf"));
        QCOMPARE(KRPDF::calendarFileName(), QStringLiteral("30-day action plan.pdf"));
    }
};

QTEST_MAIN(TestPdfDocuments)
#include "tst_pdfdocuments.moc"
