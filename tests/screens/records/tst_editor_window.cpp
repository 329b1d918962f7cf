// The record editors in the window, as the user meets them: the store's
// sentence over the sheet, the question over the window after Delete…, a
// theme change that keeps what was typed, the pickers showing whole titles or
// ending them in "…", the wheel changing nothing the user did not choose;
// and each editor drawn with realistic records in two themes, for a person
// to look at.
#include "EditorHost.h"
#include "KRAlert.h"
#include "ExpenseEditor.h"
#include "InvoiceEditor.h"
#include "JobEditor.h"
#include "KRLabel.h"
#include "KRLibrary.h"
#include "KRPicker.h"
#include "KRSetup.h"
#include "KRThemeRoot.h"
#include "KRWindowScene.h"
#include "ModalPresenter.h"
#include "QLChromeButton.h"
#include "QLMRThemes.h"

#include "editor_testing.h"
#include "private_prefs.h"
#include "renders.h"
#include "screen_testing.h"
#include "store_testing.h"
#include "wheel_testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QTest>

#include <cmath>

#include <memory>

using namespace Qt::StringLiterals;
using namespace EditorTesting;
using ScreenTesting::click;
using ScreenTesting::composite;
using ScreenTesting::openSheet;

Q_DECLARE_METATYPE(KRSheet)

namespace {

// The room a picker draws its text in: its field less the chevron and the
// text's insets, as the style lays it out.
int textRoom(const QComboBox *picker)
{
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = false;
    option.currentText = picker->currentText();
    return picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, picker).width()
           - 2;
}

// What `editor` shows: each one-line field's text (a date field's too) and
// each picker's entry.
QStringList shownValues(QWidget *editor)
{
    QStringList shown = fieldTexts(editor);
    for (const QComboBox *picker : editor->findChildren<QComboBox *>())
        shown.append(picker->objectName() + u'=' + picker->currentText());
    return shown;
}

// The fields of `editor` the keyboard reaches, each once (a date field, not
// the text inside it), and no button.
QList<QWidget *> formFields(QWidget *editor)
{
    QList<QWidget *> fields;
    for (QWidget *widget : editor->findChildren<QWidget *>()) {
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()
            && !qobject_cast<QAbstractButton *>(widget))
            fields.append(widget);
    }
    return fields;
}

// Clicks `date` inside its day's digits, as a person who means to change the day.
bool clickTheDay(QDateEdit *date)
{
    auto *text = date->findChild<QLineEdit *>();
    const qsizetype day = text->text().indexOf(date->sectionText(QDateTimeEdit::DaySection));
    if (day < 0)
        return false;
    for (int x = 0; x < text->width(); ++x) {
        const QPoint at(x, text->height() / 2);
        if (text->cursorPositionAt(at) == day + 1) {
            QTest::mouseClick(text, Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

// An editor host as tall as its content at the sheet's width, as the dialog is.
std::unique_ptr<QWidget> shownEditor(const KRSheet &sheet)
{
    std::unique_ptr<QWidget> root(KRThemeRoot::keeping(new EditorHost(sheet)));
    const int width = EditorFrame::sheetWidth;
    root->resize(width, root->hasHeightForWidth() ? root->heightForWidth(width) : root->sizeHint().height());
    root->show();
    if (!QTest::qWaitForWindowExposed(root.get()))
        return nullptr;
    return root;
}

} // namespace

class TestEditorWindow : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    KRClient m_client;

    AppModel *model() const { return AppModel::shared(); }
    ModalPresenter *presenter() const { return m_window->findChild<ModalPresenter *>(); }

    // `sheet` with the fixture's client in place of any client it names.
    KRSheet withOurClient(const KRSheet &sheet) const
    {
        KRSheet shown = sheet;
        std::visit(
            [this](auto &record) {
                if constexpr (requires { record.clientID; }) {
                    if (record.clientID)
                        record.clientID = m_client.id;
                }
            },
            const_cast<KRSheet::Record &>(shown.record()));
        return shown;
    }

    bool openWindow()
    {
        m_window.reset(KRWindowScene::create());
        // The first size as on a desktop screen; the offscreen one is smaller.
        m_window->resize(KRWindowScene::firstSize);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(setUpProgram(RecordEditorFactories::install));
        QLocale::setDefault(QLocale(u"en_US"_s));
    }

    void init()
    {
        setUp();
        m_client.name = u"Maple Street HOA"_s;
        m_store->save(m_client);
        model()->setSheet(std::nullopt);
        model()->setConfirm(std::nullopt);
        model()->setMessage(std::nullopt);
        QLMRThemes::setCurrentID(QLMRThemes::defaultID());
    }

    void cleanup()
    {
        m_window.reset();
        tearDown();
    }

    void refusedSaveShowsTheMessageOverTheSheet();
    void deleteAsksOverTheWindow_data();
    void deleteAsksOverTheWindow();
    void themeChangeKeepsTheEdits();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void everyPlanIsSeenWhole_data();
    void everyPlanIsSeenWhole();
    void aTitleTooLongEndsInAnEllipsis_data();
    void aTitleTooLongEndsInAnEllipsis();
    void wheelChangesOnlyWhatTheUserChose_data();
    void wheelChangesOnlyWhatTheUserChose();
    void renders_data();
    void renders();
};

void TestEditorWindow::refusedSaveShowsTheMessageOverTheSheet()
{
    QVERIFY(openWindow());
    QPointer<QDialog> dialog = openSheet(presenter(), KRSheet(KRJob()));
    QVERIFY(dialog);
    auto *editor = dialog->findChild<JobEditor *>();
    QVERIFY(editor);
    QVERIFY(fillAll(editor, {u"amount=1,250"_s, u"hours=6"_s, u"clientID=Maple Street HOA"_s,
                             u"notes=Side gate, two dogs"_s}));
    const QStringList typed = fieldTexts(editor);
    QTest::keyClick(control(editor, u"notes"_s), Qt::Key_Return);

    QCOMPARE(model()->message(), u"Please describe the job."_s);
    QPointer<KRAlert> box = presenter()->messageBox();
    QTRY_VERIFY(box && box->isVisible());
    QCOMPARE(box->parentWidget(), dialog.data());
    QCOMPARE(box->text(), u"Please describe the job."_s);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(fieldTexts(editor), typed);
    QVERIFY(m_store->data().jobs.isEmpty());
    QVERIFY(composite(m_window.get(), {dialog.data(), box.data()})
                .save(renderFolder(u"editors"_s) + u"/alert-over-sheet.png"_s));

    click(box->buttons().constFirst());
    QCOMPARE(model()->message(), std::nullopt);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(fill(editor, u"title"_s, u"Driveway + walk"_s));
    click(editor->saveButton());
    QCOMPARE(model()->sheet(), std::nullopt);
    QTRY_VERIFY(!dialog);
    QCOMPARE(m_store->data().jobs.size(), 1);
    const KRJob saved = m_store->data().jobs.constFirst();
    QCOMPARE(saved.title, u"Driveway + walk"_s);
    QCOMPARE(saved.amount, 1250.0);
    QCOMPARE(saved.hours, 6.0);
    QCOMPARE(saved.clientID, m_client.id);
    QCOMPARE(saved.notes, u"Side gate, two dogs"_s);
}

void TestEditorWindow::deleteAsksOverTheWindow_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Delete") << true;
}

void TestEditorWindow::deleteAsksOverTheWindow()
{
    QFETCH(bool, confirmed);
    KRTrip trip;
    trip.miles = 12.5;
    trip.date = StoreTesting::localInstant(2026, 3, 3);
    m_store->save(trip);
    QVERIFY(openWindow());
    QPointer<QDialog> dialog = openSheet(presenter(), KRSheet(trip));
    QVERIFY(dialog);
    auto *editor = dialog->findChild<EditorFrame *>();
    QVERIFY(fill(editor, u"purpose"_s, u"Unsaved purpose"_s));
    QVERIFY(editor->deleteButton());
    click(editor->deleteButton());

    QTRY_VERIFY(!dialog);
    QPointer<KRAlert> box = presenter()->confirmBox();
    QTRY_VERIFY(box && box->isVisible());
    QCOMPARE(box->parentWidget(), m_window.get());
    QCOMPARE(box->title(), u"Delete this trip?"_s);
    QCOMPARE(box->text(), u"12.5 miles on Mar 3, 2026"_s);
    if (box->parentWidget() == m_window.get() && confirmed)
        QVERIFY(composite(m_window.get(), {box.data()})
                    .save(renderFolder(u"editors"_s) + u"/confirm-delete-trip.png"_s));
    click(confirmed ? box->acceptButton() : box->cancelButton());

    QTRY_VERIFY(!box || !box->isVisible());
    QCOMPARE(model()->confirm(), std::nullopt);
    QCOMPARE(model()->sheet(), std::nullopt);
    QCOMPARE(m_store->data().trips.size(), confirmed ? 0 : 1);
    if (!confirmed)
        QCOMPARE(m_store->data().trips.constFirst(), trip);
}

void TestEditorWindow::themeChangeKeepsTheEdits()
{
    QVERIFY(openWindow());
    KRExpense expense;
    expense.amount = 38.4;
    QPointer<QDialog> dialog = openSheet(presenter(), KRSheet(expense));
    QPointer<ExpenseEditor> editor = dialog->findChild<ExpenseEditor *>();
    QVERIFY(fillAll(editor, {u"vendor=Shell on Route 9"_s, u"category=Gas / fuel"_s, u"amount=41.2"_s}));
    const QStringList typed = fieldTexts(editor);

    QLMRThemes::setCurrentID(u"rose-gold"_s);
    QCoreApplication::processEvents();
    QVERIFY(dialog && editor);
    QCOMPARE(dialog->findChild<ExpenseEditor *>(), editor.data());
    QCOMPARE(fieldTexts(editor), typed);
    QVERIFY(editor->warningView()->isVisible());
    QVERIFY(dialog->grab().save(renderFolder(u"editors"_s) + u"/theme-change-kept.png"_s));
    editor->save();
    QCOMPARE(m_store->data().expenses.size(), 1);
    QCOMPARE(m_store->data().expenses.constFirst().vendor, u"Shell on Route 9"_s);
    QCOMPARE(m_store->data().expenses.constFirst().amount, 41.2);
}

void TestEditorWindow::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("tabs"); // from the last field of the form
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("no button: Save") << false << 0 << QString() << u"saved"_s;
    QTest::newRow("Cancel") << false << 1 << u"Cancel"_s << u"closed"_s;
    QTest::newRow("Save") << false << 2 << u"Save"_s << u"saved"_s;
    QTest::newRow("Delete…") << true << 1 << u"Delete\u2026"_s << u"asked"_s;
    QTest::newRow("Cancel of a stored job") << true << 2 << u"Cancel"_s << u"closed"_s;
}

void TestEditorWindow::returnPressesTheFocusedButton()
{
    QFETCH(bool, stored);
    QFETCH(int, tabs);
    QFETCH(QString, focused);
    QFETCH(QString, outcome);
    KRJob job{.title = u"Lawn"_s, .amount = 40};
    if (stored)
        m_store->save(job);
    const QString digest = m_store->digest();
    QVERIFY(openWindow());
    QPointer<QDialog> dialog = openSheet(presenter(), KRSheet(job));
    QVERIFY(dialog);
    auto *editor = dialog->findChild<JobEditor *>();
    QVERIFY(fill(editor, u"title"_s, u"Gutters"_s));
    QWidget *notes = control(editor, u"notes"_s);
    // On a real X server the sheet takes the keyboard a moment after it shows.
    QVERIFY(QTest::qWaitForWindowActive(dialog.data()));
    notes->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), notes);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    QCOMPARE(button ? button->text() : QString(), focused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(model()->sheet(), std::nullopt);
    QTRY_VERIFY(!dialog);
    QCOMPARE(bool(model()->confirm()), outcome == u"asked");
    if (outcome == u"saved") {
        QCOMPARE(m_store->data().jobs.size(), 1);
        QCOMPARE(m_store->data().jobs.constFirst().title, u"Gutters"_s);
    } else {
        // Nothing written: no unwanted record, no edit saved.
        QCOMPARE(m_store->digest(), digest);
    }
}

void TestEditorWindow::everyPlanIsSeenWhole_data()
{
    QTest::addColumn<KRSheet>("sheet");
    QTest::newRow("job") << KRSheet(KRJob());
    QTest::newRow("expense") << KRSheet(KRExpense());
    QTest::newRow("trip") << KRSheet(KRTrip());
}

void TestEditorWindow::everyPlanIsSeenWhole()
{
    QFETCH(KRSheet, sheet);
    // The plan picker takes the room its row gives, so at the sheet's width
    // every title shows whole, none cut under the chevron.
    const std::unique_ptr<QWidget> root = shownEditor(sheet);
    QVERIFY(root);
    auto *frame = root->findChild<EditorFrame *>();
    auto *picker = qobject_cast<KRPicker *>(control(frame, u"planID"_s));
    QVERIFY(picker);
    QVERIFY(picker->width() >= 260);
    QVERIFY(picker->mapTo(frame, QPoint(picker->width(), 0)).x() <= frame->width());
    for (const KRPlan &plan : KRLibrary::shared().plans()) {
        QVERIFY(fill(frame, u"planID"_s, plan.id));
        QCOMPARE(picker->currentText(), plan.title);
        QVERIFY2(picker->fontMetrics().horizontalAdvance(plan.title) <= textRoom(picker), qPrintable(plan.title));
        QCOMPARE(picker->shownText(), plan.title);
        QCOMPARE(picker->toolTip(), QString());
    }
}

void TestEditorWindow::aTitleTooLongEndsInAnEllipsis_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width"); // 0: as the sheet lays it out
    QTest::addColumn<QString>("title");
    const QString longest = u"Furniture Flipping: Refinish and Resell"_s;
    QTest::newRow("plan in a narrow row") << u"planID"_s << 200 << longest;
    QTest::newRow("plan at its least width") << u"planID"_s << 260 << longest;
    QTest::newRow("long client name") << u"clientID"_s << 0
                                      << u"Jordan Whitfield-Okonkwo, property manager for three buildings"_s;
}

void TestEditorWindow::aTitleTooLongEndsInAnEllipsis()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QString, title);
    const KRClient client{.name = u"Jordan Whitfield-Okonkwo, property manager for three buildings"_s};
    m_store->save(client);
    const std::unique_ptr<QWidget> root =
        shownEditor(KRSheet(KRJob{.planID = u"furniture-flip"_s, .clientID = client.id, .title = u"Dresser"_s}));
    QVERIFY(root);
    auto *picker = qobject_cast<KRPicker *>(control(root.get(), name));
    QVERIFY(picker);
    if (width > 0) {
        picker->setFixedWidth(width);
        QCoreApplication::processEvents();
    }
    QCOMPARE(picker->currentText(), title);
    // Too narrow for the whole title: it ends in "…" inside the field, never
    // cut mid-letter, and the tooltip holds all of it.
    QVERIFY(picker->fontMetrics().horizontalAdvance(title) > textRoom(picker));
    const QString shown = picker->shownText();
    QVERIFY2(shown.endsWith(u'\u2026') && title.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY(picker->fontMetrics().horizontalAdvance(shown) <= textRoom(picker));
    QCOMPARE(picker->toolTip(), title);
    // Once it fits, the tooltip has nothing more to say.
    picker->setFixedWidth(picker->fontMetrics().horizontalAdvance(title) + picker->width() - textRoom(picker) + 4);
    QCOMPARE(picker->shownText(), title);
    QCOMPARE(picker->toolTip(), QString());
}

void TestEditorWindow::wheelChangesOnlyWhatTheUserChose_data()
{
    QTest::addColumn<KRSheet>("sheet");
    QTest::addColumn<QString>("first"); // the field that has the keyboard as the sheet opens
    const KRInstant day = StoreTesting::localInstant(2026, 12, 15, 9, 30);
    const std::optional<QUuid> someClient = QUuid::createUuid(); // the fixture's, once it is made

    QTest::newRow("job") << KRSheet(KRJob{.date = day,
                                          .planID = u"pressure-washing"_s,
                                          .clientID = someClient,
                                          .title = u"Driveway + walk"_s,
                                          .amount = 120,
                                          .hours = 2.5})
                         << u"title"_s;
    QTest::newRow("client") << KRSheet(KRClient{.name = u"Alvarez family"_s, .phone = u"(555) 014-2277"_s})
                            << u"name"_s;
    QTest::newRow("expense") << KRSheet(KRExpense{.date = day,
                                                  .category = KRExpenseCategory::fuel,
                                                  .amount = 38.4,
                                                  .vendor = u"Shell on Route 9"_s,
                                                  .planID = u"lawn-leaf"_s})
                             << u"date"_s;
    QTest::newRow("trip") << KRSheet(KRTrip{.date = day, .miles = 5, .purpose = u"Supply store"_s,
                                            .planID = u"pressure-washing"_s})
                          << u"date"_s;
    QTest::newRow("invoice") << KRSheet(KRInvoice{.number = 1001,
                                                  .clientID = someClient,
                                                  .date = day,
                                                  .dueDate = StoreTesting::localInstant(2026, 12, 29, 9, 30),
                                                  .lines = {{.desc = u"Driveway + walk"_s, .qty = 1, .rate = 120}}})
                             << u"date"_s;
}

void TestEditorWindow::wheelChangesOnlyWhatTheUserChose()
{
    QFETCH(KRSheet, sheet);
    QFETCH(QString, first);
    const KRSheet record = withOurClient(sheet);
    storeRecord(*m_store, record);
    const QString kept = describe(stored(*m_store, record.kind()).constFirst());
    QVERIFY(openWindow());
    const auto open = [&]() -> EditorFrame * {
        QDialog *dialog = openSheet(presenter(), record);
        // On a real X server the sheet takes the keyboard a moment after it shows.
        if (!dialog || !QTest::qWaitForWindowActive(dialog))
            return nullptr;
        return dialog->findChild<EditorFrame *>();
    };

    // Opened as the user opens it, with the keyboard in its first field: three
    // notches each way over every field change nothing, and Save keeps the
    // record as it was.
    EditorFrame *editor = open();
    QVERIFY(editor);
    QTRY_COMPARE(QApplication::focusWidget(), control(editor, first));
    const QStringList shown = shownValues(editor);
    const QList<QWidget *> fields = formFields(editor);
    QVERIFY(!fields.isEmpty());
    for (QWidget *field : fields) {
        for (const int notches : {3, -3}) {
            WheelTesting::turn(field, notches);
            QVERIFY2(shownValues(editor) == shown, qPrintable(field->objectName() + u' ' + QString::number(notches)));
        }
    }
    QCOMPARE(QApplication::focusWidget(), control(editor, first));
    click(editor->saveButton());
    QTRY_COMPARE(model()->sheet(), std::nullopt);
    QCOMPARE(describe(stored(*m_store, record.kind()).constFirst()), kept);

    // A click in the date's day, and one notch down is the day before.
    auto *date = qobject_cast<QDateEdit *>(control(editor = open(), u"date"_s));
    if (!date)
        return;
    const QDate day = date->date();
    QVERIFY(clickTheDay(date));
    QVERIFY(date->hasFocus());
    WheelTesting::turn(date, 1);
    QCOMPARE(date->date(), day.addDays(-1));
    click(editor->saveButton());
    QTRY_COMPARE(model()->sheet(), std::nullopt);
    const KRSheet saved = stored(*m_store, record.kind()).constFirst();
    std::visit(
        [&day](const auto &now) {
            if constexpr (requires { now.date; })
                QCOMPARE(now.date.toDateTime().date(), day.addDays(-1));
        },
        saved.record());
}

void TestEditorWindow::renders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<KRSheet>("sheet");

    QTest::newRow("job-new") << u"job-new"_s << false << KRSheet(KRJob());
    KRJob job;
    job.title = u"Driveway + walk, 2-car, with the side path and the patio behind the garage"_s;
    job.date = StoreTesting::localInstant(2026, 11, 3, 9);
    job.clientID = m_client.id;
    job.planID = u"pressure-washing"_s;
    job.amount = 1234.5;
    job.hours = 3.25;
    job.status = KRJobStatus::done;
    job.notes = u"Gate code 4411"_s;
    QTest::newRow("job-stored") << u"job-stored"_s << true << KRSheet(job);

    QTest::newRow("client-new") << u"client-new"_s << false << KRSheet(KRClient());
    KRClient client;
    client.name = u"Alvarez family"_s;
    client.phone = u"(555) 014-2277"_s;
    client.email = u"r.alvarez@example.com"_s;
    client.address = u"12 Elm St, Springfield"_s;
    client.source = u"Referral from the Maple Street HOA"_s;
    client.notes = u"Two dogs; side gate sticks"_s;
    QTest::newRow("client-stored") << u"client-stored"_s << true << KRSheet(client);

    KRExpense fuel;
    fuel.category = KRExpenseCategory::fuel;
    QTest::newRow("expense-new-fuel") << u"expense-new-fuel"_s << false << KRSheet(fuel);
    KRExpense expense;
    expense.category = KRExpenseCategory::phone;
    expense.amount = 45.99;
    expense.vendor = u"Mint Mobile"_s;
    expense.note = u"Half of the monthly plan"_s;
    expense.planID = u"lawn-leaf"_s;
    QTest::newRow("expense-stored") << u"expense-stored"_s << true << KRSheet(expense);

    QTest::newRow("trip-new") << u"trip-new"_s << false << KRSheet(KRTrip());
    KRTrip trip;
    trip.miles = 12.5;
    trip.purpose = u"Jobs on Elm St + supply store"_s;
    trip.planID = u"pressure-washing"_s;
    QTest::newRow("trip-stored") << u"trip-stored"_s << true << KRSheet(trip);

    KRInvoice small;
    small.number = 1001;
    small.clientID = m_client.id;
    KRInvoiceLine one;
    one.desc = u"Driveway + walk"_s;
    one.qty = 1;
    one.rate = 120;
    small.lines = {one};
    small.notes = u"Due in 14 days"_s;
    QTest::newRow("invoice-one-line") << u"invoice-one-line"_s << true << KRSheet(small);
    KRInvoice large = small;
    large.number = 1042;
    large.lines.clear();
    const QStringList work = {u"Pressure wash driveway"_s, u"Walkway and steps"_s, u"Patio, back of the house"_s,
                              u"Fence, both sides, 60 ft"_s, u"Gutter clean-out"_s, u"Window washing, outside"_s,
                              u"Deck stain, two coats"_s, u"Supplies"_s, u"Trip charge"_s,
                              u"A very long description of extra work done on the day that will not fit"_s,
                              u"Bulk trash haul"_s, u"Discounted follow-up visit"_s};
    for (qsizetype i = 0; i < work.size(); ++i) {
        KRInvoiceLine line;
        line.desc = work.at(i);
        line.qty = i % 3 == 0 ? 1.5 : double(i % 3);
        line.rate = 12.5 * double(i + 1);
        large.lines.append(line);
    }
    QTest::newRow("invoice-long") << u"invoice-long"_s << true << KRSheet(large);
    // The largest quantity and rate the store takes.
    KRInvoice largest;
    largest.number = 1043;
    largest.clientID = m_client.id;
    largest.lines = {KRInvoiceLine(), KRInvoiceLine()};
    largest.lines[0].desc = u"Season contract"_s;
    largest.lines[0].qty = largest.lines[0].rate = 999999.99;
    largest.lines[1].desc = u"Season contract, the largest"_s;
    largest.lines[1].qty = largest.lines[1].rate = std::nextafter(1'000'000.0, 0.0);
    QTest::newRow("invoice-largest") << u"invoice-largest"_s << true << KRSheet(largest);
}

void TestEditorWindow::renders()
{
    QFETCH(QString, name);
    QFETCH(bool, stored);
    QFETCH(KRSheet, sheet);
    // The records made in the table name the client of this fixture.
    const KRSheet shown = withOurClient(sheet);
    if (stored)
        storeRecord(*m_store, shown);
    const QString folder = renderFolder(u"editors"_s);
    for (const QString &theme : {QLMRThemes::defaultID(), u"rose-gold"_s}) {
        QLMRThemes::setCurrentID(theme);
        std::unique_ptr<QWidget> root(KRThemeRoot::keeping(new EditorHost(shown)));
        // As tall as the sheet's content at its width, as the dialog is.
        const int width = EditorFrame::sheetWidth;
        root->resize(width, root->hasHeightForWidth() ? root->heightForWidth(width) : root->sizeHint().height());
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
        QCoreApplication::processEvents();
        auto *frame = root->findChild<EditorFrame *>();
        QVERIFY(frame);
        QCOMPARE(frame->width(), EditorFrame::sheetWidth);
        QVERIFY(root->grab().save(folder + u'/' + name + u'-' + theme + u".png"_s));
        // Nothing is squeezed below the size it asks for.
        for (const QWidget *view : frame->findChildren<QWidget *>()) {
            // Qt's composite controls size their own parts; a scroll area is
            // meant to be smaller than what it scrolls.
            if (!view->isVisible() || view->inherits("QComboBox") || view->inherits("QAbstractSpinBox")
                || view->parentWidget()->inherits("QAbstractSpinBox") || view->inherits("KRScroll")
                || view->inherits("QAbstractScrollArea") || view->parentWidget()->inherits("QAbstractScrollArea"))
                continue;
            const int needed = view->hasHeightForWidth() ? view->heightForWidth(view->width())
                                                         : view->minimumSizeHint().height();
            QVERIFY2(view->height() >= needed, qPrintable(QString::fromLatin1(view->metaObject()->className()) + u' '
                                                          + view->objectName() + u' ' + QString::number(view->height())
                                                          + u" < "_s + QString::number(needed)));
        }
    }
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
