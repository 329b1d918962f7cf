// The store's checked edits and queries: every check with its message, the
// links between jobs, clients and invoices, invoice numbering, and the calendar.
#include "KRLibrary.h"
#include "KRStore.h"
#include "KRStoreWriter.h"
#include "store_testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

using namespace Qt::StringLiterals;
using StoreTesting::localInstant;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

} // namespace

class TestStoreEdits : public QObject
{
    Q_OBJECT

    StoreTesting::StoreFolder m_folder;
    QStringList m_planIDs;

    // Each test gets a store on a file of its own.
    QString freshPath() { return m_folder.freshPath(); }

private slots:
    // Runs once before every test slot. The zone has to be in place before any store counts days
    // or due dates.
    void initTestCase()
    {
        // Calendar days and due dates are counted in local time; use a zone with
        // a daylight-saving change so a count by 24 hours would show.
        qputenv("TZ", "America/New_York");
        // Makes the C library reread TZ. Without this call, local-time conversions keep the zone
        // the process started with, and the daylight-saving cases would test the wrong zone.
        tzset();
        // Keeps the catalogue's own order, so indexes 0 to 3 in the calendar tests name four
        // different shipped plans.
        for (const KRPlan &plan : KRLibrary::shared().plans())
            m_planIDs.append(plan.id);
        // The calendar rows need four known ids, because the "four" row must be refused for its
        // count alone and not for an unknown id.
        QVERIFY2(m_planIDs.size() >= 4, "the shipped catalogue has too few plans");
    }

    // --- every check, its order and its message -------------------------------

    void checks_data()
    {
        // "what" picks which edit run performs. "text" feeds only the client and title rows, and
        // "number" feeds the numeric rows.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("message"); // empty: accepted

        // Each message is compared in full against errorDescription. That includes the typographic
        // apostrophe (U+2019) in the client and negative messages.
        const QString goal = QStringLiteral("Please enter a goal between $1 and $1,000,000.");
        const QString tax = QStringLiteral("Please enter a tax set-aside between 0% and 60%.");
        const QString rate = QStringLiteral("Please enter a mileage rate between $0 and $5 per mile.");
        const QString price = QStringLiteral("Please enter a price above $0.");
        const QString priceLimit = QStringLiteral("Please enter a price below $100,000.");
        const QString client = QStringLiteral("Please enter the client\u2019s name.");
        const QString title = QStringLiteral("Please describe the job.");
        const QString amount = QStringLiteral("Please enter an amount of $0 or more.");
        const QString amountLimit = QStringLiteral("Please enter an amount below $1,000,000.");
        const QString hours = QStringLiteral("Please enter hours between 0 and 1,000.");
        const QString noLine = QStringLiteral("An invoice needs at least one line.");
        const QString negative = QStringLiteral("Quantities and rates can\u2019t be negative.");
        const QString lineLimit = QStringLiteral("Quantities and rates must be below 1,000,000.");
        const QString spent = QStringLiteral("Please enter an amount above $0.");
        const QString miles = QStringLiteral("Please enter miles between 0 and 5,000.");

        // Goal rows sit on both edges: 1 and 1,000,000 pass, while 0.5 and 1,000,000.01 fail, so
        // both ends of the goal range are inclusive.
        QTest::newRow("goal 1") << "goal" << "" << 1.0 << "";
        QTest::newRow("goal 1,000,000") << "goal" << "" << 1e6 << "";
        QTest::newRow("goal 0.5") << "goal" << "" << 0.5 << goal;
        QTest::newRow("goal 1,000,000.01") << "goal" << "" << 1000000.01 << goal;
        QTest::newRow("goal NaN") << "goal" << "" << notANumber << goal;
        QTest::newRow("goal infinite") << "goal" << "" << infinite << goal;
        // The tax rate is a fraction: 0.6 is 60% and passes, while 0.61 and -0.01 fail.
        QTest::newRow("tax 0.6") << "taxRate" << "" << 0.6 << "";
        QTest::newRow("tax 0") << "taxRate" << "" << 0.0 << "";
        QTest::newRow("tax 0.61") << "taxRate" << "" << 0.61 << tax;
        QTest::newRow("tax negative") << "taxRate" << "" << -0.01 << tax;
        QTest::newRow("tax NaN") << "taxRate" << "" << notANumber << tax;
        QTest::newRow("rate 5") << "mileageRate" << "" << 5.0 << "";
        QTest::newRow("rate 5.01") << "mileageRate" << "" << 5.01 << rate;
        QTest::newRow("rate -infinite") << "mileageRate" << "" << -infinite << rate;
        QTest::newRow("rate NaN") << "mileageRate" << "" << notANumber << rate;
        // The price cap is exclusive: 99,999.99 passes and 100,000 fails. +infinity gets the cap
        // message, while -infinity, 0 and NaN get the "above $0" message.
        QTest::newRow("price 99,999.99") << "price" << "" << 99999.99 << "";
        QTest::newRow("price 100,000") << "price" << "" << 100000.0 << priceLimit;
        QTest::newRow("price 0") << "price" << "" << 0.0 << price;
        QTest::newRow("price infinite") << "price" << "" << infinite << priceLimit;
        QTest::newRow("price -infinite") << "price" << "" << -infinite << price;
        QTest::newRow("price NaN") << "price" << "" << notANumber << price;
        // A name with spaces around it is accepted; the blank check looks for any non-space
        // character.
        QTest::newRow("client named") << "client" << " Ann " << 0.0 << "";
        QTest::newRow("client blank") << "client" << "" << 0.0 << client;
        // A space, a tab, a no-break space (U+00A0) and an em space (U+2003) together are expected
        // to count as blank.
        QTest::newRow("client spaces and tabs") << "client" << " \t\u00a0\u2003" << 0.0 << client;
        // Only spaces and tabs are trimmed: a line break is a character.
        QTest::newRow("client line break") << "client" << "\n" << 0.0 << "";
        // Two spaces make a blank title, which the title check refuses.
        QTest::newRow("job title two spaces") << "title" << "  " << 0.0 << title;
        // A job amount of 0 passes, unlike an expense. 1,000,000 fails, so the cap is exclusive.
        // NaN gets the lower-bound message and +infinity the cap message.
        QTest::newRow("job amount 999,999.99") << "amount" << "" << 999999.99 << "";
        QTest::newRow("job amount 0") << "amount" << "" << 0.0 << "";
        QTest::newRow("job amount 1,000,000") << "amount" << "" << 1e6 << amountLimit;
        QTest::newRow("job amount negative") << "amount" << "" << -0.01 << amount;
        QTest::newRow("job amount NaN") << "amount" << "" << notANumber << amount;
        QTest::newRow("job amount infinite") << "amount" << "" << infinite << amountLimit;
        QTest::newRow("job amount -infinite") << "amount" << "" << -infinite << amount;
        // One message covers both ends of the hours range; 999.99 passes and 1,000 fails.
        QTest::newRow("job hours 999.99") << "hours" << "" << 999.99 << "";
        QTest::newRow("job hours 1,000") << "hours" << "" << 1000.0 << hours;
        QTest::newRow("job hours NaN") << "hours" << "" << notANumber << hours;
        QTest::newRow("job hours infinite") << "hours" << "" << infinite << hours;
        // The "lines" row clears the default line before saving, so the invoice has none.
        QTest::newRow("invoice without lines") << "lines" << "" << 0.0 << noLine;
        // The first line stays a valid 1 × 10 and the second carries the value on trial, so a
        // refusal can come only from that value. Quantity 0 at rate 0 passes, so a zero line total
        // is allowed.
        QTest::newRow("invoice quantity 0 rate 0") << "qty" << "" << 0.0 << "";
        QTest::newRow("invoice quantity negative") << "qty" << "" << -1.0 << negative;
        QTest::newRow("invoice quantity NaN") << "qty" << "" << notANumber << negative;
        QTest::newRow("invoice rate negative") << "rate" << "" << -0.01 << negative;
        QTest::newRow("invoice rate infinite") << "rate" << "" << infinite << lineLimit;
        QTest::newRow("invoice rate NaN") << "rate" << "" << notANumber << negative;
        // Every line total the store takes is finite and fits its column.
        QTest::newRow("invoice quantity and rate 999,999.99") << "qtyAndRate" << "" << 999999.99 << "";
        // A quantity or rate at exactly 1,000,000 is refused, as is 1e308. Negative and NaN values
        // get the "negative" message instead.
        QTest::newRow("invoice quantity 1,000,000") << "qty" << "" << 1e6 << lineLimit;
        QTest::newRow("invoice rate 1,000,000") << "rate" << "" << 1e6 << lineLimit;
        QTest::newRow("invoice rate 1e308") << "rate" << "" << 1e308 << lineLimit;
        QTest::newRow("invoice quantity infinite") << "qty" << "" << infinite << lineLimit;
        // An expense of 0 is refused, unlike a job amount, and 0.01 is the smallest row that
        // passes. The cap reuses the job amount message.
        QTest::newRow("expense 0") << "expense" << "" << 0.0 << spent;
        QTest::newRow("expense 0.01") << "expense" << "" << 0.01 << "";
        QTest::newRow("expense 999,999.99") << "expense" << "" << 999999.99 << "";
        QTest::newRow("expense 1,000,000") << "expense" << "" << 1e6 << amountLimit;
        QTest::newRow("expense NaN") << "expense" << "" << notANumber << spent;
        QTest::newRow("expense infinite") << "expense" << "" << infinite << amountLimit;
        // Both ends of the miles range are exclusive: 0 and 5,000 fail, and 4,999.9 passes.
        QTest::newRow("trip 0") << "miles" << "" << 0.0 << miles;
        QTest::newRow("trip 4,999.9") << "miles" << "" << 4999.9 << "";
        QTest::newRow("trip 5,000") << "miles" << "" << 5000.0 << miles;
        QTest::newRow("trip infinite") << "miles" << "" << infinite << miles;
        QTest::newRow("trip NaN") << "miles" << "" << notANumber << miles;
    }
    // Each row makes one edit on a new store. An accepted edit must emit dataChanged exactly once
    // and create the file. A refused one must throw an Invalid KRError with the row's message,
    // emit nothing, create no file and leave the data equal to a default KRData.
    void checks()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(QString, message);

        // A new path for each row means the file-existence checks see only this row's write.
        const QString path = freshPath();
        KRStore store(path);
        // The spy is attached before run, so its count is exactly the number of successful edits
        // run made.
        QSignalSpy spy(&store, &KRStore::dataChanged);
        const auto run = [&] {
            // The settings are read from the store, so only the field under test differs from what
            // is already stored.
            KRSettings s = store.settings();
            KRInvoice invoice;
            // Starts as a valid invoice with one 1 × 10 line; only the invoice rows use it, and
            // each changes just the part it tests.
            invoice.lines = {KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = 1, .rate = 10}};
            if (what == QLatin1String("goal")) {
                s.goal = number;
                store.updateSettings(s);
            } else if (what == QLatin1String("taxRate")) {
                s.taxRate = number;
                store.updateSettings(s);
            } else if (what == QLatin1String("mileageRate")) {
                s.mileageRate = number;
                store.updateSettings(s);
            } else if (what == QLatin1String("price")) {
                KRPlan plan;
                // A plan made by hand with only an id is enough here; the row is about the number
                // passed to setPrice.
                plan.id = QStringLiteral("pressure-washing");
                store.setPrice(number, plan);
            } else if (what == QLatin1String("client")) {
                KRClient c;
                c.name = text;
                store.save(c);
            } else if (what == QLatin1String("title")) {
                // The amount stays a valid 10, so only the title decides the outcome.
                store.save(KRJob{.title = text, .amount = 10});
            } else if (what == QLatin1String("amount")) {
                store.save(KRJob{.title = QStringLiteral("Wash"), .amount = number});
            } else if (what == QLatin1String("hours")) {
                KRJob j{.title = QStringLiteral("Wash"), .amount = 10};
                j.hours = number;
                store.save(j);
            } else if (what == QLatin1String("lines")) {
                invoice.lines.clear();
                store.save(invoice);
            } else if (what == QLatin1String("qty")) {
                invoice.lines = {KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = 1, .rate = 10},
                                 KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = number, .rate = 0}};
                store.save(invoice);
            } else if (what == QLatin1String("rate")) {
                invoice.lines = {KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = 1, .rate = 10},
                                 KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = 1, .rate = number}};
                store.save(invoice);
            } else if (what == QLatin1String("qtyAndRate")) {
                invoice.lines = {KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = 1, .rate = 10},
                                 KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = number, .rate = number}};
                store.save(invoice);
            } else if (what == QLatin1String("expense")) {
                KRExpense e;
                e.amount = number;
                store.save(e);
            } else if (what == QLatin1String("miles")) {
                KRTrip t;
                t.miles = number;
                store.save(t);
            } else {
                // QFAIL returns from the lambda, not the test. The failure is already recorded by
                // then, so the later checks cannot turn the row into a pass.
                QFAIL("unknown row");
            }
        };

        // An empty message marks a row whose value must be accepted.
        if (message.isEmpty()) {
            run();
            QCOMPARE(spy.count(), 1);
            QVERIFY(QFile::exists(path));
            return;
        }
        // A refused value must throw from inside run, before any signal or file write; the checks
        // after the catch prove that.
        try {
            run();
            // Reached only when run returned without throwing, which means a value that should be
            // refused was taken.
            QFAIL("the value was accepted");
        } catch (const KRError &error) {
            QCOMPARE(error.errorDescription(), message);
            QVERIFY(error.kind() == KRError::Kind::Invalid);
        }
        // These run after the catch and prove that a refused edit leaves no trace: no signal, no
        // file, and no change in memory.
        QCOMPARE(spy.count(), 0);
        QVERIFY(!QFile::exists(path));
        // Comparing against a default KRData shows that nothing from the refused edit was
        // half-applied to the in-memory data.
        QVERIFY(store.data() == KRData());
    }

    // The job fails three checks at once (blank title, negative amount, 5,000 hours), and the
    // message must be the title's, so the title is checked first. Likewise goal 0 with tax 200%
    // must report the goal, so the goal is checked before the tax rate.
    void checksStopAtTheFirstFailure()
    {
        KRStore store(freshPath());
        KRJob j{.title = QStringLiteral(" "), .amount = -1};
        j.hours = 5000;
        // QVERIFY_THROWS_EXCEPTION only proves that something throws. The second call exists to
        // read the message.
        QVERIFY_THROWS_EXCEPTION(KRError, store.save(j));
        try {
            store.save(j);
        } catch (const KRError &e) {
            QCOMPARE(e.errorDescription(), QStringLiteral("Please describe the job."));
        }
        KRSettings s;
        s.goal = 0;
        s.taxRate = 2;
        try {
            store.updateSettings(s);
            QFAIL("accepted");
        } catch (const KRError &e) {
            QCOMPARE(e.errorDescription(), QStringLiteral("Please enter a goal between $1 and $1,000,000."));
        }
    }

    // Trimming is used only to decide whether a text is blank; the stored name keeps its spaces
    // and tab exactly.
    void textsAreStoredUntrimmed()
    {
        KRStore store(freshPath());
        KRClient c;
        c.name = QStringLiteral("  Ann\t");
        store.save(c);
        QCOMPARE(store.data().clients.first().name, QStringLiteral("  Ann\t"));
    }

    // --- records in their lists -------------------------------------------------

    void saveReplacesInPlaceAndAppendsNew()
    {
        // save matches by id. Saving a second time replaces the stored a at index 0, while b,
        // being new, is appended after it.
        KRStore store(freshPath());
        // Each KRJob carries its id from construction, so the edited copy of a still targets the
        // record saved first.
        KRJob a{.title = QStringLiteral("A"), .amount = 1}, b = KRJob{.title = QStringLiteral("B"), .amount = 2};
        store.save(a);
        store.save(b);
        a.title = QStringLiteral("A2");
        store.save(a);
        QCOMPARE(store.data().jobs.size(), 2);
        QCOMPARE(store.data().jobs.at(0).title, QStringLiteral("A2"));
        QCOMPARE(store.data().jobs.at(1).title, QStringLiteral("B"));
    }

    // Removing a client clears clientID on that client's jobs but not on invoices. clientName then
    // falls back to an em dash, and client() finds nothing for an unknown id or for nullopt.
    void deletingKeepsTheRestAndUnlinks()
    {
        KRStore store(freshPath());
        KRClient ann;
        ann.name = QStringLiteral("Ann");
        store.save(ann);
        const KRJob a{.clientID = ann.id, .title = QStringLiteral("A"), .amount = 100, .status = KRJobStatus::done};
        const KRJob b{.clientID = ann.id, .title = QStringLiteral("B"), .amount = 50, .status = KRJobStatus::paid};
        store.save(a);
        store.save(b);
        // Both jobs belong to Ann, one done and one paid, and the invoice takes Ann as its client.
        const KRInvoice invoice = store.createInvoice({a.id, b.id});
        QCOMPARE(store.clientName(invoice.clientID), QStringLiteral("Ann"));

        store.remove(ann);
        QVERIFY(store.data().clients.isEmpty());
        for (const KRJob &j : store.data().jobs)
            QVERIFY(!j.clientID);
        // The invoice keeps the id; its client's name shows as an em dash.
        QCOMPARE(store.data().invoices.first().clientID, std::optional<QUuid>(ann.id));
        QCOMPARE(store.clientName(invoice.clientID), QStringLiteral("\u2014"));
        QVERIFY(!store.client(invoice.clientID));
        QVERIFY(!store.client(std::nullopt));

        // Deleting a billed job leaves the invoice as it was.
        store.remove(a);
        // The invoice still lists the removed job a, and its two lines remain, because the lines
        // were copied from the jobs when the invoice was made.
        QCOMPARE(store.data().invoices.first().jobIDs, (QList<QUuid>{a.id, b.id}));
        QCOMPARE(store.data().invoices.first().lines.size(), 2);

        // Removing the invoice clears invoiceID on the job still stored, b. Its paid status is
        // left as it was.
        store.remove(invoice);
        QVERIFY(store.data().invoices.isEmpty());
        QCOMPARE(store.data().jobs.size(), 1);
        QVERIFY(!store.data().jobs.first().invoiceID);
        QVERIFY(store.data().jobs.first().status == KRJobStatus::paid);
    }

    // Removing records that were never stored still counts as an edit: the store writes and emits
    // once for each call.
    void deletingSomethingAbsentStillWrites()
    {
        const QString path = freshPath();
        KRStore store(path);
        store.save(KRJob{.title = QStringLiteral("A"), .amount = 1});
        QSignalSpy spy(&store, &KRStore::dataChanged);
        store.remove(KRTrip());
        store.remove(KRExpense());
        QCOMPARE(spy.count(), 2);
        // The backup name swaps ".json" for ".previous.json". It is expected to exist here because
        // these removes rewrote a file that the earlier save had already created.
        QVERIFY(QFile::exists(QString(path).replace(QStringLiteral(".json"), QStringLiteral(".previous.json"))));
        QCOMPARE(store.data().jobs.size(), 1);
    }

    // Each edit names a record the store does not hold, since no jobs, invoices or calendar exist.
    // Each call must throw an error equal to KRError::notFound with its message, and none may emit
    // dataChanged.
    void vanishedRecordsAreNotFound()
    {
        KRStore store(freshPath());
        QSignalSpy spy(&store, &KRStore::dataChanged);
        const KRError gone = KRError::notFound();
        // Generic lambda that takes any callable. Its QFAIL returns only from this lambda, after
        // recording the failure.
        const auto expectGone = [&](auto call) {
            try {
                call();
                QFAIL("no error");
            } catch (const KRError &e) {
                QVERIFY(e == gone);
                QCOMPARE(e.errorDescription(), QStringLiteral("That record no longer exists."));
            }
        };
        expectGone([&] { store.setStatus(KRJobStatus::paid, KRJob()); });
        expectGone([&] { store.setPaid(true, KRInvoice()); });
        // With no calendar built, both a task with id "x" and a note for day 1 are absent.
        expectGone([&] { store.toggle(KRTask{QStringLiteral("x"), 1, {}, {}, {}}); });
        expectGone([&] { store.setNote(QStringLiteral("Hi"), 1); });
        QCOMPARE(spy.count(), 0);
    }

    // createInvoice has already set invoiceID on a. setStatus must change the status alone and
    // keep that link and the amount.
    void statusChangesOnlyTheStatus()
    {
        KRStore store(freshPath());
        const KRJob a{.title = QStringLiteral("A"), .amount = 10, .status = KRJobStatus::quoted};
        store.save(a);
        const KRInvoice inv = store.createInvoice({a.id});
        store.setStatus(KRJobStatus::done, a);
        const KRJob stored = store.data().jobs.first();
        QVERIFY(stored.status == KRJobStatus::done);
        QCOMPARE(stored.invoiceID, std::optional<QUuid>(inv.id));
        QCOMPARE(stored.amount, 10.0);
    }

    // --- invoices -----------------------------------------------------------------

    void invoiceNumbersNeverRepeat()
    {
        // A new store numbers invoices from 1001. Removing 1002 does not free its number, so the
        // next invoice is 1003 and the counter moves on to 1004.
        KRStore store(freshPath());
        const KRJob a{.title = QStringLiteral("A"), .amount = 10};
        store.save(a);
        QCOMPARE(store.createInvoice({a.id}).number, 1001);
        const KRInvoice second = store.createInvoice({a.id});
        QCOMPARE(second.number, 1002);
        store.remove(second);
        QCOMPARE(store.createInvoice({a.id}).number, 1003);
        QCOMPARE(store.settings().nextInvoiceNumber, 1004);
        // The job was billed by each new invoice in turn; earlier ones keep listing it.
        QCOMPARE(store.data().jobs.first().invoiceID, std::optional<QUuid>(store.data().invoices.last().id));
        // The first invoice, 1001, still lists a even though a now points at 1003.
        QCOMPARE(store.data().invoices.first().jobIDs, QList<QUuid>{a.id});
    }

    // At max − 1 one more invoice fits, and the counter then holds max. Issuing the next number
    // would need max + 1, so the store refuses, writes nothing and leaves the counter at max.
    void invoiceNumberAtTheLimitIsRefused()
    {
        KRStore store(freshPath());
        const KRJob a{.title = QStringLiteral("A"), .amount = 10};
        store.save(a);
        KRSettings s = store.settings();
        // max − 1 leaves room for exactly one invoice before the limit.
        s.nextInvoiceNumber = std::numeric_limits<qint64>::max() - 1;
        store.updateSettings(s);
        QCOMPARE(store.createInvoice({a.id}).number, std::numeric_limits<qint64>::max() - 1);
        QSignalSpy spy(&store, &KRStore::dataChanged);
        try {
            store.createInvoice({a.id});
            QFAIL("the counter wrapped");
        } catch (const KRError &e) {
            QCOMPARE(e.errorDescription(),
                     QStringLiteral("The next invoice number is too large. Please lower it in Settings."));
        }
        QCOMPARE(spy.count(), 0);
        QCOMPARE(store.data().invoices.size(), 1);
        QCOMPARE(store.settings().nextInvoiceNumber, std::numeric_limits<qint64>::max());
    }

    void usedInvoiceNumbersArePassedOver_data()
    {
        QTest::addColumn<QList<qint64>>("held");  // the numbers of the invoices in the file
        QTest::addColumn<QString>("next");        // the next number: "missing" from the file, or
                                                  // "settings:" and what the user set it to
        QTest::addColumn<QList<qint64>>("made");  // the numbers three new invoices get

        // Each row writes a file with the held numbers, sets or drops the counter, then makes
        // three invoices whose numbers must skip every held one.
        QTest::newRow("set back to a used number in Settings")
            << QList<qint64>{1001, 1002} << u"settings:1001"_s << QList<qint64>{1003, 1004, 1005};
        // With the key missing, numbering continues after the highest held number: 1001 and 1002
        // held give 1003.
        QTest::newRow("missing from the file")
            << QList<qint64>{1001, 1002} << u"missing"_s << QList<qint64>{1003, 1004, 1005};
        // Held 1001 and 1003 with the counter at 1001: the gap 1002 is used first, then 1003 is
        // skipped, giving 1004 and 1005.
        QTest::newRow("a gap among the used numbers")
            << QList<qint64>{1001, 1003} << u"settings:1001"_s << QList<qint64>{1002, 1004, 1005};
        // The counter at 1004 is below the held 1005, so 1004 is used, 1005 is skipped, and 1006
        // and 1007 follow.
        QTest::newRow("below every used number")
            << QList<qint64>{1005} << u"settings:1004"_s << QList<qint64>{1004, 1006, 1007};
        // With no invoices held and no key in the file, numbering starts at 1001.
        QTest::newRow("none used") << QList<qint64>() << u"missing"_s << QList<qint64>{1001, 1002, 1003};
    }
    // Builds the file by writing a KRData through KRStoreWriter and, for the "missing" rows,
    // removing nextInvoiceNumber from its JSON. It then opens a store on that file and makes the
    // row's invoices.
    void usedInvoiceNumbersArePassedOver()
    {
        QFETCH(QList<qint64>, held);
        QFETCH(QString, next);
        QFETCH(QList<qint64>, made);

        KRData saved;
        const KRJob job{.title = u"Driveway"_s, .amount = 180};
        saved.jobs.append(job);
        for (qint64 number : held)
            saved.invoices.append(KRInvoice{.number = number, .lines = {KRInvoiceLine{.desc = u"Old"_s, .rate = 5}}});
        // The counter is written just past the last held number. The rows then replace it in
        // Settings or drop it from the JSON.
        saved.settings.nextInvoiceNumber = held.isEmpty() ? 1001 : held.last() + 1;
        // Going through the JSON object lets the "missing" rows delete the settings key before the
        // file is written.
        QJsonObject document = QJsonDocument::fromJson(KRStoreWriter::write(saved)).object();
        if (next == u"missing"_s) {
            QJsonObject settings = document.value(u"settings"_s).toObject();
            settings.remove(u"nextInvoiceNumber"_s);
            document.insert(u"settings"_s, settings);
        }
        const QString path = freshPath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson());
        file.close();

        KRStore store(path);
        QVERIFY(!store.loadError());
        if (next.startsWith(u"settings:"_s)) {
            KRSettings settings = store.settings();
            // mid(9) drops the nine characters of "settings:", leaving the number, for example
            // "1001".
            settings.nextInvoiceNumber = next.mid(9).toLongLong();
            store.updateSettings(settings);
        }
        QList<qint64> numbers;
        for (int i = 0; i < made.size(); ++i) {
            // What the Invoices screen shows as the next number is the one given.
            QCOMPARE(store.nextInvoiceNumber(), made.at(i));
            numbers.append(store.createInvoice({job.id}).number);
        }
        QCOMPARE(numbers, made);
        QCOMPARE(store.settings().nextInvoiceNumber, made.last() + 1);
        // No number is held twice in the file.
        const QList<KRInvoice> invoices = KRStore(path).data().invoices;
        QSet<qint64> numbersHeld;
        for (const KRInvoice &invoice : invoices)
            numbersHeld.insert(invoice.number);
        QCOMPARE(invoices.size(), held.size() + made.size());
        // The set is as large as the list only if no invoice number appears twice.
        QCOMPARE(numbersHeld.size(), invoices.size());
    }

    void invoiceChoiceChecks_data()
    {
        QTest::addColumn<int>("clientA"); // 0 none, 1 Ann, 2 Bo
        QTest::addColumn<int>("clientB");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same client") << 1 << 1 << true;
        QTest::newRow("two clients") << 1 << 2 << false;
        QTest::newRow("client and none") << 1 << 0 << false;
        QTest::newRow("both without client") << 0 << 0 << true;
    }
    void invoiceChoiceChecks()
    {
        QFETCH(int, clientA);
        QFETCH(int, clientB);
        QFETCH(bool, accepted);
        // Ann and Bo are random ids never saved as clients; the check compares only the ids stored
        // on the jobs.
        const QUuid ann = QUuid::createUuid(), bo = QUuid::createUuid();
        const auto pick = [&](int which) -> std::optional<QUuid> {
            return which == 0 ? std::nullopt : std::optional<QUuid>(which == 1 ? ann : bo);
        };
        KRStore store(freshPath());
        const KRJob a{
            .clientID = pick(clientA), .title = QStringLiteral("A"), .amount = 1, .status = KRJobStatus::done};
        const KRJob b{
            .clientID = pick(clientB), .title = QStringLiteral("B"), .amount = 2, .status = KRJobStatus::done};
        store.save(a);
        store.save(b);
        if (accepted) {
            // The list names a twice and adds an id that matches no job, yet the invoice has two
            // jobs: repeats and unknown ids are dropped.
            const KRInvoice inv = store.createInvoice({a.id, b.id, a.id, QUuid::createUuid()});
            QCOMPARE(inv.clientID, pick(clientA));
            QCOMPARE(inv.jobIDs.size(), 2);
            return;
        }
        try {
            // Jobs for different clients, or one with a client and one without, are refused with
            // the same message.
            store.createInvoice({a.id, b.id});
            QFAIL("accepted");
        } catch (const KRError &e) {
            QCOMPARE(e.errorDescription(), QStringLiteral("All jobs on one invoice must be for the same client."));
        }
        try {
            // Only an id that matches no job leaves nothing chosen, which gives its own message.
            store.createInvoice({QUuid::createUuid()});
            QFAIL("accepted");
        } catch (const KRError &e) {
            QCOMPARE(e.errorDescription(), QStringLiteral("Choose at least one job for the invoice."));
        }
        QVERIFY(store.data().invoices.isEmpty());
        // Refused invoices use up no number; the counter is still at 1001.
        QCOMPARE(store.settings().nextInvoiceNumber, 1001);
    }

    // The lines follow the job dates, so 2 March comes before 5 March. jobIDs follow the order the
    // jobs were stored, with the 5 March job first, whatever order the ids were passed in.
    void invoiceLinesFollowDatesAndIdsFollowTheDocument()
    {
        KRStore store(freshPath());
        KRJob march5{.title = QStringLiteral("Fifth"), .amount = 120, .status = KRJobStatus::done};
        march5.date = localInstant(2026, 3, 5);
        KRJob march2{.title = QStringLiteral("Second"), .amount = 80.5, .status = KRJobStatus::done};
        march2.date = localInstant(2026, 3, 2);
        store.save(march5);
        store.save(march2);
        KRSettings s = store.settings();
        s.invoiceTerms = QStringLiteral("Net 14");
        store.updateSettings(s);

        // The fraction of a second must survive, since date is compared for equality. With 0 days,
        // the due date equals the invoice date.
        const KRInstant when{800000000.125};
        const KRInvoice inv = store.createInvoice({march2.id, march5.id}, 0, when);
        QCOMPARE(inv.lines.size(), 2);
        QCOMPARE(inv.lines.at(0).desc, QStringLiteral("Second"));
        QCOMPARE(inv.lines.at(0).rate, 80.5);
        QCOMPARE(inv.lines.at(0).qty, 1.0);
        QCOMPARE(inv.lines.at(1).desc, QStringLiteral("Fifth"));
        QCOMPARE(inv.jobIDs, (QList<QUuid>{march5.id, march2.id}));
        QVERIFY(inv.date == when);
        QVERIFY(inv.dueDate == when);
        // The notes are copied from the invoice terms set in Settings just above.
        QCOMPARE(inv.notes, QStringLiteral("Net 14"));
        QVERIFY(!inv.paid);
        QVERIFY(store.data().invoices.last() == inv);
    }

    // The due date adds calendar days in local time. 31 October at 15:00 plus 14 days is 14
    // November at 15:00, which is 14 × 86,400 + 3,600 = 1,213,200 seconds later because the clocks
    // go back in between.
    void dueDateKeepsTheTimeOfDayAcrossDaylightSaving()
    {
        KRStore store(freshPath());
        const KRJob a{.title = QStringLiteral("A"), .amount = 1};
        store.save(a);
        // New York leaves daylight saving on 1 November 2026.
        const KRInstant date = localInstant(2026, 10, 31, 15, 0);
        const KRInvoice inv = store.createInvoice({a.id}, 14, date);
        QCOMPARE(inv.dueDate.toDateTime(), QDateTime(QDate(2026, 11, 14), QTime(15, 0)));
        QCOMPARE(inv.dueDate.seconds - date.seconds, 14 * 86400.0 + 3600);
        // Negative days count backwards: 31 October minus 3 is 28 October, still at 15:00.
        const KRInvoice earlier = store.createInvoice({a.id}, -3, date);
        QCOMPARE(earlier.dueDate.toDateTime(), QDateTime(QDate(2026, 10, 28), QTime(15, 0)));
        // A span no calendar can form keeps the invoice date instead of wrapping round.
        for (const qint64 days : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                                  qint64(1) << 40, -(qint64(1) << 34)}) {
            // Spans such as 2^40 days or the qint64 extremes lie far outside any date, so the due
            // date stays equal to the invoice date.
            const KRInvoice far = store.createInvoice({a.id}, days, date);
            QVERIFY2(far.dueDate == date, qPrintable(QString::number(days)));
        }
    }

    // An invoice made from paid jobs starts paid but has no paid date. setPaid(false) moves its
    // jobs to done, and setPaid(true, on) moves them back to paid and records on. The job not on
    // the invoice stays quoted throughout.
    void payingAndUnpayingMovesTheJobs()
    {
        KRStore store(freshPath());
        const KRJob a{.title = QStringLiteral("A"), .amount = 10, .status = KRJobStatus::paid};
        const KRJob b{.title = QStringLiteral("B"), .amount = 20, .status = KRJobStatus::paid};
        const KRJob other{.title = QStringLiteral("C"), .amount = 30, .status = KRJobStatus::quoted};
        store.save(a);
        store.save(b);
        store.save(other);
        const KRInvoice inv = store.createInvoice({a.id, b.id});
        QVERIFY(inv.paid);
        QVERIFY(!inv.paidDate);

        store.setPaid(false, inv);
        QVERIFY(!store.data().invoices.first().paid);
        QVERIFY(!store.data().invoices.first().paidDate);
        QVERIFY(store.data().jobs.at(0).status == KRJobStatus::done);
        QVERIFY(store.data().jobs.at(1).status == KRJobStatus::done);
        QVERIFY(store.data().jobs.at(2).status == KRJobStatus::quoted);

        // Passing the instant explicitly lets the stored paidDate be compared exactly.
        const KRInstant on{790000000.5};
        store.setPaid(true, inv, on);
        QVERIFY(store.data().invoices.first().paid);
        QCOMPARE(store.data().invoices.first().paidDate, std::optional<KRInstant>(on));
        QVERIFY(store.data().jobs.at(0).status == KRJobStatus::paid);
        QVERIFY(store.data().jobs.at(1).status == KRJobStatus::paid);
        QVERIFY(store.data().jobs.at(2).status == KRJobStatus::quoted);
    }

    // save stores an invoice as given. It keeps number 0, leaves the counter at 1001, and does not
    // set invoiceID on the job it lists; only createInvoice numbers and links.
    void savingAnInvoiceNeitherNumbersNorLinks()
    {
        KRStore store(freshPath());
        const KRJob a{.title = QStringLiteral("A"), .amount = 10};
        store.save(a);
        KRInvoice inv;
        inv.lines = {KRInvoiceLine{.desc = QStringLiteral("Work"), .qty = 1, .rate = 10}};
        inv.jobIDs = {a.id};
        store.save(inv);
        QCOMPARE(store.data().invoices.first().number, 0);
        QCOMPARE(store.settings().nextInvoiceNumber, 1001);
        QVERIFY(!store.data().jobs.first().invoiceID);
    }

    // --- settings, prices and the welcome card ------------------------------------

    void settingsAndPrices()
    {
        // updateSettings keeps every field as given, including a counter of 5 and an override for
        // "x", an id that is not a plan.
        KRStore store(freshPath());
        KRSettings s;
        s.goal = 8000;
        s.nextInvoiceNumber = 5;
        s.priceOverrides.insert(QStringLiteral("x"), 3);
        store.updateSettings(s);
        QVERIFY(store.settings() == s);

        // Dereferencing is sound because initTestCase collected this id from the same catalogue.
        const KRPlan plan = *KRLibrary::shared().plan(m_planIDs.first());
        store.setPrice(175, plan);
        QCOMPARE(store.price(plan), 175.0);
        // math uses the override and the stored goal of 8,000. Its second argument replaces the
        // goal, here with 300.
        QCOMPARE(store.math(plan).price, 175.0);
        QCOMPARE(store.math(plan).goal, 8000.0);
        QCOMPARE(store.math(plan, 300.0).goal, 300.0);
        store.setPrice(std::nullopt, plan);
        // Without an override, price falls back to the plan's planning price.
        QCOMPARE(store.price(plan), plan.price.planning);
        QVERIFY(!store.settings().priceOverrides.contains(plan.id));
        // Removing what is not there is no error.
        store.setPrice(std::nullopt, plan);
        // Only the override for "x" remains.
        QCOMPARE(store.settings().priceOverrides.size(), 1);

        // A new store starts with welcomed false.
        QVERIFY(!store.data().welcomed);
        store.markWelcomed();
        QVERIFY(store.data().welcomed);
    }

    // --- the calendar -------------------------------------------------------------

    void calendarPlanCount_data()
    {
        QTest::addColumn<QList<int>>("picks"); // indexes into the catalogue, -1 unknown
        QTest::addColumn<int>("plans");         // 0: refused
        // Unknown ids are dropped and repeats count once before the count of 1 to 3 is checked.
        // Zero plans or four plans are refused.
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("unknown only") << QList<int>{-1} << 0;
        QTest::newRow("one") << QList<int>{0} << 1;
        QTest::newRow("three") << QList<int>{0, 1, 2} << 3;
        QTest::newRow("four") << QList<int>{0, 1, 2, 3} << 0;
        QTest::newRow("four with one unknown") << QList<int>{0, -1, 1, 2} << 3;
        // A plan named twice counts once.
        QTest::newRow("repeated") << QList<int>{0, 0} << 1;
        QTest::newRow("repeated among four") << QList<int>{0, 1, 0, 2} << 3;
    }
    // An accepted build must give one share for each counted plan, 30 days, and task ids unique
    // across all days. A refused build must leave no calendar.
    void calendarPlanCount()
    {
        QFETCH(QList<int>, picks);
        QFETCH(int, plans);
        QStringList ids;
        // -1 maps to an id that the shipped catalogue does not hold.
        for (int i : picks)
            ids.append(i < 0 ? QStringLiteral("no-such-plan") : m_planIDs.at(i));
        KRStore store(freshPath());
        if (plans == 0) {
            try {
                store.buildCalendar(ids, {}, KRInstant::now(), KRLibrary::shared());
                QFAIL("accepted");
            } catch (const KRError &e) {
                QCOMPARE(e.errorDescription(), QStringLiteral("Choose 1, 2 or 3 plans."));
            }
            QVERIFY(!store.data().calendar);
            return;
        }
        store.buildCalendar(ids, {}, KRInstant::now(), KRLibrary::shared());
        const KRCalendar &c = *store.data().calendar;
        QCOMPARE(c.planIDs.size(), plans);
        QCOMPARE(c.shares.size(), plans);
        QCOMPARE(c.days.size(), 30);
        QSet<QString> taskIDs;
        qsizetype tasks = 0;
        for (const auto &day : c.days) {
            for (const KRTask &t : day) {
                taskIDs.insert(t.id);
                ++tasks;
            }
        }
        // The count of distinct ids equals the number of tasks only if no task id appears twice in
        // the 30 days.
        QCOMPARE(taskIDs.size(), tasks);
    }

    void calendarUsesTheCatalogueItIsGiven()
    {
        // A small catalogue of the caller's own, not the shipped one.
        const KRLibrary small(QStringLiteral(KR_TESTS_DIR "/catalog/fixtures/catalog"));
        // The fixture holds a plan "alpha", and its fourth day (index 3) must open with alpha's
        // task. The shipped catalogue has no alpha, so the same build with it is refused.
        KRStore store(freshPath());
        store.buildCalendar({QStringLiteral("alpha")}, {}, KRInstant::now(), small);
        QCOMPARE(store.data().calendar->planIDs, QStringList({QStringLiteral("alpha")}));
        QVERIFY(store.data().calendar->days.at(3).first().planID == QStringLiteral("alpha"));
        QVERIFY_THROWS_EXCEPTION(KRError, store.buildCalendar({QStringLiteral("alpha")}, {}, KRInstant::now(),
                                                              KRLibrary::shared()));
    }

    void rebuildKeepsNotesAndSurvivingTicks()
    {
        KRStore store(freshPath());
        const QStringList first{m_planIDs.at(0), m_planIDs.at(1)};
        const KRInstant start = localInstant(2026, 10, 20, 17, 45);
        // Weights 3 and 1 give the first plan a share of 3 / (3 + 1) = 0.75. The start at 17:45 is
        // moved to local midnight.
        store.buildCalendar(first, {{m_planIDs.at(0), 3}, {m_planIDs.at(1), 1}}, start, KRLibrary::shared());
        const KRCalendar built = *store.data().calendar;
        QCOMPARE(built.start.toDateTime(), QDateTime(QDate(2026, 10, 20), QTime(0, 0)));
        QCOMPARE(built.shares.value(m_planIDs.at(0)), 0.75);

        // Taken from the first day (index 0) of the calendar built from both plans.
        const KRTask shared = built.days.at(0).first();
        KRTask own;
        // Keeps the last task of the fifth day (index 4) that belongs to the second plan, so its
        // tick must disappear once that plan is dropped.
        for (const KRTask &t : built.days.at(4)) {
            if (t.planID == m_planIDs.at(1))
                own = t;
        }
        QVERIFY(!own.id.isEmpty());
        store.toggle(shared);
        store.toggle(own);
        store.setNote(QStringLiteral("Buy soap"), 2);
        // A note of only spaces is kept as written, and it counts toward the notes map.
        store.setNote(QStringLiteral("   "), 3);
        QCOMPARE(store.data().calendar->done.size(), 2);

        // Rebuilding with the same plans and start keeps both ticks and the notes, with notes
        // keyed by the day number as text.
        store.buildCalendar(first, {}, start, KRLibrary::shared());
        QCOMPARE(store.data().calendar->done, (QSet<QString>{shared.id, own.id}));
        QCOMPARE(store.data().calendar->notes.value(QStringLiteral("2")), QStringLiteral("Buy soap"));

        // Without the second plan its tasks are gone, and so are their ticks.
        store.buildCalendar({m_planIDs.at(0)}, {}, start, KRLibrary::shared());
        QVERIFY(!store.data().calendar->done.contains(own.id));
        // Both notes survive dropping a plan, because notes belong to day numbers, not to tasks.
        QCOMPARE(store.data().calendar->notes.size(), 2);

        // A tick twice is no tick; an empty note removes the day's note.
        const KRTask t = store.data().calendar->days.at(1).first();
        const QSet<QString> before = store.data().calendar->done;
        store.toggle(t);
        store.toggle(t);
        QCOMPARE(store.data().calendar->done, before);
        // Only an empty note removes the day's note; the note of spaces on day 3 stays.
        store.setNote(QString(), 2);
        QVERIFY(!store.data().calendar->notes.contains(QStringLiteral("2")));
        QCOMPARE(store.data().calendar->notes.value(QStringLiteral("3")), QStringLiteral("   "));
    }

    // calendarDay counts local calendar days from the start, with day 1 as the start day and day
    // 30 as the last, and gives nullopt outside that span or with no calendar. At 23:59 on 1
    // November, 13 days and 3,540 seconds have passed since 20 October at 00:00 because of the
    // extra hour, so a count by 24 hours would say day 14.
    void calendarDayCountsLocalDays()
    {
        KRStore store(freshPath());
        QVERIFY(!store.calendarDay());
        // Day 1 is 20 October; the clocks go back on 1 November (day 13).
        store.buildCalendar({m_planIDs.at(0)}, {}, localInstant(2026, 10, 20, 9, 0), KRLibrary::shared());
        QCOMPARE(store.calendarDay(localInstant(2026, 10, 20, 0, 0)), std::optional<qint64>(1));
        QCOMPARE(store.calendarDay(localInstant(2026, 11, 1, 23, 59)), std::optional<qint64>(13));
        // 18 November is day 30. At midnight on 19 November, day 31 would begin, which lies past
        // the calendar.
        QCOMPARE(store.calendarDay(localInstant(2026, 11, 18, 23, 59)), std::optional<qint64>(30));
        QCOMPARE(store.calendarDay(localInstant(2026, 11, 19, 0, 0)), std::nullopt);
        QCOMPARE(store.calendarDay(localInstant(2026, 10, 19, 23, 59)), std::nullopt);

        // With no argument, calendarDay measures from the current time, and a calendar starting
        // now makes that day 1.
        store.buildCalendar({m_planIDs.at(0)}, {}, KRInstant::now(), KRLibrary::shared());
        QCOMPARE(store.calendarDay(), std::optional<qint64>(1));
    }
};

// Builds main around a QCoreApplication with no GUI. The moc include supplies the meta-object code
// for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestStoreEdits)
#include "tst_store_edits.moc"
