#include "KRData.h"
#include "KRInfo.h"
#include "KRStoreWriter.h"
#include "reference_json.h"
#include "KRJson.h"
#include "records_testing.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace RecordTesting;

namespace {

QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Sets or removes one environment variable for the length of a scope.
class EnvironmentValue
{
public:
    EnvironmentValue(const char *name, const std::optional<QByteArray> &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

const QJsonObject goodJob = object(R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","date":788918400.25,
    "title":"Deck","amount":120.5,"hours":2,"status":"paid","notes":""})");
const QJsonObject goodClient = object(R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3302","name":"Ana",
    "phone":"","email":"","address":"","source":"","notes":"","created":0})");
const QJsonObject goodInvoice = object(R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3303","number":1001,
    "date":1,"dueDate":2,"lines":[{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3304","desc":"x","qty":1,"rate":2}],
    "jobIDs":[],"notes":"","paid":false})");
const QJsonObject goodExpense = object(R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3305","date":3,
    "category":"fuel","amount":40,"vendor":"","note":""})");
const QJsonObject goodTrip = object(R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3306","date":4,"miles":12.5,
    "purpose":""})");
const QJsonObject goodCalendar = object(R"({"planIDs":["a"],"shares":{"a":1},"start":5,
    "days":[[{"id":"a-d1-0","day":1,"planID":"a","text":"t","kind":"work"}]],"done":["a-d1-0"],"notes":{"1":"n"}})");

// The document as the store writes it, read back as a JSON tree.
QJsonObject written(const KRData &d)
{
    return QJsonDocument::fromJson(KRStoreWriter::write(d, KRStoreWriter::Format::compact)).object();
}

// Reads one record of the named kind and writes it back, through the store's writer.
QJsonObject readAndWrite(const QString &kind, const QJsonObject &o)
{
    const QString path = QStringLiteral("r");
    KRData d;
    const auto first = [&](const QString &list) {
        return written(d).value(list).toArray().first().toObject();
    };
    if (kind == QLatin1String("job")) {
        d.jobs = {KRJob::fromJson(o, path)};
        return first(QStringLiteral("jobs"));
    }
    if (kind == QLatin1String("client")) {
        d.clients = {KRClient::fromJson(o, path)};
        return first(QStringLiteral("clients"));
    }
    if (kind == QLatin1String("invoice")) {
        d.invoices = {KRInvoice::fromJson(o, path)};
        return first(QStringLiteral("invoices"));
    }
    if (kind == QLatin1String("expense")) {
        d.expenses = {KRExpense::fromJson(o, path)};
        return first(QStringLiteral("expenses"));
    }
    if (kind == QLatin1String("trip")) {
        d.trips = {KRTrip::fromJson(o, path)};
        return first(QStringLiteral("trips"));
    }
    d.calendar = KRCalendar::fromJson(o, path);
    return written(d).value(QStringLiteral("calendar")).toObject();
}

QJsonObject goodRecord(const QString &kind)
{
    if (kind == QLatin1String("job"))
        return goodJob;
    if (kind == QLatin1String("client"))
        return goodClient;
    if (kind == QLatin1String("invoice"))
        return goodInvoice;
    if (kind == QLatin1String("expense"))
        return goodExpense;
    if (kind == QLatin1String("trip"))
        return goodTrip;
    return goodCalendar;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void identityTexts();
    void dataLocation();
    void relativeDataHomeIsIgnored_data();
    void relativeDataHomeIsIgnored();
    void dataPathFromEnvironment();

    void settingsDefaults();
    void settingsKeysAreReadOnTheirOwn_data();
    void settingsKeysAreReadOnTheirOwn();
    void settingsWriting();
    void settingsEquality();

    void newRecordDefaults();
    void enumerations();
    void goodRecordsRoundTrip_data();
    void goodRecordsRoundTrip();
    void strictReadingFails_data();
    void strictReadingFails();
    void optionalKeys_data();
    void optionalKeys();
    void lineAndInvoiceTotals_data();
    void lineAndInvoiceTotals();
    void equalityAndHashing();
};

void TestRecords::identityTexts()
{
    QCOMPARE(KRInfo::appName, QStringLiteral("QLMR Kestrovan"));
    QCOMPARE(KRInfo::creditLine, QStringLiteral("by Quillmere (QLMR)"));
    QCOMPARE(KRInfo::dataCheckedISO, QStringLiteral("2026-10-24"));
    QVERIFY(KRInfo::goalNote.startsWith(QStringLiteral("$5,000 is a goal, not a promise.")));
    QVERIFY(KRInfo::website().isValid());
    QVERIFY(!KRInfo::website().isRelative());
    QCOMPARE(&KRInfo::website(), &KRInfo::website());
}

void TestRecords::dataLocation()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString share = home.filePath(QStringLiteral("share"));
    const EnvironmentValue xdg("XDG_DATA_HOME", share.toUtf8());

    for (const std::optional<QByteArray> &path : {std::optional<QByteArray>(), std::optional(QByteArray())}) {
        const EnvironmentValue data("KR_DATA_PATH", path);
        QDir(share).removeRecursively();
        const QString url = KRInfo::dataURL();
        QCOMPARE(url, share + QStringLiteral("/QLMR Kestrovan/Kestrovan.json"));
        QVERIFY(QFileInfo(share + QStringLiteral("/QLMR Kestrovan")).isDir());
        QVERIFY(!QFileInfo::exists(url));
    }
    QCOMPARE(KRInfo::dataFolder(), share + QStringLiteral("/QLMR Kestrovan"));
}

void TestRecords::relativeDataHomeIsIgnored_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::newRow("relative") << QByteArray("rel/share");
    QTest::newRow("dot") << QByteArray("./share");
    QTest::newRow("empty") << QByteArray("");
}

void TestRecords::relativeDataHomeIsIgnored()
{
    // The XDG rule: only an absolute XDG_DATA_HOME counts; anything else falls
    // back to ~/.local/share instead of the folder the program runs in.
    QFETCH(QByteArray, dataHome);
    QTemporaryDir home;
    QTemporaryDir work;
    const EnvironmentValue homeValue("HOME", QFile::encodeName(home.path()));
    const EnvironmentValue xdg("XDG_DATA_HOME", dataHome);
    const EnvironmentValue data("KR_DATA_PATH", std::nullopt);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const QString url = KRInfo::dataURL();
    QDir::setCurrent(before);
    QCOMPARE(url, home.path() + QStringLiteral("/.local/share/QLMR Kestrovan/Kestrovan.json"));
    QCOMPARE(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestRecords::dataPathFromEnvironment()
{
    QTemporaryDir home;
    const QString share = home.filePath(QStringLiteral("share"));
    const EnvironmentValue xdg("XDG_DATA_HOME", share.toUtf8());

    const QString odd = home.filePath(QStringLiteral("elsewhere/my data.txt"));
    {
        const EnvironmentValue data("KR_DATA_PATH", odd.toUtf8());
        QCOMPARE(KRInfo::dataURL(), odd);
    }
    // A relative path is taken from the current folder.
    {
        const EnvironmentValue data("KR_DATA_PATH", QByteArray("sub/file.json"));
        QCOMPARE(KRInfo::dataURL(), QDir::current().absoluteFilePath(QStringLiteral("sub/file.json")));
    }
    // The default folder is not made while the variable moves the file.
    QVERIFY(!QFileInfo::exists(share));
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("elsewhere"))));
}

void TestRecords::settingsDefaults()
{
    const KRSettings s = KRSettings::fromJson(QJsonObject());
    QVERIFY(s == KRSettings());
    QCOMPARE(s.goal, 5000.0);
    QCOMPARE(s.taxRate, 0.28);
    QCOMPARE(s.mileageRate, 0.76);
    QCOMPARE(s.gasPrice, 4.284);
    QCOMPARE(s.mpg, 25.0);
    QVERIFY(s.countMileageAsCost);
    QVERIFY(s.yourName.isEmpty() && s.business.isEmpty() && s.phone.isEmpty() && s.email.isEmpty()
            && s.area.isEmpty() && s.address.isEmpty());
    QCOMPARE(s.invoiceTerms, QStringLiteral("Payment due on receipt. Thank you for your business!"));
    QCOMPARE(s.nextInvoiceNumber, 1001);
    QVERIFY(s.priceOverrides.isEmpty());

    QVERIFY_THROWS_EXCEPTION(KRJsonError, KRSettings::fromJson(QJsonArray()));
    QVERIFY_THROWS_EXCEPTION(KRJsonError, KRSettings::fromJson(QJsonValue(3)));
}

void TestRecords::settingsKeysAreReadOnTheirOwn_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // the settings written back, compactly, for the keys
                                           // checked; or "fails at " and where the settings fail
    QTest::addColumn<QStringList>("keys");

    // Every row also carries "area":"Elm St" to show that the other keys are still read.
    const QStringList goal = {QStringLiteral("goal"), QStringLiteral("area")};
    QTest::newRow("goal null") << QByteArray(R"("goal":null)") << R"({"area":"Elm St","goal":5000})" << goal;
    QTest::newRow("goal text") << QByteArray(R"("goal":"900")") << R"({"area":"Elm St","goal":5000})" << goal;
    QTest::newRow("goal true") << QByteArray(R"("goal":true)") << R"({"area":"Elm St","goal":5000})" << goal;
    QTest::newRow("goal whole") << QByteArray(R"("goal":7000)") << R"({"area":"Elm St","goal":7000})" << goal;
    QTest::newRow("goal negative") << QByteArray(R"("goal":-12.5)") << R"({"area":"Elm St","goal":-12.5})" << goal;
    QTest::newRow("mileage flag text")
        << QByteArray(R"("countMileageAsCost":"false")") << R"({"area":"Elm St","countMileageAsCost":true})"
        << QStringList{QStringLiteral("countMileageAsCost"), QStringLiteral("area")};
    QTest::newRow("mileage flag off")
        << QByteArray(R"("countMileageAsCost":false)") << R"({"area":"Elm St","countMileageAsCost":false})"
        << QStringList{QStringLiteral("countMileageAsCost"), QStringLiteral("area")};
    const QStringList number = {QStringLiteral("nextInvoiceNumber"), QStringLiteral("area")};
    QTest::newRow("number text") << QByteArray(R"("nextInvoiceNumber":"7")")
                                 << R"({"area":"Elm St","nextInvoiceNumber":1001})" << number;
    QTest::newRow("number fraction") << QByteArray(R"("nextInvoiceNumber":7.5)")
                                     << R"({"area":"Elm St","nextInvoiceNumber":1001})" << number;
    QTest::newRow("number too large") << QByteArray(R"("nextInvoiceNumber":1e19)")
                                      << R"({"area":"Elm St","nextInvoiceNumber":1001})" << number;
    QTest::newRow("number zero") << QByteArray(R"("nextInvoiceNumber":0)")
                                 << R"({"area":"Elm St","nextInvoiceNumber":0})" << number;
    const QStringList prices = {QStringLiteral("priceOverrides"), QStringLiteral("area")};
    // The user's prices are read whole or not at all: dropped for one bad
    // entry, the others would be lost at the next save.
    QTest::newRow("prices one bad") << QByteArray(R"("priceOverrides":{"a":1,"b":"2"})")
                                    << "fails at settings.priceOverrides.b" << prices;
    QTest::newRow("prices all good") << QByteArray(R"("priceOverrides":{"a":1,"b":2.5})")
                                     << R"({"area":"Elm St","priceOverrides":{"a":1,"b":2.5}})" << prices;
    QTest::newRow("prices as array") << QByteArray(R"("priceOverrides":[1])")
                                     << "fails at settings.priceOverrides" << prices;
    QTest::newRow("prices null") << QByteArray(R"("priceOverrides":null)")
                                 << R"({"area":"Elm St","priceOverrides":{}})" << prices;
    QTest::newRow("name as number") << QByteArray(R"("yourName":5)") << R"({"area":"Elm St","yourName":""})"
                                    << QStringList{QStringLiteral("yourName"), QStringLiteral("area")};
    QTest::newRow("extra key") << QByteArray(R"("theme":"dark")") << R"({"area":"Elm St"})"
                               << QStringList{QStringLiteral("theme"), QStringLiteral("area")};
}

void TestRecords::settingsKeysAreReadOnTheirOwn()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QFETCH(QStringList, keys);
    const QJsonObject o = QJsonDocument::fromJson("{\"area\":\"Elm St\"," + json + '}').object();
    QVERIFY(!o.isEmpty());
    if (expected.startsWith(QStringLiteral("fails at "))) {
        try {
            KRSettings::fromJson(o);
            QFAIL("the settings read");
        } catch (const KRJsonError &error) {
            QCOMPARE(error.path(), expected.mid(9));
        }
        return;
    }
    KRData d;
    d.settings = KRSettings::fromJson(o);
    const QJsonObject written = ::written(d).value(QStringLiteral("settings")).toObject();
    QCOMPARE(written.size(), 15);
    QJsonObject picked;
    for (const QString &key : keys)
        if (written.contains(key))
            picked.insert(key, written.value(key));
    QCOMPARE(QString::fromUtf8(QJsonDocument(picked).toJson(QJsonDocument::Compact)), expected);
}

void TestRecords::settingsWriting()
{
    const QJsonObject o = ReferenceJson::toJson(KRSettings());
    QCOMPARE(o.size(), 15);
    QCOMPARE(o.value(u"priceOverrides"_s), QJsonValue(QJsonObject()));
    QCOMPARE(o.value(u"yourName"_s), QJsonValue(QString()));
    QVERIFY(KRSettings::fromJson(o) == KRSettings());
}

void TestRecords::settingsEquality()
{
    KRSettings a, b;
    a.priceOverrides.insert(QStringLiteral("x"), 1);
    a.priceOverrides.insert(QStringLiteral("y"), 2);
    b.priceOverrides.insert(QStringLiteral("y"), 2);
    b.priceOverrides.insert(QStringLiteral("x"), 1);
    QVERIFY(a == b);
    b.priceOverrides.insert(QStringLiteral("y"), 2.5);
    QVERIFY(!(a == b));
    // Texts compare in their composed forms; numbers by value.
    a = b;
    a.yourName = QStringLiteral("Jos\u00E9");
    b.yourName = QStringLiteral("Jose\u0301");
    a.goal = 0;
    b.goal = -0.0;
    QVERIFY(a == b);
    a.goal = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!(a == a));
}

void TestRecords::newRecordDefaults()
{
    const KRInstant before = KRInstant::now();
    const KRJob job, other;
    const KRClient client;
    const KRInvoice invoice;
    const KRExpense expense;
    const KRTrip trip;
    const KRInvoiceLine line;
    const KRCalendar calendar;
    const KRInstant after = KRInstant::now();

    QVERIFY(job.id != other.id && !job.id.isNull());
    QCOMPARE(job.status, KRJobStatus::scheduled);
    QVERIFY(job.amount == 0 && job.hours == 0 && job.title.isEmpty() && job.notes.isEmpty());
    QVERIFY(!job.planID && !job.clientID && !job.invoiceID);
    QVERIFY(before <= job.date && job.date <= after);
    QVERIFY(before <= client.created && client.created <= after);
    QVERIFY(client.name.isEmpty() && client.source.isEmpty());

    QCOMPARE(invoice.number, 0);
    QVERIFY(!invoice.clientID && !invoice.paidDate && !invoice.paid);
    QVERIFY(invoice.lines.isEmpty() && invoice.jobIDs.isEmpty() && invoice.notes.isEmpty());
    QVERIFY(invoice.date == invoice.dueDate && before <= invoice.date && invoice.date <= after);
    QCOMPARE(invoice.total(), 0.0);

    QCOMPARE(expense.category, KRExpenseCategory::supplies);
    QVERIFY(expense.amount == 0 && !expense.planID && before <= expense.date);
    QVERIFY(trip.miles == 0 && !trip.planID && trip.date <= after);
    QVERIFY(line.desc.isEmpty() && line.qty == 1 && line.rate == 0 && line.total() == 0);

    QVERIFY(calendar.planIDs.isEmpty() && calendar.shares.isEmpty() && calendar.days.isEmpty()
            && calendar.done.isEmpty() && calendar.notes.isEmpty());
    QVERIFY(before <= calendar.start && calendar.start <= after);

    // The clock keeps sub-second parts, and the 2026 new year sits where the file puts it.
    QCOMPARE(KRInstant::fromDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)).seconds,
             newYear2026);
    QCOMPARE(KRInstant{newYear2026 + 0.25}.toDateTime().toUTC(),
             QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0, 250), Qt::UTC));
    QVERIFY(!KRInstant{std::numeric_limits<double>::infinity()}.toDateTime().isValid());
}

void TestRecords::enumerations()
{
    QCOMPARE(allJobStatuses().size(), size_t(4));
    QCOMPARE(rawValue(allJobStatuses().front()), QStringLiteral("quoted"));
    QCOMPARE(rawValue(allJobStatuses().back()), QStringLiteral("paid"));
    QCOMPARE(title(KRJobStatus::done), QStringLiteral("Done \u2013 unpaid"));
    QCOMPARE(symbol(KRJobStatus::paid), QStringLiteral("dollarsign.circle.fill"));
    QCOMPARE(jobStatusFromRaw(QStringLiteral("paid")), std::optional(KRJobStatus::paid));
    QCOMPARE(jobStatusFromRaw(QStringLiteral("Paid")), std::nullopt);

    QCOMPARE(allExpenseCategories().size(), size_t(10));
    QCOMPARE(allExpenseCategories().front(), KRExpenseCategory::equipment);
    QCOMPARE(allExpenseCategories().back(), KRExpenseCategory::other);
    QCOMPARE(expenseCategoryFromRaw(QStringLiteral("phone")), std::optional(KRExpenseCategory::phone));
    QCOMPARE(title(KRExpenseCategory::phone), QStringLiteral("Phone & internet (business share)"));
    QCOMPARE(expenseCategoryFromRaw(QStringLiteral("Phone")), std::nullopt);
    QCOMPARE(expenseCategoryFromRaw(QString()), std::nullopt);
    for (KRExpenseCategory c : allExpenseCategories())
        QCOMPARE(expenseCategoryFromRaw(rawValue(c)), std::optional(c));
}

void TestRecords::goodRecordsRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"job", "client", "invoice", "expense", "trip", "calendar"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestRecords::goodRecordsRoundTrip()
{
    QFETCH(QString, kind);
    QJsonObject o = goodRecord(kind);
    // The written record is the one that was read, key for key.
    QCOMPARE(readAndWrite(kind, o), o);
    // An unknown key is ignored and gone once written back.
    o.insert(QStringLiteral("extra"), 1);
    QVERIFY(!readAndWrite(kind, o).contains(QStringLiteral("extra")));
}

void TestRecords::strictReadingFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined removes the key

    const QJsonValue missing(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    QTest::newRow("job notes missing") << "job" << "notes" << missing;
    QTest::newRow("job title null") << "job" << "title" << null;
    QTest::newRow("job amount as text") << u"job"_s << u"amount"_s << QJsonValue(u"120"_s);
    QTest::newRow("job hours as bool") << "job" << "hours" << QJsonValue(true);
    QTest::newRow("job status capital") << u"job"_s << u"status"_s << QJsonValue(u"Paid"_s);
    QTest::newRow("job status number") << "job" << "status" << QJsonValue(3);
    QTest::newRow("job date as text") << u"job"_s << u"date"_s << QJsonValue(u"2026-01-01"_s);
    QTest::newRow("job id braces") << u"job"_s << u"id"_s << QJsonValue(u"{3F2504E0-4F89-41D3-9A0C-0305E82C3301}"_s);
    QTest::newRow("job id short") << u"job"_s << u"id"_s << QJsonValue(u"3F2504E0-4F89-41D3-9A0C"_s);
    QTest::newRow("job invoice number") << "job" << "invoiceID" << QJsonValue(5);
    QTest::newRow("job client bad text") << u"job"_s << u"clientID"_s << QJsonValue(u"nobody"_s);
    QTest::newRow("job plan number") << "job" << "planID" << QJsonValue(1);
    QTest::newRow("client source missing") << "client" << "source" << missing;
    QTest::newRow("client created null") << "client" << "created" << null;
    QTest::newRow("client name array") << u"client"_s << u"name"_s << QJsonValue(QJsonArray{u"a"_s});
    QTest::newRow("invoice notes missing") << "invoice" << "notes" << missing;
    QTest::newRow("invoice paid null") << "invoice" << "paid" << null;
    QTest::newRow("invoice number fraction") << "invoice" << "number" << QJsonValue(1001.5);
    QTest::newRow("invoice number text") << u"invoice"_s << u"number"_s << QJsonValue(u"1001"_s);
    QTest::newRow("invoice lines object") << "invoice" << "lines" << QJsonValue(QJsonObject());
    QTest::newRow("invoice bad line") << u"invoice"_s << u"lines"_s
                                      << QJsonValue(QJsonArray{QJsonObject{{u"id"_s, u"3F2504E0-4F89-41D3-9A0C-0305E82C3304"_s},
                                                                           {u"desc"_s, u"x"_s}, {u"qty"_s, u"1"_s}, {u"rate"_s, 2}}});
    QTest::newRow("invoice job id bad") << u"invoice"_s << u"jobIDs"_s << QJsonValue(QJsonArray{u"x"_s});
    QTest::newRow("invoice paid date text") << u"invoice"_s << u"paidDate"_s << QJsonValue(u"yesterday"_s);
    QTest::newRow("expense category capital") << u"expense"_s << u"category"_s << QJsonValue(u"Fuel"_s);
    QTest::newRow("expense category empty") << u"expense"_s << u"category"_s << QJsonValue(u""_s);
    QTest::newRow("expense vendor missing") << "expense" << "vendor" << missing;
    QTest::newRow("trip miles text") << u"trip"_s << u"miles"_s << QJsonValue(u"12"_s);
    QTest::newRow("trip purpose missing") << "trip" << "purpose" << missing;
    QTest::newRow("calendar done missing") << "calendar" << "done" << missing;
    QTest::newRow("calendar notes missing") << "calendar" << "notes" << missing;
    QTest::newRow("calendar start text") << u"calendar"_s << u"start"_s << QJsonValue(u"now"_s);
    QTest::newRow("calendar share text") << u"calendar"_s << u"shares"_s << QJsonValue(QJsonObject{{u"a"_s, u"1"_s}});
    QTest::newRow("calendar note number") << u"calendar"_s << u"notes"_s << QJsonValue(QJsonObject{{u"1"_s, 2}});
    QTest::newRow("calendar day not list") << "calendar" << "days" << QJsonValue(QJsonArray{QJsonObject()});
    QTest::newRow("calendar task day text")
        << "calendar" << "days"
        << QJsonValue(QJsonArray{QJsonArray{
               QJsonObject{{u"id"_s, u"a"_s}, {u"day"_s, u"1"_s}, {u"planID"_s, u"a"_s}, {u"text"_s, u"t"_s}, {u"kind"_s, u"work"_s}}}});
    QTest::newRow("calendar task kind missing")
        << "calendar" << "days"
        << QJsonValue(QJsonArray{QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"day"_s, 1}, {u"planID"_s, u"a"_s}, {u"text"_s, u"t"_s}}}});
    QTest::newRow("calendar done numbers") << "calendar" << "done" << QJsonValue(QJsonArray{1});
}

void TestRecords::strictReadingFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject o = goodRecord(kind);
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    try {
        readAndWrite(kind, o);
        QFAIL("a damaged record was read");
    } catch (const KRJsonError &error) {
        // The message names where the fault lies.
        QVERIFY2(error.path().startsWith(QStringLiteral("r.") + key), qPrintable(error.errorDescription()));
        QVERIFY(error.errorDescription().contains(error.path()));
    }
    QVERIFY_THROWS_EXCEPTION(KRJsonError, readAndWrite(kind, QJsonObject()));
}

void TestRecords::optionalKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    for (const auto &[kind, key, value] :
         std::initializer_list<std::tuple<const char *, const char *, QJsonValue>>{
             {"job", "planID", u"pressure-washing"_s},
             {"job", "clientID", u"3F2504E0-4F89-41D3-9A0C-0305E82C3302"_s},
             {"job", "invoiceID", u"3F2504E0-4F89-41D3-9A0C-0305E82C3303"_s},
             {"invoice", "clientID", u"3F2504E0-4F89-41D3-9A0C-0305E82C3302"_s},
             {"invoice", "paidDate", 788918400.5},
             {"expense", "planID", u"lawn-care"_s},
             {"trip", "planID", u"lawn-care"_s}})
        QTest::addRow("%s %s", kind, key) << QString::fromLatin1(kind) << QString::fromLatin1(key) << value;
}

void TestRecords::optionalKeys()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject o = goodRecord(kind);
    QVERIFY(!o.contains(key));
    // Missing and null both read as absent, and nothing is written for them.
    QVERIFY(!readAndWrite(kind, o).contains(key));
    o.insert(key, QJsonValue::Null);
    QVERIFY(!readAndWrite(kind, o).contains(key));
    // A value is kept; a lower-case id is written back in upper case.
    if (value.toString().contains(u'-') && value.toString().size() == 36)
        o.insert(key, value.toString().toLower());
    else
        o.insert(key, value);
    QCOMPARE(readAndWrite(kind, o).value(key), value);
}

void TestRecords::lineAndInvoiceTotals_data()
{
    QTest::addColumn<QList<double>>("quantitiesAndRates");
    QTest::addColumn<double>("total");
    QTest::newRow("3 x 19.99") << QList<double>{3, 19.99} << 59.97;
    QTest::newRow("half away from zero") << QList<double>{1, 0.125} << 0.13;
    QTest::newRow("product just below half") << QList<double>{1, 1.005} << 1.00;
    QTest::newRow("negative") << QList<double>{-2, 10} << -20.0;
    QTest::newRow("lines rounded first") << QList<double>{1, 0.333, 1, 0.333} << 0.66;
    QTest::newRow("no lines") << QList<double>{} << 0.0;
}

void TestRecords::lineAndInvoiceTotals()
{
    QFETCH(QList<double>, quantitiesAndRates);
    QFETCH(double, total);
    KRInvoice invoice;
    for (qsizetype i = 0; i + 1 < quantitiesAndRates.size(); i += 2) {
        KRInvoiceLine line;
        line.qty = quantitiesAndRates.at(i);
        line.rate = quantitiesAndRates.at(i + 1);
        invoice.lines.append(line);
    }
    QCOMPARE(invoice.total(), total);
    if (invoice.lines.size() == 1)
        QCOMPARE(invoice.lines.at(0).total(), total);
    KRInvoiceLine broken;
    broken.rate = std::numeric_limits<double>::quiet_NaN();
    invoice.lines.append(broken);
    QVERIFY(std::isnan(invoice.total()));
}

void TestRecords::equalityAndHashing()
{
    KRJob a;
    a.title = QStringLiteral("Caf\u00E9 windows");
    a.amount = 0;
    a.planID = QStringLiteral("window-cleaning");
    KRJob b = a;
    b.title = QStringLiteral("Cafe\u0301 windows");
    b.amount = -0.0;
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    b.amount = 1;
    QVERIFY(!(a == b));
    b = a;
    b.planID.reset();
    QVERIFY(!(a == b));

    KRInvoice i1;
    i1.lines = {KRInvoiceLine(), KRInvoiceLine()};
    KRInvoice i2 = i1;
    QVERIFY(i1 == i2);
    QCOMPARE(qHash(i1), qHash(i2));
    std::swap(i2.lines[0], i2.lines[1]);
    QVERIFY(!(i1 == i2));

    KRClient c1;
    c1.name = QStringLiteral("\u00C5sa");
    KRClient c2 = c1;
    c2.name = QStringLiteral("A\u030Asa");
    QVERIFY(c1 == c2);
    QCOMPARE(qHash(c1), qHash(c2));
    c2.id = QUuid::createUuid();
    QVERIFY(!(c1 == c2));

    KRExpense e1;
    KRExpense e2 = e1;
    QCOMPARE(qHash(e1), qHash(e2));
    e2.category = KRExpenseCategory::fuel;
    QVERIFY(!(e1 == e2));

    KRTrip t1;
    t1.miles = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!(t1 == t1));

    KRCalendar k1 = KRCalendar::fromJson(goodCalendar, QString());
    KRCalendar k2 = k1;
    k2.notes.insert(QStringLiteral("2"), QStringLiteral("x"));
    QVERIFY(!(k1 == k2));
    k2 = k1;
    k2.done.insert(QStringLiteral("other"));
    QVERIFY(!(k1 == k2));
    k2 = k1;
    QVERIFY(k1 == k2);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
