#include "KRData.h"
#include "KRJson.h"
#include "KRStore.h"
#include "KRStoreWriter.h"
#include "records_testing.h"
#include "reference_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

using namespace RecordTesting;

namespace {

QByteArray compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// What reading `bytes` as a document throws; none when they read.
std::optional<KRJsonError> decodeFailure(const QByteArray &bytes)
{
    try {
        KRData::decode(bytes);
    } catch (const KRJsonError &error) {
        return error;
    }
    return std::nullopt;
}

// Walks JSON text and collects the keys of every object in the order in which
// the text lists them.
class KeyOrderScanner
{
public:
    explicit KeyOrderScanner(const QByteArray &text) : m_text(text) {}

    QList<QStringList> objects()
    {
        value();
        return m_objects;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && QByteArrayView(" \n\r\t").contains(m_text.at(m_pos)))
            ++m_pos;
    }
    QString string()
    {
        const qsizetype start = m_pos++;
        while (m_text.at(m_pos) != '"')
            m_pos += m_text.at(m_pos) == '\\' ? 2 : 1;
        ++m_pos;
        const QByteArray raw = '[' + m_text.mid(start, m_pos - start) + ']';
        return QJsonDocument::fromJson(raw).array().at(0).toString();
    }
    void value()
    {
        skipSpace();
        const char c = m_text.at(m_pos);
        if (c == '{') {
            ++m_pos;
            QStringList keys;
            for (skipSpace(); m_text.at(m_pos) != '}'; skipSpace()) {
                if (m_text.at(m_pos) == ',')
                    ++m_pos, skipSpace();
                keys.append(string());
                skipSpace();
                ++m_pos; // ':'
                value();
            }
            ++m_pos;
            m_objects.append(keys);
        } else if (c == '[') {
            ++m_pos;
            for (skipSpace(); m_text.at(m_pos) != ']'; skipSpace()) {
                if (m_text.at(m_pos) == ',')
                    ++m_pos;
                else
                    value();
            }
            ++m_pos;
        } else if (c == '"') {
            string();
        } else {
            while (m_pos < m_text.size() && !QByteArrayView(",]} \n\r\t").contains(m_text.at(m_pos)))
                ++m_pos;
        }
    }

    QByteArray m_text;
    qsizetype m_pos = 0;
    QList<QStringList> m_objects;
};

// A document holding one record of each kind with every optional value set.
KRData fullDocument()
{
    KRData d;
    KRClient c;
    c.id = fixedUuid(1);
    c.name = QStringLiteral("Ana");
    c.created = KRInstant{newYear2026};
    d.clients.append(c);
    KRJob j;
    j.id = fixedUuid(2);
    j.date = KRInstant{newYear2026 + 0.5};
    j.planID = QStringLiteral("pressure-washing");
    j.clientID = c.id;
    j.invoiceID = fixedUuid(3);
    j.title = QStringLiteral("Driveway");
    j.amount = 180;
    d.jobs.append(j);
    KRInvoice inv;
    inv.id = fixedUuid(3);
    inv.number = 1001;
    inv.clientID = c.id;
    inv.lines.append(KRInvoiceLine{fixedUuid(4), QStringLiteral("Driveway"), 1, 180});
    inv.jobIDs.append(j.id);
    inv.paid = true;
    inv.paidDate = KRInstant{newYear2026};
    inv.date = inv.dueDate = KRInstant{newYear2026 - 86400};
    d.invoices.append(inv);
    KRExpense e;
    e.id = fixedUuid(5);
    e.date = KRInstant{newYear2026 + 1e-6};
    e.planID = QStringLiteral("pressure-washing");
    d.expenses.append(e);
    KRTrip t;
    t.id = fixedUuid(6);
    t.date = KRInstant{-12.25};
    t.planID = QStringLiteral("pressure-washing");
    d.trips.append(t);
    KRCalendar cal;
    cal.planIDs = {QStringLiteral("pressure-washing")};
    cal.start = KRInstant{newYear2026 + 3600.125};
    cal.shares.insert(QStringLiteral("pressure-washing"), 1);
    cal.days = {{KRTask{QStringLiteral("pressure-washing-d1-0"), 1, QStringLiteral("pressure-washing"),
                        QStringLiteral("Buy a hose"), QStringLiteral("first48")}}};
    cal.done = {QStringLiteral("pressure-washing-d1-0")};
    cal.notes.insert(QStringLiteral("1"), QStringLiteral("Rain"));
    d.calendar = cal;
    return d;
}

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void emptyObjectIsTheEmptyDocument();
    void topLevelKeysFallBackOrFailTheDocument_data();
    void topLevelKeysFallBackOrFailTheDocument();
    void versionIsKeptUpToTheCurrentOne_data();
    void versionIsKeptUpToTheCurrentOne();
    void unreadableTextFails_data();
    void unreadableTextFails();
    void numbersBeyondRangeCostOnlyTheirKey_data();
    void numbersBeyondRangeCostOnlyTheirKey();
    void oneBadRecordFailsTheWholeDocument_data();
    void oneBadRecordFailsTheWholeDocument();
    void figuresNoEditorTakesFailTheDocument_data();
    void figuresNoEditorTakesFailTheDocument();
    void sharedIdsFailTheDocument_data();
    void sharedIdsFailTheDocument();
    void absentValuesAreLeftOut();
    void writtenFormOfValues();
    void keysAreSortedAtEveryDepth();
    void numbersThatAreNotFiniteCannotBeWritten_data();
    void numbersThatAreNotFiniteCannotBeWritten();
    void setOrderDoesNotChangeTheBytes();
    void roundTrip_data();
    void roundTrip();
};

void TestDocument::emptyObjectIsTheEmptyDocument()
{
    const KRData d = KRData::decode("{}");
    QVERIFY(d == KRData());
    QCOMPARE(d.version, 1);
    QCOMPARE(d.settings.goal, 5000.0);
    QVERIFY(d.clients.isEmpty() && d.jobs.isEmpty() && d.invoices.isEmpty() && d.expenses.isEmpty()
            && d.trips.isEmpty());
    QVERIFY(!d.calendar);
    QVERIFY(!d.welcomed);

    const KRData jobsOnly = KRData::decode(R"({"version":1,"jobs":[]})");
    QVERIFY(jobsOnly == KRData());
}

void TestDocument::topLevelKeysFallBackOrFailTheDocument_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("failsAt"); // empty: the key takes its default

    // Each bad key is beside good ones; the good ones must survive.
    QTest::newRow("version as text") << QByteArray(R"("version":"7")") << QString();
    QTest::newRow("version null") << QByteArray(R"("version":null)") << QString();
    QTest::newRow("welcomed as number") << QByteArray(R"("welcomed":1)") << QString();
    QTest::newRow("welcomed as text") << QByteArray(R"("welcomed":"true")") << QString();
    QTest::newRow("calendar null") << QByteArray(R"("calendar":null)") << QString();
    QTest::newRow("clients null") << QByteArray(R"("clients":null)") << QString();
    QTest::newRow("settings null") << QByteArray(R"("settings":null)") << QString();
    QTest::newRow("unknown key") << QByteArray(R"("colour":"red")") << QString();
    // A key of the wrong kind may hold the user's records in another form:
    // read as its default, the next save would drop them.
    QTest::newRow("version with a fraction") << QByteArray(R"("version":1.5)") << u"version"_s;
    QTest::newRow("settings as number") << QByteArray(R"("settings":5)") << u"settings"_s;
    QTest::newRow("settings as array") << QByteArray(R"("settings":[{"goal":1}])") << u"settings"_s;
    QTest::newRow("calendar as text") << QByteArray(R"("calendar":"x")") << u"calendar"_s;
    QTest::newRow("jobs as object") << QByteArray(R"("jobs":{"a":1})") << u"jobs"_s;
    QTest::newRow("invoices as empty object") << QByteArray(R"("invoices":{})") << u"invoices"_s;
    QTest::newRow("expenses as text") << QByteArray(R"("expenses":"x")") << u"expenses"_s;
    QTest::newRow("trips as number") << QByteArray(R"("trips":3)") << u"trips"_s;
}

void TestDocument::topLevelKeysFallBackOrFailTheDocument()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, failsAt);
    KRData full = fullDocument();
    QJsonObject o = ReferenceJson::toJson(full);
    const QJsonObject bad = QJsonDocument::fromJson('{' + json + '}').object();
    const QString key = bad.keys().constFirst();
    o.insert(key, bad.value(key));

    if (!failsAt.isEmpty()) {
        const std::optional<KRJsonError> error = decodeFailure(compactJson(o));
        QVERIFY2(error, "the document read");
        QCOMPARE(error->path(), failsAt);
        return;
    }
    const KRData d = KRData::fromJson(o);
    KRData expected = full;
    if (key == QLatin1String("version"))
        expected.version = 1;
    else if (key == QLatin1String("welcomed"))
        expected.welcomed = false;
    else if (key == QLatin1String("settings"))
        expected.settings = KRSettings();
    else if (key == QLatin1String("calendar"))
        expected.calendar.reset();
    else if (key == QLatin1String("jobs"))
        expected.jobs.clear();
    else if (key == QLatin1String("clients"))
        expected.clients.clear();
    else if (key == QLatin1String("trips"))
        expected.trips.clear();
    QVERIFY(d == expected);
    // An unknown key is not written back.
    QVERIFY(!ReferenceJson::toJson(d).contains(QStringLiteral("colour")));
}

void TestDocument::versionIsKeptUpToTheCurrentOne_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<QString>("newer"); // the version a newer file is refused with; empty: kept

    QTest::newRow("1") << QByteArray("1") << qint64(1) << QString();
    QTest::newRow("0") << QByteArray("0") << qint64(0) << QString();
    QTest::newRow("-3") << QByteArray("-3") << qint64(-3) << QString();
    // No float holds it: a version of the wrong kind, read as 1.
    QTest::newRow("1E+400") << QByteArray("1E+400") << qint64(1) << QString();
    QTest::newRow("7") << QByteArray("7") << qint64(0) << u"7"_s;
    QTest::newRow("2.0") << QByteArray("2.0") << qint64(0) << u"2"_s;
    QTest::newRow("1.5") << QByteArray("1.5") << qint64(0) << u"1.5"_s;
    QTest::newRow("2^64") << QByteArray("18446744073709551616") << qint64(0) << u"18446744073709552000"_s;
    QTest::newRow("forty digits") << QByteArray("1234567890123456789012345678901234567890") << qint64(0)
                                  << u"1.2345678901234568e+39"_s;
}

void TestDocument::versionIsKeptUpToTheCurrentOne()
{
    QFETCH(QByteArray, version);
    QFETCH(qint64, kept);
    QFETCH(QString, newer);
    // A newer file is refused before its records are read: these would fail.
    const QByteArray bytes = R"({"version":)" + version + R"(,"jobs":[{"tip":5}],"payments":[]})";
    if (!newer.isEmpty()) {
        try {
            KRData::decode(bytes);
            QFAIL("a newer file was read");
        } catch (const KRNewerFileError &error) {
            QCOMPARE(error.version(), newer);
            QCOMPARE(error.path(), u"version"_s);
        } catch (const KRJsonError &error) {
            QFAIL(qPrintable(u"a newer file was read as a damaged one: "_s + error.errorDescription()));
        }
        return;
    }
    QVERIFY_THROWS_EXCEPTION(KRJsonError, KRData::decode(bytes));
    const KRData d = KRData::decode(R"({"version":)" + version + '}');
    QCOMPARE(d.version, kept);
    QCOMPARE(ReferenceJson::toJson(d).value(QStringLiteral("version")).toInteger(), kept);
    QVERIFY(KRStoreWriter::write(d).contains("\"version\": " + QByteArray::number(kept)));
    QCOMPARE(KRData::decode(KRStoreWriter::write(d)).version, kept);
}

void TestDocument::unreadableTextFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("top-level array") << QByteArray("[{}]");
    QTest::newRow("top-level number") << QByteArray("1");
    QTest::newRow("top-level null") << QByteArray("null");
    QTest::newRow("not JSON") << QByteArray("{ this is not valid json");
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("two values") << QByteArray("{} {}");
    QTest::newRow("cut short") << KRStoreWriter::write(fullDocument()).chopped(20);
}

void TestDocument::unreadableTextFails()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(KRJsonError, KRData::decode(bytes));
}

void TestDocument::numbersBeyondRangeCostOnlyTheirKey_data()
{
    QTest::addColumn<QByteArray>("find");    // a key and its value as the file writes them
    QTest::addColumn<QByteArray>("number");  // the value put in their place
    QTest::addColumn<QString>("failsAt");    // empty: the document reads, that key at its default

    const QByteArray next = "\"nextInvoiceNumber\": 4242";
    const QByteArray version = "\"version\": 0";
    const QByteArray goal = "\"goal\": 6125.5";
    const QByteArray price = "\"pressure-washing\": 210";
    QTest::newRow("next invoice number 2^64") << next << QByteArray("18446744073709551616") << QString();
    QTest::newRow("next invoice number below 64 bits")
        << next << QByteArray("-18446744073709551616") << QString();
    QTest::newRow("next invoice number 1e400") << next << QByteArray("1e400") << QString();
    QTest::newRow("version 1E+400") << version << QByteArray("1E+400") << QString();
    QTest::newRow("goal 1e400") << goal << QByteArray("1e400") << QString();
    QTest::newRow("goal -1e400") << goal << QByteArray("-1e400") << QString();
    QTest::newRow("goal 1e-400") << goal << QByteArray("1e-400") << QString();
    // The user's prices are read whole: dropping them all for one would lose the others.
    QTest::newRow("own price 1e400") << price << QByteArray("1e400")
                                     << u"settings.priceOverrides.pressure-washing"_s;
    // A record is read strictly: such a number in it sets the file aside.
    QTest::newRow("job amount 1e400") << QByteArray("\"amount\": 180") << QByteArray("1e400")
                                      << u"jobs[0].amount"_s;
    QTest::newRow("invoice number 2^64") << QByteArray("\"number\": 1001") << QByteArray("18446744073709551616")
                                         << u"invoices[0].number"_s;
    QTest::newRow("task day 2^64") << QByteArray("\"day\": 1") << QByteArray("18446744073709551616")
                                   << u"calendar.days[0][0].day"_s;
}

void TestDocument::numbersBeyondRangeCostOnlyTheirKey()
{
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, number);
    QFETCH(QString, failsAt);

    KRData full = fullDocument();
    full.version = 0;
    full.settings.nextInvoiceNumber = 4242;
    full.settings.goal = 6125.5;
    full.settings.priceOverrides.insert(u"pressure-washing"_s, 210);
    QByteArray bytes = KRStoreWriter::write(full);
    QCOMPARE(bytes.count(find), 1);
    bytes.replace(find, find.left(find.indexOf(':') + 2) + number);

    KRData expected = full;
    if (find.contains("nextInvoiceNumber"))
        expected.settings.nextInvoiceNumber = KRSettings().nextInvoiceNumber;
    else if (find.contains("version"))
        expected.version = 1;
    else if (find.contains("goal"))
        expected.settings.goal = KRSettings().goal;

    // Through the store, as the application opens the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Kestrovan.json"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    KRStore store(path);
    if (failsAt.isEmpty()) {
        QVERIFY2(!store.loadError(), qPrintable(store.loadError().value_or(QString())));
        QCOMPARE(store.url(), path);
        QVERIFY(store.data() == expected);
        // What was read can be written: nothing out of range stays behind.
        store.markWelcomed();
        QVERIFY(KRData::decode(KRStoreWriter::write(store.data())) == store.data());
        QVERIFY(store.data().welcomed);
    } else {
        QVERIFY(store.loadError());
        QVERIFY2(store.loadError()->contains(failsAt), qPrintable(*store.loadError()));
        QVERIFY(store.url() != path);
        const std::optional<KRJsonError> error = decodeFailure(bytes);
        QVERIFY2(error, "read");
        QCOMPARE(error->path(), failsAt);
    }
}

void TestDocument::oneBadRecordFailsTheWholeDocument_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("path");

    QTest::newRow("job status") << u"jobs"_s << u"status"_s << QJsonValue(u"Paid"_s) << u"jobs[0].status"_s;
    QTest::newRow("job notes missing") << "jobs" << "notes" << QJsonValue(QJsonValue::Undefined)
                                       << "jobs[0].notes";
    QTest::newRow("client id lower-case nonsense") << u"clients"_s << u"id"_s << QJsonValue(u"not-a-uuid"_s) << u"clients[0].id"_s;
    QTest::newRow("invoice line") << "invoices" << "lines" << QJsonValue(QJsonArray{QJsonObject{}})
                                  << "invoices[0].lines[0].id";
    QTest::newRow("expense category") << u"expenses"_s << u"category"_s << QJsonValue(u"Fuel"_s) << u"expenses[0].category"_s;
    QTest::newRow("trip miles as text") << u"trips"_s << u"miles"_s << QJsonValue(u"12"_s) << u"trips[0].miles"_s;
    QTest::newRow("calendar done missing") << "calendar" << "done" << QJsonValue(QJsonValue::Undefined)
                                           << "calendar.done";
    QTest::newRow("calendar task day as text")
        << u"calendar"_s << u"days"_s
        << QJsonValue(QJsonArray{QJsonArray{QJsonObject{{u"id"_s, u"a"_s}, {u"day"_s, u"1"_s}, {u"planID"_s, u"p"_s},
                                                        {u"text"_s, u"t"_s}, {u"kind"_s, u"work"_s}}}})
        << "calendar.days[0][0].day";
}

void TestDocument::oneBadRecordFailsTheWholeDocument()
{
    QFETCH(QString, list);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, path);

    QJsonObject document = ReferenceJson::toJson(fullDocument());
    QJsonObject record = list == QLatin1String("calendar") ? document.value(list).toObject()
                                                           : document.value(list).toArray().at(0).toObject();
    if (value.isUndefined())
        record.remove(key);
    else
        record.insert(key, value);
    if (list == QLatin1String("calendar")) {
        document.insert(list, record);
    } else {
        // The bad record stands after a good one, which must not be dropped silently.
        QJsonArray records = document.value(list).toArray();
        records[0] = record;
        records.prepend(document.value(list).toArray().at(0));
        document.insert(list, records);
        path.replace(QStringLiteral("[0]"), QStringLiteral("[1]"));
        path.replace(QStringLiteral("[1].lines[1]"), QStringLiteral("[1].lines[0]"));
    }

    const std::optional<KRJsonError> error = decodeFailure(compactJson(document));
    QVERIFY2(error, "the document read although one of its records is damaged");
    QCOMPARE(error->path(), path);
    QVERIFY2(error->errorDescription().contains(path), qPrintable(error->errorDescription()));
}

void TestDocument::figuresNoEditorTakesFailTheDocument_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("key"); // in the list's first record; "lines." for its first line
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("failsAt"); // empty: read as it stands

    // Each editor's limit is refused; a figure just inside it, and a zero
    // that changes no total, are read.
    QTest::newRow("job amount 999,999.99") << u"jobs"_s << u"amount"_s << 999999.99 << QString();
    QTest::newRow("job amount 1,000,000") << u"jobs"_s << u"amount"_s << 1e6 << u"jobs[0].amount"_s;
    QTest::newRow("job amount 1e308") << u"jobs"_s << u"amount"_s << 1e308 << u"jobs[0].amount"_s;
    QTest::newRow("job amount negative") << u"jobs"_s << u"amount"_s << -0.01 << u"jobs[0].amount"_s;
    QTest::newRow("job hours 999.99") << u"jobs"_s << u"hours"_s << 999.99 << QString();
    QTest::newRow("job hours 1,000") << u"jobs"_s << u"hours"_s << 1000.0 << u"jobs[0].hours"_s;
    QTest::newRow("line quantity 1e308") << u"invoices"_s << u"lines.qty"_s << 1e308 << u"invoices[0].lines[0].qty"_s;
    QTest::newRow("line quantity negative") << u"invoices"_s << u"lines.qty"_s << -1.0 << u"invoices[0].lines[0].qty"_s;
    QTest::newRow("line rate 0") << u"invoices"_s << u"lines.rate"_s << 0.0 << QString();
    QTest::newRow("line rate 1,000,000") << u"invoices"_s << u"lines.rate"_s << 1e6 << u"invoices[0].lines[0].rate"_s;
    QTest::newRow("expense amount 0") << u"expenses"_s << u"amount"_s << 0.0 << QString();
    QTest::newRow("expense amount 1,000,000") << u"expenses"_s << u"amount"_s << 1e6 << u"expenses[0].amount"_s;
    QTest::newRow("expense amount negative") << u"expenses"_s << u"amount"_s << -5.0 << u"expenses[0].amount"_s;
    QTest::newRow("trip miles 0") << u"trips"_s << u"miles"_s << 0.0 << QString();
    QTest::newRow("trip miles 4,999.9") << u"trips"_s << u"miles"_s << 4999.9 << QString();
    QTest::newRow("trip miles 5,000") << u"trips"_s << u"miles"_s << 5000.0 << u"trips[0].miles"_s;
    QTest::newRow("trip miles negative") << u"trips"_s << u"miles"_s << -1.0 << u"trips[0].miles"_s;
}

void TestDocument::figuresNoEditorTakesFailTheDocument()
{
    QFETCH(QString, list);
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, failsAt);

    QJsonObject document = ReferenceJson::toJson(fullDocument());
    QJsonArray records = document.value(list).toArray();
    QJsonObject record = records.at(0).toObject();
    if (key.startsWith(u"lines."_s)) {
        QJsonArray lines = record.value(u"lines"_s).toArray();
        QJsonObject line = lines.at(0).toObject();
        line.insert(key.mid(6), value);
        lines[0] = line;
        record.insert(u"lines"_s, lines);
    } else {
        record.insert(key, value);
    }
    records[0] = record;
    document.insert(list, records);

    if (failsAt.isEmpty()) {
        const KRData d = KRData::decode(compactJson(document));
        QCOMPARE(ReferenceJson::toJson(d).value(list), document.value(list));
        return;
    }
    const std::optional<KRJsonError> error = decodeFailure(compactJson(document));
    QVERIFY2(error, "the document read although a figure is beyond what its editor takes");
    QCOMPARE(error->path(), failsAt);
    QVERIFY2(error->errorDescription().startsWith(u"wrong value at "_s + failsAt + u": expected at least 0 and below "_s),
             qPrintable(error->errorDescription()));
}

void TestDocument::sharedIdsFailTheDocument_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("lowerCase"); // the second record writes the id in lower case

    for (const QString &list : {u"clients"_s, u"jobs"_s, u"invoices"_s, u"expenses"_s, u"trips"_s})
        QTest::newRow(qPrintable(list)) << list << false;
    QTest::newRow("jobs, the id once in lower case") << u"jobs"_s << true;
}

void TestDocument::sharedIdsFailTheDocument()
{
    QFETCH(QString, list);
    QFETCH(bool, lowerCase);

    // A second record of the list that differs in everything but its id.
    QJsonObject document = ReferenceJson::toJson(fullDocument());
    QJsonArray records = document.value(list).toArray();
    const QString id = records.at(0).toObject().value(u"id"_s).toString();
    QJsonObject other = records.at(0).toObject();
    other.insert(other.contains(u"date"_s) ? u"date"_s : u"created"_s, 0.5);
    if (lowerCase)
        other.insert(u"id"_s, id.toLower());
    records.append(other);
    document.insert(list, records);

    const std::optional<KRJsonError> error = decodeFailure(compactJson(document));
    QVERIFY2(error, "two records of one list with one id were read");
    QCOMPARE(error->path(), list + u"[1].id"_s);
    QCOMPARE(error->errorDescription(), u"repeated id at "_s + list + u"[1].id: \u201C"_s + id
                                            + u"\u201D is also the id of "_s + list + u"[0]"_s);

    // Told apart, both are read.
    other.insert(u"id"_s, u"00000000-0000-4000-8000-0000000000AB"_s);
    records[1] = other;
    document.insert(list, records);
    QCOMPARE(ReferenceJson::toJson(KRData::decode(compactJson(document))).value(list), document.value(list));
}

void TestDocument::absentValuesAreLeftOut()
{
    KRData d;
    KRJob job;
    job.title = QStringLiteral("No client");
    d.jobs.append(job);
    d.expenses.append(KRExpense());
    d.invoices.append(KRInvoice());
    const QByteArray text = KRStoreWriter::write(d);
    QVERIFY(!text.contains("\"calendar\""));
    QVERIFY(!text.contains("\"clientID\""));
    QVERIFY(!text.contains("\"invoiceID\""));
    QVERIFY(!text.contains("\"planID\""));
    QVERIFY(!text.contains("\"paidDate\""));
    QVERIFY(!text.contains("null"));

    const QJsonObject o = ReferenceJson::toJson(d);
    QCOMPARE(o.keys(), QStringList({u"clients"_s, u"expenses"_s, u"invoices"_s, u"jobs"_s, u"settings"_s, u"trips"_s, u"version"_s,
                                    u"welcomed"_s}));
    QCOMPARE(o.value(u"jobs"_s).toArray().at(0).toObject().size(), 7);
}

void TestDocument::writtenFormOfValues()
{
    const KRData d = fullDocument();
    const QByteArray text = KRStoreWriter::write(d);

    // Every id is upper-case 8-4-4-4-12 text, and no lower-case id appears.
    static const QRegularExpression anyUuid(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    int ids = 0;
    for (auto it = anyUuid.globalMatch(QString::fromUtf8(text)); it.hasNext(); ++ids) {
        const QString id = it.next().captured();
        QCOMPARE(id, id.toUpper());
    }
    QCOMPARE(ids, 10);
    QVERIFY(text.contains("\"id\": \"3F2504E0-4F89-41D3-9A0C-0305E82C0001\""));

    // Instants are plain seconds since 2001; whole values carry no fraction.
    QVERIFY(text.contains("\"created\": 788918400,"));
    QVERIFY(text.contains("\"date\": 788918400.5,"));
    QVERIFY(text.contains("\"goal\": 5000,"));
    QVERIFY(text.contains("\"status\": \"scheduled\""));
    QVERIFY(text.contains("\"nextInvoiceNumber\": 1001,"));
    // Pretty for the file, compact for the fingerprint, same content.
    QVERIFY(text.contains("\n    \""));
    const QByteArray compact = KRStoreWriter::write(d, KRStoreWriter::Format::compact);
    QVERIFY(!compact.contains('\n'));
    QCOMPARE(KRJson::parse(compact), KRJson::parse(text));
}

void TestDocument::keysAreSortedAtEveryDepth()
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QByteArray text = KRStoreWriter::write(DocumentMaker(seed, 1).document());
        const QList<QStringList> objects = KeyOrderScanner(text).objects();
        QVERIFY(objects.size() > 10);
        for (const QStringList &keys : objects)
            QVERIFY2(std::is_sorted(keys.cbegin(), keys.cend()), qPrintable(keys.join(u',')));
        QCOMPARE(objects.constLast().constFirst(), QStringLiteral("calendar"));
    }
}

void TestDocument::numbersThatAreNotFiniteCannotBeWritten_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("path");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("goal NaN") << 0 << nan << "settings.goal";
    QTest::newRow("price -inf") << 1 << -inf << "settings.priceOverrides.pressure-washing";
    QTest::newRow("job amount inf") << 2 << inf << "jobs[0].amount";
    QTest::newRow("line qty NaN") << 3 << nan << "invoices[0].lines[0].qty";
    QTest::newRow("paid date inf") << 4 << inf << "invoices[0].paidDate";
    QTest::newRow("trip miles NaN") << 5 << nan << "trips[0].miles";
    QTest::newRow("calendar share inf") << 6 << inf << "calendar.shares.pressure-washing";
    QTest::newRow("calendar start NaN") << 7 << nan << "calendar.start";
    QTest::newRow("client created NaN") << 8 << nan << "clients[0].created";
    QTest::newRow("expense amount inf") << 9 << inf << "expenses[0].amount";
}

void TestDocument::numbersThatAreNotFiniteCannotBeWritten()
{
    QFETCH(int, where);
    QFETCH(double, value);
    QFETCH(QString, path);
    KRData d = fullDocument();
    switch (where) {
    case 0: d.settings.goal = value; break;
    case 1: d.settings.priceOverrides.insert(QStringLiteral("pressure-washing"), value); break;
    case 2: d.jobs[0].amount = value; break;
    case 3: d.invoices[0].lines[0].qty = value; break;
    case 4: d.invoices[0].paidDate = KRInstant{value}; break;
    case 5: d.trips[0].miles = value; break;
    case 6: d.calendar->shares.insert(QStringLiteral("pressure-washing"), value); break;
    case 7: d.calendar->start = KRInstant{value}; break;
    case 8: d.clients[0].created = KRInstant{value}; break;
    case 9: d.expenses[0].amount = value; break;
    }
    for (bool pretty : {true, false}) {
        try {
            ReferenceJson::encode(d, pretty);
            QFAIL("a number that is not finite was written");
        } catch (const KRJsonError &error) {
            QCOMPARE(error.path(), path);
            QVERIFY2(error.errorDescription().contains(path), qPrintable(error.errorDescription()));
        }
    }
    try {
        KRStoreWriter::write(d);
        QFAIL("the store's writer wrote a number that is not finite");
    } catch (const KRJsonError &error) {
        QCOMPARE(error.path(), path);
    }
}

void TestDocument::setOrderDoesNotChangeTheBytes()
{
    // Equal documents give equal bytes however their sets and maps were filled,
    // so the fingerprint of one document agrees between processes.
    KRData a = fullDocument(), b = fullDocument();
    QStringList ids;
    for (int i = 0; i < 40; ++i)
        ids.append(QStringLiteral("task-%1").arg(i));
    for (const QString &id : ids)
        a.calendar->done.insert(id);
    for (auto it = ids.crbegin(); it != ids.crend(); ++it)
        b.calendar->done.insert(*it);
    b.calendar->done.reserve(1000);
    QVERIFY(a == b);
    QCOMPARE(KRStoreWriter::write(a), KRStoreWriter::write(b));
    const QJsonArray done = ReferenceJson::toJson(a).value(u"calendar"_s).toObject().value(u"done"_s).toArray();
    QStringList written;
    for (const QJsonValue &v : done)
        written.append(v.toString());
    QVERIFY(std::is_sorted(written.cbegin(), written.cend()));
}

void TestDocument::roundTrip_data()
{
    QTest::addColumn<int>("optionals");
    QTest::newRow("every optional absent") << 0;
    QTest::newRow("every optional present") << 1;
    QTest::newRow("optionals at random") << 2;
}

void TestDocument::roundTrip()
{
    QFETCH(int, optionals);
    for (quint32 seed = 1; seed <= 60; ++seed) {
        DocumentMaker maker(seed * 7919 + quint32(optionals), optionals);
        const KRData d = maker.document();
        QVERIFY(d == d);
        for (bool pretty : {true, false}) {
            const QByteArray bytes = ReferenceJson::encode(d, pretty);
            QCOMPARE(ReferenceJson::encode(d, pretty), bytes);
            const KRData back = KRData::decode(bytes);
            QVERIFY2(back == d, qPrintable(QStringLiteral("seed %1").arg(seed)));
            QCOMPARE(ReferenceJson::encode(back, pretty), bytes);
            // The store's direct writer must give the same bytes.
            QCOMPARE(KRStoreWriter::write(d, pretty ? KRStoreWriter::Format::pretty
                                                    : KRStoreWriter::Format::compact),
                     bytes);
        }
        QCOMPARE(bool(d.calendar), optionals == 1 || (optionals == 2 && d.calendar));
    }
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
