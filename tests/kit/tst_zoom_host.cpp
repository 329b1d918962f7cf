// The zoom host: where the content is laid out and how far it scrolls at each
// factor, the returns to the top-left corner and their timers, and that the
// widgets inside stay crisp, keep their state and take clicks, keys, focus,
// popups and tooltips as they would outside.
#include "Prefs.h"
#include "QLFonts.h"
#include "QLZoom.h"
#include "QLZoomHost.h"

#include "private_prefs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QSize appMinSize(1220, 780);

void setZoom(double z)
{
    Prefs::shared().setValue(QLZoom::key, z);
}

// Writes the factor as another program would, behind the Prefs object's back.
void storeRaw(const QVariant &value)
{
    QSettings settings;
    if (value.isValid())
        settings.setValue(QLZoom::key, value);
    else
        settings.remove(QLZoom::key);
    settings.sync();
}

// Text at several sizes, a button with a tooltip, a line edit and a combo box
// on a solid background, laid out from the top; the combo box goes to the
// bottom edge when asked.
QWidget *makeSample(bool comboAtBottom = false)
{
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(0x1d, 0x21, 0x2a));
    palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf4, 0xf8));
    content->setPalette(palette);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    for (const int px : {11, 13, 15, 20, 32}) {
        auto *label = new QLabel(u"Paid $1,234.56 · %1 px"_s.arg(px));
        label->setFont(qlFont(px, px >= 20 ? QFont::DemiBold : QFont::Normal));
        layout->addWidget(label);
    }
    auto *button = new QPushButton(u"Save Job"_s);
    button->setObjectName(u"button"_s);
    button->setToolTip(u"Saves the job"_s);
    auto *edit = new QLineEdit;
    edit->setObjectName(u"edit"_s);
    edit->setPlaceholderText(u"Search jobs"_s);
    auto *combo = new QComboBox;
    combo->setObjectName(u"combo"_s);
    combo->addItems({u"Quoted"_s, u"Scheduled"_s, u"Done"_s, u"Paid"_s});
    for (QWidget *widget : {static_cast<QWidget *>(button), static_cast<QWidget *>(edit),
                            static_cast<QWidget *>(combo)})
        widget->setFont(qlFont(13));
    layout->addWidget(button);
    layout->addWidget(edit);
    if (comboAtBottom)
        layout->addStretch();
    layout->addWidget(combo);
    if (!comboAtBottom)
        layout->addStretch();
    return content;
}

template <typename T>
T *child(const QLZoomHost &host, const QString &name)
{
    return host.content()->findChild<T *>(name);
}

// Where a rectangle of a widget inside the content shows in the host's viewport.
QRectF inViewport(const QLZoomHost &host, const QWidget *widget, const QRectF &rect)
{
    const QPointF topLeft = widget->mapTo(host.content(), rect.topLeft());
    const QRectF inContent(topLeft, rect.size());
    const QGraphicsProxyWidget *proxy = host.content()->graphicsProxyWidget();
    return host.mapFromScene(proxy->mapToScene(inContent)).boundingRect();
}

QRectF inViewport(const QLZoomHost &host, const QWidget *widget)
{
    return inViewport(host, widget, QRectF(widget->rect()));
}

// The proxies Qt made for popups of the content, which are children of the
// content's own proxy.
QList<QGraphicsProxyWidget *> popupProxies(const QLZoomHost &host)
{
    QList<QGraphicsProxyWidget *> found;
    const QList<QGraphicsItem *> children = host.content()->graphicsProxyWidget()->childItems();
    for (QGraphicsItem *item : children) {
        if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item); proxy && proxy->isVisible())
            found.append(proxy);
    }
    return found;
}

QPoint scrollOffset(const QLZoomHost &host)
{
    return QPoint(host.horizontalScrollBar()->value(), host.verticalScrollBar()->value());
}

void scrollAway(QLZoomHost &host)
{
    host.horizontalScrollBar()->setValue(host.horizontalScrollBar()->maximum());
    host.verticalScrollBar()->setValue(host.verticalScrollBar()->maximum());
}

// Mean difference per channel and the share of pixels that differ by more
// than a quarter of the range in some channel.
struct Difference {
    double mean = 0;
    double farShare = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size())
        return Difference{255, 1};
    double total = 0;
    qint64 far = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int dr = std::abs(qRed(p[x]) - qRed(q[x]));
            const int dg = std::abs(qGreen(p[x]) - qGreen(q[x]));
            const int db = std::abs(qBlue(p[x]) - qBlue(q[x]));
            total += dr + dg + db;
            if (std::max({dr, dg, db}) > 64)
                ++far;
        }
    }
    const double pixels = double(left.width()) * left.height();
    return Difference{total / (3 * pixels), far / pixels};
}

// Shown and given keyboard focus; on an X server without a window manager
// nothing activates a window by itself.
bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QString renderFolder()
{
    const QString folder = QStringLiteral(KR_RENDER_DIR "/zoom");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

class TestZoomHost : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;

private slots:
    void initTestCase();
    void init() { PrivatePrefs::clear(); }
    void cleanup() { QApplication::closeAllWindows(); }

    void layoutAtEachSizeAndFactor_data();
    void layoutAtEachSizeAndFactor();
    void contentSizeOffersFromTheViewNotItsViewport();
    void contentThatWillNotTakeTheBaseSize();
    void returnsToOriginAfterEachTrigger_data();
    void returnsToOriginAfterEachTrigger();
    void lifetime();
    void widgetsKeepTheirStateAcrossFactors();
    void textStaysCrisp_data();
    void textStaysCrisp();
    void clicksLandOnTheWidgetUnderThePointer_data();
    void clicksLandOnTheWidgetUnderThePointer();
    void keyboardFocusAndTabOrder();
    void tabBringsTheFocusIntoSight();
    void comboBoxPopup_data();
    void comboBoxPopup();
    void comboBoxByKeyboard();
    void tooltipOfAWidgetInside();
    void takesThePaletteAndFontAroundIt();
    void seeThroughWhereTheContentDrawsNothing();
    void repaintsOfPartsLeaveNoTrace_data();
    void repaintsOfPartsLeaveNoTrace();
};

void TestZoomHost::initTestCase()
{
    QVERIFY(m_prefs.isPrivate());
    QApplication::setStyle(u"Fusion"_s);
}

void TestZoomHost::layoutAtEachSizeAndFactor_data()
{
    QTest::addColumn<QSize>("offered");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSizeF>("base");
    QTest::addColumn<bool>("scrollBars");

    QTest::newRow("smaller than the minimum at 1.0")
        << QSize(1000, 700) << QVariant(1.0) << 1.0 << QSizeF(1220, 780) << true;
    QTest::newRow("default window at 0.85 fills it exactly")
        << QSize(1440, 920) << QVariant(0.85) << 0.85 << QSizeF(1440 / 0.85, 920 / 0.85) << false;
    QTest::newRow("large window at 2.0 keeps the minimum base")
        << QSize(2000, 1400) << QVariant(2.0) << 2.0 << QSizeF(1220, 780) << true;
    QTest::newRow("nothing stored draws at actual size")
        << QSize(1440, 920) << QVariant() << 1.0 << QSizeF(1440, 920) << false;
    QTest::newRow("a stored 0 draws at the smallest factor")
        << QSize(1440, 920) << QVariant(0) << 0.85 << QSizeF(1440 / 0.85, 920 / 0.85) << false;
    QTest::newRow("out of range and unrounded, as text")
        << QSize(3000, 2000) << QVariant(u"7.777"_s) << 2.0 << QSizeF(1500, 1000) << false;
    QTest::newRow("exactly the minimum at 1.3")
        << QSize(1586, 1014) << QVariant(1.3) << 1.3 << QSizeF(1220, 780) << false;
    QTest::newRow("one point short is within the slack")
        << QSize(1219, 779) << QVariant(1.0) << 1.0 << QSizeF(1220, 780) << false;
    QTest::newRow("two points short scrolls")
        << QSize(1218, 900) << QVariant(1.0) << 1.0 << QSizeF(1220, 900) << true;
    QTest::newRow("wide but short: the width still fills")
        << QSize(1500, 700) << QVariant(1.0) << 1.0 << QSizeF(1500, 780) << true;
}

void TestZoomHost::layoutAtEachSizeAndFactor()
{
    QFETCH(QSize, offered);
    QFETCH(QVariant, stored);
    QFETCH(double, factor);
    QFETCH(QSizeF, base);
    QFETCH(bool, scrollBars);

    storeRaw(stored);
    QLZoomHost host(new QWidget, appMinSize);
    host.resize(offered);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(host.factor(), factor);
    const QLZoomHost::Layout &layout = host.currentLayout();
    QCOMPARE(layout.base, base);
    QCOMPARE(layout.scaled, base * factor);
    QCOMPARE(layout.scrollBars, scrollBars);
    // The content is laid out at the base size, drawn at the factor.
    QCOMPARE(host.content()->size(), base.toSize());
    QCOMPARE(host.content()->graphicsProxyWidget()->scale(), factor);
    QCOMPARE(host.horizontalScrollBar()->isVisible(), scrollBars);
    QCOMPARE(host.verticalScrollBar()->isVisible(), scrollBars);

    // With scroll bars the whole scaled content can be reached; without them
    // nothing moves, not even by the fraction base × factor overshoots.
    const QRectF scene = host.sceneRect();
    if (scrollBars) {
        QCOMPARE(scene.size(), base * factor);
        QVERIFY(host.horizontalScrollBar()->maximum() > 0 || host.verticalScrollBar()->maximum() > 0);
        scrollAway(host);
        const QPointF bottomRight = host.mapToScene(host.viewport()->rect().bottomRight());
        QVERIFY2(bottomRight.x() >= scene.right() - 1 && bottomRight.y() >= scene.bottom() - 1,
                 "the far corner of the content cannot be scrolled to");
    } else {
        QCOMPARE(host.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(host.verticalScrollBar()->maximum(), 0);
    }

    // The same figures as a pure calculation.
    const QLZoomHost::Layout pure = QLZoomHost::layoutFor(QSizeF(offered), factor, appMinSize);
    QCOMPARE(pure.base, base);
    QCOMPARE(pure.scrollBars, scrollBars);
}

void TestZoomHost::contentSizeOffersFromTheViewNotItsViewport()
{
    // Showing scroll bars narrows the viewport; were the base taken from the
    // viewport, the content would shrink by a scroll bar and the bars would
    // decide themselves from their own width.
    setZoom(1.0);
    QLZoomHost host(new QWidget, appMinSize);
    host.resize(1500, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(host.verticalScrollBar()->isVisible());
    QVERIFY(host.viewport()->width() < 1500);
    QCOMPARE(host.content()->width(), 1500);

    // Growing past the minimum height drops the bars and the width stays.
    host.resize(1500, 800);
    QTRY_VERIFY(!host.verticalScrollBar()->isVisible());
    QCOMPARE(host.viewport()->size(), QSize(1500, 800));
    QCOMPARE(host.content()->size(), QSize(1500, 800));
}

void TestZoomHost::contentThatWillNotTakeTheBaseSize()
{
    setZoom(1.3);
    // Larger than the base: all of it can still be scrolled to.
    {
        auto *content = new QWidget;
        content->setMinimumSize(1500, 900);
        QLZoomHost host(content, appMinSize);
        host.resize(1700, 1100); // base 1307.7 by 846.2
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.content()->size(), QSize(1500, 900));
        QCOMPARE(host.content()->graphicsProxyWidget()->pos(), QPointF(0, 0));
        QVERIFY(host.currentLayout().scrollBars);
        QCOMPARE(host.sceneRect().size(), QSizeF(1500 * 1.3, 900 * 1.3));
    }
    // Smaller: centred in the base frame, nothing to scroll.
    {
        auto *content = new QWidget;
        content->setMaximumSize(600, 400);
        QLZoomHost host(content, QSize(800, 600));
        host.resize(1040, 780); // base 800 by 600
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.content()->size(), QSize(600, 400));
        QCOMPARE(host.content()->graphicsProxyWidget()->pos(), QPointF(100 * 1.3, 100 * 1.3));
        QVERIFY(!host.currentLayout().scrollBars);
    }
}

void TestZoomHost::returnsToOriginAfterEachTrigger_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("returns");
    QTest::newRow("factor written through the preferences") << u"prefs"_s << true;
    QTest::newRow("factor written by another program, seen at the next layout") << u"foreign"_s << true;
    QTest::newRow("size changed") << u"resize"_s << true;
    QTest::newRow("shown again") << u"show"_s << true;
    // Zoom In at the largest factor writes it again: nothing changed, so the
    // place the user scrolled to is kept.
    QTest::newRow("same factor written again") << u"same"_s << false;
}

void TestZoomHost::returnsToOriginAfterEachTrigger()
{
    QFETCH(QString, trigger);
    QFETCH(bool, returns);

    setZoom(1.3);
    QLZoomHost host(makeSample(), appMinSize);
    host.resize(900, 640);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Let the returns queued by the first appearance run out.
    QTRY_COMPARE_WITH_TIMEOUT(host.pendingScrolls(), 0, 5000);
    scrollAway(host);
    const QPoint away = scrollOffset(host);
    QVERIFY(away != QPoint(0, 0));

    if (trigger == u"same"_s) {
        setZoom(1.3);
    } else if (trigger == u"prefs"_s) {
        setZoom(1.6);
    } else if (trigger == u"foreign"_s) {
        storeRaw(2.0);
        QCOMPARE(host.factor(), 1.3); // nothing has asked for a layout yet
        Prefs::shared().setValue(u"qlmr.theme"_s, u"midnight-black"_s);
        QCOMPARE(host.factor(), 2.0);
    } else if (trigger == u"resize"_s) {
        host.resize(880, 620);
    } else {
        host.hide();
        host.show();
    }
    if (!returns) {
        QCOMPARE(host.pendingScrolls(), 0);
        QCOMPARE(scrollOffset(host), away);
        return;
    }

    // At once, and queued again: the next turn and four later returns.
    QCOMPARE(scrollOffset(host), QPoint(0, 0));
    QVERIFY(host.pendingScrolls() >= 5);

    // A scroll made within the next 1.6 s is undone.
    scrollAway(host);
    QVERIFY(scrollOffset(host) != QPoint(0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(scrollOffset(host), QPoint(0, 0), 3000);
    if (host.pendingScrolls() > 0) {
        scrollAway(host);
        QTRY_COMPARE_WITH_TIMEOUT(scrollOffset(host), QPoint(0, 0), 3000);
    }

    // Once the last one has run, the user's scroll stays.
    QTRY_COMPARE_WITH_TIMEOUT(host.pendingScrolls(), 0, 5000);
    scrollAway(host);
    const QPoint stays = scrollOffset(host);
    QTest::qWait(250);
    QCOMPARE(scrollOffset(host), stays);
}

void TestZoomHost::lifetime()
{
    // A theme change deletes the whole tree, host included, while its
    // returns to the origin are still queued.
    {
        auto host = std::make_unique<QLZoomHost>(makeSample(), appMinSize);
        host->resize(900, 640);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        setZoom(1.45);
        QVERIFY(host->pendingScrolls() >= 5);
        const QPointer<QWidget> content = host->content();
        QTest::qWait(200); // some returns have run, most have not
        host.reset();
        QVERIFY(content.isNull()); // the host owned its content
        QTest::qWait(1700);        // past the last queued return
        setZoom(1.0);              // and later writes reach no dead host
    }

    // Deleted straight after the change, before even the next turn.
    {
        auto *host = new QLZoomHost(makeSample(), appMinSize);
        host->resize(900, 640);
        host->show();
        setZoom(1.75);
        delete host;
        QTest::qWait(1700);
    }

    // Deleted by another listener of the same change notice, as a theme root
    // rebuilding its content is, before and after the host has heard it.
    for (const bool rebuildHearsFirst : {true, false}) {
        QObject themeRoot;
        QPointer<QLZoomHost> host;
        const auto rebuild = [&host] { delete host.data(); };
        if (rebuildHearsFirst)
            connect(&Prefs::shared(), &Prefs::changed, &themeRoot, rebuild);
        host = new QLZoomHost(makeSample(), appMinSize);
        if (!rebuildHearsFirst)
            connect(&Prefs::shared(), &Prefs::changed, &themeRoot, rebuild);
        host->resize(900, 640);
        host->show();
        setZoom(1.15);
        QVERIFY(host.isNull());
        QTest::qWait(1700);
    }

    // Content made by a factory, once; deleted from outside, it leaves an
    // empty host that still follows the preference without touching it.
    {
        int made = 0;
        QLZoomHost host([&made] {
            ++made;
            return makeSample();
        });
        QCOMPARE(made, 1);
        QCOMPARE(host.minSize(), QSize(960, 640));
        host.resize(900, 600);
        host.show();
        delete host.content();
        QVERIFY(host.content() == nullptr);
        setZoom(1.3);
        host.resize(800, 600);
        QTest::qWait(50);
        QCOMPARE(made, 1);
    }
}

void TestZoomHost::widgetsKeepTheirStateAcrossFactors()
{
    setZoom(1.0);
    QLZoomHost host(makeSample(), appMinSize);
    host.resize(1300, 820);
    QVERIFY(showActive(host));

    auto *edit = child<QLineEdit>(host, u"edit"_s);
    auto *combo = child<QComboBox>(host, u"combo"_s);
    const QPointer<QWidget> content = host.content();
    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, inViewport(host, edit).center().toPoint());
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(&host, u"lawn care"_s);
    QCOMPARE(edit->text(), u"lawn care"_s);
    QTest::keyClick(&host, Qt::Key_Left);
    combo->setCurrentIndex(2);

    for (const double z : {2.0, 0.85, 1.3}) {
        setZoom(z);
        QCoreApplication::processEvents();
        QCOMPARE(host.factor(), z);
        QCOMPARE(host.content(), content.data()); // the same widgets, never rebuilt
        QCOMPARE(edit->text(), u"lawn care"_s);
        QCOMPARE(edit->cursorPosition(), 8);
        QVERIFY(edit->hasFocus());
        QCOMPARE(combo->currentIndex(), 2);
    }
    // Typing goes on where the cursor was left.
    QTest::keyClicks(&host, u"s"_s);
    QCOMPARE(edit->text(), u"lawn carse"_s);
}

void TestZoomHost::textStaysCrisp_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("85%") << 0.85;
    QTest::newRow("100%") << 1.0;
    QTest::newRow("130%") << 1.3;
    QTest::newRow("200%") << 2.0;
}

void TestZoomHost::textStaysCrisp()
{
    // The host must draw the widgets through the scale as vectors, the way
    // the same widgets paint onto a scaled painter; a cached or scaled bitmap
    // of the content smears every glyph and fails this comparison.
    QFETCH(double, factor);
    const QSize base(520, 340);
    setZoom(factor);
    QLZoomHost host(makeSample(), base);
    host.resize(qRound(base.width() * factor), qRound(base.height() * factor));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.content()->size(), base);
    const QImage zoomed = host.grab().toImage();

    std::unique_ptr<QWidget> plain(makeSample());
    plain->resize(base);
    plain->ensurePolished();
    QImage unzoomed(base, QImage::Format_ARGB32_Premultiplied);
    unzoomed.fill(Qt::transparent);
    plain->render(&unzoomed);
    QImage expected(zoomed.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.scale(factor, factor);
        plain->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    const QString folder = renderFolder();
    const QString tag = QString::number(qRound(factor * 100)).rightJustified(3, u'0');
    zoomed.save(folder + u"/zoom-"_s + tag + u".png"_s);
    if (factor == 1.0)
        unzoomed.save(folder + u"/unzoomed.png"_s);

    const Difference difference = compare(zoomed, expected);
    QVERIFY2(difference.mean < 0.5 && difference.farShare < 0.002,
             qPrintable(u"mean %1, far %2"_s.arg(difference.mean).arg(difference.farShare)));
    if (factor == 1.0)
        QCOMPARE(zoomed.convertToFormat(QImage::Format_RGB32), unzoomed.convertToFormat(QImage::Format_RGB32));
}

void TestZoomHost::clicksLandOnTheWidgetUnderThePointer_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("scrolled");
    for (const double z : {0.85, 1.0, 1.3, 2.0}) {
        const QByteArray percent = QByteArray::number(qRound(z * 100)) + '%';
        QTest::newRow(percent.constData()) << z << false;
        QTest::newRow((percent + " scrolled").constData()) << z << true;
    }
}

void TestZoomHost::clicksLandOnTheWidgetUnderThePointer()
{
    // A grid of buttons with no gap between them: a click a few points inside
    // one button's edge must reach that button and no neighbour.
    QFETCH(double, factor);
    QFETCH(bool, scrolled);

    auto *content = new QWidget;
    QList<QPushButton *> buttons;
    QList<int> clicks;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            auto *button = new QPushButton(QString::number(row * 4 + column), content);
            button->setGeometry(300 + column * 37, 200 + row * 23, 37, 23);
            const int index = int(buttons.size());
            clicks.append(0);
            connect(button, &QPushButton::clicked, button, [&clicks, index] { ++clicks[index]; });
            buttons.append(button);
        }
    }
    setZoom(factor);
    QLZoomHost host(content, QSize(900, 600));
    host.resize(scrolled ? QSize(500, 400) : QSize(qRound(900 * factor), qRound(600 * factor)));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (scrolled) {
        QVERIFY(host.currentLayout().scrollBars);
        QTRY_COMPARE_WITH_TIMEOUT(host.pendingScrolls(), 0, 5000); // or a return would undo the scroll
        // Bring the grid's middle to the view's middle.
        const QRectF gridInScene = host.content()->graphicsProxyWidget()->mapRectToScene(
            QRectF(buttons.first()->geometry().united(buttons.last()->geometry())));
        host.centerOn(gridInScene.center());
        QVERIFY(scrollOffset(host) != QPoint(0, 0));
    }

    // Points a few unscaled points in from the corners, and the centre.
    const QList<QPointF> spots{{3, 3}, {34, 3}, {3, 20}, {34, 20}, {18.5, 11.5}};
    for (int index = 0; index < buttons.size(); ++index) {
        for (const QPointF &spot : spots) {
            const QPoint at = inViewport(host, buttons[index], QRectF(spot, QSizeF(0, 0))).topLeft().toPoint();
            QVERIFY(host.viewport()->rect().contains(at));
            QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, at);
            for (int other = 0; other < buttons.size(); ++other)
                QCOMPARE(clicks[other], other == index ? 1 : 0);
            clicks[index] = 0;
        }
    }
}

void TestZoomHost::keyboardFocusAndTabOrder()
{
    setZoom(1.3);
    auto *content = makeSample();
    auto *second = new QLineEdit(content);
    second->setObjectName(u"second"_s);
    content->layout()->addWidget(second);
    QLZoomHost host(content, QSize(600, 500));
    host.resize(800, 650);
    QVERIFY(showActive(host));

    auto *button = child<QPushButton>(host, u"button"_s);
    auto *edit = child<QLineEdit>(host, u"edit"_s);
    auto *combo = child<QComboBox>(host, u"combo"_s);

    // A click gives focus to the widget under it, and says nothing of the
    // keyboard: no focus ring is due yet.
    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, inViewport(host, edit).center().toPoint());
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(host.hasFocus());
    QVERIFY(!content->testAttribute(Qt::WA_KeyboardFocusChange));

    // Tab and Shift+Tab walk the content's own order and wrap inside it. The
    // content is then marked as a window whose focus the keyboard moved, so
    // the focused widget's style sees a keyboard focus change and draws its
    // focus frame, as in a plain window.
    const QList<QWidget *> order{edit, combo, second, button, edit};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(&host, Qt::Key_Tab);
        QVERIFY2(order[i]->hasFocus(), qPrintable(order[i]->objectName()));
        QStyleOption option;
        option.initFrom(order[i]);
        QVERIFY2(option.state & QStyle::State_KeyboardFocusChange, qPrintable(order[i]->objectName()));
    }
    QVERIFY(content->testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyClick(&host, Qt::Key_Backtab);
    QVERIFY(button->hasFocus());

    // Keys reach the focused widget.
    QTest::keyClick(&host, Qt::Key_Backtab);
    QVERIFY(second->hasFocus());
    QTest::keyClicks(&host, u"miles"_s);
    QCOMPARE(second->text(), u"miles"_s);
    QVERIFY(edit->text().isEmpty());
}

void TestZoomHost::tabBringsTheFocusIntoSight()
{
    // At 200% in a small view the content overflows both ways; its buttons
    // lie in the corners, and the last sits low inside a scroll area of the
    // content. Each one Tab reaches is scrolled into the view, ring and all.
    setZoom(2.0);
    auto *content = new QWidget;
    content->resize(900, 600);
    QList<QWidget *> order;
    for (const QPoint at : {QPoint(10, 10), QPoint(800, 10), QPoint(800, 560), QPoint(10, 560)}) {
        auto *button = new QPushButton(u"Go"_s, content);
        button->setGeometry(QRect(at, QSize(80, 30)));
        order.append(button);
    }
    auto *area = new QScrollArea(content);
    area->setFocusPolicy(Qt::NoFocus);
    area->setGeometry(300, 200, 300, 150);
    auto *column = new QWidget;
    column->resize(280, 900);
    auto *low = new QPushButton(u"Low"_s, column);
    low->setGeometry(10, 850, 80, 30);
    area->setWidget(column);
    order.append(low);
    QLZoomHost host(content, QSize(900, 600));
    host.resize(500, 400);
    QVERIFY(showActive(host));
    QVERIFY(host.currentLayout().scrollBars);
    QTRY_COMPARE_WITH_TIMEOUT(host.pendingScrolls(), 0, 5000);

    QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, inViewport(host, order.first()).center().toPoint());
    QTRY_VERIFY(order.first()->hasFocus());
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(&host, Qt::Key_Tab);
        QWidget *focused = order[i];
        QVERIFY2(focused->hasFocus(), qPrintable(QString::number(i)));
        const QRectF shown = inViewport(host, focused);
        QVERIFY2(QRectF(host.viewport()->rect()).contains(shown), qPrintable(QString::number(i)));
        if (focused == low)
            QVERIFY(area->verticalScrollBar()->value() > 0);
    }
    // Back again with Shift+Tab.
    QTest::keyClick(&host, Qt::Key_Backtab);
    QVERIFY(order[3]->hasFocus());
    QVERIFY(QRectF(host.viewport()->rect()).contains(inViewport(host, order[3])));
}

void TestZoomHost::comboBoxPopup_data()
{
    // A short list opens over its box; at the bottom edge it would run out
    // of the view and is shifted up; a list taller than the view is also
    // shortened and scrolls.
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("base");
    QTest::addColumn<bool>("atBottom");
    QTest::addColumn<int>("entries");
    const QSize roomBelow(420, 560);
    const QSize tight(420, 360);
    QTest::newRow("100%, room below") << 1.0 << roomBelow << false << 8;
    QTest::newRow("130%, room below") << 1.3 << roomBelow << false << 8;
    QTest::newRow("200%, room below") << 2.0 << roomBelow << false << 8;
    QTest::newRow("200%, at the bottom edge") << 2.0 << tight << true << 8;
    QTest::newRow("85%, at the bottom edge") << 0.85 << tight << true << 8;
    QTest::newRow("200%, taller than the view") << 2.0 << tight << true << 40;
}

void TestZoomHost::comboBoxPopup()
{
    QFETCH(double, factor);
    QFETCH(QSize, base);
    QFETCH(bool, atBottom);
    QFETCH(int, entries);

    setZoom(factor);
    QWidget *content = makeSample(atBottom);
    auto *combo = content->findChild<QComboBox *>(u"combo"_s);
    combo->setMaxVisibleItems(entries);
    for (int i = combo->count(); i < entries; ++i)
        combo->addItem(u"Extra %1"_s.arg(i + 1));
    const bool fitsInView = entries <= 8;
    QLZoomHost host(content, base);
    host.resize(qRound(base.width() * factor), qRound(base.height() * factor));
    QVERIFY(showActive(host));
    QVERIFY(!host.currentLayout().scrollBars);

    QCOMPARE(host.content()->size(), base);
    const QRectF comboInView = inViewport(host, combo);
    const QRectF visible = QRectF(host.viewport()->rect());
    for (int round = 0; round < 2; ++round) { // the popup's proxy is made once, then reused
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, comboInView.center().toPoint());
        QTRY_COMPARE(popupProxies(host).size(), 1);
        QTRY_VERIFY(combo->view()->isVisible());
        QGraphicsProxyWidget *popup = popupProxies(host).first();
        const auto popupInView = [&] { return host.mapFromScene(popup->sceneBoundingRect()).boundingRect(); };
        // Magnified with the rest, in line with its box, inside the view (the
        // host brings it in before it is painted).
        QTRY_VERIFY2(visible.adjusted(-1, -1, 1, 1).contains(popupInView()),
                     qPrintable(u"popup at %1,%2 size %3x%4 is partly out of view"_s.arg(popupInView().left())
                                    .arg(popupInView().top()).arg(popupInView().width()).arg(popupInView().height())));
        // Its widget has the size its proxy shows, so no entry is cut off.
        QCOMPARE(popup->widget()->size(), popup->size().toSize());
        if (round == 0)
            host.grab().save(renderFolder() + u"/combo-"_s + QString::number(qRound(factor * 100))
                             + (atBottom ? u"-bottom"_s : u"-room-below"_s) + (fitsInView ? u""_s : u"-long"_s) + u".png"_s);
        QVERIFY2(popupInView().top() <= comboInView.bottom() + 4 && popupInView().bottom() >= comboInView.top() - 4,
                 "the popup is away from its combo box");
        if (fitsInView) {
            QVERIFY2(std::abs(popupInView().left() - comboInView.left()) <= 2,
                     qPrintable(u"popup %1, combo %2"_s.arg(popupInView().left()).arg(comboInView.left())));
            QVERIFY(std::abs(popupInView().width() - comboInView.width()) <= 2 * factor + 1);
        } else {
            QVERIFY(popupInView().height() >= visible.height() - 2);
        }

        // Choosing an entry as a user does: the pointer moves onto it, which
        // the list follows, then clicks.
        QAbstractItemView *list = combo->view();
        const int wanted = round == 0 ? 2 : entries - 1;
        const QModelIndex index = list->model()->index(wanted, 0);
        list->scrollTo(index);
        const QRect itemRect = list->visualRect(index);
        const QPointF inPopup = list->viewport()->mapTo(popup->widget(), QPointF(itemRect.center()));
        const QPoint at = host.mapFromScene(popup->mapToScene(inPopup));
        QVERIFY(visible.contains(at));
        QTest::mouseMove(host.viewport(), at);
        QTRY_COMPARE(list->currentIndex().row(), wanted);
        QTest::mouseClick(host.viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(combo->currentIndex(), wanted);
        QTRY_VERIFY(popupProxies(host).isEmpty());
    }
}

void TestZoomHost::comboBoxByKeyboard()
{
    setZoom(1.3);
    QLZoomHost host(makeSample(), QSize(500, 400));
    host.resize(650, 520);
    QVERIFY(showActive(host));
    auto *combo = child<QComboBox>(host, u"combo"_s);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());

    QTest::keyClick(&host, Qt::Key_Down, Qt::AltModifier);
    QTRY_COMPARE(popupProxies(host).size(), 1);
    QTest::keyClick(&host, Qt::Key_Down);
    QTest::keyClick(&host, Qt::Key_Down);
    QTest::keyClick(&host, Qt::Key_Return);
    QTRY_VERIFY(popupProxies(host).isEmpty());
    QCOMPARE(combo->currentText(), u"Done"_s);
    QVERIFY(combo->hasFocus());
}

void TestZoomHost::tooltipOfAWidgetInside()
{
    setZoom(2.0);
    QLZoomHost host(makeSample(), QSize(420, 340));
    host.resize(840, 680);
    QVERIFY(showActive(host));
    auto *button = child<QPushButton>(host, u"button"_s);

    const QPoint at = inViewport(host, button).center().toPoint();
    const QPoint global = host.viewport()->mapToGlobal(at);
    QTest::mouseMove(host.viewport(), at);
    QHelpEvent help(QEvent::ToolTip, at, global);
    QCoreApplication::sendEvent(host.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Saves the job"_s);

    // Shown by the pointer, as a window of its own (not drawn into the view).
    QWidget *tip = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            tip = window;
    }
    QVERIFY(tip);
    const QRect around(global - QPoint(48, 48), QSize(96, 96));
    QVERIFY2(around.intersects(tip->geometry()), "the tooltip is away from the pointer");
    QVERIFY(popupProxies(host).isEmpty());
    QToolTip::hideText();
}

void TestZoomHost::takesThePaletteAndFontAroundIt()
{
    // A theme root sets its colours and font on the window around the host;
    // the scene does not inherit them by itself.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(u"Goal"_s);
    auto *host = new QLZoomHost(label, QSize(200, 100));
    layout->addWidget(host);

    QPalette themed = window.palette();
    themed.setColor(QPalette::WindowText, QColor(0xe8, 0x4a, 0x8c));
    window.setPalette(themed);
    QFont font = qlFont(19);
    window.setFont(font);
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xe8, 0x4a, 0x8c));
    QCOMPARE(label->font().pixelSize(), 19);

    // A later theme reaches the content too.
    themed.setColor(QPalette::WindowText, QColor(0x2f, 0x7b, 0xf2));
    window.setPalette(themed);
    QTRY_COMPARE(label->palette().color(QPalette::WindowText), QColor(0x2f, 0x7b, 0xf2));
}

void TestZoomHost::seeThroughWhereTheContentDrawsNothing()
{
    // The window's backdrop is painted behind the host and must show wherever
    // the content draws nothing, at any factor.
    setZoom(1.3);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette backdrop = window.palette();
    backdrop.setColor(QPalette::Window, QColor(0x40, 0x10, 0x60));
    window.setPalette(backdrop);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->addWidget(new QLabel(u"Pace"_s));
    inner->addStretch();
    layout->addWidget(new QLZoomHost(content, QSize(200, 150)));
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.pixelColor(350, 250), QColor(0x40, 0x10, 0x60));
    QCOMPARE(shot.pixelColor(5, 290), QColor(0x40, 0x10, 0x60));
}

void TestZoomHost::repaintsOfPartsLeaveNoTrace_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("85%") << 0.85;
    QTest::newRow("130%") << 1.3;
    QTest::newRow("175%") << 1.75;
}

void TestZoomHost::repaintsOfPartsLeaveNoTrace()
{
    // Typing, a changing figure and a hover repaint small parts of the view;
    // at factors that put their edges between pixels, what the window shows
    // afterwards must equal a fresh paint of the whole, backdrop included
    // (the content here draws no background of its own).
    QFETCH(double, factor);
    setZoom(factor);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette backdrop = window.palette();
    backdrop.setColor(QPalette::Window, QColor(0x22, 0x1a, 0x3a));
    backdrop.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    window.setPalette(backdrop);
    auto *outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *edit = new QLineEdit;
    auto *button = new QPushButton(u"Hover me"_s);
    auto *figure = new QLabel;
    figure->setFont(qlFont(17));
    layout->addWidget(edit);
    layout->addWidget(button);
    layout->addWidget(figure);
    layout->addStretch();
    auto *host = new QLZoomHost(content, QSize(300, 200));
    outer->addWidget(host);
    window.resize(qRound(300 * factor), qRound(200 * factor));
    QVERIFY(showActive(window));

    edit->setFocus();
    for (int i = 0; i < 25; ++i) {
        QTest::keyClicks(host, u"ab"_s);
        figure->setText(u"$%1"_s.arg(i * 7919));
        QTest::qWait(5);
    }
    figure->setText(u"1"_s); // shorter: the old digits must go
    QTest::mouseMove(host->viewport(), inViewport(*host, button).center().toPoint());
    QTest::qWait(50);
    QTest::mouseMove(host->viewport(), inViewport(*host, figure).bottomRight().toPoint() + QPoint(0, 20));
    QTest::qWait(200);

    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const QImage fresh = window.grab().toImage();
    QCOMPARE(shown.size(), fresh.size());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestZoomHost)
#include "tst_zoom_host.moc"
