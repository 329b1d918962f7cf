// The six CSV files as a spreadsheet or an accountant's tools read them: exact
// cells and line ends, row orders, the money summary, a standard reader's view
// of awkward texts, and what is left on disk when writing fails.
#include "KRCSV.h"
#include "store_testing.h"
#include "KRError.h"
#include "KRLibrary.h"
#include "KRStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(KRInstant)

using StoreTesting::localInstant;
using StoreTesting::readFile;

namespace {

QString planTitle(const QString &id)
{
    const std::optional<KRPlan> plan = KRLibrary::shared().plan(id);
    return plan ? plan->title : QString();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry of a folder, hidden ones included: a stray temporary file shows.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The lines of a CSV text split at CR LF, the final empty piece dropped.
QStringList crlfLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

using Rows = QList<QStringList>;

// Reads files with Python's csv module in strict mode, as UTF-8 (a byte-order
// mark would show up in the first cell). Started without a shell.
QHash<QString, Rows> readWithPython(const QStringList &paths, QString *problem)
{
    static const char *script =
        "import csv, json, sys\n"
        "out = {}\n"
        "for path in sys.argv[1:]:\n"
        "    with open(path, encoding='utf-8', newline='') as f:\n"
        "        out[path] = list(csv.reader(f, strict=True))\n"
        "sys.stdout.write(json.dumps(out))\n";
    QHash<QString, Rows> result;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        *problem = QStringLiteral("python3 is not on the PATH");
        return result;
    }
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + paths);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *problem = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    const QJsonObject files = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (auto it = files.begin(); it != files.end(); ++it) {
        Rows rows;
        for (const QJsonValue &row : it.value().toArray()) {
            QStringList cells;
            for (const QJsonValue &cell : row.toArray())
                cells.append(cell.toString());
            rows.append(cells);
        }
        result.insert(it.key(), rows);
    }
    return result;
}

const QStringList jobsHeader = {u"Date"_s, u"Job"_s, u"Plan"_s, u"Client"_s, u"Status"_s, u"Amount"_s, u"Hours"_s, u"Invoice"_s, u"Notes"_s};
const QStringList clientsHeader = {u"Name"_s, u"Phone"_s, u"Email"_s, u"Address"_s, u"Found you by"_s, u"Notes"_s, u"Added"_s};
const QStringList invoicesHeader = {u"Number"_s, u"Date"_s, u"Due"_s, u"Client"_s, u"Total"_s, u"Paid"_s, u"Paid on"_s};
const QStringList expensesHeader = {u"Date"_s, u"Category"_s, u"Amount"_s, u"Vendor"_s, u"Note"_s, u"Plan"_s};

// Switches the C library and Qt to a comma-decimal locale where one is installed.
class CommaLocale
{
public:
    CommaLocale()
    {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_cLocale = true;
                break;
            }
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
    bool cLocaleSwitched() const { return m_cLocale; }

private:
    bool m_cLocale = false;
};

} // namespace

class TestCsv : public QObject {
    Q_OBJECT

    StoreTesting::StoreFolder m_folder;
    int m_count = 0;

    std::unique_ptr<KRStore> freshStore() { return m_folder.freshStore(); }

    QString freshFolder()
    {
        return m_folder.filePath(QStringLiteral("out%1/%2").arg(++m_count).arg(KRCSV::folderName(QDate(2026, 3, 1))));
    }

    // Records with every awkward text a user might type, for the reader checks.
    static void fillAwkward(KRData &d)
    {
        d.settings.mileageRate = 0.725;
        d.settings.taxRate = 0.3;

        KRClient zoe;
        zoe.name = QStringLiteral("Zoë \"Z\" Ångström, Jr.");
        zoe.phone = QStringLiteral("+1 (555) 010-0199");
        zoe.email = QStringLiteral("zoe@example.com");
        zoe.address = QStringLiteral("12 Elm St\nApt 4, Springfield");
        zoe.source = QStringLiteral("  neighbour's flyer");
        zoe.notes = QStringLiteral("=SUM(A1:A9) stays as typed; -2 and @home too");
        zoe.created = localInstant(2026, 2, 14, 23, 45);
        KRClient li;
        li.name = QStringLiteral("李小龍 \U0001F409");
        li.phone = QStringLiteral("0049 30 1234");
        li.notes = QStringLiteral("ends with a return\r");
        li.source = QStringLiteral("trailing space ");
        li.created = localInstant(2026, 2, 1);
        d.clients = {zoe, li};

        KRInvoice invoice;
        invoice.number = 1001;
        invoice.clientID = zoe.id;
        invoice.date = localInstant(2026, 3, 2);
        invoice.dueDate = localInstant(2026, 3, 16);
        KRInvoiceLine line;
        line.desc = QStringLiteral("Mow, edge, \"blow\"");
        line.qty = 2;
        line.rate = 62.5;
        invoice.lines = {line};
        d.invoices = {invoice};

        KRJob mow;
        mow.date = localInstant(2026, 3, 2, 9);
        mow.title = QStringLiteral("Mow, edge & blow");
        mow.planID = QStringLiteral("lawn-leaf");
        mow.clientID = zoe.id;
        mow.amount = 125;
        mow.hours = 2.5;
        mow.status = KRJobStatus::done;
        mow.notes = QStringLiteral("Gate code \"4411\"\nDog: friendly,\tloud\r\nback yard only");
        mow.invoiceID = invoice.id;
        KRJob tea;
        tea.date = localInstant(2026, 3, 1, 8);
        tea.title = QStringLiteral(" Çay & crème brûlée stand");
        tea.clientID = li.id;
        tea.amount = 40.5;
        tea.hours = 1;
        tea.status = KRJobStatus::paid;
        tea.notes = QStringLiteral("\"");
        d.jobs = {mow, tea};

        KRExpense gas;
        gas.date = localInstant(2026, 3, 1);
        gas.category = KRExpenseCategory::fuel;
        gas.amount = 38.27;
        gas.vendor = QStringLiteral("Shell, Main St");
        gas.note = QStringLiteral("\"full\" tank\n(receipt lost)");
        gas.planID = QStringLiteral("lawn-leaf");
        d.expenses = {gas};

        KRTrip trip;
        trip.date = localInstant(2026, 3, 2);
        trip.miles = 12.4;
        trip.purpose = QStringLiteral("To Zoë's, then the dump, and back");
        d.trips = {trip};
    }

private slots:
    void initTestCase()
    {
        // Dates are local calendar days; this zone is far from UTC and changes
        // its clocks on Nov 1, 2026.
        qputenv("TZ", "America/New_York");
        tzset();
        QVERIFY(QFileInfo(m_folder.path()).isDir());
        QVERIFY(!planTitle(QStringLiteral("lawn-leaf")).isEmpty());
    }

    // --- cells, lines and number and date texts -------------------------------

    void field_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "plain" << "plain";
        QTest::newRow("comma") << "a,b" << "\"a,b\"";
        QTest::newRow("quotes") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        QTest::newRow("only a quote") << "\"" << "\"\"\"\"";
        QTest::newRow("line feed") << "one\ntwo" << "\"one\ntwo\"";
        QTest::newRow("ends in a return") << "one\r" << "\"one\r\"";
        QTest::newRow("CR LF inside") << "a\r\nb" << "\"a\r\nb\"";
        QTest::newRow("leading and trailing spaces") << "  padded " << "  padded ";
        QTest::newRow("tab") << "a\tb" << "a\tb";
        QTest::newRow("semicolon") << "a;b" << "a;b";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("phone with plus") << "+1 555 0100" << "+1 555 0100";
        QTest::newRow("formula-like") << "=1+2" << "=1+2";
        QTest::newRow("minus and at") << "-5 @home" << "-5 @home";
        QTest::newRow("non-ASCII") << "Zoë 李 \U0001F600" << "Zoë 李 \U0001F600";
        QTest::newRow("non-ASCII with comma") << "Ångström, Å" << "\"Ångström, Å\"";
        QTest::newRow("single quote") << "it's" << "it's";
    }

    void field()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(KRCSV::field(text), cell);
    }

    void table()
    {
        QCOMPARE(KRCSV::table({u"Date"_s, u"Job"_s}, {}), QStringLiteral("Date,Job\r\n"));
        QCOMPARE(KRCSV::table({u"A"_s, u"B"_s, u"C"_s}, {{u"1"_s, u"x,y"_s, u""_s}, {}, {u"say \"hi\""_s, u" "_s, u"a\nb"_s}}),
                 QStringLiteral("A,B,C\r\n1,\"x,y\",\r\n\r\n\"say \"\"hi\"\"\", ,\"a\nb\"\r\n"));
        // An empty header is an empty first line.
        QCOMPARE(KRCSV::table({}, {{u"x"_s}}), QStringLiteral("\r\nx\r\n"));
    }

    void num_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 180.0 << "180.00";
        QTest::newRow("half") << 2.5 << "2.50";
        QTest::newRow("negative") << -400.0 << "-400.00";
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
        QTest::newRow("below 0.725") << 0.725 << "0.72";
        QTest::newRow("exact tie to even") << 0.125 << "0.12";
        QTest::newRow("exact tie up to even") << 0.375 << "0.38";
        QTest::newRow("tiny") << 1e-9 << "0.00";
        QTest::newRow("large") << 1e15 << "1000000000000000.00";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    }

    void num()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(KRCSV::num(value), text);
    }

    // The digits equal the C library's own "%.2f" in the C locale, and stay the
    // same under a comma-decimal locale.
    void numMatchesPrintf()
    {
        QRandomGenerator rng(20260301);
        QList<double> values = {0.005, 0.015, 1.005, 2.675, -0.125, 99.995, 1e21, 123456.785};
        for (int i = 0; i < 2000; ++i)
            values.append((rng.generateDouble() - 0.5) * std::pow(10.0, rng.bounded(-3, 13)));
        values.append(double(rng.bounded(1000000)) / 1000.0);

        QStringList expected;
        for (double v : values) {
            char buffer[512];
            std::snprintf(buffer, sizeof buffer, "%.2f", v);
            expected.append(QString::fromLatin1(buffer));
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(KRCSV::num(values[i]), expected[i]);

        const CommaLocale comma;
        if (comma.cLocaleSwitched()) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.2f", 2.5);
            QCOMPARE(QString::fromLatin1(buffer), QStringLiteral("2,50")); // the trap is real
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(KRCSV::num(values[i]), expected[i]);
    }

    void day_data()
    {
        QTest::addColumn<KRInstant>("instant");
        QTest::addColumn<QString>("text");
        // 23:30 in New York is already the next day in UTC.
        QTest::newRow("late evening") << localInstant(2026, 3, 1, 23, 30) << "2026-03-01";
        QTest::newRow("just after midnight") << localInstant(2026, 3, 2, 0, 0, 0, 1) << "2026-03-02";
        QTest::newRow("last fraction of a day")
            << KRInstant{localInstant(2026, 3, 2, 0).seconds - 0.0004} << "2026-03-01";
        QTest::newRow("clocks fall back") << localInstant(2026, 11, 1, 23, 59) << "2026-11-01";
        QTest::newRow("clocks spring forward") << localInstant(2026, 3, 8, 3, 30) << "2026-03-08";
        QTest::newRow("reference date") << KRInstant{18000} << "2001-01-01";
        QTest::newRow("before 2001") << localInstant(1999, 12, 31, 22) << "1999-12-31";
        QTest::newRow("four-digit year") << localInstant(987, 6, 5) << "0987-06-05";
        QTest::newRow("not a number") << KRInstant{std::nan("")} << "";
        QTest::newRow("beyond any calendar") << KRInstant{1e300} << "";
    }

    void day()
    {
        QFETCH(KRInstant, instant);
        QFETCH(QString, text);
        QCOMPARE(KRCSV::day(instant), text);
        const CommaLocale comma; // the day is not written in the user's style
        QCOMPARE(KRCSV::day(instant), text);
    }

    void folderName()
    {
        QCOMPARE(KRCSV::folderName(QDate(2026, 3, 1)), QStringLiteral("Kestrovan export 2026-03-01"));
        QCOMPARE(KRCSV::folderName(QDate(2026, 12, 31)), QStringLiteral("Kestrovan export 2026-12-31"));
        QVERIFY(KRCSV::folderName().endsWith(QDate::currentDate().toString(Qt::ISODate)));
    }

    // --- file contents ---------------------------------------------------------

    void emptyDocument()
    {
        const auto store = freshStore();
        QCOMPARE(KRCSV::jobs(*store, KRLibrary::shared()), QStringLiteral("Date,Job,Plan,Client,Status,Amount,Hours,Invoice,Notes\r\n"));
        QCOMPARE(KRCSV::clients(*store), QStringLiteral("Name,Phone,Email,Address,Found you by,Notes,Added\r\n"));
        QCOMPARE(KRCSV::invoices(*store), QStringLiteral("Number,Date,Due,Client,Total,Paid,Paid on\r\n"));
        QCOMPARE(KRCSV::expenses(*store, KRLibrary::shared()), QStringLiteral("Date,Category,Amount,Vendor,Note,Plan\r\n"));
        QCOMPARE(KRCSV::mileage(*store, KRLibrary::shared()), QStringLiteral("Date,Miles,Purpose,Plan,Cost at 0.76/mile\r\n"));
        QCOMPARE(KRCSV::summary(*store),
                 QStringLiteral("Item,Amount\r\n"
                                "\"Goal (a goal, not a promise)\",5000.00\r\n"
                                "Revenue (paid jobs),0.00\r\n"
                                "Done but unpaid,0.00\r\n"
                                "Booked (scheduled),0.00\r\n"
                                "Expenses entered,0.00\r\n"
                                "Business miles,0.00\r\n"
                                "Mileage cost (0.76/mile),0.00\r\n"
                                "Total expenses,0.00\r\n"
                                "Profit (revenue minus expenses),0.00\r\n"
                                "Tax set-aside at 28%,0.00\r\n"
                                "Self-employment tax estimate (15.3% \u00D7 92.35%),0.00\r\n"));
    }

    void jobsFile()
    {
        const auto store = freshStore();
        KRClient ann;
        ann.name = QStringLiteral("Ann");
        KRInvoice invoice;
        invoice.number = 1002;
        KRInvoice gone; // the invoice a job was billed on, since deleted
        const auto job = [](int day, int hour, const QString &title, double amount, KRJobStatus status) {
            KRJob j;
            j.date = localInstant(2026, 3, day, hour);
            j.title = title;
            j.amount = amount;
            j.status = status;
            return j;
        };
        KRJob late = job(5, 10, QStringLiteral("Late"), 180, KRJobStatus::paid);
        late.planID = QStringLiteral("lawn-leaf");
        late.clientID = ann.id;
        late.invoiceID = invoice.id;
        late.hours = 1.5;
        KRJob first = job(1, 9, QStringLiteral("First"), 60.255, KRJobStatus::quoted);
        first.planID = QStringLiteral("no-such-plan");
        first.clientID = QUuid::createUuid(); // a deleted client
        first.invoiceID = gone.id;
        KRJob sameA = job(3, 9, QStringLiteral("Same day A"), 0, KRJobStatus::scheduled);
        KRJob sameB = job(3, 9, QStringLiteral("Same day B"), 12.5, KRJobStatus::done);
        sameB.date = sameA.date;
        sameB.notes = QStringLiteral("call, then go");
        store->change([&](KRData &d) {
            d.clients = {ann};
            d.invoices = {invoice};
            d.jobs = {late, sameA, first, sameB};
        });

        const QString plan = KRCSV::field(planTitle(QStringLiteral("lawn-leaf")));
        QCOMPARE(KRCSV::jobs(*store, KRLibrary::shared()),
                 QStringLiteral("Date,Job,Plan,Client,Status,Amount,Hours,Invoice,Notes\r\n"
                                "2026-03-01,First,,,Quoted,60.26,0.00,,\r\n"
                                "2026-03-03,Same day A,,,Scheduled,0.00,0.00,,\r\n"
                                "2026-03-03,Same day B,,,Done \u2013 unpaid,12.50,0.00,,\"call, then go\"\r\n"
                                "2026-03-05,Late,")
                     + plan + QStringLiteral(",Ann,Paid,180.00,1.50,1002,\r\n"));
        QVERIFY(KRCSV::jobs(*store, KRLibrary::shared()).startsWith(QStringLiteral("Date,Job,Plan,Client,Status,Amount")));
        // Plan titles come from the catalogue given: one without the plan leaves the cell empty.
        const KRLibrary small(QStringLiteral(KR_TESTS_DIR "/catalog/fixtures/catalog"));
        QVERIFY(KRCSV::jobs(*store, small).endsWith(QStringLiteral("2026-03-05,Late,,Ann,Paid,180.00,1.50,1002,\r\n")));
        // The document's own order is untouched.
        QCOMPARE(store->data().jobs.first().title, QStringLiteral("Late"));
    }

    void clientsFile()
    {
        const auto store = freshStore();
        const auto client = [](const QString &name, int day) {
            KRClient c;
            c.name = name;
            c.created = localInstant(2026, 2, day, 23, 50); // late evening: still that local day
            return c;
        };
        KRClient zulu = client(QStringLiteral("zulu"), 1);
        zulu.phone = QStringLiteral("+44 20 7946 0000");
        zulu.source = QStringLiteral("Next-door, via a flyer");
        store->change([&](KRData &d) {
            d.clients = {zulu, client(QStringLiteral("Alpha"), 2), client(QStringLiteral("alpha"), 3),
                         client(QStringLiteral("Émile"), 4), client(QStringLiteral("bravo"), 5)};
        });
        QCOMPARE(KRCSV::clients(*store),
                 QStringLiteral("Name,Phone,Email,Address,Found you by,Notes,Added\r\n"
                                "Alpha,,,,,,2026-02-02\r\n"
                                "alpha,,,,,,2026-02-03\r\n"
                                "bravo,,,,,,2026-02-05\r\n"
                                "zulu,+44 20 7946 0000,,,\"Next-door, via a flyer\",,2026-02-01\r\n"
                                "Émile,,,,,,2026-02-04\r\n"));
    }

    void invoicesFile()
    {
        const auto store = freshStore();
        KRClient bo;
        bo.name = QStringLiteral("Bo");
        const auto invoice = [](qint64 number, double rate, double qty) {
            KRInvoice inv;
            inv.number = number;
            inv.date = localInstant(2026, 3, 1);
            inv.dueDate = localInstant(2026, 3, 15);
            KRInvoiceLine line;
            line.qty = qty;
            line.rate = rate;
            KRInvoiceLine flat;
            flat.rate = 10.005;
            inv.lines = {line, flat};
            return inv;
        };
        KRInvoice high = invoice(1003, 45, 2.5); // 112.50 + 10.01
        high.clientID = bo.id;
        high.paid = true;
        high.paidDate = localInstant(2026, 3, 20, 23, 30);
        KRInvoice unpaidButDated = invoice(1001, 0, 1);
        unpaidButDated.paidDate = localInstant(2026, 3, 10);
        KRInvoice paidUndated = invoice(999, 1, 3);
        paidUndated.paid = true;
        paidUndated.clientID = QUuid::createUuid();
        store->change([&](KRData &d) {
            d.clients = {bo};
            d.invoices = {high, unpaidButDated, paidUndated};
        });
        QCOMPARE(KRCSV::invoices(*store),
                 QStringLiteral("Number,Date,Due,Client,Total,Paid,Paid on\r\n"
                                "999,2026-03-01,2026-03-15,,13.01,Yes,\r\n"
                                "1001,2026-03-01,2026-03-15,,10.01,No,2026-03-10\r\n"
                                "1003,2026-03-01,2026-03-15,Bo,122.51,Yes,2026-03-20\r\n"));
    }

    void expensesFile()
    {
        const auto store = freshStore();
        KRExpense tools;
        tools.date = localInstant(2026, 3, 4);
        tools.category = KRExpenseCategory::equipment;
        tools.amount = 89.99;
        tools.vendor = QStringLiteral("Hardware, Inc.");
        tools.planID = QStringLiteral("lawn-leaf");
        KRExpense phone;
        phone.date = localInstant(2026, 3, 2);
        phone.category = KRExpenseCategory::phone;
        phone.amount = 15;
        phone.note = QStringLiteral("half the bill");
        phone.planID = QStringLiteral("gone-plan");
        store->change([&](KRData &d) { d.expenses = {tools, phone}; });
        QCOMPARE(KRCSV::expenses(*store, KRLibrary::shared()),
                 QStringLiteral("Date,Category,Amount,Vendor,Note,Plan\r\n"
                                "2026-03-02,Phone & internet (business share),15.00,,half the bill,\r\n"
                                "2026-03-04,Equipment & tools,89.99,\"Hardware, Inc.\",,")
                     + KRCSV::field(planTitle(QStringLiteral("lawn-leaf"))) + QStringLiteral("\r\n"));
    }

    void mileageFile_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.725 counted")
            << 0.725 << true
            << QStringLiteral("Date,Miles,Purpose,Plan,Cost at 0.725/mile\r\n"
                              "2026-03-01,1.00,\"Supplies, bulk\",,0.73\r\n"
                              "2026-03-02,10.00,Client,,7.25\r\n"
                              "2026-03-03,0.50,,,0.36\r\n");
        // The cost is listed even when mileage is not counted as a cost.
        QTest::newRow("0.76 not counted")
            << 0.76 << false
            << QStringLiteral("Date,Miles,Purpose,Plan,Cost at 0.76/mile\r\n"
                              "2026-03-01,1.00,\"Supplies, bulk\",,0.76\r\n"
                              "2026-03-02,10.00,Client,,7.60\r\n"
                              "2026-03-03,0.50,,,0.38\r\n");
    }

    void mileageFile()
    {
        QFETCH(double, rate);
        QFETCH(bool, counted);
        QFETCH(QString, expected);
        const auto store = freshStore();
        const auto trip = [](int day, double miles, const QString &purpose) {
            KRTrip t;
            t.date = localInstant(2026, 3, day);
            t.miles = miles;
            t.purpose = purpose;
            return t;
        };
        store->change([&](KRData &d) {
            d.settings.mileageRate = rate;
            d.settings.countMileageAsCost = counted;
            d.trips = {trip(3, 0.5, QString()), trip(1, 1, QStringLiteral("Supplies, bulk")),
                       trip(2, 10, QStringLiteral("Client"))};
        });
        QCOMPARE(KRCSV::mileage(*store, KRLibrary::shared()), expected);
    }

    // Worked figures: paid 1,000 and 40.50, done 125, booked 70, quoted 999;
    // expenses 38.27; 22.4 miles at 0.725; tax rate 30%.
    void summaryFile()
    {
        const auto store = freshStore();
        store->change([&](KRData &d) {
            fillAwkward(d);
            d.settings.goal = 7500.5;
            KRJob big;
            big.date = localInstant(2026, 3, 3);
            big.amount = 1000;
            big.status = KRJobStatus::paid;
            KRJob booked = big;
            booked.id = QUuid::createUuid();
            booked.amount = 70;
            booked.status = KRJobStatus::scheduled;
            KRJob quoted = big;
            quoted.id = QUuid::createUuid();
            quoted.amount = 999;
            quoted.status = KRJobStatus::quoted;
            d.jobs += {big, booked, quoted};
            KRTrip more;
            more.miles = 10;
            d.trips.append(more);
        });
        const KRStore::Totals t = store->totals(std::nullopt, true);
        QCOMPARE(t.revenue, 1040.5);
        QCOMPARE(t.mileageCost, 16.24); // 22.4 × 0.725 = 16.24
        // Expenses 38.27 + 16.24 = 54.51; profit 985.99; set-aside 295.797 → 295.80;
        // SE tax 985.99 × 0.9235 × 0.153 = 139.3159… → 139.32.
        QCOMPARE(crlfLines(KRCSV::summary(*store)),
                 crlfLines(QStringLiteral("Item,Amount\r\n"
                                "\"Goal (a goal, not a promise)\",7500.50\r\n"
                                "Revenue (paid jobs),1040.50\r\n"
                                "Done but unpaid,125.00\r\n"
                                "Booked (scheduled),70.00\r\n"
                                "Expenses entered,38.27\r\n"
                                "Business miles,22.40\r\n"
                                "Mileage cost (0.725/mile),16.24\r\n"
                                "Total expenses,54.51\r\n"
                                "Profit (revenue minus expenses),985.99\r\n"
                                "Tax set-aside at 30%,295.80\r\n"
                                "Self-employment tax estimate (15.3% \u00D7 92.35%),139.32\r\n")));
    }

    // A loss shows with a minus sign and no set-aside.
    void summaryLoss()
    {
        const auto store = freshStore();
        store->change([&](KRData &d) {
            KRExpense e;
            e.amount = 400;
            d.expenses = {e};
            d.settings.countMileageAsCost = false;
            KRTrip t;
            t.miles = 100;
            d.trips = {t};
        });
        const QStringList lines = crlfLines(KRCSV::summary(*store));
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.at(7), QStringLiteral("Mileage cost (0.76/mile),0.00"));
        QCOMPARE(lines.at(8), QStringLiteral("Total expenses,400.00"));
        QCOMPARE(lines.at(9), QStringLiteral("Profit (revenue minus expenses),-400.00"));
        QCOMPARE(lines.at(10), QStringLiteral("Tax set-aside at 28%,0.00"));
    }

    // Settings are read as they stand: a mileage rate no editor takes, from a
    // hand-edited file, makes the mileage cost overflow. Its cells stay empty
    // rather than say "inf" or "nan".
    void overflowingFiguresLeaveTheirCellsEmpty()
    {
        const auto store = freshStore();
        store->change([&](KRData &d) {
            d.settings.mileageRate = 1e308;
            KRTrip t;
            t.date = localInstant(2026, 3, 3);
            t.miles = 18.5;
            d.trips = {t};
            KRJob paid;
            paid.amount = 546;
            paid.status = KRJobStatus::paid;
            d.jobs = {paid};
        });
        const QString summary = KRCSV::summary(*store);
        const QString mileage = KRCSV::mileage(*store, KRLibrary::shared());
        for (const QString &text : {summary, mileage}) {
            QVERIFY2(!text.contains(u"inf"_s, Qt::CaseInsensitive) && !text.contains(u"nan"_s, Qt::CaseInsensitive),
                     qPrintable(text));
        }
        const QStringList lines = crlfLines(summary);
        QCOMPARE(lines.at(2), u"Revenue (paid jobs),546.00"_s);
        QVERIFY2(lines.at(7).endsWith(u"/mile),"_s), qPrintable(lines.at(7)));
        QCOMPARE(lines.at(8), u"Total expenses,"_s);
        QCOMPARE(lines.at(9), u"Profit (revenue minus expenses),"_s);
        QVERIFY2(crlfLines(mileage).at(1).endsWith(u",18.50,,,"_s), qPrintable(crlfLines(mileage).at(1)));
    }

    // --- writing ---------------------------------------------------------------

    void exportWritesSixFiles()
    {
        const auto store = freshStore();
        store->change(&TestCsv::fillAwkward);
        const QString folder = freshFolder();
        QVERIFY(!QFileInfo::exists(QFileInfo(folder).path())); // parents are made too

        const QStringList paths = KRCSV::exportAll(*store, KRLibrary::shared(), folder);
        QStringList expectedPaths;
        for (const QString &name : KRCSV::fileNames())
            expectedPaths.append(QDir(folder).absoluteFilePath(name));
        QCOMPARE(paths, expectedPaths);
        QCOMPARE(KRCSV::fileNames(), (QStringList{u"jobs.csv"_s, u"clients.csv"_s, u"invoices.csv"_s,
                                                  u"expenses.csv"_s, u"mileage.csv"_s, u"summary.csv"_s}));
        QCOMPARE(entries(folder), (QStringList{u"clients.csv"_s, u"expenses.csv"_s, u"invoices.csv"_s, u"jobs.csv"_s,
                                               u"mileage.csv"_s, u"summary.csv"_s}));

        const QStringList texts = {KRCSV::jobs(*store, KRLibrary::shared()),     KRCSV::clients(*store), KRCSV::invoices(*store),
                                   KRCSV::expenses(*store, KRLibrary::shared()), KRCSV::mileage(*store, KRLibrary::shared()), KRCSV::summary(*store)};
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QByteArray bytes = readFile(paths[i]);
            QCOMPARE(bytes, texts[i].toUtf8());
            QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
            QVERIFY(bytes.endsWith("\r\n"));
            // UTF-8 that decodes back to the same text.
            QCOMPARE(QString::fromUtf8(bytes), texts[i]);
        }
        // Non-ASCII names are stored as UTF-8 bytes.
        QVERIFY(readFile(paths[1]).contains("Zo\xC3\xAB"));
    }

    // What Python's csv module reads back, cell for cell, from every file.
    void standardReaderReadsBack()
    {
        const auto store = freshStore();
        store->change(&TestCsv::fillAwkward);
        const KRData &d = store->data();
        const KRClient &zoe = d.clients[0];
        const KRClient &li = d.clients[1];
        const QString lawn = planTitle(QStringLiteral("lawn-leaf"));

        const QStringList paths = KRCSV::exportAll(*store, KRLibrary::shared(), freshFolder());
        QString problem;
        const QHash<QString, Rows> read = readWithPython(paths, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(read.size(), 6);

        const QHash<QString, Rows> expected = {
            {paths[0],
             {jobsHeader,
              {u"2026-03-01"_s, u" Çay & crème brûlée stand"_s, u""_s, li.name, u"Paid"_s, u"40.50"_s, u"1.00"_s, u""_s, u"\""_s},
              {u"2026-03-02"_s, u"Mow, edge & blow"_s, lawn, zoe.name, u"Done \u2013 unpaid"_s, u"125.00"_s, u"2.50"_s, u"1001"_s,
               u"Gate code \"4411\"\nDog: friendly,\tloud\r\nback yard only"_s}}},
            {paths[1],
             {clientsHeader,
              {zoe.name, u"+1 (555) 010-0199"_s, u"zoe@example.com"_s, u"12 Elm St\nApt 4, Springfield"_s,
               u"  neighbour's flyer"_s, u"=SUM(A1:A9) stays as typed; -2 and @home too"_s, u"2026-02-14"_s},
              {li.name, u"0049 30 1234"_s, u""_s, u""_s, u"trailing space "_s, u"ends with a return\r"_s, u"2026-02-01"_s}}},
            {paths[2], {invoicesHeader, {u"1001"_s, u"2026-03-02"_s, u"2026-03-16"_s, zoe.name, u"125.00"_s, u"No"_s, u""_s}}},
            {paths[3],
             {expensesHeader,
              {u"2026-03-01"_s, u"Gas / fuel"_s, u"38.27"_s, u"Shell, Main St"_s, u"\"full\" tank\n(receipt lost)"_s, lawn}}},
            {paths[4],
             {{u"Date"_s, u"Miles"_s, u"Purpose"_s, u"Plan"_s, u"Cost at 0.725/mile"_s},
              {u"2026-03-02"_s, u"12.40"_s, u"To Zoë's, then the dump, and back"_s, u""_s, u"8.99"_s}}},
            {paths[5],
             {{u"Item"_s, u"Amount"_s},
              {u"Goal (a goal, not a promise)"_s, u"5000.00"_s},
              {u"Revenue (paid jobs)"_s, u"40.50"_s},
              {u"Done but unpaid"_s, u"125.00"_s},
              {u"Booked (scheduled)"_s, u"0.00"_s},
              {u"Expenses entered"_s, u"38.27"_s},
              {u"Business miles"_s, u"12.40"_s},
              {u"Mileage cost (0.725/mile)"_s, u"8.99"_s},
              {u"Total expenses"_s, u"47.26"_s},
              {u"Profit (revenue minus expenses)"_s, u"-6.76"_s},
              {u"Tax set-aside at 30%"_s, u"0.00"_s},
              {u"Self-employment tax estimate (15.3% \u00D7 92.35%)"_s, u"0.00"_s}}},
        };
        for (const QString &path : paths) {
            const Rows got = read.value(path);
            const Rows want = expected.value(path);
            QCOMPARE(got.size(), want.size());
            for (qsizetype r = 0; r < want.size(); ++r)
                QCOMPARE(got[r], want[r]);
        }
    }

    void exportTwiceReplacesOnlyItsFiles()
    {
        const auto store = freshStore();
        const QString folder = freshFolder();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + QStringLiteral("/jobs.csv"), QByteArray(100000, 'x')));
        QVERIFY(writeFile(folder + QStringLiteral("/notes.txt"), "mine"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/receipts")));

        KRCSV::exportAll(*store, KRLibrary::shared(), folder);
        store->change([](KRData &d) {
            KRJob job;
            job.title = QStringLiteral("Second run");
            d.jobs = {job};
        });
        const QStringList paths = KRCSV::exportAll(*store, KRLibrary::shared(), folder);

        QCOMPARE(readFile(paths[0]), KRCSV::jobs(*store, KRLibrary::shared()).toUtf8());
        QVERIFY(readFile(paths[0]).contains("Second run"));
        QCOMPARE(readFile(folder + QStringLiteral("/notes.txt")), QByteArray("mine"));
        QCOMPARE(entries(folder), (QStringList{u"clients.csv"_s, u"expenses.csv"_s, u"invoices.csv"_s, u"jobs.csv"_s,
                                               u"mileage.csv"_s, u"notes.txt"_s, u"receipts"_s, u"summary.csv"_s}));
    }

    // A folder that cannot be made: the error says so and nothing is written.
    void folderCannotBeMade_data()
    {
        QTest::addColumn<QString>("blocker"); // a regular file in the way
        QTest::addColumn<QString>("folder");  // relative to the test's folder
        QTest::newRow("below a regular file") << "file" << "file/Kestrovan export 2026-03-01";
        QTest::newRow("deeper below a regular file") << "file" << "file/a/b/Kestrovan export 2026-03-01";
        QTest::newRow("a file has the folder's name")
            << "Kestrovan export 2026-03-01" << "Kestrovan export 2026-03-01";
    }

    void folderCannotBeMade()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, folder);
        const auto store = freshStore();
        store->change(&TestCsv::fillAwkward);
        const QString base = m_folder.filePath(QStringLiteral("blocked%1").arg(++m_count));
        QVERIFY(QDir().mkpath(base));
        QVERIFY(writeFile(base + u'/' + blocker, "keep me"));

        QString message;
        try {
            KRCSV::exportAll(*store, KRLibrary::shared(), base + u'/' + folder);
        } catch (const KRSaveError &error) {
            message = error.errorDescription();
        }
        QVERIFY2(!message.isEmpty(), "no error was thrown");
        QVERIFY2(message.contains(QStringLiteral("couldn\u2019t be created")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("\u201C") + QFileInfo(folder).fileName() + QStringLiteral("\u201D")),
                 qPrintable(message));
        QCOMPARE(entries(base), QStringList{blocker});
        QCOMPARE(readFile(base + u'/' + blocker), QByteArray("keep me"));
    }

    // summary.csv cannot be written (a folder has its name): the five files
    // before it are written, the error names the file, and no half-written or
    // temporary file is left behind.
    void failureHalfway()
    {
        const auto store = freshStore();
        store->change(&TestCsv::fillAwkward);
        const QString folder = freshFolder();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/summary.csv")));
        QVERIFY(writeFile(folder + QStringLiteral("/summary.csv/inside.txt"), "untouched"));
        QVERIFY(writeFile(folder + QStringLiteral("/mileage.csv"), "old mileage"));

        QString message;
        std::optional<QStringList> result;
        try {
            result = KRCSV::exportAll(*store, KRLibrary::shared(), folder);
        } catch (const KRSaveError &error) {
            message = error.errorDescription();
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QVERIFY(!result);
        QVERIFY2(message.contains(QStringLiteral("\u201Csummary.csv\u201D")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Kestrovan export 2026-03-01")), qPrintable(message));

        QCOMPARE(entries(folder), (QStringList{u"clients.csv"_s, u"expenses.csv"_s, u"invoices.csv"_s, u"jobs.csv"_s,
                                               u"mileage.csv"_s, u"summary.csv"_s}));
        QCOMPARE(readFile(folder + QStringLiteral("/jobs.csv")), KRCSV::jobs(*store, KRLibrary::shared()).toUtf8());
        QCOMPARE(readFile(folder + QStringLiteral("/mileage.csv")), KRCSV::mileage(*store, KRLibrary::shared()).toUtf8());
        QVERIFY(QFileInfo(folder + QStringLiteral("/summary.csv")).isDir());
        QCOMPARE(entries(folder + QStringLiteral("/summary.csv")), QStringList{u"inside.txt"_s});
        QCOMPARE(readFile(folder + QStringLiteral("/summary.csv/inside.txt")), QByteArray("untouched"));
    }

    // The first file failing leaves the folder as it was, apart from its creation.
    void failureAtFirstFile()
    {
        const auto store = freshStore();
        const QString folder = freshFolder();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/jobs.csv")));
        QVERIFY_THROWS_EXCEPTION(KRSaveError, KRCSV::exportAll(*store, KRLibrary::shared(), folder));
        QCOMPARE(entries(folder), QStringList{u"jobs.csv"_s});
        QVERIFY(QFileInfo(folder + QStringLiteral("/jobs.csv")).isDir());
    }

    // Whole files do not change under a comma-decimal locale.
    void filesIgnoreLocale()
    {
        const auto store = freshStore();
        store->change(&TestCsv::fillAwkward);
        const QStringList before = {KRCSV::jobs(*store, KRLibrary::shared()), KRCSV::invoices(*store), KRCSV::expenses(*store, KRLibrary::shared()),
                                    KRCSV::mileage(*store, KRLibrary::shared()), KRCSV::summary(*store)};
        const CommaLocale comma;
        const QStringList after = {KRCSV::jobs(*store, KRLibrary::shared()), KRCSV::invoices(*store), KRCSV::expenses(*store, KRLibrary::shared()),
                                   KRCSV::mileage(*store, KRLibrary::shared()), KRCSV::summary(*store)};
        QCOMPARE(after, before);
        QVERIFY(after.last().contains(QStringLiteral("Tax set-aside at 30%,0.00")));
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
