// Every screen as the window shows it, over a document with records of every
// kind: an editor sheet, a confirmation or a message opened over it and closed
// again rebuilds none of it, since a screen follows only the model fields it
// shows. (A rebuild would redraw, and lose the place of, what is behind the
// sheet.)
#include "AppModel.h"
#include "AppViews.h"
#include "KRStore.h"
#include "ScreenHost.h"

#include "screen_testing.h"
#include "store_testing.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Modal { sheet, confirm, message };

void fill(KRData &data)
{
    KRClient client;
    client.name = u"Maple Street HOA"_s;
    data.clients.append(client);
    KRJob job;
    job.title = u"Driveway + walk"_s;
    job.amount = 180;
    job.status = KRJobStatus::paid;
    job.clientID = client.id;
    data.jobs.append(job);
    KRExpense expense;
    expense.amount = 42.5;
    expense.vendor = u"Home Depot"_s;
    data.expenses.append(expense);
    KRTrip trip;
    trip.miles = 12.5;
    data.trips.append(trip);
    KRInvoice invoice;
    invoice.number = 1001;
    invoice.clientID = client.id;
    data.invoices.append(invoice);
}

} // namespace

Q_DECLARE_METATYPE(Modal)

class TestScreensBehindModals : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    static AppModel *model() { return AppModel::shared(); }

    static void open(Modal modal)
    {
        switch (modal) {
        case Modal::sheet: model()->setSheet(KRSheet(KRJob())); break;
        case Modal::confirm: model()->setConfirm(KRConfirm(u"Delete?"_s, u"Gone for good."_s, u"Delete"_s, [] {})); break;
        case Modal::message: model()->setMessage(u"Something to say."_s); break;
        }
    }

    static void close(Modal modal)
    {
        switch (modal) {
        case Modal::sheet: model()->closeSheet(); break;
        case Modal::confirm: model()->setConfirm(std::nullopt); break;
        case Modal::message: model()->setMessage(std::nullopt); break;
        }
    }

private slots:
    void initTestCase() { QVERIFY(setUpProgram(AppViews::install)); }

    void init()
    {
        setUp(fill);
        model()->setPlanID(std::nullopt);
        model()->setSheet(std::nullopt);
        model()->setConfirm(std::nullopt);
        model()->setMessage(std::nullopt);
    }

    void cleanup() { tearDown(); }

    void modalsRebuildNothingBehind_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<Modal>("modal");
        for (const Screen screen : Screen::allCases()) {
            const QByteArray name = screen.rawValue().toUtf8();
            QTest::newRow(name + " / sheet") << int(screen.value()) << Modal::sheet;
            QTest::newRow(name + " / confirmation") << int(screen.value()) << Modal::confirm;
            QTest::newRow(name + " / message") << int(screen.value()) << Modal::message;
        }
    }

    void modalsRebuildNothingBehind()
    {
        QFETCH(int, screen);
        QFETCH(Modal, modal);
        const Screen shown = Screen::allCases().at(screen);
        model()->setScreen(shown);
        std::unique_ptr<QWidget> view(ScreenHost::make(shown));
        QVERIFY(ScreenHost::hasFactory(shown));
        view->resize(1100, 800);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        ScreenTesting::settle();

        QList<QPointer<QWidget>> parts;
        for (QWidget *part : view->findChildren<QWidget *>())
            parts.append(part);
        QVERIFY(parts.size() > 10);
        open(modal);
        ScreenTesting::settle();
        close(modal);
        ScreenTesting::settle();
        for (const QPointer<QWidget> &part : parts)
            QVERIFY2(part, "a part of the screen was made again");
    }
};

QTEST_MAIN(TestScreensBehindModals)
#include "tst_screens_behind_modals.moc"
