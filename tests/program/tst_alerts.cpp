// The application's alert with the longest sentences the store, the screens,
// the shell and start-up put in it: every sentence laid out whole inside the
// alert, every alert within the screen with its buttons, in the theme. The
// alerts are drawn into renders/alerts for a person to look at.
#include "AppModel.h"
#include "AppViews.h"
#include "EditorFrame.h"
#include "FilePanels.h"
#include "KRAlert.h"
#include "KRConfirm.h"
#include "KRDataLock.h"
#include "KRError.h"
#include "KRLabel.h"
#include "KRLaunch.h"
#include "KRScroll.h"
#include "KRSetup.h"
#include "KRStore.h"
#include "KRWindowScene.h"
#include "ModalPresenter.h"
#include "NumberField.h"
#include "PlanMath.h"
#include "QLChromeButton.h"
#include "QLMRThemes.h"
#include "QLText.h"
#include "RecordEditorFactories.h"

#include "private_prefs.h"
#include "renders.h"
#include "screen_testing.h"
#include "store_testing.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The sentence a store call refuses with.
QString refusal(const std::function<void()> &call)
{
    // Runs the call and returns the description of the KRError it throws; any other exception is
    // not caught and escapes to the caller.
    try {
        call();
    } catch (const KRError &error) {
        return error.errorDescription();
    }
    // The call did not throw, so the row gets an empty text, which the "empty" row also covers.
    return QString();
}

// Whether `inner`, in `outer`'s coordinates, lies inside `outer`.
bool inside(const QWidget *inner, const QWidget *outer)
{
    // Builds inner's rectangle from its top-left mapped into outer's coordinates and its own size,
    // so it must lie wholly inside outer's rect, which starts at 0,0. With outer 400 wide, an
    // inner 20 wide at x 390 reaches x 409 and fails.
    return outer->rect().contains(QRect(inner->mapTo(outer, QPoint()), inner->size()));
}

} // namespace

// Registers KRSheet with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(KRSheet)

class TestAlerts : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // Only valid after openWindow; findChild gives the first matching child, or null when there is
    // none.
    ModalPresenter *presenter() const { return m_window->findChild<ModalPresenter *>(); }

    // Resetting deletes any window left from an earlier call, so each call starts with a fresh
    // scene.
    void openWindow()
    {
        m_window.reset(KRWindowScene::create());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The alert is within the screen, its buttons within it, and its text is
    // laid out whole: wrapped, never elided, every line inside the box (or in
    // its scroll area, which is inside the box).
    static void checkWhole(KRAlert *alert, const QString &text)
    {
        QVERIFY(alert && alert->isVisible());
        QCOMPARE(alert->text(), text);
        const QRect room = alert->screen()->availableGeometry();
        // The alert must leave at least half of KRAlert::screenMargin free on the screen's usable
        // height; on failure the message shows the height it had.
        QVERIFY2(alert->height() <= room.height() - KRAlert::screenMargin / 2,
                 qPrintable(QString::number(alert->height())));
        QVERIFY(alert->width() <= room.width());
        for (const QLChromeButton *button : alert->buttons()) {
            QVERIFY(button->isVisible());
            QVERIFY(inside(button, alert));
        }
        for (const KRLabel *label : {alert->titleView(), alert->textView()}) {
            // The label's text broken into lines at the label's own width and font, as it would be
            // drawn.
            const QStringList lines = QLText::lines(label->text(), label->textFont(), label->width());
            // The label is at least as tall as its text needs at that width, so no line is cut off
            // at the bottom.
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            // The guard is needed because constLast on the lines of an empty text would have no
            // line to read.
            if (!label->text().isEmpty())
                QVERIFY2(!lines.constLast().endsWith(QChar(0x2026)) || label->text().endsWith(QChar(0x2026)),
                         qPrintable(lines.constLast()));
            // The lines joined back must equal the text once spaces and newlines are removed from
            // both, because wrapping may drop the space at a break; any other lost character fails
            // here.
            QCOMPARE(lines.join(QString()).remove(u' ').remove(u'\n'),
                     QString(label->text()).remove(u' ').remove(u'\n'));
        }
        QVERIFY(inside(alert->titleView(), alert));
        QVERIFY(inside(alert->textScroll(), alert));
        // The text is seen whole, or scrolls where the screen is too short.
        if (!inside(alert->textView(), alert))
            QVERIFY(alert->textScroll()->scrollArea() && alert->textScroll()->height() < alert->textView()->height());
    }

private slots:
    void initTestCase() { QVERIFY(setUpProgram([] { AppViews::install(); })); }

    void init()
    {
        // The fixture's per-test setup runs first; the three resets then keep a row from starting
        // with an alert or sheet left over from the row before.
        setUp();
        AppModel::shared()->setSheet(std::nullopt);
        AppModel::shared()->setConfirm(std::nullopt);
        AppModel::shared()->setMessage(std::nullopt);
    }

    void cleanup()
    {
        // The window goes first, then the model's alerts; the theme returns to the default so the
        // rose-gold pass of drawnInTheTheme does not reach later tests.
        m_window.reset();
        AppModel::shared()->setMessage(std::nullopt);
        AppModel::shared()->setConfirm(std::nullopt);
        QLMRThemes::setCurrentID(QLMRThemes::defaultID());
        tearDown();
    }

    void longestMessagesAreReadWhole_data();
    void longestMessagesAreReadWhole();
    void longRecordTitlesFitTheScreen_data();
    void longRecordTitlesFitTheScreen();
    void drawnInTheTheme();
};

void TestAlerts::longestMessagesAreReadWhole_data()
{
    QTest::addColumn<QString>("text");
    // A store in a fresh file; its refusals give the first rows.
    KRStore store(m_folder.freshPath());
    // The store's sentences.
    KRSettings settings;
    settings.mileageRate = 6;
    // The row holds whatever description the store's refusal of these settings carries.
    QTest::newRow("mileage rate") << refusal([&] { store.updateSettings(settings); });
    KRJob one{.clientID = QUuid::createUuid(), .title = u"One"_s};
    KRJob two{.clientID = QUuid::createUuid(), .title = u"Two"_s};
    store.save(one);
    store.save(two);
    // The two jobs each have their own newly made client ID, and the row takes the refusal for
    // invoicing both at once.
    QTest::newRow("one client") << refusal([&] { store.createInvoice({one.id, two.id}, 0); });
    QTest::newRow("record gone") << KRError::notFound().errorDescription();
    // A damaged file: the reason and a long path.
    const QString deep = m_folder.filePath(u"Documents/Side work/Records kept since the spring of 2026"_s);
    QDir().mkpath(deep);
    QFile damaged(deep + u"/Kestrovan.json"_s);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Writes JSON that stops mid-object, so loading the file must fail; the path lies deep in
    // folders so the message also carries a long path.
    damaged.write("{\"version\": 1, \"jobs\": [ {\"title\": ");
    damaged.close();
    const KRStore broken(damaged.fileName());
    QVERIFY(broken.loadError());
    // The load error is checked just above, so dereferencing it is covered.
    QTest::newRow("damaged file") << *broken.loadError();
    QFile newer(deep + u"/Kestrovan (from the new laptop).json"_s);
    QVERIFY(newer.open(QIODevice::WriteOnly));
    newer.write("{\"version\": 2, \"payments\": []}");
    newer.close();
    QTest::newRow("newer version") << *KRStore(newer.fileName()).refusal();
    // Start-up: both problems in one message, and a second copy refused.
    QTest::newRow("start-up") << *KRLaunch::startupMessage(
        broken.loadError(), {u"plans-2-selling.json: the plan \u201Cconsignment-reseller\u201D has no price range."_s,
                             u"lessons.json: the lesson \u201Cpricing-101\u201D cites a source that does not exist."_s});
    QTest::newRow("data file held") << KRDataLock::heldElsewhereMessage(damaged.fileName());
    QTest::newRow("data lock not a file") << KRDataLock::notAFileMessage(damaged.fileName() + u".lock"_s);
    QTest::newRow("data lock of another computer")
        << KRDataLock::otherComputerMessage(damaged.fileName() + u".lock"_s, u"old-laptop"_s, 4242);
    QTest::newRow("data lock naming no copy") << KRDataLock::unreadableMessage(damaged.fileName() + u".lock"_s);
    QTest::newRow("data locks of two computers") << KRDataLock::inTheWayMessage(
        {{damaged.fileName() + u".lock"_s, u"old-laptop"_s, 4242},
         {deep + u"/Kestrovan.previous.json.lock"_s, u"the-office-workstation-downstairs"_s, 4194304}});
    // The model and the shell.
    QTest::newRow("three plans") << AppModel::picksLimitMessage();
    QTest::newRow("export failed") << FilePanels::exportFailedMessage(
        u"The folder \u201C/media/usb-stick/Kestrovan export 2026-12-14\u201D could not be created: "
        "Read-only file system"_s);
    // The screens.
    QTest::newRow("own price") << PlanMath::notANumberMessage();
    // The field's text is given far more digits than the field takes, and its refusal message
    // becomes the row.
    NumberField field(0.76, 3);
    field.setText(u"0.7600000000000000000000000000000000000000000000000000000000001234"_s);
    field.commit();
    QTest::newRow("number not taken") << field.refusedSaveMessage();
    // No space anywhere, so the label must break inside the word; the space-free comparison in
    // checkWhole still accepts that.
    QTest::newRow("one word longer than the alert")
        << u"https://www.example.com/a/very/long/address/without/any/space/in/it/at/all/index.html"_s;
    QTest::newRow("empty") << QString();
}

void TestAlerts::longestMessagesAreReadWhole()
{
    QFETCH(QString, text);
    openWindow();
    // Setting the model's message is what makes the presenter raise the alert.
    AppModel::shared()->setMessage(text);
    KRAlert *alert = presenter()->messageBox();
    QVERIFY(alert);
    QVERIFY(QTest::qWaitForWindowExposed(alert));
    checkWhole(alert, text);
    // Each picture is named after its row, such as "mileage rate.png".
    QVERIFY(alert->grab().save(renderFolder(u"alerts"_s) + u'/' + QString::fromLatin1(QTest::currentDataTag())
                               + u".png"_s));
}

void TestAlerts::longRecordTitlesFitTheScreen_data()
{
    QTest::addColumn<KRSheet>("sheet");
    // The phrase is 18 characters, so 556 copies give 10008, and left trims it to exactly 10000.
    const QString long10k = QString(u"Driveway and walk "_s).repeated(556).left(10'000);
    QTest::newRow("job") << KRSheet(KRJob{.title = long10k, .amount = 80});
    KRClient client;
    client.name = long10k;
    QTest::newRow("client") << KRSheet(client);
}

void TestAlerts::longRecordTitlesFitTheScreen()
{
    QFETCH(KRSheet, sheet);
    // Saves whichever record the sheet holds, so there is a stored record to delete.
    std::visit([this](const auto &record) { m_store->save(record); }, sheet.record());
    openWindow();
    QDialog *dialog = ScreenTesting::openSheet(presenter(), sheet);
    QVERIFY(dialog);
    auto *frame = dialog->findChild<EditorFrame *>();
    QVERIFY(frame && frame->deleteButton());
    // The editor's delete button asks for confirmation instead of deleting at once.
    ScreenTesting::click(frame->deleteButton());
    KRAlert *alert = presenter()->confirmBox();
    QVERIFY(alert);
    QVERIFY(QTest::qWaitForWindowExposed(alert));
    // The title is shortened where the question quotes it.
    const QString asked = alert->title() + alert->text();
    QVERIFY(asked.contains(QChar(0x2026)));
    // The 10000-character title must have been cut to about KRConfirm::longestTitle, with 100
    // characters left for the rest of the question.
    QVERIFY(asked.size() < KRConfirm::longestTitle + 100);
    // The alert's own text is passed because the shortened wording is not known here.
    checkWhole(alert, alert->text());
    QVERIFY(alert->grab().save(renderFolder(u"alerts"_s) + u"/long-"_s + QString::fromLatin1(QTest::currentDataTag())
                               + u".png"_s));
    // Cancel is still there to press.
    ScreenTesting::click(alert->cancelButton());
    QCOMPARE(AppModel::shared()->confirm(), std::nullopt);
    // Only one record was saved for each row, so a total of 1 shows Cancel deleted nothing.
    QCOMPARE(m_store->data().jobs.size() + m_store->data().clients.size(), 1);

    // A long text that is no record title scrolls, and the alert still fits.
    const QString paragraph = QString(u"This sentence is one of very many. "_s).repeated(400);
    AppModel::shared()->setConfirm(KRConfirm(u"Delete?"_s, paragraph, u"Delete"_s, [] {}));
    alert = presenter()->confirmBox();
    QVERIFY(QTest::qWaitForWindowExposed(alert));
    checkWhole(alert, paragraph);
    // The scroll area is shorter than the text it holds, so this text really scrolls.
    QVERIFY(alert->textScroll()->height() < alert->textView()->height());
}

void TestAlerts::drawnInTheTheme()
{
    QList<QImage> shots;
    // The default theme first, then rose-gold; the two pictures are compared at the end.
    for (const QString &theme : {QLMRThemes::defaultID(), u"rose-gold"_s}) {
        QLMRThemes::setCurrentID(theme);
        openWindow();
        AppModel::shared()->setConfirm(
            KRConfirm(u"Delete this job?"_s, u"\u201CGutter clean\u201D will be removed. This can\u2019t be undone."_s,
                      u"Delete"_s, [] {}));
        KRAlert *alert = presenter()->confirmBox();
        QVERIFY(QTest::qWaitForWindowExposed(alert));
        // The kit's buttons and none of the stock ones, with their icons.
        QVERIFY(alert->findChildren<QPushButton *>().isEmpty());
        QVERIFY(alert->acceptButton()->isDestructive());
        QVERIFY(alert->acceptButton()->symbol().isEmpty() && alert->cancelButton()->symbol().isEmpty());
        const QImage shot = alert->grab().toImage();
        QVERIFY(shot.save(renderFolder(u"alerts"_s) + u"/confirm-"_s + theme + u".png"_s));
        // The destructive button is red; Cancel is not.
        const auto middle = [&shot, alert](QWidget *button) {
            const QPoint at = button->mapTo(alert, button->rect().center() + QPoint(0, button->height() / 4));
            return shot.pixelColor(at * shot.devicePixelRatio());
        };
        const QColor destroy = middle(alert->acceptButton());
        const QColor cancel = middle(alert->cancelButton());
        // Red must beat green by more than 60 for the delete button, and by less than 30 for
        // Cancel.
        QVERIFY2(destroy.red() > destroy.green() + 60, qPrintable(destroy.name()));
        QVERIFY2(cancel.red() < cancel.green() + 30, qPrintable(cancel.name()));
        shots.append(shot);
        // Clearing the confirm and dropping the window means the next pass opens a new window in
        // the new theme.
        AppModel::shared()->setConfirm(std::nullopt);
        m_window.reset();
    }
    // The backdrop follows the theme.
    QVERIFY(shots.at(0).pixelColor(6, shots.at(0).height() - 6) != shots.at(1).pixelColor(6, shots.at(1).height() - 6));
}

QTEST_MAIN(TestAlerts)
#include "tst_alerts.moc"
