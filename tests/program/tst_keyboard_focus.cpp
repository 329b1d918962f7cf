// Tab through the real window, as a keyboard user does: every control the
// focus reaches on the Jobs & Clients screen and in the Plan Library shows that
// it has it, in the image the window draws, at 100 % and at 150 %, in the
// default theme and in Brushed Gray. Runs offscreen and, as a second test, on a
// real X server.
#include "AppModel.h"
#include "AppViews.h"
#include "KRStore.h"
#include "KRWindowScene.h"
#include "MainWindow.h"
#include "QLMRThemes.h"
#include "QLZoom.h"
#include "QLZoomHost.h"

#include "renders.h"
#include "screen_testing.h"
#include "store_testing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The content widget that has the keyboard focus inside the window's zoom
// host; null when the focus is elsewhere.
QWidget *focusInside(QLZoomHost *host)
{
    if (!host->hasFocus())
        return nullptr;
    auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(host->scene()->focusItem());
    if (!proxy || !proxy->widget())
        return nullptr;
    return proxy->widget()->focusWidget();
}

// Where `widget` of the host's content shows in the window's image, cut to
// what the host's view shows.
QRect shownIn(QWidget *window, QLZoomHost *host, QWidget *widget)
{
    QGraphicsProxyWidget *proxy = host->content()->graphicsProxyWidget();
    const QRectF inContent(widget->mapTo(host->content(), QPoint(0, 0)), QSizeF(widget->size()));
    const QRect inView = host->mapFromScene(proxy->mapToScene(inContent)).boundingRect();
    const QRect visible = inView & host->viewport()->rect();
    return QRect(host->viewport()->mapTo(window, visible.topLeft()), visible.size());
}

// How many pixels of `area` differ between the two images.
int changedPixels(const QImage &before, const QImage &after, const QRect &area)
{
    int changed = 0;
    const QRect inside = area & before.rect() & after.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                ++changed;
        }
    }
    return changed;
}

QString describe(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->accessibleName().isEmpty())
        name += u" \""_s + widget->accessibleName() + u'"';
    else if (!widget->objectName().isEmpty())
        name += u" "_s + widget->objectName();
    return name;
}

} // namespace

class TestKeyboardFocus : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(setUpProgram(AppViews::install)); }

    void init()
    {
        setUp(ScreenTesting::fillBusy);
        AppModel::shared()->setPlanID(std::nullopt);
    }

    void cleanup()
    {
        ScreenTesting::settle();
        QLZoom::setValue(1.0);
        QLMRThemes::setCurrentID(QLMRThemes::defaultID());
        tearDown();
    }

    void everyControlShowsTheFocus_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<double>("zoom");
        for (const Screen screen : {Screen::jobs, Screen::library}) {
            for (const QString &theme : {u"cobalt-gunmetal"_s, u"brushed-gray"_s}) {
                for (const double zoom : {1.0, 1.5}) {
                    const QByteArray name = screen.rawValue().toUtf8() + ' ' + theme.toUtf8() + ' '
                                            + QByteArray::number(qRound(zoom * 100)) + '%';
                    QTest::newRow(name.constData()) << int(screen.value()) << theme << zoom;
                }
            }
        }
    }

    // From the window's first control round to it again, each press of Tab
    // changes the pixels of the control it lands on.
    void everyControlShowsTheFocus()
    {
        QFETCH(int, screen);
        QFETCH(QString, theme);
        QFETCH(double, zoom);
        QLMRThemes::setCurrentID(theme);
        QLZoom::setValue(zoom);
        AppModel::shared()->setScreen(Screen::allCases().at(screen));

        std::unique_ptr<QMainWindow> window(KRWindowScene::create());
        window->resize(KRWindowScene::firstSize);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ScreenTesting::settle();
        auto *host = window->findChild<QLZoomHost *>();
        QVERIFY(host);
        host->setFocus(Qt::OtherFocusReason);
        QVERIFY(host->hasFocus());

        QStringList unmarked;
        QSet<QWidget *> seen;
        int reached = 0;
        QImage before = window->grab().toImage();
        for (int press = 0; press < 400; ++press) {
            QTest::keyClick(host, Qt::Key_Tab);
            ScreenTesting::settle();
            QWidget *focused = focusInside(host);
            QVERIFY2(focused, "the focus left the window's content");
            if (seen.contains(focused))
                break; // round to the start again
            seen.insert(focused);
            const QImage after = window->grab().toImage();
            // A list view marks its current row, which lies inside it.
            const QRect area = shownIn(window.get(), host, focused);
            if (!area.isEmpty()) {
                ++reached;
                if (changedPixels(before, after, area) < 12)
                    unmarked.append(describe(focused));
            }
            before = after;
        }
        QVERIFY2(reached > 12, qPrintable(u"only %1 controls reached"_s.arg(reached)));
        if (!unmarked.isEmpty()) {
            before.save(renderFolder(u"focus"_s) + u"/unmarked.png"_s);
            QFAIL(qPrintable(u"no visible focus on: "_s + unmarked.join(u", "_s)));
        }
    }
};

QTEST_MAIN(TestKeyboardFocus)
#include "tst_keyboard_focus.moc"
