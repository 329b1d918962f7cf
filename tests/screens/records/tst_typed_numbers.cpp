// What a user types into a number field is what the file holds: each kind of
// number field (money, hours, miles, quantity, rate, whole number) typed into
// in an English and a German locale, left with Tab, and saved with the
// sheet's or the page's button.
#include "EditorHost.h"
#include "NumberEntry.h"
#include "QLChromeButton.h"
#include "SettingsView.h"

#include "editor_testing.h"
#include "private_prefs.h"
#include "screen_testing.h"
#include "store_testing.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace EditorTesting;

namespace {

// Drives each number field with real key presses and checks two things: what the field shows after
// Tab, and what a fresh read of the store file holds after Save. init saves one job, one trip and
// one invoice, so each sheet field starts from a known value. typedIsSaved_data lists inputs per
// kind and locale, and an invalid QVariant marks an entry that must be refused. typedIsSaved opens
// a SettingsView for rate and whole, or an EditorHost over the matching sheet for the rest, then
// clears the field, types, tabs out and clicks save. It then compares the model's message with
// either the reread value or the unchanged file bytes.
enum class Kind { money, hours, miles, quantity, rate, whole };

} // namespace

// Registers Kind so it can be a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestTypedNumbers : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    KRJob m_job;
    // init refills and saves these before every row, and typedIsSaved builds its sheets from the
    // same values.
    KRTrip m_trip;
    KRInvoice m_invoice;

    // The number the file holds for the field of `kind`.
    QVariant saved(Kind kind) const
    {
        // A new KRStore over the same url, so the value comes from the file on disk and not from
        // anything m_store holds in memory.
        const KRStore reread(m_store->url());
        const KRData &data = reread.data();
        switch (kind) {
        // constFirst needs at least one record of each type; init saves exactly one job, one trip
        // and one invoice.
        case Kind::money: return data.jobs.constFirst().amount;
        case Kind::hours: return data.jobs.constFirst().hours;
        case Kind::miles: return data.trips.constFirst().miles;
        case Kind::quantity: return data.invoices.constFirst().lines.constFirst().qty;
        case Kind::rate: return data.settings.mileageRate;
        // whole falls through to the return below. fromValue keeps the type qint64, so it compares
        // equal to the qint64 the data rows carry.
        case Kind::whole: break;
        }
        return QVariant::fromValue(data.settings.nextInvoiceNumber);
    }

private slots:
    // Editor factories are installed once for the whole test case, not per row.
    void initTestCase() { QVERIFY(setUpProgram(RecordEditorFactories::install)); }

    void init()
    {
        setUp();
        // These seed values are what the refused rows expect the field to show again: amount 80,
        // hours 2, miles 5, qty 3.
        m_job = {.title = u"Lawn"_s, .amount = 80, .hours = 2};
        m_trip = {.miles = 5};
        m_invoice = {.number = 1001, .lines = {{.desc = u"Windows"_s, .qty = 3, .rate = 25}}};
        m_store->save(m_job);
        m_store->save(m_trip);
        m_store->save(m_invoice);
    }

    void cleanup()
    {
        // setDefault is process-wide, so each row's locale is reset here; otherwise a de_DE row
        // would change how the next row parses.
        QLocale::setDefault(QLocale(u"en_US"_s));
        tearDown();
    }

    void typedIsSaved_data();
    void typedIsSaved();
};

void TestTypedNumbers::typedIsSaved_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after leaving the field
    QTest::addColumn<QVariant>("saved"); // none: refused, the file unchanged
    // A default QVariant is invalid; typedIsSaved reads !isValid() as "this entry must be refused
    // and nothing written".
    const QVariant refused;
    const QString en = u"en_US"_s;
    const QString de = u"de_DE"_s;

    // Stored before: amount 80, hours 2, miles 5, quantity 3, rate 0.76,
    // next invoice 1001.
    QTest::newRow("money en") << Kind::money << en << u"1,234.50"_s << u"1,234.5"_s << QVariant(1234.5);
    QTest::newRow("money de") << Kind::money << de << u"1.234,50"_s << u"1.234,5"_s << QVariant(1234.5);
    // A group separator followed by four digits must be refused, so the field falls back to the
    // stored 80.
    QTest::newRow("money en 1,0000") << Kind::money << en << u"1,0000"_s << u"80"_s << refused;
    QTest::newRow("money en Drive") << Kind::money << en << u"Drive"_s << u"80"_s << refused;
    // In de_DE "." groups thousands, so "12.50" is read as a misplaced group, not as a decimal.
    QTest::newRow("money de 12.50") << Kind::money << de << u"12.50"_s << u"80"_s << refused;
    QTest::newRow("hours en") << Kind::hours << en << u"2.5"_s << u"2.5"_s << QVariant(2.5);
    QTest::newRow("hours de") << Kind::hours << de << u"2,75"_s << u"2,75"_s << QVariant(2.75);
    // After a refusal the field shows the stored hours again, here 2.
    QTest::newRow("hours de 2.5") << Kind::hours << de << u"2.5"_s << u"2"_s << refused;
    QTest::newRow("miles en") << Kind::miles << en << u"12.5"_s << u"12.5"_s << QVariant(12.5);
    QTest::newRow("miles de") << Kind::miles << de << u"12,5"_s << u"12,5"_s << QVariant(12.5);
    QTest::newRow("miles de 12.5") << Kind::miles << de << u"12.5"_s << u"5"_s << refused;
    QTest::newRow("quantity en") << Kind::quantity << en << u"1.5"_s << u"1.5"_s << QVariant(1.5);
    QTest::newRow("quantity de") << Kind::quantity << de << u"1,5"_s << u"1,5"_s << QVariant(1.5);
    QTest::newRow("quantity en 1,5") << Kind::quantity << en << u"1,5"_s << u"3"_s << refused;
    // An emptied field is refused rather than saved as zero, and the field shows the stored 3
    // again.
    QTest::newRow("quantity emptied") << Kind::quantity << en << QString() << u"3"_s << refused;
    QTest::newRow("rate en") << Kind::rate << en << u"0.5"_s << u"0.5"_s << QVariant(0.5);
    QTest::newRow("rate de") << Kind::rate << de << u"0,725"_s << u"0,725"_s << QVariant(0.725);
    // The stored rate is shown in the current locale after a refusal: 0.76 under de_DE reads
    // "0,76".
    QTest::newRow("rate de 0.76") << Kind::rate << de << u"0.76"_s << u"0,76"_s << refused;
    QTest::newRow("rate en 0,5") << Kind::rate << en << u"0,5"_s << u"0.76"_s << refused;
    QTest::newRow("whole en") << Kind::whole << en << u"2002"_s << u"2002"_s << QVariant::fromValue(qint64(2002));
    QTest::newRow("whole de") << Kind::whole << de << u"12345"_s << u"12345"_s << QVariant::fromValue(qint64(12345));
    QTest::newRow("whole, a sign") << Kind::whole << en << u"-"_s << u"1001"_s << refused;
    // Twenty nines exceed the largest qint64, which has nineteen digits, so the entry is refused
    // even though every character is a digit.
    QTest::newRow("whole, past 64 bits") << Kind::whole << de << u"99999999999999999999"_s << u"1001"_s << refused;
}

void TestTypedNumbers::typedIsSaved()
{
    QFETCH(Kind, kind);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QVariant, saved);
    // Set before any view exists, so the field formats and parses with this locale from the start.
    QLocale::setDefault(QLocale(locale));
    // A byte snapshot, so a refused row can prove the file was not rewritten at all.
    const QByteArray file = StoreTesting::readFile(m_store->url());

    // Rate and next invoice number are settings on the page; every other kind is a field on a
    // record sheet.
    const bool page = kind == Kind::rate || kind == Kind::whole;
    // The editors report through the application's model, the page through its own.
    AppModel *model = page ? m_model.get() : AppModel::shared();
    // Cleared so the message checked after Save can only come from this row's click.
    model->setMessage(std::nullopt);
    std::unique_ptr<QWidget> shownView;
    QLineEdit *field = nullptr;
    QAbstractButton *save = nullptr;
    if (page) {
        // shownView owns the widget and deletes it when the row ends, whether the row passes or
        // fails.
        auto *settings = new SettingsView(*m_store, *m_model);
        shownView.reset(settings);
        field = settings->field(kind == Kind::rate ? u"mileageRate"_s : u"nextInvoiceNumber"_s);
        save = settings->saveButton();
    } else {
        // Miles belong to the trip sheet, quantity to the invoice sheet, and money and hours to
        // the job sheet.
        const KRSheet sheet = kind == Kind::miles      ? KRSheet(m_trip)
                              : kind == Kind::quantity ? KRSheet(m_invoice)
                                                       : KRSheet(m_job);
        // The shared model must hold the sheet, so that after a refusal the test can check the
        // sheet is still open.
        AppModel::shared()->setSheet(sheet);
        auto *host = new EditorHost(sheet);
        shownView.reset(host);
        const QString name = kind == Kind::money    ? u"amount"_s
                             : kind == Kind::hours  ? u"hours"_s
                             : kind == Kind::miles  ? u"miles"_s
                                                    : u"qty"_s;
        field = qobject_cast<QLineEdit *>(control(host, name));
        // The save button is taken from the host's editor frame, not from the host itself.
        save = qobject_cast<EditorFrame *>(host->editor())->saveButton();
    }
    QVERIFY(field && save);
    shownView->show();
    // Waits for the window to become active, so focus and the key events below reach the field.
    QVERIFY(QTest::qWaitForWindowActive(shownView.get()));

    // Select-all then Delete clears the seeded value. The typed text then replaces it, and an
    // empty `typed` leaves the field empty.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Tab);
    // Focus moves away asynchronously after Tab, so the check retries until the field has lost
    // focus.
    QTRY_VERIFY(!field->hasFocus());
    QCOMPARE(field->text(), shown);
    auto *entry = qobject_cast<NumberEntry *>(field);
    // The field must be a NumberEntry; refused() holds a value exactly when the row expects a
    // refusal.
    QCOMPARE(entry->refused().has_value(), !saved.isValid());
    QTest::mouseClick(save, Qt::LeftButton);

    if (saved.isValid()) {
        // A sheet save leaves no message, while the settings page reports its saved message.
        QCOMPARE(model->message(), page ? std::optional<QString>(SettingsView::savedMessage()) : std::nullopt);
        QCOMPARE(this->saved(kind), saved);
        return;
    }
    // Refused with a sentence that says so: nothing is written, the sheet
    // stays, and the field still shows what it had and why it has it.
    QVERIFY(model->message());
    QCOMPARE(*model->message(), entry->refusedSaveMessage());
    QVERIFY(model->message()->endsWith(u"Nothing was saved."_s));
    // The refused save left the file byte for byte as it was before typing.
    QCOMPARE(StoreTesting::readFile(m_store->url()), file);
    if (!page)
        QVERIFY(AppModel::shared()->sheet());
    QCOMPARE(field->text(), shown);
    // After a refusal, focus comes back to the field that caused it.
    QVERIFY(field->hasFocus());
}

QTEST_MAIN(TestTypedNumbers)
#include "tst_typed_numbers.moc"
