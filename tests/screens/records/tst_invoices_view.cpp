// The Invoices screen and its preview card: the figures, the order of the
// list, which invoice is previewed, what the card shows of an invoice and the
// settings, and its three actions (the PDF through a scripted save panel,
// paid and unpaid with their jobs, the editor), the keyboard's ring as the
// list narrows and widens, drawn from an empty and a busy document.
#include "EmptyNote.h"
#include "FilePanels.h"
#include "InvoicePreview.h"
#include "InvoicesView.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRPill.h"
#include "KRSetup.h"
#include "QLChromeButton.h"
#include "RecordListView.h"
#include "RecordScreenFactories.h"
#include "RowBox.h"
#include "StatTile.h"

#include "list_testing.h"
#include "private_prefs.h"
#include "screen_testing.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using ScreenTesting::click;
using ScreenTesting::tileValues;
using ListTesting::drawn;
using StoreTesting::localInstant;

namespace {

// An invoice of October 24, due November 7, with one line per rate.
KRInvoice invoiceOf(qint64 number, const QList<double> &rates, bool paid = false)
{
    KRInvoice invoice{
        .number = number, .date = localInstant(2026, 10, 24), .dueDate = localInstant(2026, 11, 7), .paid = paid};
    for (double rate : rates)
        invoice.lines.append({.desc = u"Line %1"_s.arg(rate), .rate = rate});
    return invoice;
}

QStringList rowNumbers(InvoicesView *view)
{
    QStringList numbers;
    for (int row = 0; row < view->list()->records()->rowCount(); ++row)
        numbers.append(drawn(view->list(), row)->findChild<KRLabel *>()->text());
    return numbers;
}

// The invoice row `row` as the list draws it.
RowBox *invoiceRow(InvoicesView *view, int row)
{
    return drawn<RowBox>(view->list(), row);
}

QStringList labelTexts(QWidget *view)
{
    QStringList list;
    for (const KRLabel *label : view->findChildren<KRLabel *>())
        list.append(label->text());
    return list;
}

} // namespace

class TestInvoicesView : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    std::unique_ptr<InvoicesView> view()
    {
        auto made = std::make_unique<InvoicesView>(*m_store, *m_model);
        made->resize(1100, 700);
        return made;
    }

private slots:
    void initTestCase() { QVERIFY(setUpProgram(RecordScreenFactories::install)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void emptyDocument();
    void figures_data();
    void figures();
    void nextNumberIsOneNoInvoiceHolds();
    void orderAndSelection();
    void makeFromJobs();
    void previewLines_data();
    void previewLines();
    void markPaidAndUnpaid();
    void savePDF();
    void editAndDelete();
    void ringFollowsTheListsWidth();
    void renders();
};

void TestInvoicesView::emptyDocument()
{
    auto screen = view();
    QCOMPARE(tileValues(screen.get()),
             QStringList({u"Invoices=0"_s, u"Unpaid total=$0"_s, u"Next number=#1001"_s}));
    QVERIFY(!screen->findChildren<StatTile *>().at(1)->color());
    QCOMPARE(screen->findChildren<EmptyNote *>().size(), 1);
    QCOMPARE(screen->findChild<EmptyNote *>()->text(),
             u"No invoices yet. On Jobs & Clients, select jobs for one client and click Make Invoice."_s);
    QVERIFY(!screen->findChild<InvoicePreview *>());
}

void TestInvoicesView::figures_data()
{
    QTest::addColumn<QList<double>>("totals");
    QTest::addColumn<QList<bool>>("paid");
    QTest::addColumn<QString>("unpaid");
    QTest::addColumn<bool>("warn");
    QTest::newRow("all paid") << QList<double>{100, 250.5} << QList<bool>{true, true} << u"$0"_s << false;
    QTest::newRow("one unpaid with cents") << QList<double>{215.25, 80} << QList<bool>{false, true} << u"$215.25"_s
                                           << true;
    QTest::newRow("whole sum of cents") << QList<double>{0.1, 0.2, 1449.7} << QList<bool>{false, false, false}
                                        << u"$1,450"_s << true;
}

void TestInvoicesView::figures()
{
    QFETCH(QList<double>, totals);
    QFETCH(QList<bool>, paid);
    QFETCH(QString, unpaid);
    QFETCH(bool, warn);
    m_store->change([&](KRData &data) {
        for (qsizetype i = 0; i < totals.size(); ++i)
            data.invoices.append(invoiceOf(1001 + i, {totals.at(i)}, paid.at(i)));
        data.settings.nextInvoiceNumber = 2040;
    });
    auto screen = view();
    const QStringList values = tileValues(screen.get());
    QCOMPARE(values, QStringList({u"Invoices="_s + QString::number(totals.size()), u"Unpaid total="_s + unpaid,
                                  u"Next number=#2040"_s}));
    const StatTile *tile = screen->findChildren<StatTile *>().at(1);
    QCOMPARE(tile->color().has_value(), warn);
    if (warn)
        QCOMPARE(*tile->color(), KRColors::warn());
    QStringList pills;
    for (int row = 0; row < screen->list()->records()->rowCount(); ++row)
        pills.append(invoiceRow(screen.get(), row)->findChild<KRPill *>()->text());
    QCOMPARE(pills.size(), totals.size());
    QCOMPARE(pills.count(u"PAID"_s), paid.count(true));
}

void TestInvoicesView::nextNumberIsOneNoInvoiceHolds()
{
    // The counter set back in Settings to a number already given.
    m_store->change([&](KRData &data) {
        data.invoices.append(invoiceOf(1001, {100}, false));
        data.invoices.append(invoiceOf(1002, {80}, false));
        data.settings.nextInvoiceNumber = 1001;
    });
    auto screen = view();
    QCOMPARE(tileValues(screen.get()).last(), u"Next number=#1003"_s);
}

void TestInvoicesView::orderAndSelection()
{
    KRInvoice a = invoiceOf(1003, {10});
    KRInvoice b = invoiceOf(1001, {20});
    KRInvoice c = invoiceOf(1002, {30});
    KRInvoice twin = invoiceOf(1002, {40});
    m_store->change([&](KRData &data) { data.invoices = {a, b, c, twin}; });
    m_model->setInvoiceID(QUuid::createUuid()); // names no stored invoice
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(rowNumbers(screen.get()), QStringList({u"#1003"_s, u"#1002"_s, u"#1002"_s, u"#1001"_s}));
    QVERIFY(!screen->findChild<InvoicePreview *>());
    for (int row = 0; row < 4; ++row)
        QVERIFY(!invoiceRow(screen.get(), row)->isSelected());

    // A click on the third row (the later of the two 1002s) selects it.
    ListTesting::click(screen->list(), 2);
    QCOMPARE(m_model->invoiceID(), std::optional<QUuid>(twin.id));
    screen->flush();
    QVERIFY(!invoiceRow(screen.get(), 1)->isSelected());
    QVERIFY(invoiceRow(screen.get(), 2)->isSelected());
    auto *preview = screen->findChild<InvoicePreview *>();
    QVERIFY(preview);
    QCOMPARE(preview->invoice(), twin);
    QCOMPARE(preview->width(), InvoicesView::previewWidth);
    QCOMPARE(preview->title(), u"Invoice #1002"_s);

    // Clicking it again changes nothing; the record removed elsewhere takes
    // the preview with it.
    ListTesting::click(screen->list(), 2);
    QCOMPARE(m_model->invoiceID(), std::optional<QUuid>(twin.id));
    m_store->remove(twin);
    QTRY_VERIFY(!screen->findChild<InvoicePreview *>());
    QCOMPARE(rowNumbers(screen.get()).size(), 3);
}

void TestInvoicesView::makeFromJobs()
{
    m_model->setScreen(Screen::invoices);
    m_model->setJobsTab(1);
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->makeFromJobsButton()->text(), u"Make from jobs"_s);
    click(screen->makeFromJobsButton());
    QCOMPARE(m_model->screen(), Screen::jobs);
    QCOMPARE(m_model->jobsTab(), 0);
}

void TestInvoicesView::previewLines_data()
{
    QTest::addColumn<QString>("business");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("client");
    QTest::addColumn<QStringList>("expected"); // the first three lines
    QTest::newRow("placeholder, no client")
        << QString() << QString() << false
        << QStringList({u"Your business name (set in Settings)"_s, u"Bill to: —"_s,
                        u"Date Oct 24, 2026 · Due Nov 7, 2026"_s});
    QTest::newRow("own name") << QString() << u"Sam Rivera"_s << true
                              << QStringList({u"Sam Rivera"_s, u"Bill to: Maple Street HOA"_s,
                                              u"Date Oct 24, 2026 · Due Nov 7, 2026"_s});
    QTest::newRow("business wins") << u"Spotless"_s << u"Sam Rivera"_s << true
                                   << QStringList({u"Spotless"_s, u"Bill to: Maple Street HOA"_s,
                                                   u"Date Oct 24, 2026 · Due Nov 7, 2026"_s});
    QTest::newRow("spaces are a name") << u"  "_s << u"Sam"_s << false
                                       << QStringList({u"  "_s, u"Bill to: —"_s,
                                                       u"Date Oct 24, 2026 · Due Nov 7, 2026"_s});
}

void TestInvoicesView::previewLines()
{
    QFETCH(QString, business);
    QFETCH(QString, name);
    QFETCH(bool, client);
    QFETCH(QStringList, expected);
    KRClient maple;
    maple.name = u"Maple Street HOA"_s;
    m_store->save(maple);
    KRSettings settings = m_store->settings();
    settings.business = business;
    settings.yourName = name;
    m_store->updateSettings(settings);
    KRInvoice invoice = invoiceOf(1001, {180, 45.5});
    if (client)
        invoice.clientID = maple.id;
    m_store->save(invoice);
    InvoicePreview preview(invoice, *m_store, *m_model);
    QStringList texts = labelTexts(&preview);
    QCOMPARE(texts.takeFirst(), u"Invoice #1001"_s); // the card's title
    QCOMPARE(texts.mid(0, 3), expected);
    QCOMPARE(texts.mid(3), QStringList({u"Line 180"_s, u"$180.00"_s, u"Line 45.5"_s, u"$45.50"_s, u"Total"_s,
                                        u"$225.50"_s}));
    QCOMPARE(preview.paymentButton()->text(), u"Mark Paid"_s);
    QVERIFY(!preview.paidLabel());
    QCOMPARE(InvoicePreview::fileName(invoice), u"Invoice 1001.pdf"_s);
}

void TestInvoicesView::markPaidAndUnpaid()
{
    // Made from jobs that were all paid: stored paid, without a paid date.
    KRJob job;
    job.title = u"Driveway"_s;
    job.amount = 120;
    job.status = KRJobStatus::paid;
    m_store->save(job);
    const KRInvoice made = m_store->createInvoice({job.id});
    QVERIFY(made.paid);
    QVERIFY(!made.paidDate);
    m_model->setInvoiceID(made.id);
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    auto *preview = screen->findChild<InvoicePreview *>();
    QCOMPARE(preview->paymentButton()->text(), u"Mark Unpaid"_s);
    QVERIFY(!preview->paidLabel());

    click(preview->paymentButton());
    QVERIFY(!m_store->data().invoices.first().paid);
    QCOMPARE(m_store->data().jobs.first().status, KRJobStatus::done);
    QTRY_COMPARE(screen->findChild<InvoicePreview *>()->paymentButton()->text(), u"Mark Paid"_s);
    QCOMPARE(invoiceRow(screen.get(), 0)->findChild<KRPill *>()->text(), u"UNPAID"_s);
    QCOMPARE(tileValues(screen.get()).at(1), u"Unpaid total=$120"_s);

    click(screen->findChild<InvoicePreview *>()->paymentButton());
    QVERIFY(m_store->data().invoices.first().paid);
    QCOMPARE(m_store->data().jobs.first().status, KRJobStatus::paid);
    QTRY_VERIFY(screen->findChild<InvoicePreview *>()->paidLabel());
    QCOMPARE(screen->findChild<InvoicePreview *>()->paidLabel()->text(),
             u"Paid "_s + KRDateText::of(KRInstant::now()));
    QCOMPARE(tileValues(screen.get()).at(1), u"Unpaid total=$0"_s);

    // Gone elsewhere: the store's sentence, nothing else.
    preview = screen->findChild<InvoicePreview *>();
    m_store->remove(m_store->data().invoices.first());
    preview->togglePaid();
    QCOMPARE(m_model->message(), std::optional<QString>(u"That record no longer exists."_s));
}

void TestInvoicesView::savePDF()
{
    QString proposed;
    const QString target = m_folder.filePath(u"out.pdf"_s);
    FilePanels::Backend backend;
    backend.save = [&](const QString &name, FilePanels::Type) -> std::optional<QString> {
        proposed = name;
        return target;
    };
    FilePanels::replace(backend);
    KRInvoice invoice = invoiceOf(1001, {99.5});
    m_store->save(invoice);
    InvoicePreview preview(invoice, *m_store, *m_model);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.saveButton()->text(), u"Save PDF…"_s);
    QVERIFY(preview.saveButton()->isProminent());
    click(preview.saveButton());
    QCOMPARE(proposed, u"Invoice 1001.pdf"_s);
    QVERIFY(StoreTesting::readFile(target).startsWith("%PDF"));

    // A cancelled panel writes nothing and says nothing.
    QFile::remove(target);
    backend.save = [](const QString &, FilePanels::Type) -> std::optional<QString> { return std::nullopt; };
    FilePanels::replace(backend);
    click(preview.saveButton());
    QVERIFY(!QFile::exists(target));
    QVERIFY(!AppModel::shared()->message());
}

void TestInvoicesView::editAndDelete()
{
    KRInvoice invoice = invoiceOf(1001, {50});
    m_store->save(invoice);
    InvoicePreview preview(invoice, *m_store, *m_model);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    click(preview.editButton());
    QVERIFY(m_model->sheet() && m_model->sheet()->invoice());
    QCOMPARE(*m_model->sheet()->invoice(), invoice);
    QCOMPARE(m_store->data().invoices.size(), 1);
}

void TestInvoicesView::ringFollowsTheListsWidth()
{
    m_store->change([](KRData &data) { data.invoices = {invoiceOf(1001, {10}), invoiceOf(1002, {20})}; });
    auto screen = view();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    RecordListView *list = screen->list();
    const int wide = list->viewport()->width();
    // The row box, which the ring goes round, is as wide as the row drawn.
    const auto rowFitsTheList = [list] {
        const QRect box = list->controlRect(0);
        return box.width() == list->viewport()->width() && box.width() == list->drawnRow(0)->width();
    };
    QVERIFY(rowFitsTheList());

    // A click opens the preview and the list narrows; the keyboard's ring
    // then goes round the row at its new width.
    ListTesting::click(list, 1);
    screen->flush();
    QTRY_VERIFY(screen->findChild<InvoicePreview *>());
    QCoreApplication::processEvents();
    QVERIFY(list->viewport()->width() < wide);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(rowFitsTheList());
    // Closed again, the rows take the whole width back, clicks included.
    m_model->setInvoiceID(std::nullopt);
    screen->flush();
    QTRY_VERIFY(!screen->findChild<InvoicePreview *>());
    QCoreApplication::processEvents();
    QCOMPARE(list->viewport()->width(), wide);
    QVERIFY(rowFitsTheList());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(wide - 20, list->controlRect(1).center().y()));
    QCOMPARE(list->currentIndex().row(), 1);
}

void TestInvoicesView::renders()
{
    QVERIFY(ScreenTesting::render(u"invoices-empty"_s, [this] { return new InvoicesView(*m_store, *m_model); }));
    m_store->change(ScreenTesting::fillBusy);
    m_model->setInvoiceID(m_store->data().invoices.at(2).id);
    QVERIFY(ScreenTesting::render(u"invoices-busy"_s, [this] { return new InvoicesView(*m_store, *m_model); }));

    // The largest quantity and rate the store takes, as figures, not dashes.
    KRInvoice largest = invoiceOf(9223372036854775807, {});
    for (int i = 1; i <= 3; ++i) {
        KRInvoiceLine line;
        line.desc = u"Whole-street contract, season %1, every lawn, hedge and gutter on both sides"_s.arg(i);
        line.qty = line.rate = std::nextafter(1'000'000.0, 0.0);
        largest.lines.append(line);
    }
    m_store->save(largest);
    InvoicePreview preview(largest, *m_store, *m_model);
    const QStringList texts = labelTexts(&preview);
    QCOMPARE(texts.count(u"$1,000,000,000,000.00"_s), 3);
    QVERIFY(texts.contains(u"$3,000,000,000,000.00"_s));
    m_model->setInvoiceID(largest.id);
    QVERIFY(ScreenTesting::render(u"invoices-largest"_s, [this] { return new InvoicesView(*m_store, *m_model); }));
}

QTEST_MAIN(TestInvoicesView)
#include "tst_invoices_view.moc"
