// The five record editors over their rows: what is typed is what the store
// keeps, the store's refusals keep the sheet as it was, Delete… asks first
// with the record's own words, and the lines each editor derives from the
// record and the settings.
#include "ClientEditor.h"
#include "EditorHost.h"
#include "ExpenseEditor.h"
#include "InvoiceEditor.h"
#include "JobEditor.h"
#include "KRScroll.h"
#include "KRLabel.h"
#include "NumberField.h"
#include "PlanPicker.h"
#include "QLChromeButton.h"
#include "TripEditor.h"

#include "editor_testing.h"
#include "private_prefs.h"
#include "screen_testing.h"
#include "store_testing.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace EditorTesting;

// Registering KRSheet as a metatype lets QTest::addColumn<KRSheet> and QFETCH carry whole sheets
// as row data in the data-driven tests below.
Q_DECLARE_METATYPE(KRSheet)

using Lines = QList<QPair<double, double>>;

namespace {

// init() saves this client before every test. savesWhatWasTyped picks it by name in the client
// combo and expects its id. deleteAsksFirst expects it to remain among the stored clients.
KRClient fixtureClient()
{
    // The id and creation time are fixed, so every call builds an identical record. The copy
    // stored in init() therefore compares equal to the copies built later in expectations.
    return {.id = QUuid(u"{6b1f2c3d-0000-4000-8000-000000000001}"_s),
            .name = u"Maple Street HOA"_s,
            .created = KRInstant::fromUnixSeconds(1'780'000'000)};
}

// `instant` moved to `day` at the same local time, its fraction of a
// millisecond kept.
KRInstant at(KRInstant instant, const QDate &day)
{
    // The instant's local wall-clock date and time, which the returned instant keeps except for
    // the day.
    const QDateTime was = instant.toDateTime();
    // Rebuilding from a QDateTime goes through QDateTime's precision, so anything finer in
    // `instant.seconds` is lost here.
    KRInstant moved = KRInstant::fromDateTime(QDateTime(day, was.time()));
    // The part of `instant.seconds` that a round trip through QDateTime drops is added back.
    // Expected records built with at() then match the editor's result to the last fraction.
    moved.seconds += instant.seconds - KRInstant::fromDateTime(was).seconds;
    return moved;
}

// An invoice of lines given as (quantity, rate).
KRInvoice invoiceWith(qint64 number, const QList<QPair<double, double>> &lines)
{
    // Only the number is set. Every other invoice field keeps its default, so tests compare
    // against the same defaults the editor starts from.
    KRInvoice invoice{.number = number};
    // Each (quantity, rate) pair becomes one line, all with the description "Line".
    // addedLinesTakeWhatIsTyped relies on that text for the first rows. An empty list gives an
    // invoice with no lines, which the refusal rows use.
    for (const auto &[qty, rate] : lines)
        invoice.lines.append({.desc = u"Line"_s, .qty = qty, .rate = rate});
    return invoice;
}

} // namespace

// The editors save through the application's own model, as in the window.
class TestRecordEditors : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    AppModel *model() const { return AppModel::shared(); }

    // The editor the sheet host makes for `sheet`, shown, with the sheet open
    // in the model as the window would have it.
    std::unique_ptr<EditorHost> open(const KRSheet &sheet)
    {
        // The model holds the open sheet as the window would. Tests then read model()->sheet() to
        // see whether a save or delete closed it.
        model()->setSheet(sheet);
        // The host builds the editor for the sheet's kind through the factories installed in
        // initTestCase.
        auto host = std::make_unique<EditorHost>(sheet);
        host->show();
        // qWaitForWindowExposed returns false on timeout. A null host lets callers stop with
        // QVERIFY(host) instead of driving an unshown widget.
        if (!QTest::qWaitForWindowExposed(host.get()))
            return nullptr;
        return host;
    }

    // qobject_cast yields nullptr when the hosted editor is not an EditorFrame, which callers
    // check before use.
    static EditorFrame *frameOf(const EditorHost &host) { return qobject_cast<EditorFrame *>(host.editor()); }

private slots:
    void initTestCase()
    {
        // The whole run stops here unless the fixture's preferences report themselves private.
        QVERIFY(m_prefs.isPrivate());
        // Done once, before any EditorHost is built, because every test relies on the host finding
        // an editor for each sheet kind.
        RecordEditorFactories::install();
    }

    // Each test starts from a fresh store from the fixture, holding only the fixture client.
    void init()
    {
        setUp();
        m_store->save(fixtureClient());
        // AppModel is one shared object, so the sheet, message, confirmation and selected invoice
        // left by the previous test are cleared here.
        model()->setSheet(std::nullopt);
        model()->setMessage(std::nullopt);
        model()->setConfirm(std::nullopt);
        model()->setInvoiceID(std::nullopt);
    }

    // Undoes setUp so the next test's store starts empty again.
    void cleanup() { tearDown(); }

    // Each *_data slot fills rows that its namesake reads back with QFETCH, and QTest runs the
    // namesake once per row.
    void everyKindOpensItsEditor();
    void savesWhatWasTyped_data();
    void savesWhatWasTyped();
    void refusedSaveKeepsTheSheet_data();
    void refusedSaveKeepsTheSheet();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void newJobStartsEmpty();
    void titleAndDeleteFollowTheStore();
    void fuelWarning_data();
    void fuelWarning();
    void tripCostLine_data();
    void tripCostLine();
    void invoiceLines();
    void invoiceTotal_data();
    void invoiceTotal();
    void manyLinesScroll();
    void addedLinesTakeWhatIsTyped();
    void lineHeadings();
    void invoiceDeleteClearsTheSelection_data();
    void invoiceDeleteClearsTheSelection();
};

// Checks that the host maps every sheet kind to its own editor class at the fixed sheet width.
void TestRecordEditors::everyKindOpensItsEditor()
{
    // One row per kind. The invoice is given a line so it is a well-formed invoice.
    const QList<QPair<KRSheet, const QMetaObject *>> kinds = {
        {KRSheet(KRJob()), &JobEditor::staticMetaObject},
        {KRSheet(KRClient()), &ClientEditor::staticMetaObject},
        {KRSheet(KRExpense()), &ExpenseEditor::staticMetaObject},
        {KRSheet(KRTrip()), &TripEditor::staticMetaObject},
        {KRSheet(invoiceWith(1001, {{1, 10}})), &InvoiceEditor::staticMetaObject},
    };
    // The host is built directly, without open(). The model's sheet is not set and nothing is
    // shown, so only construction is checked.
    for (const auto &[sheet, editor] : kinds) {
        const EditorHost host(sheet);
        QVERIFY(host.editor());
        // Comparing metaObject pointers requires the exact class. A qobject_cast would also accept
        // a subclass.
        QCOMPARE(host.editor()->metaObject(), editor);
        QCOMPARE(host.editor()->width(), EditorFrame::sheetWidth);
    }
}

// Columns: the default locale for parsing, whether the record is stored before editing, the sheet
// opened, the "field=text" edits fillAll types, the record the store must hold afterwards, and the
// editor title.
void TestRecordEditors::savesWhatWasTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<KRSheet>("sheet");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<KRSheet>("expected");
    QTest::addColumn<QString>("title");

    const QDate day(2026, 3, 20);
    // The client combo shows names. Typing "Maple Street HOA" must store this id.
    const QUuid client = fixtureClient().id;
    {
        const KRJob fresh;
        // Expected records start as copies of the opened one, so the id and untouched fields
        // agree.
        KRJob job = fresh;
        // Leading and trailing spaces are typed and expected back unchanged, so the editor saves a
        // title as typed. Only a title of spaces alone is refused, in refusedSaveKeepsTheSheet.
        job.title = u"  Driveway + walk  "_s;
        // The date field changes only the day, so the expected date is the fresh job's time of day
        // on that date.
        job.date = at(fresh.date, day);
        job.clientID = client;
        job.planID = u"pressure-washing"_s;
        // "1,234.50" under en_US parses to 1234.5.
        job.amount = 1234.5;
        job.hours = 2.5;
        job.status = KRJobStatus::done;
        job.notes = u"Gate code 4411"_s;
        const QStringList edits = {u"title=  Driveway + walk  "_s, u"date=2026-03-20"_s, u"clientID=Maple Street HOA"_s,
                                   u"planID=pressure-washing"_s, u"amount=1,234.50"_s, u"hours=2.5"_s,
                                   u"status=Done – unpaid"_s, u"notes=Gate code 4411"_s};
        QTest::newRow("new job") << u"en_US"_s << false << KRSheet(fresh) << edits << KRSheet(job) << u"New job"_s;
        // The German row types the same values with a decimal comma and dot grouping. Entries 4
        // and 5 are amount and hours, so this relies on the order of `edits`.
        QStringList german = edits;
        german.replace(4, u"amount=1.234,50"_s);
        german.replace(5, u"hours=2,5"_s);
        QTest::newRow("new job, German") << u"de_DE"_s << false << KRSheet(fresh) << german << KRSheet(job)
                                         << u"New job"_s;
        // Only title and status are typed. The amount stays 0, which jobs accept while expenses
        // refuse it.
        KRJob zero = fresh;
        zero.title = u"Quote for gutters"_s;
        zero.status = KRJobStatus::quoted;
        QTest::newRow("job at $0") << u"en_US"_s << false << KRSheet(fresh)
                                   << QStringList{u"title=Quote for gutters"_s, u"status=Quoted"_s} << KRSheet(zero)
                                   << u"New job"_s;

        // A job on an invoice keeps its link when edited.
        KRJob billed = fresh;
        billed.title = u"Lawn mowing"_s;
        billed.amount = 60;
        // No edit touches the invoice link, so the expected record keeps this random id.
        billed.invoiceID = QUuid::createUuid();
        KRJob paid = billed;
        paid.status = KRJobStatus::paid;
        // 999.5 is just under the 1,000-hour bound refused in refusedSaveKeepsTheSheet.
        paid.hours = 999.5;
        QTest::newRow("stored job") << u"en_US"_s << true << KRSheet(billed)
                                    << QStringList{u"status=Paid"_s, u"hours=999.5"_s} << KRSheet(paid)
                                    << u"Edit job"_s;
    }
    {
        const KRClient fresh;
        KRClient filled = fresh;
        // Client names also keep their spaces as typed.
        filled.name = u" Alvarez family "_s;
        filled.phone = u"555-0142"_s;
        filled.email = u"alvarez@example.com"_s;
        filled.address = u"12 Elm St"_s;
        filled.source = u"Door hanger"_s;
        filled.notes = u"Two dogs"_s;
        QTest::newRow("new client")
            << u"en_US"_s << false << KRSheet(fresh)
            << QStringList{u"name= Alvarez family "_s, u"phone=555-0142"_s, u"email=alvarez@example.com"_s,
                           u"address=12 Elm St"_s, u"source=Door hanger"_s, u"notes=Two dogs"_s}
            << KRSheet(filled) << u"New client"_s;
        KRClient renamed = filled;
        renamed.name = u"Alvarez"_s;
        // Typing an empty phone stores an empty string.
        renamed.phone.clear();
        QTest::newRow("stored client") << u"en_US"_s << true << KRSheet(filled)
                                       << QStringList{u"name=Alvarez"_s, u"phone="_s} << KRSheet(renamed)
                                       << u"Edit client"_s;
    }
    {
        const KRExpense fresh;
        KRExpense filled = fresh;
        filled.date = at(fresh.date, day);
        filled.category = KRExpenseCategory::fuel;
        // "45.10" parses to 45.1.
        filled.amount = 45.1;
        filled.vendor = u"Shell"_s;
        filled.note = u"Van"_s;
        filled.planID = u"lawn-leaf"_s;
        QTest::newRow("new expense") << u"en_US"_s << false << KRSheet(fresh)
                                     << QStringList{u"date=2026-03-20"_s, u"category=Gas / fuel"_s, u"amount=45.10"_s,
                                                    u"vendor=Shell"_s, u"note=Van"_s, u"planID=lawn-leaf"_s}
                                     << KRSheet(filled) << u"New expense"_s;
        KRExpense changed = filled;
        // 0.01 is the smallest accepted here. A fresh expense at 0 is refused.
        changed.amount = 0.01;
        // Choosing "—" in the plan combo clears the optional plan rather than storing a text.
        changed.planID.reset();
        // Typed as "0,01" because this row runs under de_DE.
        QTest::newRow("stored expense") << u"de_DE"_s << true << KRSheet(filled)
                                        << QStringList{u"amount=0,01"_s, u"planID=—"_s} << KRSheet(changed)
                                        << u"Edit expense"_s;
    }
    {
        const KRTrip fresh;
        KRTrip filled = fresh;
        filled.date = at(fresh.date, day);
        filled.miles = 12.5;
        filled.purpose = u"Jobs on Elm St"_s;
        filled.planID = u"pressure-washing"_s;
        QTest::newRow("new trip") << u"en_US"_s << false << KRSheet(fresh)
                                  << QStringList{u"date=2026-03-20"_s, u"miles=12.5"_s, u"purpose=Jobs on Elm St"_s,
                                                 u"planID=pressure-washing"_s}
                                  << KRSheet(filled) << u"Log business miles"_s;
        KRTrip longest = filled;
        // 4999.9 is just under the 5,000-mile bound that is refused.
        longest.miles = 4999.9;
        QTest::newRow("stored trip") << u"en_US"_s << true << KRSheet(filled) << QStringList{u"miles=4,999.9"_s}
                                     << KRSheet(longest) << u"Edit trip"_s;
    }
    {
        KRInvoice invoice = invoiceWith(1001, {{3, 25}});
        // The job links are never edited, so they must survive the save.
        invoice.jobIDs = {QUuid::createUuid()};
        KRInvoice edited = invoice;
        // "desc", "qty" and "rate" without a "#n" suffix address the first line. The refusal rows
        // use "rate#1" for the second.
        edited.lines[0].desc = u"Windows, two floors"_s;
        edited.lines[0].qty = 1.5;
        edited.lines[0].rate = 40;
        edited.clientID = client;
        edited.dueDate = at(invoice.dueDate, day);
        edited.notes = u"Due in 14 days"_s;
        QTest::newRow("invoice") << u"en_US"_s << true << KRSheet(invoice)
                                 << QStringList{u"desc=Windows, two floors"_s, u"qty=1.5"_s, u"rate=40"_s,
                                                u"clientID=Maple Street HOA"_s, u"dueDate=2026-03-20"_s,
                                                u"notes=Due in 14 days"_s}
                                 << KRSheet(edited) << u"Invoice #1001"_s;
        // A new invoice (none with its id stored yet) is added; a due date
        // before the date and an empty line are the user's to decide.
        KRInvoice fresh = invoiceWith(1002, {{1, 0}});
        // The editor must save an empty description, a zero quantity and a due date before the
        // invoice date as typed.
        fresh.lines[0].desc.clear();
        KRInvoice loose = fresh;
        loose.lines[0].qty = 0;
        loose.dueDate = at(fresh.dueDate, QDate(2020, 1, 1));
        // `existing` is false, so the saved invoice is appended. Its title still names the number,
        // and it gets Delete… as every invoice does.
        QTest::newRow("unstored invoice") << u"en_US"_s << false << KRSheet(fresh)
                                          << QStringList{u"qty=0"_s, u"dueDate=2020-01-01"_s} << KRSheet(loose)
                                          << u"Invoice #1002"_s;
    }
}

void TestRecordEditors::savesWhatWasTyped()
{
    QFETCH(QString, locale);
    QFETCH(bool, existing);
    QFETCH(KRSheet, sheet);
    QFETCH(QStringList, edits);
    QFETCH(KRSheet, expected);
    QFETCH(QString, title);
    // Sets the locale the number fields parse with for this row. Each row sets its own.
    QLocale::setDefault(QLocale(locale));

    // A stored record stands between two others of its kind.
    QList<KRSheet> before;
    // The edited record is stored between two others of its kind. The save must then replace it in
    // place rather than move or duplicate it.
    if (existing) {
        // Builds a record of the same kind as the sheet but with its own fresh id, differing from
        // the edited one.
        auto other = [&sheet]() {
            switch (sheet.kind()) {
            case KRSheet::Kind::job: {
                KRJob job;
                job.title = u"Other"_s;
                return KRSheet(job);
            }
            case KRSheet::Kind::client: {
                KRClient client;
                client.name = u"Other"_s;
                return KRSheet(client);
            }
            case KRSheet::Kind::expense: {
                KRExpense expense;
                expense.amount = 3;
                return KRSheet(expense);
            }
            case KRSheet::Kind::trip: {
                KRTrip trip;
                trip.miles = 3;
                return KRSheet(trip);
            }
            // Invoices leave the switch and get invoice number 7 below.
            case KRSheet::Kind::invoice: break;
            }
            return KRSheet(invoiceWith(7, {{1, 1}}));
        };
        storeRecord(*m_store, other());
        storeRecord(*m_store, sheet);
        storeRecord(*m_store, other());
    }
    // The stored list before editing. For new records this is every stored record of the kind,
    // including the fixture client for clients.
    before = stored(*m_store, sheet.kind());

    auto host = open(sheet);
    QVERIFY(host);
    EditorFrame *frame = frameOf(*host);
    QVERIFY(frame);
    QCOMPARE(frame->title(), title);
    // Delete… exists only for stored records, except that an invoice editor always has it.
    QCOMPARE(bool(frame->deleteButton()), existing || sheet.kind() == KRSheet::Kind::invoice);
    // fillAll must apply every edit, or the row stops here.
    QVERIFY(fillAll(frame, edits));
    QTest::mouseClick(frame->saveButton(), Qt::LeftButton);

    // A successful save shows no message and closes the sheet.
    QCOMPARE(model()->message(), std::nullopt);
    QCOMPARE(model()->sheet(), std::nullopt);
    // Builds the expected list: the edited record replaced at its own index, or appended when new.
    QList<KRSheet> after = before;
    if (existing) {
        qsizetype index = 0;
        while (index < after.size() && after.at(index).id() != sheet.id())
            ++index;
        QVERIFY(index < after.size());
        after[index] = expected;
    } else
        after.append(expected);
    const QList<KRSheet> now = stored(*m_store, sheet.kind());
    QCOMPARE(now.size(), after.size());
    // Comparing describe() first prints both records on a mismatch. The == check then compares the
    // records themselves.
    for (qsizetype i = 0; i < now.size(); ++i) {
        QCOMPARE(describe(now.at(i)), describe(after.at(i)));
        QVERIFY(now.at(i) == after.at(i));
    }
    // What the file holds is what the editor saved.
    KRStore reread(m_store->url());
    QCOMPARE(reread.digest(), m_store->digest());
}

// Each row types values the store refuses, with the exact message the model must show.
void TestRecordEditors::refusedSaveKeepsTheSheet_data()
{
    QTest::addColumn<KRSheet>("sheet");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");

    // No title is typed at all, only an amount.
    QTest::newRow("job without a title") << KRSheet(KRJob()) << QStringList{u"amount=80"_s}
                                         << u"Please describe the job."_s;
    // A title of spaces alone is refused like an empty one.
    QTest::newRow("job title of spaces") << KRSheet(KRJob()) << QStringList{u"title=   "_s, u"notes=kept"_s}
                                         << u"Please describe the job."_s;
    QTest::newRow("negative job amount") << KRSheet(KRJob()) << QStringList{u"title=Lawn"_s, u"amount=-5"_s}
                                         << u"Please enter an amount of $0 or more."_s;
    // The bound is exclusive: exactly 1,000,000 is refused, for jobs and expenses alike.
    QTest::newRow("job amount a million") << KRSheet(KRJob())
                                          << QStringList{u"title=Lawn"_s, u"amount=1,000,000"_s}
                                          << u"Please enter an amount below $1,000,000."_s;
    QTest::newRow("expense of a million") << KRSheet(KRExpense()) << QStringList{u"amount=1,000,000"_s}
                                          << u"Please enter an amount below $1,000,000."_s;
    QTest::newRow("negative hours") << KRSheet(KRJob()) << QStringList{u"title=Lawn"_s, u"hours=-1"_s}
                                    << u"Please enter hours between 0 and 1,000."_s;
    // Hours must be below 1,000, and 999.5 is accepted in savesWhatWasTyped.
    QTest::newRow("1,000 hours") << KRSheet(KRJob()) << QStringList{u"title=Lawn"_s, u"hours=1,000"_s}
                                 << u"Please enter hours between 0 and 1,000."_s;
    QTest::newRow("client without a name") << KRSheet(KRClient()) << QStringList{u"name= "_s, u"phone=555"_s}
                                           << u"Please enter the client’s name."_s;
    // Unlike jobs, an expense amount of 0 is refused.
    QTest::newRow("expense at $0") << KRSheet(KRExpense()) << QStringList{u"vendor=Home Depot"_s}
                                   << u"Please enter an amount above $0."_s;
    // Letters cannot be typed: the field is left empty, which is not taken.
    QTest::newRow("expense, amount typed as nan")
        << KRSheet(KRExpense()) << QStringList{u"amount=nan"_s}
        << u"An empty number field was not taken. Type numbers like 1,234.56. Nothing was saved."_s;
    // A fresh trip's default miles are refused with the range message, so 0 itself falls outside
    // the accepted range.
    QTest::newRow("fresh trip") << KRSheet(KRTrip()) << QStringList{u"purpose=Supply run"_s}
                                << u"Please enter miles between 0 and 5,000."_s;
    QTest::newRow("5,000 miles") << KRSheet(KRTrip()) << QStringList{u"miles=5,000"_s}
                                 << u"Please enter miles between 0 and 5,000."_s;
    // "rate#1" addresses the second line, so a bad value is refused whichever line holds it.
    QTest::newRow("negative rate") << KRSheet(invoiceWith(1001, {{1, 10}, {2, 5}}))
                                   << QStringList{u"rate#1=-5"_s} << u"Quantities and rates can’t be negative."_s;
    QTest::newRow("negative quantity") << KRSheet(invoiceWith(1001, {{1, 10}})) << QStringList{u"qty=-1"_s}
                                       << u"Quantities and rates can’t be negative."_s;
    // A huge value hits the same upper bound as exactly a million.
    QTest::newRow("rate of 1e308") << KRSheet(invoiceWith(1001, {{1, 10}})) << QStringList{u"rate=1e308"_s}
                                   << u"Quantities and rates must be below 1,000,000."_s;
    QTest::newRow("quantity of a million") << KRSheet(invoiceWith(1001, {{1, 10}}))
                                           << QStringList{u"qty=1,000,000"_s}
                                           << u"Quantities and rates must be below 1,000,000."_s;
    // An invoice with no lines is refused even though only its notes were edited.
    QTest::newRow("invoice without lines") << KRSheet(invoiceWith(1001, {})) << QStringList{u"notes=Net 14"_s}
                                           << u"An invoice needs at least one line."_s;
}

void TestRecordEditors::refusedSaveKeepsTheSheet()
{
    QFETCH(KRSheet, sheet);
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    // Both the digest and the raw file bytes are kept, to show afterwards that neither the data
    // nor the file changed.
    const QString digest = m_store->digest();
    const QByteArray file = StoreTesting::readFile(m_store->url());

    auto host = open(sheet);
    QVERIFY(host);
    auto *editor = qobject_cast<RecordEditor *>(host->editor());
    QVERIFY(editor);
    QVERIFY(fillAll(editor, edits));
    // The field texts as typed, compared after the refused save to show the sheet kept them.
    const QStringList typed = fieldTexts(editor);
    // Return in the editor saves, as the Save button does.
    QTest::keyClick(editor, Qt::Key_Return);

    QCOMPARE(model()->message(), message);
    QVERIFY(model()->sheet());
    // The same sheet is still open in the model.
    QCOMPARE(model()->sheet()->id(), sheet.id());
    QCOMPARE(fieldTexts(editor), typed);
    QCOMPARE(m_store->digest(), digest);
    QCOMPARE(StoreTesting::readFile(m_store->url()), file);

    // The same sheet saves once the value is mended.
    model()->setMessage(std::nullopt);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(model()->message(), message);
    QVERIFY(model()->sheet());
}

// Columns: the record, optional unsaved edits, and the confirmation title and message the model
// must hold. The last column says whether the test then confirms or cancels.
void TestRecordEditors::deleteAsksFirst_data()
{
    QTest::addColumn<KRSheet>("sheet");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("confirmed");

    KRJob job;
    job.title = u"Lawn mowing"_s;
    // Every kind gets one row that confirms and one that cancels, named e.g. "job, Delete" and
    // "job, Cancel".
    for (const bool confirmed : {true, false}) {
        const char *answer = confirmed ? "Delete" : "Cancel";
        QTest::addRow("job, %s", answer) << KRSheet(job) << QStringList() << u"Delete this job?"_s
                                         << u"“Lawn mowing” will be removed. This can’t be undone."_s << confirmed;
        KRClient client;
        client.name = u"Bright Cafe"_s;
        QTest::addRow("client, %s", answer) << KRSheet(client) << QStringList() << u"Delete Bright Cafe?"_s
                                            << u"Their jobs and invoices are kept; they just won’t show a client name."_s
                                            << confirmed;
        KRExpense expense;
        expense.amount = 1234.5;
        expense.category = KRExpenseCategory::licenses;
        QTest::addRow("expense, %s", answer) << KRSheet(expense) << QStringList() << u"Delete this expense?"_s
                                             << u"$1,234.50 — Licenses & permits"_s << confirmed;
        KRTrip trip;
        trip.miles = 12.5;
        trip.date = StoreTesting::localInstant(2026, 3, 3);
        QTest::addRow("trip, %s", answer) << KRSheet(trip) << QStringList() << u"Delete this trip?"_s
                                          << u"12.5 miles on Mar 3, 2026"_s << confirmed;
        QTest::addRow("invoice, %s", answer) << KRSheet(invoiceWith(1042, {{1, 80}})) << QStringList()
                                             << u"Delete invoice #1042?"_s
                                             << u"The jobs stay; they are just no longer linked to this invoice."_s
                                             << confirmed;
    }
    // The question speaks of the record as edited, saved or not.
    QTest::newRow("job, edited title") << KRSheet(job) << QStringList{u"title=Leaf cleanup"_s} << u"Delete this job?"_s
                                       << u"“Leaf cleanup” will be removed. This can’t be undone."_s << true;
    KRClient client;
    client.name = u"Bright Cafe"_s;
    // An emptied name leaves nothing between "Delete" and "?". The title is built from the edited
    // field, not from the stored name.
    QTest::newRow("client, name cleared") << KRSheet(client) << QStringList{u"name="_s} << u"Delete ?"_s
                                          << u"Their jobs and invoices are kept; they just won’t show a client name."_s
                                          << true;
    KRExpense expense;
    expense.amount = 10;
    QTest::newRow("expense, edited") << KRSheet(expense) << QStringList{u"amount=12.5"_s, u"category=Gas / fuel"_s}
                                     << u"Delete this expense?"_s << u"$12.50 — Gas / fuel"_s << true;
    KRTrip trip;
    trip.miles = 3;
    // Stored at 23:30 local on one day. After the date edit the question names the edited day, and
    // 10 miles reads "10.0".
    trip.date = StoreTesting::localInstant(2026, 3, 3, 23, 30);
    QTest::newRow("trip, edited") << KRSheet(trip) << QStringList{u"miles=10"_s, u"date=2026-11-05"_s}
                                  << u"Delete this trip?"_s << u"10.0 miles on Nov 5, 2026"_s << true;
}

void TestRecordEditors::deleteAsksFirst()
{
    QFETCH(KRSheet, sheet);
    QFETCH(QStringList, edits);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, confirmed);

    // The record is stored first, so Delete… is shown and there is something to remove.
    storeRecord(*m_store, sheet);
    // Another record of the kind, which stays.
    KRSheet other = sheet;
    // `record()` returns a const reference, so the copy's variant is cast to mutable. std::visit
    // gives whichever record it holds a new id.
    std::visit([](auto &record) { record.id = QUuid::createUuid(); }, const_cast<KRSheet::Record &>(other.record()));
    storeRecord(*m_store, other);
    const QString digest = m_store->digest();

    auto host = open(sheet);
    QVERIFY(host);
    auto *editor = qobject_cast<RecordEditor *>(host->editor());
    // The edits are typed but never saved. The question must still use them.
    QVERIFY(fillAll(editor, edits));
    QVERIFY(editor->deleteButton());
    // Clicking Delete… only asks. Nothing is removed yet.
    QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);

    // The sheet closes first; the question is the model's.
    QCOMPARE(model()->sheet(), std::nullopt);
    QVERIFY(model()->confirm());
    const KRConfirm confirm = *model()->confirm();
    QCOMPARE(confirm.title(), title);
    QCOMPARE(confirm.message(), message);
    QCOMPARE(confirm.button(), u"Delete"_s);
    // Until the question is answered, the store is unchanged.
    QCOMPARE(m_store->digest(), digest);

    if (!confirmed) {
        // Cancelling is just dropping the confirmation without running its action.
        model()->setConfirm(std::nullopt);
        QCOMPARE(m_store->digest(), digest);
        return;
    }
    // Confirming runs the action the confirmation carries.
    model()->run(confirm.action());
    QCOMPARE(model()->message(), std::nullopt);
    const QList<KRSheet> left = stored(*m_store, sheet.kind());
    QList<KRSheet> expected = {other};
    // For clients, the fixture client saved in init() is also left, ahead of the other client.
    if (sheet.kind() == KRSheet::Kind::client)
        expected.prepend(KRSheet(fixtureClient()));
    QCOMPARE(left.size(), expected.size());
    for (qsizetype i = 0; i < left.size(); ++i)
        QCOMPARE(describe(left.at(i)), describe(expected.at(i)));

    // Asked again (the record is gone), nothing more happens.
    const QString after = m_store->digest();
    // Running the same action again succeeds and changes nothing, since its record is already
    // gone.
    QVERIFY(model()->run(confirm.action()));
    QCOMPARE(m_store->digest(), after);
}

// Checks the defaults and hint texts a fresh job's editor shows before any typing.
void TestRecordEditors::newJobStartsEmpty()
{
    auto host = open(KRSheet(KRJob()));
    QVERIFY(host);
    QWidget *editor = host->editor();
    // A fresh job's date field shows today's date.
    QCOMPARE(qobject_cast<QDateEdit *>(control(editor, u"date"_s))->date(), QDate::currentDate());
    QCOMPARE(qobject_cast<QComboBox *>(control(editor, u"clientID"_s))->currentText(), u"—"_s);
    QCOMPARE(qobject_cast<QComboBox *>(control(editor, u"planID"_s))->currentText(), u"—"_s);
    QCOMPARE(qobject_cast<QComboBox *>(control(editor, u"status"_s))->currentText(), u"Scheduled"_s);
    QStringList statuses;
    for (int i = 0; i < qobject_cast<QComboBox *>(control(editor, u"status"_s))->count(); ++i)
        statuses.append(qobject_cast<QComboBox *>(control(editor, u"status"_s))->itemText(i));
    // The status choices come in this order, with Scheduled preselected.
    QCOMPARE(statuses, (QStringList{u"Quoted"_s, u"Scheduled"_s, u"Done – unpaid"_s, u"Paid"_s}));
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"amount"_s))->text(), u"0"_s);
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"hours"_s))->text(), u"0"_s);
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"title"_s))->placeholderText(),
             u"e.g. Driveway + walk, 2-car"_s);
    QStringList labels;
    for (const KRLabel *label : editor->findChildren<KRLabel *>())
        labels.append(label->text());
    // JobEditor::clientHint() must appear among the labels, and so must the two fixed texts below.
    QVERIFY(labels.contains(JobEditor::clientHint()));
    QVERIFY(labels.contains(u"Only jobs marked Paid count as revenue."_s));
    QVERIFY(labels.contains(u"Add new clients on Jobs & Clients → Clients."_s));
}

// Checks that the editor's title and Delete… follow the store while the sheet is open. A second
// job is stored so the re-added job's position can be checked.
void TestRecordEditors::titleAndDeleteFollowTheStore()
{
    KRJob job;
    job.title = u"Pressure wash"_s;
    m_store->save(job);
    KRJob later;
    later.title = u"Later"_s;
    m_store->save(later);
    auto host = open(KRSheet(job));
    auto *editor = qobject_cast<RecordEditor *>(host->editor());
    QCOMPARE(editor->title(), u"Edit job"_s);
    QVERIFY(editor->deleteButton());
    QVERIFY(fill(editor, u"amount"_s, u"95"_s));

    // Deleted elsewhere: the editor is a new record's, with the edit kept.
    m_store->remove(job);
    QTRY_COMPARE(editor->title(), u"New job"_s);
    QVERIFY(!editor->deleteButton());
    // The unsaved amount typed earlier is kept through that change.
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"amount"_s))->text(), u"95"_s);

    // Stored again elsewhere: Delete… is back, shown.
    m_store->save(job);
    QTRY_COMPARE(editor->title(), u"Edit job"_s);
    QVERIFY(editor->deleteButton());
    QTRY_VERIFY(editor->deleteButton()->isVisible());
    // Removed once more, then saved from the editor: it is added as a new record after "Later".
    // The store ends with two jobs, the last with the job's id and the typed amount.
    m_store->remove(job);
    QTRY_VERIFY(!editor->deleteButton());
    editor->save();
    QCOMPARE(m_store->data().jobs.size(), 2);
    QCOMPARE(m_store->data().jobs.constLast().id, job.id);
    QCOMPARE(m_store->data().jobs.constLast().amount, 95.0);
}

// The warning shows only when the category is fuel and mileage is counted as a cost.
void TestRecordEditors::fuelWarning_data()
{
    QTest::addColumn<bool>("countMiles");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("shown");
    QTest::newRow("fuel, miles counted") << true << u"Gas / fuel"_s << true;
    QTest::newRow("fuel, miles not counted") << false << u"Gas / fuel"_s << false;
    QTest::newRow("vehicle, miles counted") << true << u"Vehicle (parking, tolls, repairs)"_s << false;
}

void TestRecordEditors::fuelWarning()
{
    QFETCH(bool, countMiles);
    QFETCH(QString, category);
    QFETCH(bool, shown);
    // The setting is changed before the editor is opened, so the editor starts from it.
    KRSettings settings = m_store->settings();
    settings.countMileageAsCost = countMiles;
    m_store->updateSettings(settings);

    auto host = open(KRSheet(KRExpense()));
    auto *editor = qobject_cast<ExpenseEditor *>(host->editor());
    // Hidden on a fresh expense before any category is chosen.
    QVERIFY(editor->warningView()->isHidden());
    QVERIFY(fill(editor, u"category"_s, category));
    // At once, before anything is saved.
    QCOMPARE(editor->warningView()->isVisible(), shown);
    // The text is set even when the warning is hidden.
    QCOMPARE(editor->warningView()->text(),
             u"Heads-up: you count business miles at the IRS rate, which already includes gas. Use gas only for a "
             u"vehicle you don’t log miles for."_s);
    // Switching to another category hides it again.
    QVERIFY(fill(editor, u"category"_s, u"Supplies"_s));
    QVERIFY(editor->warningView()->isHidden());
    QVERIFY(fill(editor, u"category"_s, category));

    // The setting is read anew when it changes.
    settings.countMileageAsCost = !countMiles;
    m_store->updateSettings(settings);
    QTRY_COMPARE(editor->warningView()->isVisible(), category == u"Gas / fuel"_s && !countMiles);

    // The warning never stops the save.
    QVERIFY(fill(editor, u"amount"_s, u"40"_s));
    editor->save();
    QCOMPARE(model()->message(), std::nullopt);
    QCOMPARE(m_store->data().expenses.size(), 1);
}

// Columns: the mileage rate setting, what is typed into the miles field, and the cost line
// expected right after typing.
void TestRecordEditors::tripCostLine_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("miles");
    QTest::addColumn<QString>("line");
    // Nothing typed shows 0.0 miles and $0.00.
    QTest::newRow("fresh") << 0.76 << QString() << u"Cost at the IRS rate: 0.0 mi × $0.76 = $0.00"_s;
    // 12.5 × 0.76 = 9.50.
    QTest::newRow("12.5 miles") << 0.76 << u"12.5"_s << u"Cost at the IRS rate: 12.5 mi × $0.76 = $9.50"_s;
    QTest::newRow("rate 0.5") << 0.5 << u"10"_s << u"Cost at the IRS rate: 10.0 mi × $0.50 = $5.00"_s;
    // 12.34 × 0.76 = 9.3784, shown as $9.38. Miles keep two decimals when two were typed.
    QTest::newRow("while typing") << 0.76 << u"12.34"_s << u"Cost at the IRS rate: 12.34 mi × $0.76 = $9.38"_s;
    // Typed with grouping, shown without it: 1234.5 × 0.70 = 864.15.
    QTest::newRow("thousands") << 0.7 << u"1,234.5"_s << u"Cost at the IRS rate: 1234.5 mi × $0.70 = $864.15"_s;
}

void TestRecordEditors::tripCostLine()
{
    QFETCH(double, rate);
    QFETCH(QString, miles);
    QFETCH(QString, line);
    KRSettings settings = m_store->settings();
    settings.mileageRate = rate;
    m_store->updateSettings(settings);
    auto host = open(KRSheet(KRTrip()));
    auto *editor = qobject_cast<TripEditor *>(host->editor());
    auto *field = qobject_cast<QLineEdit *>(control(editor, u"miles"_s));
    // Selecting everything first makes the typed text replace the field's default.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, miles);
    // Read right after typing, before any save.
    QCOMPARE(editor->costView()->text(), line);

    // The rate is the setting's, read again when it changes.
    settings.mileageRate = 0;
    m_store->updateSettings(settings);
    QTRY_VERIFY(editor->costView()->text().endsWith(u"× $0.00 = $0.00"_s));
}

// Checks adding and removing invoice lines, the live total, and that none of it reaches the store
// without a save.
void TestRecordEditors::invoiceLines()
{
    KRInvoice invoice = invoiceWith(1001, {{3, 25}});
    m_store->save(invoice);
    const QString digest = m_store->digest();
    auto host = open(KRSheet(invoice));
    auto *editor = qobject_cast<InvoiceEditor *>(host->editor());
    QCOMPARE(editor->title(), u"Invoice #1001"_s);
    QCOMPARE(editor->lineRows().size(), 1);
    QVERIFY(editor->addLineButton()->isVisible());
    QVERIFY(editor->removeLineButton()->isHidden());
    // 3 × $25 = $75.00.
    QCOMPARE(editor->totalView()->text(), u"Total: $75.00"_s);

    // A new line starts with an empty description, quantity 1 and rate 0, so the total is
    // unchanged. The remove button appears once there are two lines.
    QTest::mouseClick(editor->addLineButton(), Qt::LeftButton);
    QCOMPARE(editor->lineRows().size(), 2);
    QVERIFY(editor->removeLineButton()->isVisible());
    QCOMPARE(editor->totalView()->text(), u"Total: $75.00"_s);
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"desc"_s, 1))->text(), QString());
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"qty"_s, 1))->text(), u"1"_s);
    QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"rate"_s, 1))->text(), u"0"_s);

    // The total follows every edit before anything is saved.
    QVERIFY(fill(editor, u"rate#1"_s, u"12.50"_s));
    QCOMPARE(editor->totalView()->text(), u"Total: $87.50"_s);
    QVERIFY(fill(editor, u"qty#0"_s, u"2"_s));
    // The first line becomes 2 × $25 = $50, plus $12.50 = $62.50.
    QCOMPARE(editor->totalView()->text(), u"Total: $62.50"_s);
    QTest::mouseClick(editor->addLineButton(), Qt::LeftButton);
    QTest::mouseClick(editor->addLineButton(), Qt::LeftButton);
    QCOMPARE(editor->lineRows().size(), 4);
    // None of these edits has reached the store.
    QCOMPARE(m_store->digest(), digest);

    // Removing stops at one line.
    for (int lines = 4; lines > 1; --lines) {
        QVERIFY(editor->removeLineButton()->isVisible());
        QTest::mouseClick(editor->removeLineButton(), Qt::LeftButton);
        QCOMPARE(editor->lineRows().size(), lines - 1);
    }
    QVERIFY(editor->removeLineButton()->isHidden());
    // Called directly at one line, removing leaves the last line in place.
    editor->removeLastLine();
    QCOMPARE(editor->lineRows().size(), 1);
    // Only the first line remains, at 2 × $25 = $50.00. Its edited quantity is kept.
    QCOMPARE(editor->totalView()->text(), u"Total: $50.00"_s);
    QCOMPARE(editor->title(), u"Invoice #1001"_s);
    QVERIFY(editor->deleteButton());

    // Cancel leaves the stored invoice as it was.
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    QCOMPARE(model()->sheet(), std::nullopt);
    QCOMPARE(m_store->digest(), digest);
}

// Totals shown for whole invoices as opened.
void TestRecordEditors::invoiceTotal_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("total");
    QTest::newRow("3 × $25 and 1 × $12.50") << Lines{{3, 25}, {1, 12.5}} << u"Total: $87.50"_s;
    QTest::newRow("2 × $40") << Lines{{2, 40}} << u"Total: $80.00"_s;
    // Each line is 1.5 × 0.33 = 0.495. The expected $1.00 is two lines of $0.50, where the
    // unrounded sum 0.99 would read $0.99.
    QTest::newRow("cents per line") << Lines{{1.5, 0.33}, {1.5, 0.33}} << u"Total: $1.00"_s;
    // 12 × $1,250 = $15,000.00, shown with grouping.
    QTest::newRow("thousands") << Lines{{12, 1250}} << u"Total: $15,000.00"_s;
}

void TestRecordEditors::invoiceTotal()
{
    QFETCH(Lines, lines);
    QFETCH(QString, total);
    auto host = open(KRSheet(invoiceWith(1001, lines)));
    auto *editor = qobject_cast<InvoiceEditor *>(host->editor());
    QCOMPARE(editor->totalView()->text(), total);
}

// Checks that the lines area grows with its content up to InvoiceEditor::maxLinesHeight and
// scrolls beyond it.
void TestRecordEditors::manyLinesScroll()
{
    Lines few(3, {1, 10});
    auto host = open(KRSheet(invoiceWith(1001, few)));
    auto *editor = qobject_cast<InvoiceEditor *>(host->editor());
    // A few lines take their own height.
    const int fewHeight = editor->heightForWidth(EditorFrame::sheetWidth);
    // Three lines fit, so the scroll area is exactly as tall as its content.
    QCOMPARE(editor->linesScroll()->height(), editor->linesScroll()->content()->sizeHint().height());

    Lines many(40, {1, 10});
    auto longHost = open(KRSheet(invoiceWith(1002, many)));
    auto *longEditor = qobject_cast<InvoiceEditor *>(longHost->editor());
    QCOMPARE(longEditor->lineRows().size(), 40);
    // Forty lines are capped at the maximum height, so the editor stays shorter than the
    // three-line height plus that maximum.
    QCOMPARE(longEditor->linesScroll()->height(), InvoiceEditor::maxLinesHeight);
    QVERIFY(longEditor->heightForWidth(EditorFrame::sheetWidth) < fewHeight + InvoiceEditor::maxLinesHeight);
    // 40 × $10 = $400.00.
    QCOMPARE(longEditor->totalView()->text(), u"Total: $400.00"_s);

    // A line added is scrolled into view.
    QTest::mouseClick(longEditor->addLineButton(), Qt::LeftButton);
    QWidget *added = longEditor->lineRows().constLast();
    QWidget *viewport = longEditor->linesScroll()->scrollArea()->viewport();
    QTRY_VERIFY(viewport->rect().contains(QRect(added->mapTo(viewport, QPoint()), added->size())));
}

// Checks, through real pointer clicks, that each added line takes focus and keeps what is typed,
// then saves.
void TestRecordEditors::addedLinesTakeWhatIsTyped()
{
    auto host = open(KRSheet(invoiceWith(1001, {{1, 10}, {2, 20}})));
    QVERIFY(host);
    auto *editor = qobject_cast<InvoiceEditor *>(host->editor());
    QWindow *window = host->windowHandle();
    QWidget *viewport = editor->linesScroll()->scrollArea()->viewport();
    // Clicked where the user sees it, through the window, so what is under
    // the pointer is what gets the click.
    const auto clickAt = [window](QWidget *widget) {
        QTest::mouseClick(window, Qt::LeftButton, {}, widget->mapTo(widget->window(), widget->rect().center()));
    };
    const QStringList typed = {u"Third line"_s, u"Fourth line"_s};
    for (const QString &text : typed) {
        clickAt(editor->addLineButton());
        // The last row is the one just added.
        auto *description = qobject_cast<QLineEdit *>(control(editor, u"desc"_s, int(editor->lineRows().size()) - 1));
        QVERIFY(description);
        // Laid out at once, in view, and taking the keyboard.
        QVERIFY(viewport->rect().contains(QRect(description->mapTo(viewport, QPoint()), description->size())));
        QCOMPARE(QApplication::focusWidget(), description);
        QTest::keyClicks(description, text);
        auto *rate = control(editor, u"rate"_s, int(editor->lineRows().size()) - 1);
        clickAt(rate);
        QCOMPARE(QApplication::focusWidget(), rate);
        // The rate field holds "0". End then "5" makes "05", which saves as 5.0.
        QTest::keyClick(rate, Qt::Key_End);
        QTest::keyClicks(rate, u"5"_s);
    }
    // Each line was typed into where it stood, and holds what was typed.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(qobject_cast<QLineEdit *>(control(editor, u"desc"_s, i))->text(),
                 i < 2 ? u"Line"_s : typed.at(i - 2));
    }
    clickAt(editor->saveButton());
    QCOMPARE(model()->message(), std::nullopt);
    // The invoice was never stored before, so after the save it is the store's only, and so first,
    // invoice.
    const QList<KRInvoiceLine> lines = m_store->data().invoices.constFirst().lines;
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(2).desc, typed.at(0));
    QCOMPARE(lines.at(2).rate, 5.0);
    QCOMPARE(lines.at(3).desc, typed.at(1));
    QCOMPARE(lines.at(3).rate, 5.0);
}

void TestRecordEditors::lineHeadings()
{
    // Twelve lines are enough for a vertical scroll bar, which is asserted below.
    auto host = open(KRSheet(invoiceWith(1001, Lines(12, {1, 10}))));
    auto *editor = qobject_cast<InvoiceEditor *>(host->editor());
    // The headings are found by object name, and there must be exactly three.
    const QList<KRLabel *> headings = editor->findChildren<KRLabel *>(u"lineHeading"_s);
    QCOMPARE(headings.size(), 3);
    QStringList titles;
    for (const KRLabel *heading : headings)
        titles.append(heading->text());
    QCOMPARE(titles, QStringList({u"Description"_s, u"Qty"_s, u"Rate"_s}));
    // Each stands over its field, also while a scroll bar takes room.
    QVERIFY(editor->linesScroll()->scrollArea()->verticalScrollBar()->isVisible());
    // Compared in editor coordinates, since headings and fields sit under different parents. QTRY
    // allows the layout to settle.
    QTRY_COMPARE(headings.at(0)->mapTo(editor, QPoint()).x(), control(editor, u"desc"_s)->mapTo(editor, QPoint()).x());
    for (const auto &[heading, name] : {std::pair{1, u"qty"_s}, std::pair{2, u"rate"_s}}) {
        QWidget *field = control(editor, name);
        // Qty and Rate headings must match their fields in both position and width.
        QCOMPARE(headings.at(heading)->mapTo(editor, QPoint()).x(), field->mapTo(editor, QPoint()).x());
        QCOMPARE(headings.at(heading)->width(), field->width());
    }
}

// The invoice selection must clear whether the delete is written or the store cannot write.
void TestRecordEditors::invoiceDeleteClearsTheSelection_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("deleted") << true;
    QTest::newRow("file cannot be written") << false;
}

void TestRecordEditors::invoiceDeleteClearsTheSelection()
{
    QFETCH(bool, writable);
    KRJob job;
    job.title = u"Gutters"_s;
    job.amount = 80;
    m_store->save(job);
    // The invoice is made from the saved job, so the job gains a link to clear.
    const KRInvoice invoice = m_store->createInvoice({job.id}, 14);
    // The model's selected invoice is the one about to be deleted.
    model()->setInvoiceID(invoice.id);

    auto host = open(KRSheet(invoice));
    auto *editor = qobject_cast<InvoiceEditor *>(host->editor());
    QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
    QVERIFY(model()->confirm());
    // Asking alone keeps the selection.
    QCOMPARE(model()->invoiceID(), invoice.id);

    // A store on a path below a file cannot write.
    std::unique_ptr<KRStore> broken;
    if (!writable) {
        // A plain file named "blocker" makes "blocker/k.json" a path that cannot be created.
        QFile blocker(m_folder.filePath(u"blocker"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        broken = std::make_unique<KRStore>(m_folder.filePath(u"blocker/k.json"_s));
        // The shared store is swapped for the broken one, so the confirmed action writes through
        // it.
        KRStore::setShared(broken.get());
    }
    model()->run(model()->confirm()->action());
    // The selection is cleared whether or not the write succeeded.
    QCOMPARE(model()->invoiceID(), std::nullopt);
    if (writable) {
        // The invoice is gone and its job stays, with its invoice link cleared.
        QVERIFY(m_store->data().invoices.isEmpty());
        QCOMPARE(m_store->data().jobs.size(), 1);
        QCOMPARE(m_store->data().jobs.constFirst().invoiceID, std::nullopt);
    } else {
        // A failed write is reported through the model's message.
        QVERIFY(model()->message());
        QVERIFY(model()->message()->startsWith(u"This change could not be saved"_s));
    }
}

// QTEST_MAIN creates the application and runs every private slot, with init() and cleanup() around
// each test.
QTEST_MAIN(TestRecordEditors)
#include "tst_record_editors.moc"
