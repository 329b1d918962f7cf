// The view components: cards, header, badges, pills, tiles, tabs, rows, notes,
// gauge, bars, form rows, the add button, bullets and the goal note. A sheet of
// all of them in every theme goes to the build folder's renders/app.
#include "AppModel.h"
#include "KRError.h"
#include "KRInfo.h"
#include "KRLibrary.h"
#include "KRStore.h"
#include "KRSymbol.h"
#include "KRThemeRoot.h"
#include "NeonGeometry.h"
#include "Prefs.h"
#include "QLCaption.h"
#include "QLChromeButton.h"
#include "QLMRThemes.h"
#include "QLText.h"

#include "component_sheet.h"
#include "private_prefs.h"
#include "renders.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(KRColors::Role)

namespace {

// `over` laid on `under` at `alpha`.
QColor blend(const QColor &under, const QColor &over, double alpha)
{
    return QColor::fromRgbF(float(under.redF() * (1 - alpha) + over.redF() * alpha),
                            float(under.greenF() * (1 - alpha) + over.greenF() * alpha),
                            float(under.blueF() * (1 - alpha) + over.blueF() * alpha));
}

int distance(QRgb a, const QColor &b)
{
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

QString name(QRgb pixel)
{
    return QColor(pixel).name();
}

// A plain grey surface to lay components on, so what they paint can be told
// from what lies under them.
const QColor surface(60, 60, 60);

QWidget *makeSurface()
{
    auto *widget = new QWidget;
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, surface);
    widget->setPalette(palette);
    return widget;
}

// Shows `window` and answers what it shows.
QImage shown(QWidget &window)
{
    if (!window.isVisible()) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QImage();
    }
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// `card` at the top of a column that fills `window`, a line edit its content.
QLineEdit *cardAtTheTop(QWidget &window, KRCard *card)
{
    auto *column = new QVBoxLayout(&window);
    auto *content = new QLineEdit(u"content"_s);
    card->addWidget(content);
    column->addWidget(card);
    column->addStretch(1);
    return content;
}

// The rows of `image` within `columns` that hold a pixel near `ink`.
QList<int> inkRows(const QImage &image, const QRect &area, const QColor &ink, int tolerance = 60)
{
    QList<int> rows;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x) {
            if (distance(image.pixel(x, y), ink) <= tolerance) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// The rightmost column of `area` holding a pixel near `ink`, or -1.
int inkRight(const QImage &image, const QRect &area, const QColor &ink, int tolerance = 60)
{
    for (int x = std::min(area.right(), image.width() - 1); x >= std::max(area.left(), 0); --x)
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
            if (distance(image.pixel(x, y), ink) <= tolerance)
                return x;
    return -1;
}

bool isCyan(QRgb pixel)
{
    return qBlue(pixel) > 170 && qGreen(pixel) > 150 && qRed(pixel) < 130;
}

bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 170 && qRed(pixel) < 190 && qBlue(pixel) < 160 && qGreen(pixel) - qBlue(pixel) > 60;
}

// The point on a circle of `radius` about the gauge's centre, `degrees`
// clockwise from 12 o'clock.
QPoint onCircle(double size, double radius, double degrees)
{
    const double angle = degrees * M_PI / 180;
    return QPoint(int(std::lround(size / 2 + radius * std::sin(angle))),
                  int(std::lround(size / 2 - radius * std::cos(angle))));
}

QImage gaugeImage(double revenue, double profit, double goal, double size = 270)
{
    NeonGauge gauge(revenue, profit, goal, 12, size);
    const int side = int(size);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    gauge.paintGauge(painter);
    painter.end();
    return image;
}

} // namespace

class TestComponents : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    }
    void init() { PrivatePrefs::clear(); }

    void cardTitleRow_data();
    void cardTitleRow();
    void longCardTitleWraps();
    void shadowLiesUnderTheCard();
    void badgeTint_data();
    void badgeTint();
    void headerSubtitleWraps();
    void pillKeepsItsSize();
    void tileNote();
    void tileValueShrinksThenElides();
    void tileColours();
    void tabsSelection_data();
    void tabsSelection();
    void tabsPressing();
    void tabsBoundTogether();
    void rowTakesTheClick();
    void rowSelectedLook();
    void emptyNoteSpace();
    void gaugeRings_data();
    void gaugeRings();
    void gaugeIsOneAccessibleElement();
    void barFill_data();
    void barFill();
    void formRowsLineUp();
    void formLabelWraps();
    void addButton();
    void bullets();
    void goalNote();
    void keptSheetRecolours();
    void rolesFollowTheTheme_data();
    void rolesFollowTheTheme();
    void sheetInEveryTheme();
};

void TestComponents::cardTitleRow_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<qreal>("padding");
    QTest::addColumn<bool>("row");
    QTest::addColumn<bool>("symbolShown");
    QTest::newRow("title and symbol") << u"Pace"_s << u"speedometer"_s << 16.0 << true << true;
    QTest::newRow("title alone") << u"Who it suits"_s << QString() << 16.0 << true << false;
    QTest::newRow("symbol alone shows no row") << QString() << u"speedometer"_s << 16.0 << false << false;
    QTest::newRow("neither") << QString() << QString() << 14.0 << false << false;
    QTest::newRow("padding 0") << QString() << QString() << 0.0 << false << false;
}

void TestComponents::cardTitleRow()
{
    QFETCH(QString, title);
    QFETCH(QString, symbol);
    QFETCH(qreal, padding);
    QFETCH(bool, row);
    QFETCH(bool, symbolShown);
    QWidget window;
    auto *card = new KRCard(title, symbol, padding);
    const QLineEdit *content = cardAtTheTop(window, card);
    window.resize(400, 200);
    shown(window);

    QCOMPARE(bool(card->titleRow()), row);
    QCOMPARE(card->findChildren<KRSymbol *>().size(), symbolShown ? 1 : 0);
    const int pad = int(padding);
    // The content starts `padding` in; under the title row, 10 below it.
    QCOMPARE(content->x(), pad);
    QCOMPARE(content->width(), card->width() - 2 * pad);
    if (row) {
        QCOMPARE(card->titleRow()->geometry().topLeft(), QPoint(pad, pad));
        QCOMPARE(content->y(), card->titleRow()->geometry().bottom() + 1 + 10);
        // The title starts the row when there is no symbol.
        const auto *text = card->titleRow()->findChild<KRLabel *>();
        QCOMPARE(text->text(), title);
        if (!symbolShown)
            QCOMPARE(text->x(), 0);
        else
            QCOMPARE(text->x(), 13 + 8);
    } else {
        QCOMPARE(content->y(), pad);
        QCOMPARE(card->height(), content->height() + 2 * pad);
    }
}

// A title made of plan names, longer than the column holds: the card keeps to
// the column and the title goes onto more lines, whole, above the content.
void TestComponents::longCardTitleWraps()
{
    const QString title = u"Driveway and Patio Pressure Washing + Seasonal Mini Photo Sessions + Junk Hauling with a Pickup"_s;
    QWidget window;
    auto *card = new KRCard(title, u"calendar"_s);
    const QLineEdit *content = cardAtTheTop(window, card);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.resize(320, 300);
    shown(window);

    QCOMPARE(window.width(), 320);
    QCOMPARE(card->width(), 320);
    const auto *text = card->titleRow()->findChild<KRLabel *>();
    QCOMPARE(text->text(), title);
    QVERIFY(text->geometry().right() < card->titleRow()->width());
    const int line = int(std::ceil(QFontMetricsF(text->textFont()).height()));
    QVERIFY2(text->height() >= 3 * line, qPrintable(QString::number(text->height())));
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    QVERIFY(card->titleRow()->height() >= text->height());
    QCOMPARE(content->y(), card->titleRow()->geometry().bottom() + 1 + 10);
}

void TestComponents::shadowLiesUnderTheCard()
{
    std::unique_ptr<QWidget> window(makeSurface());
    window->resize(400, 300);
    auto *card = new KRCard(QString(), QString(), 16, window.get());
    card->setGeometry(100, 60, 200, 100);
    QImage image = shown(*window);
    QVERIFY2(qRed(image.pixel(200, 163)) < surface.red() - 12, qPrintable(name(image.pixel(200, 163))));
    QCOMPARE(QColor(image.pixel(200, 30)), surface);
    QCOMPARE(QColor(image.pixel(20, 120)), surface);
    // The shadow takes no click.
    QCOMPARE(window->childAt(200, 163), nullptr);

    // It follows the card, and goes with it.
    card->setGeometry(100, 160, 200, 100);
    image = shown(*window);
    QVERIFY(qRed(image.pixel(200, 263)) < surface.red() - 12);
    QVERIFY(distance(image.pixel(200, 150), surface) <= 2);
    card->hide();
    image = shown(*window);
    QVERIFY(distance(image.pixel(200, 263), surface) <= 0);
    const int children = window->findChildren<QWidget *>().size();
    delete card;
    QCOMPARE(window->findChildren<QWidget *>().size(), children - 2);
}

void TestComponents::badgeTint_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<KRColors::Role>("color");
    QTest::addColumn<QColor>("tint");
    const QColor roseAccent = QLMRThemes::named(u"rose-gold"_s).accent.color();
    const QColor cobaltAccent = QLMRThemes::named(u"cobalt-gunmetal"_s).accent.color();
    QTest::newRow("theme accent") << u"rose-gold"_s << KRColors::Role::accent << roseAccent;
    QTest::newRow("another theme's accent") << u"cobalt-gunmetal"_s << KRColors::Role::accent << cobaltAccent;
    QTest::newRow("a colour of its own") << u"rose-gold"_s << KRColors::Role::gold
                                         << KRColors::gold();
}

void TestComponents::badgeTint()
{
    QFETCH(QString, theme);
    QFETCH(KRColors::Role, color);
    QFETCH(QColor, tint);
    Prefs::shared().setValue(QLMRThemes::key, theme);
    std::unique_ptr<QWidget> window(makeSurface());
    window->resize(120, 120);
    auto *badge = new ChromeBadge(u"person.fill"_s, 46, color, window.get());
    badge->move(37, 37);
    QCOMPARE(badge->tint(), tint);
    QCOMPARE(badge->sizeHint(), QSize(46, 46));
    QVERIFY(qAbs(ChromeBadge::symbolSide(46) - 19.32) < 1e-9);
    const QImage image = shown(*window);
    // The disc's left edge, below the gloss, is the tint at full strength.
    QVERIFY2(distance(image.pixel(37 + 4, 37 + 26), tint) <= 40, qPrintable(name(image.pixel(41, 63))));
    // The glow, just outside the disc, leans towards the tint.
    const QRgb glow = image.pixel(37 - 3, 37 + 23);
    QVERIFY2(distance(glow, surface) > 6, qPrintable(name(glow)));
    QVERIFY(distance(glow, tint) < distance(QColor(surface).rgb(), tint));
    // The symbol is white.
    QVERIFY(distance(image.pixel(37 + 23, 37 + 23 - 5), Qt::white) <= 40
            || distance(image.pixel(37 + 23, 37 + 23 - 3), Qt::white) <= 40);
}

void TestComponents::headerSubtitleWraps()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *button = new QLChromeButton(u"New Job"_s);
    auto *header = new KRHeader(u"Command Center"_s,
                                u"Your goal, today’s tasks and the real numbers at a glance, in a subtitle "
                                u"long enough to need more than one line in a narrow window."_s,
                                u"gauge.with.dots.needle.67percent"_s, button);
    column->addWidget(header);
    column->addStretch(1);
    QVERIFY(header->heightForWidth(500) > header->heightForWidth(1400));
    window.resize(500, 300);
    shown(window);
    KRLabel *title = header->titleLabel();
    KRLabel *subtitle = header->subtitleLabel();
    // Shown whole: the subtitle as tall as its lines, the title on its own line above.
    QVERIFY(subtitle->height() >= subtitle->heightForWidth(subtitle->width()));
    QVERIFY(subtitle->heightForWidth(subtitle->width()) > 2 * QFontMetricsF(subtitle->textFont()).height() - 1);
    QCOMPARE(title->height(), int(std::ceil(QFontMetricsF(title->textFont()).height())));
    QVERIFY(title->geometry().bottom() < subtitle->geometry().top());
    QCOMPARE(subtitle->geometry().top() - title->geometry().bottom() - 1, 3);
    // The badge is 46 across; the button ends the header, at least 12 + 2 × 14 after the texts.
    QCOMPARE(header->badge()->size(), QSize(46, 46));
    QCOMPARE(button->geometry().right(), header->width() - 1);
    QVERIFY(button->x() - subtitle->geometry().right() - 1 >= 12 + 2 * 14);
}

void TestComponents::pillKeepsItsSize()
{
    const QString text = u"Not realistic alone"_s;
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *pill = new KRPill(text, KRColors::Role::bad);
    row->addWidget(pill);
    row->addStretch(1);
    const QSizeF line = KRLabel::lineSize(text, KRPill::textFont());
    QCOMPARE(pill->sizeHint(), QSize(int(std::ceil(line.width() + 18)), int(std::ceil(line.height() + 6))));
    // However narrow the window, the pill keeps its size (its text is never cut).
    window.resize(40, 40);
    shown(window);
    QCOMPARE(pill->size(), pill->sizeHint());
    QCOMPARE(pill->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    const QImage image = pill->grab().toImage();
    // Dark text on the colour.
    QVERIFY(!inkRows(image, image.rect(), QColor(40, 20, 20), 50).isEmpty());
    QVERIFY(distance(image.pixel(4, image.height() / 2), KRColors::bad()) <= 45);
}

void TestComponents::tileNote()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *plain = new StatTile(u"Expenses"_s, u"$270.12"_s);
    const QString long_note = u"A long note under the value, which in a narrow tile wraps onto several lines and "
                              u"is still shown whole."_s;
    auto *noted = new StatTile(u"Profit"_s, u"$980"_s, long_note);
    // As the screens lay a row of tiles: centred vertically.
    row->addWidget(plain, 0, Qt::AlignVCenter);
    row->addWidget(noted, 0, Qt::AlignVCenter);
    window.resize(420, 300);
    shown(window);
    // No note, no note line: caption and value alone.
    QCOMPARE(plain->noteLabel(), nullptr);
    const int bare = 14 + plain->captionLabel()->height() + 4 + plain->valueLabel()->height() + 14;
    QCOMPARE(plain->height(), bare);
    // A wrapping note is shown whole inside its tile.
    KRLabel *note = noted->noteLabel();
    QVERIFY(note);
    QVERIFY(note->heightForWidth(note->width()) > 2 * QFontMetricsF(note->textFont()).height());
    QVERIFY(note->height() >= note->heightForWidth(note->width()));
    QCOMPARE(noted->height(), note->geometry().bottom() + 1 + 14);
    // Both tiles share the row's width.
    QCOMPARE(plain->width() + noted->width() + 12, 420);
    // Tiles keep their own heights, centred in the row.
    QVERIFY(plain->height() < noted->height());
    QVERIFY(qAbs(plain->geometry().center().y() - noted->geometry().center().y()) <= 1);
}

void TestComponents::tileValueShrinksThenElides()
{
    StatTile tile(u"Profit"_s, u"$1,234,567,890.12"_s);
    const QFont font = tile.valueLabel()->textFont();
    const qreal natural = KRLabel::lineSize(tile.value(), font).width();

    KRLabel::Fitted fitted = KRLabel::fit(tile.value(), font, natural + 1, StatTile::valueMinimumScale);
    QCOMPARE(fitted.scale, 1.0);
    QCOMPARE(fitted.text, tile.value());

    // A little short: the font shrinks, the text stays whole and fits.
    fitted = KRLabel::fit(tile.value(), font, natural * 0.8, StatTile::valueMinimumScale);
    QVERIFY(fitted.scale < 1 && fitted.scale >= 0.6);
    QCOMPARE(fitted.text, tile.value());
    QVERIFY(QFontMetricsF(fitted.font).horizontalAdvance(fitted.text) <= natural * 0.8);

    // Far too short: 60 % and then cut short with an ellipsis.
    fitted = KRLabel::fit(tile.value(), font, natural * 0.4, StatTile::valueMinimumScale);
    QCOMPARE(fitted.scale, 0.6);
    QVERIFY(fitted.text.endsWith(u'…'));
    QVERIFY(QFontMetricsF(fitted.font).horizontalAdvance(fitted.text) <= natural * 0.4);

    // A tile squeezed into a narrow row paints the fitted value, not a clipped one.
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *tile2 = new StatTile(u"Profit"_s, tile.value());
    row->addWidget(tile2);
    window.resize(int(natural * 0.7) + 28, 100);
    shown(window);
    QVERIFY(tile2->valueLabel()->width() < natural);
    const KRLabel::Fitted inTile = KRLabel::fit(tile.value(), font, tile2->valueLabel()->width(), 0.6);
    QVERIFY(inTile.scale < 1);
    QCOMPARE(inTile.text, tile.value());
}

void TestComponents::tileColours()
{
    Prefs::shared().setValue(QLMRThemes::key, u"lavender-pearl"_s);
    const KRColors colors;
    StatTile plain(u"Revenue"_s, u"$1,250"_s, u"3 jobs"_s);
    StatTile green(u"Profit"_s, u"$980"_s, u"after costs"_s, KRColors::Role::neonProfit);
    QCOMPARE(plain.valueLabel()->color(), colors.text());
    QCOMPARE(green.valueLabel()->color(), KRColors::neonProfit());
    // Caption and note keep their own colours.
    QCOMPARE(green.noteLabel()->color(), colors.dim());
    QCOMPARE(plain.noteLabel()->color(), colors.dim());
    // What is painted: the value in green, on the sunken fill.
    green.resize(green.sizeHint().expandedTo(QSize(200, 0)));
    const QImage image = shown(green);
    const QRect value = green.valueLabel()->geometry();
    QVERIFY(!inkRows(image, value, KRColors::neonProfit(), 40).isEmpty());
    QVERIFY(inkRows(image, green.noteLabel()->geometry(), KRColors::neonProfit(), 40).isEmpty());
}

void TestComponents::tabsSelection_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("selectedTab");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("-1 selects nothing") << -1 << -1;
    QTest::newRow("the count selects nothing") << 3 << -1;
    QTest::newRow("far out selects nothing") << 1000 << -1;
}

void TestComponents::tabsSelection()
{
    QFETCH(int, selection);
    QFETCH(int, selectedTab);
    std::unique_ptr<QWidget> window(makeSurface());
    auto *tabs = new SegTabs({u"Jobs (3)"_s, u"Clients (2)"_s, u"Archive"_s}, selection, window.get());
    tabs->move(10, 10);
    window->resize(tabs->sizeHint() + QSize(20, 20));
    const QImage image = shown(*window);
    const KRColors colors;
    for (int i = 0; i < 3; ++i) {
        const QRectF tab = tabs->tabRect(i).translated(10, 10);
        // Just inside the capsule's left end, clear of the title.
        const QRgb pixel = image.pixel(int(tab.left() + tab.height() / 2), int(tab.center().y()));
        const bool accent = distance(pixel, colors.accent()) <= 40;
        QVERIFY2(accent == (i == selectedTab), qPrintable(QString::number(i) + u' ' + name(pixel)));
        QCOMPARE(tabs->isSelected(i), i == selectedTab);
    }
}

void TestComponents::tabsPressing()
{
    QWidget window;
    auto *tabs = new SegTabs({u"Jobs (3)"_s, u"Clients (2)"_s, u"Archive"_s}, -1, &window);
    window.resize(400, 60);
    shown(window);
    QSignalSpy pressed(tabs, &SegTabs::tabPressed);
    // Pressing any tab repairs an out-of-range selection.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center().toPoint());
    QCOMPARE(tabs->selection(), 1);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.last().at(0).toInt(), 1);
    // Pressing the selected tab reports it again.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center().toPoint());
    QCOMPARE(pressed.count(), 2);
    // A press that ends on another tab, or between tabs, chooses nothing.
    QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center().toPoint());
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center().toPoint());
    const QPoint between((tabs->tabRect(0).right() + tabs->tabRect(1).left()) / 2, 8);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, between);
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(tabs->selection(), 1);
    // The arrow keys move along the strip and stop at its ends.
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(tabs->selection(), 2);
    QCOMPARE(pressed.count(), 4);
    // A strip with no titles takes no room and draws nothing.
    SegTabs empty;
    QCOMPARE(empty.sizeHint(), QSize(0, 0));
    QCOMPARE(empty.tabAt(QPointF(0, 0)), -1);
}

void TestComponents::tabsBoundTogether()
{
    // Two strips bound to one index of the model show the same selection.
    AppModel model;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QList<SegTabs *> strips;
    for (int i = 0; i < 2; ++i) {
        auto *tabs = new SegTabs({u"Jobs"_s, u"Clients"_s}, model.jobsTab());
        connect(tabs, &SegTabs::tabPressed, &model, &AppModel::setJobsTab);
        connect(&model, &AppModel::jobsTabChanged, tabs, [tabs, &model] { tabs->setSelection(model.jobsTab()); });
        column->addWidget(tabs);
        strips.append(tabs);
    }
    shown(window);
    QTest::mouseClick(strips.at(0), Qt::LeftButton, {}, strips.at(0)->tabRect(1).center().toPoint());
    QCOMPARE(model.jobsTab(), 1);
    QCOMPARE(strips.at(1)->selection(), 1);
    model.setJobsTab(0);
    QCOMPARE(strips.at(0)->selection(), 0);
    QCOMPARE(strips.at(1)->selection(), 0);
}

void TestComponents::rowTakesTheClick()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *row = new RowBox;
    auto *title = new KRLabel(u"Driveway wash"_s, qlFont(13, QFont::Bold));
    auto *edit = new QLChromeButton(u"Edit"_s, false, true);
    row->addWidget(new ChromeBadge(u"briefcase.fill"_s, 28));
    row->addWidget(title);
    row->addStretch();
    row->addWidget(edit);
    column->addWidget(row);
    window.resize(400, 80);
    shown(window);
    QSignalSpy clicked(row, &RowBox::clicked);
    QSignalSpy edited(edit, &QAbstractButton::clicked);

    // On the title, on the badge, on the empty middle: one click each.
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(clicked.count(), 3);
    // A control inside the row keeps its own click.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(clicked.count(), 3);
    // Another button, or a press dragged off the row, is no click.
    QTest::mouseClick(row, Qt::RightButton, {}, QPoint(row->width() / 2, row->height() / 2));
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() + 30));
    QCOMPARE(clicked.count(), 3);
}

void TestComponents::rowSelectedLook()
{
    Prefs::shared().setValue(QLMRThemes::key, u"emerald-steel"_s);
    const KRColors colors;
    std::unique_ptr<QWidget> window(makeSurface());
    auto *column = new QVBoxLayout(window.get());
    auto *selected = new RowBox(true);
    auto *plain = new RowBox(false);
    for (RowBox *row : {selected, plain}) {
        row->addWidget(new KRLabel(u"Row"_s, qlFont(13)));
        row->addStretch();
        column->addWidget(row);
    }
    window->resize(300, 120);
    const QImage image = shown(*window);
    const auto inside = [&](RowBox *row) { return image.pixel(row->x() + 40, row->y() + 4); };
    const auto rim = [&](RowBox *row) { return image.pixel(row->x() + 40, row->y()); };
    QVERIFY2(distance(inside(selected), blend(surface, colors.accent(), 0.35)) <= 4, qPrintable(name(inside(selected))));
    QVERIFY2(distance(inside(plain), blend(surface, Qt::black, 0.26)) <= 4, qPrintable(name(inside(plain))));
    // A clear white rim when selected, a barely visible one otherwise.
    const int selectedRim = qGray(rim(selected)) - qGray(inside(selected));
    const int plainRim = qGray(rim(plain)) - qGray(inside(plain));
    QVERIFY2(selectedRim > 40 && plainRim < 16 && plainRim < selectedRim / 3,
             qPrintable(QString::number(selectedRim) + u' ' + QString::number(plainRim)));
    // Selecting repaints with the other look.
    plain->setSelected(true);
    QVERIFY(plain->isSelected());
    const QImage after = shown(*window);
    QCOMPARE(after.pixel(plain->x() + 40, plain->y() + 4), inside(selected));
}

void TestComponents::emptyNoteSpace()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *note = new EmptyNote(u"No jobs yet. Click New Job (Ctrl+N) to log your first one."_s);
    column->addWidget(note);
    column->addStretch(1);
    window.resize(600, 200);
    shown(window);
    const QFontMetricsF metrics(note->textFont());
    QCOMPARE(note->height(), int(std::ceil(metrics.height())) + 16);
    QCOMPARE(note->color(), KRColors().dim());
    // The text sits 8 below the top, its ink within its line.
    const QList<int> rows = inkRows(note->grab().toImage(), note->rect(), KRColors().dim(), 50);
    QVERIFY(!rows.isEmpty());
    QVERIFY(rows.first() >= 8 && rows.last() < note->height() - 8);
}

void TestComponents::gaugeRings_data()
{
    QTest::addColumn<double>("revenue");
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("goal");
    // How far round each ring reaches, in degrees clockwise from 12 o'clock.
    QTest::addColumn<double>("revenueDegrees");
    QTest::addColumn<double>("profitDegrees");
    QTest::newRow("a quarter and a fifth") << 1250.0 << 1000.0 << 5000.0 << 90.0 << 72.0;
    QTest::newRow("exactly the goal closes the ring") << 5000.0 << 2500.0 << 5000.0 << 360.0 << 180.0;
    QTest::newRow("half past the goal, a full ring") << 7500.0 << 7500.0 << 5000.0 << 360.0 << 360.0;
    QTest::newRow("negative profit, empty inner ring") << 2500.0 << -400.0 << 5000.0 << 180.0 << 0.0;
    QTest::newRow("goal 0") << 1250.0 << 980.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative goal") << 1250.0 << 980.0 << -5000.0 << 0.0 << 0.0;
    QTest::newRow("goal not a number") << 1250.0 << 980.0 << std::numeric_limits<double>::quiet_NaN() << 0.0 << 0.0;
    QTest::newRow("revenue infinite") << std::numeric_limits<double>::infinity() << 980.0 << 5000.0 << 0.0 << 70.56;
    QTest::newRow("tiny goal") << 1250.0 << 980.0 << 1e-300 << 360.0 << 360.0;
}

void TestComponents::gaugeRings()
{
    QFETCH(double, revenue);
    QFETCH(double, profit);
    QFETCH(double, goal);
    QFETCH(double, revenueDegrees);
    QFETCH(double, profitDegrees);
    Prefs::shared().setValue(QLMRThemes::key, u"cobalt-gunmetal"_s);
    const double size = 270;
    const QImage image = gaugeImage(revenue, profit, goal, size);
    const double outer = NeonGeometry::outerRing(size).diameter / 2;
    const double inner = NeonGeometry::innerRing(size).diameter / 2;
    // Sample each ring every 15 degrees, away from the arc's ends (round caps).
    for (double degrees = 7.5; degrees < 360; degrees += 15) {
        const QRgb outerPixel = image.pixel(onCircle(size, outer, degrees));
        const QRgb innerPixel = image.pixel(onCircle(size, inner, degrees));
        const auto near = [](double at, double end) { return std::abs(at - end) < 12 || at < 12; };
        if (!near(degrees, revenueDegrees) || revenueDegrees == 0)
            QVERIFY2(isCyan(outerPixel) == (degrees < revenueDegrees),
                     qPrintable(QString::number(degrees) + u" outer "_s + name(outerPixel)));
        if (!near(degrees, profitDegrees) || profitDegrees == 0)
            QVERIFY2(isGreen(innerPixel) == (degrees < profitDegrees),
                     qPrintable(QString::number(degrees) + u" inner "_s + name(innerPixel)));
    }
}

void TestComponents::gaugeIsOneAccessibleElement()
{
    NeonGauge gauge(1250, 980, 5000, 12, 270);
    QCOMPARE(gauge.sizeHint(), QSize(270, 270));
    QCOMPARE(gauge.accessibleName(), u"Revenue $1,250, profit $980, goal $5,000"_s);
    QVERIFY(gauge.findChildren<QWidget *>().isEmpty());
    gauge.setValues(178.88, -20, 5000, std::nullopt);
    QCOMPARE(gauge.accessibleName(), u"Revenue $178.88, profit -$20, goal $5,000"_s);
    // The longest percentage, past the cap, is shrunk to fit, never cut short.
    for (const double size : {250.0, 270.0}) {
        const KRLabel::Fitted longest = NeonGauge::percentShown(1e300, size);
        QCOMPARE(longest.text, u"100000000%"_s);
        QVERIFY(longest.scale < 1);
        QCOMPARE(NeonGauge::percentShown(0.62, size).text, u"62%"_s);
        QCOMPARE(NeonGauge::percentShown(0.62, size).scale, 1.0);
    }
    NeonGauge fallback(1, 1, 1);
    QCOMPARE(fallback.sizeHint(), QSize(250, 250));
}

void TestComponents::barFill_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::newRow("a quarter") << 1250.0 << 5000.0 << 0.25 << u"$1,250.00"_s;
    QTest::newRow("zero") << 0.0 << 5000.0 << 0.0 << u"$0.00"_s;
    QTest::newRow("above the maximum") << 6200.0 << 5000.0 << 1.0 << u"$6,200.00"_s;
    QTest::newRow("maximum 0") << 1250.0 << 0.0 << 0.0 << u"$1,250.00"_s;
    QTest::newRow("negative") << -40.0 << 5000.0 << 0.0 << u"-$40.00"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 5000.0 << 0.0 << u"—"_s;
}

void TestComponents::barFill()
{
    QFETCH(double, value);
    QFETCH(double, maxValue);
    QFETCH(double, fraction);
    QFETCH(QString, text);
    std::unique_ptr<QWidget> window(makeSurface());
    auto *column = new QVBoxLayout(window.get());
    auto *bar = new NeonBar(u"Revenue so far"_s, value, maxValue, KRColors::Role::neonProfit);
    column->addWidget(bar);
    window->resize(420, 80);
    const QImage image = shown(*window);
    QCOMPARE(bar->valueView()->text(), text);
    QCOMPARE(bar->fraction(), fraction);
    QCOMPARE(bar->trackRect().height(), NeonBar::trackHeight);
    QCOMPARE(bar->trackRect().width(), qreal(bar->width()));
    QCOMPARE(bar->fillRect().width(), fraction * bar->trackRect().width());
    // The track's middle row: green up to the fill's end, dark after it.
    const QRectF track = bar->trackRect().translated(bar->pos());
    const int y = int(track.center().y());
    for (double at : {0.1, 0.5, 0.9}) {
        const int x = int(track.left() + at * track.width());
        QVERIFY2(isGreen(image.pixel(x, y)) == (at < fraction), qPrintable(QString::number(at) + name(image.pixel(x, y))));
    }
}

void TestComponents::formRowsLineUp()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *field = new QLineEdit(u"Hxxx"_s);
    field->setFocusPolicy(Qt::NoFocus); // no text cursor among the ink
    auto *combo = new QComboBox;
    combo->addItem(u"Hxxx"_s);
    combo->setFixedWidth(260);
    auto *date = new QDateEdit(QDate(2026, 11, 3));
    const QList<FieldRow *> rows{new FieldRow(u"Hxxx"_s, field), new FieldRow(u"Wider label Hxxx"_s, combo),
                                 new FieldRow(u"Date"_s, date)};
    for (FieldRow *row : rows)
        column->addWidget(row);
    column->addStretch(1);
    window.resize(640, 200);
    const QImage image = shown(window);
    const QColor dim = KRColors().dim();
    for (FieldRow *row : rows) {
        // Labels end on one line, 150 from the start; controls start 12 after it.
        QCOMPARE(row->labelView()->geometry().right(), 149);
        const QRect labelArea = row->labelView()->geometry().translated(row->pos());
        const int right = inkRight(image, labelArea, dim, 50);
        QVERIFY2(right >= 145 && right <= 149, qPrintable(QString::number(right)));
        QCOMPARE(row->control()->x(), 162);
    }
    // A field stretches to the row's end; the others keep their own width.
    QCOMPARE(field->geometry().right(), 639);
    QCOMPARE(combo->width(), 260);
    QCOMPARE(date->width(), date->sizeHint().width());

    // Label and control text share a baseline: the bottoms of "Hxxx" (no
    // descenders) in the label and in the control are on one row of pixels.
    const QColor ink = field->palette().color(QPalette::Text);
    for (int i = 0; i < 2; ++i) {
        FieldRow *row = rows.at(i);
        const QRect labelArea = row->labelView()->geometry().translated(row->pos());
        const QRect controlArea = row->control()->geometry().translated(row->pos()).adjusted(2, 2, -24, -2);
        const QList<int> labelRows = inkRows(image, labelArea, dim, 50);
        const QList<int> controlRows = inkRows(image, controlArea, ink, 60);
        QVERIFY(!labelRows.isEmpty() && !controlRows.isEmpty());
        QVERIFY2(std::abs(labelRows.last() - controlRows.last()) <= 1,
                 qPrintable(QString::number(labelRows.last()) + u" vs "_s + QString::number(controlRows.last())));
    }
}

void TestComponents::formLabelWraps()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit(u"Hxxx"_s);
    auto *row = new FieldRow(u"Hxxx label that is longer than its column"_s, field);
    auto *notes = new QPlainTextEdit(u"Hxxx\nsecond line"_s);
    notes->setFixedHeight(80);
    auto *tall = new FieldRow(u"Hxxx"_s, notes, 100);
    column->addWidget(row);
    column->addWidget(tall);
    column->addStretch(1);
    window.resize(500, 300);
    const QImage image = shown(window);
    const QFontMetricsF metrics(FieldRow::labelFont());
    // The label wraps inside its column; the field lines up with its first line.
    QVERIFY(row->labelView()->height() > 2 * metrics.height() - 1);
    QCOMPARE(row->labelView()->width(), 150);
    QVERIFY(row->height() >= row->labelView()->geometry().bottom() + 1);
    const qreal labelBaseline = row->labelView()->y() + row->labelView()->firstBaseline();
    const qreal fieldBaseline = field->y() + FieldRow::firstBaseline(field);
    QVERIFY(std::abs(labelBaseline - fieldBaseline) <= 1);
    QVERIFY(field->y() <= row->labelView()->y() + 1);
    // A tall editor: the label is on its first line, not centred beside it.
    QCOMPARE(tall->labelView()->width(), 100);
    QCOMPARE(notes->x(), 112);
    const QRect labelArea = tall->labelView()->geometry().translated(tall->pos());
    const QRect notesArea = notes->geometry().translated(tall->pos()).adjusted(2, 2, -20, -2);
    const QList<int> labelRows = inkRows(image, labelArea, KRColors().dim(), 50);
    const int firstBaseline = notesArea.top() - 2 + int(FieldRow::firstBaseline(notes));
    const QList<int> firstLine = inkRows(image, QRect(notesArea.left(), notesArea.top(), notesArea.width(),
                                                      firstBaseline + 2 - notesArea.top()),
                                         notes->palette().color(QPalette::Text), 60);
    QVERIFY(!labelRows.isEmpty() && !firstLine.isEmpty());
    // "Hxxx" has no descender: its bottom is the baseline in both.
    QVERIFY2(std::abs(labelRows.last() - firstLine.last()) <= 1,
             qPrintable(QString::number(labelRows.last()) + u" vs "_s + QString::number(firstLine.last())));
}

void TestComponents::addButton()
{
    AppModel::shared()->setMessage(std::nullopt);
    int runs = 0;
    KRAddButton button(u"New Job"_s, [&runs] { ++runs; });
    QCOMPARE(button.symbol(), u"plus"_s);
    QVERIFY(button.isProminent());
    QVERIFY(!button.isCompact());
    shown(button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.capsuleRect().center().toPoint());
    QCOMPARE(runs, 1);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.capsuleRect().center().toPoint());
    QCOMPARE(runs, 2);
    // An action that fails shows its sentence instead of reaching Qt.
    KRAddButton failing(u"Add a client"_s, [] { throw KRError::invalid(u"Please enter the client’s name."_s); });
    shown(failing);
    QTest::mouseClick(&failing, Qt::LeftButton, {}, failing.capsuleRect().center().toPoint());
    QCOMPARE(AppModel::shared()->message(), u"Please enter the client’s name."_s);
    AppModel::shared()->setMessage(std::nullopt);
}

void TestComponents::bullets()
{
    Prefs::shared().setValue(QLMRThemes::key, u"midnight-black"_s);
    const KRColors colors;
    Bullets none({});
    QCOMPARE(none.sizeHint(), QSize(0, 0));
    QCOMPARE(none.heightForWidth(300), 0);

    // Equal texts are separate rows.
    Bullets twice({u"Carry insurance."_s, u"Carry insurance."_s});
    const QList<Bullets::Row> rows = twice.rows(300);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).text.top(), rows.at(0).text.bottom() + 6);
    QCOMPARE(Bullets::symbolSide(twice.symbol()), 5.0);
    QCOMPARE(twice.bulletColor(), colors.accent());
    QCOMPARE(rows.at(0).text.left(), 5.0 + 8);

    // Another symbol is larger and takes the colour given.
    Bullets flags({u"Paying for leads up front. A long entry wraps onto more lines in a narrow list."_s},
                  u"exclamationmark.circle.fill"_s, KRColors::Role::bad);
    QCOMPARE(Bullets::symbolSide(flags.symbol()), 11.0);
    QCOMPARE(flags.bulletColor(), KRColors::bad());
    const QList<Bullets::Row> wrapped = flags.rows(200);
    const qreal line = QFontMetricsF(Bullets::textFont()).height();
    QVERIFY(wrapped.at(0).text.height() > 2 * line - 1);
    QCOMPARE(flags.heightForWidth(200), int(std::ceil(wrapped.at(0).text.bottom())));
    // The mark sits on the first line.
    QVERIFY(wrapped.at(0).bullet.top() >= 0 && wrapped.at(0).bullet.bottom() <= line + 1);

    // Painted: the marks in their colours, the texts in the text colour.
    std::unique_ptr<QWidget> window(makeSurface());
    auto *column = new QVBoxLayout(window.get());
    auto *dots = new Bullets({u"Get a licence."_s, u"Carry insurance."_s});
    column->addWidget(dots);
    column->addWidget(new Bullets({u"Leads for a fee."_s}, u"exclamationmark.circle.fill"_s, KRColors::Role::bad));
    window->resize(300, 120);
    const QImage image = shown(*window);
    const QRect firstDot = dots->rows(dots->width()).at(0).bullet.toAlignedRect().translated(dots->pos());
    QVERIFY(!inkRows(image, firstDot, colors.accent(), 50).isEmpty());
    QVERIFY(!inkRows(image, QRect(dots->pos(), dots->size()), colors.text(), 40).isEmpty());
}

void TestComponents::goalNote()
{
    QCOMPARE(GoalNote::text(), u"$5,000 is a goal, not a promise. Results depend on your area, time, skills and "
                               u"season. Figures are before taxes unless marked."_s);
    QVERIFY(GoalNote::text().startsWith(KRInfo::goalNote));
    GoalNote note;
    // It wraps as it needs, never cut short.
    QVERIFY(note.heightForWidth(300) > note.heightForWidth(1200));
    const QLText::Measure text = QLText::measure(GoalNote::text(), GoalNote::textFont(), 300 - 13 - 8);
    QCOMPARE(note.heightForWidth(300), int(std::ceil(text.height)));
}

void TestComponents::keptSheetRecolours()
{
    // An editor sheet keeps its views across a theme change: they recolour.
    Prefs::shared().setValue(QLMRThemes::key, u"cobalt-gunmetal"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *row = new FieldRow(u"Amount"_s, new QLineEdit);
    auto *tile = new StatTile(u"Profit"_s, u"$980"_s, u"note"_s);
    auto *badge = new ChromeBadge(u"briefcase.fill"_s, 36);
    column->addWidget(row);
    column->addWidget(tile);
    column->addWidget(badge);
    QPointer<KRThemeRoot> sheet = KRThemeRoot::keeping(content);
    sheet->resize(400, 300);
    shown(*sheet);
    Prefs::shared().setValue(QLMRThemes::key, u"rose-gold"_s);
    QCoreApplication::processEvents();
    const QLMRTheme rose = QLMRThemes::named(u"rose-gold"_s);
    QCOMPARE(sheet->content(), content);
    QCOMPARE(row->labelView()->color(), rose.dim.color());
    QCOMPARE(tile->valueLabel()->color(), rose.text.color());
    QCOMPARE(badge->tint(), KRColors(rose).accentFill());
    const QImage image = shown(*sheet);
    const QRect label = row->labelView()->geometry().translated(row->mapTo(sheet.data(), QPoint(0, 0)));
    QVERIFY(!inkRows(image, label, rose.dim.color(), 30).isEmpty());
    delete sheet;
}

// A component made in one theme, and its colour read back.
struct Coloured {
    std::function<QWidget *()> make;
    std::function<QColor(QWidget *)> colour;
    bool symbol = false; // the role as symbols draw it (KRColors::symbolInk)
};
Q_DECLARE_METATYPE(Coloured)

void TestComponents::rolesFollowTheTheme_data()
{
    QTest::addColumn<Coloured>("component");
    QTest::addColumn<KRColors::Role>("role");
    const auto revenue = KRColors::Role::neonRevenue;
    QTest::newRow("tile value") << Coloured{[revenue] { return new StatTile(u"Revenue"_s, u"$1"_s, {}, revenue); },
                                            [](QWidget *w) { return *static_cast<StatTile *>(w)->color(); }}
                                << revenue;
    QTest::newRow("bar") << Coloured{[revenue] { return new NeonBar(u"Revenue so far"_s, 1, 2, revenue); },
                                     [](QWidget *w) { return static_cast<NeonBar *>(w)->color(); }}
                         << revenue;
    QTest::newRow("pill") << Coloured{[] { return new KRPill(u"PAID"_s, KRColors::Role::accent); },
                                      [](QWidget *w) { return static_cast<KRPill *>(w)->color(); }}
                          << KRColors::Role::accent;
    QTest::newRow("badge") << Coloured{[revenue] { return new ChromeBadge(u"car.fill"_s, 36, revenue); },
                                       [](QWidget *w) { return static_cast<ChromeBadge *>(w)->tint(); }}
                           << revenue;
    // Bullets are symbols: the role as symbols draw it.
    QTest::newRow("bullets")
        << Coloured{[revenue] { return new Bullets({u"One"_s}, Bullets::defaultSymbol(), revenue); },
                    [](QWidget *w) { return static_cast<Bullets *>(w)->bulletColor(); }, true}
        << revenue;
}

void TestComponents::rolesFollowTheTheme()
{
    // A component keeps the role of its colour, not the colour, so a theme
    // change shows at its next paint without making it again.
    QFETCH(Coloured, component);
    QFETCH(KRColors::Role, role);
    Prefs::shared().setValue(QLMRThemes::key, u"cobalt-gunmetal"_s);
    const std::unique_ptr<QWidget> made(component.make());
    const auto expected = [&](const QString &theme) {
        const KRColors colours(QLMRThemes::named(theme));
        return component.symbol ? colours.symbolInk(role) : colours.color(role);
    };
    const QColor before = component.colour(made.get());
    QCOMPARE(before, expected(u"cobalt-gunmetal"_s));
    Prefs::shared().setValue(QLMRThemes::key, u"rose-gold"_s);
    const QColor after = expected(u"rose-gold"_s);
    QVERIFY(after != before);
    QCOMPARE(component.colour(made.get()), after);
}

void TestComponents::sheetInEveryTheme()
{
    KRStore store(m_dir.filePath(u"sheet.json"_s));
    for (const QString &client : {u"Maple Street HOA"_s, u"alvarez family"_s, u"Bright Cafe"_s}) {
        KRClient record;
        record.name = client;
        store.save(record);
    }
    const QString dir = renderFolder(u"app"_s);
    for (const QLMRTheme &theme : QLMRThemes::builtIn()) {
        Prefs::shared().setValue(QLMRThemes::key, theme.id);
        KRThemeRoot root([&store] { return ComponentSheet::make(&store, KRLibrary::shared()); });
        const int width = 1120;
        root.layout()->setSizeConstraint(QLayout::SetNoConstraint);
        root.resize(width, root.content()->heightForWidth(width));
        const QImage image = shown(root);
        QVERIFY(image.save(dir + u"/components-"_s + theme.id + u".png"_s));
        // Everything fits: no view is squeezed below the size it asks for.
        for (const QWidget *view : root.findChildren<QWidget *>()) {
            if (!view->isVisible() || view->inherits("QComboBox"))
                continue;
            if (view->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
                QVERIFY2(view->width() >= view->minimumSizeHint().width(), view->metaObject()->className());
        }
        if (theme.id == QLMRThemes::defaultID()) {
            // Drawn at one and a half times, as the zoom host draws the page.
            QImage zoomed(root.size() * 3 / 2, QImage::Format_ARGB32_Premultiplied);
            zoomed.fill(Qt::black);
            QPainter painter(&zoomed);
            painter.scale(1.5, 1.5);
            root.render(&painter);
            painter.end();
            QVERIFY(zoomed.save(dir + u"/components-zoom150.png"_s));
            QVERIFY(zoomed.copy(0, 650, 900, 700).save(dir + u"/components-zoom150-detail.png"_s));
        }
        // The gauge alone, at twice the pixels, to look at closely.
        NeonGauge gauge(7500, -120.5, 5000, 1, 270);
        QImage close(QSize(300, 300) * 2, QImage::Format_ARGB32_Premultiplied);
        close.setDevicePixelRatio(2);
        close.fill(KRColors(theme).bg());
        {
            QPainter painter(&close);
            painter.translate(15, 15);
            gauge.paintGauge(painter);
        }
        QVERIFY(close.save(dir + u"/gauge-"_s + theme.id + u".png"_s));
    }
    // Extremes a hand-edited file can bring: a tiny goal, huge amounts.
    Prefs::shared().setValue(QLMRThemes::key, QLMRThemes::defaultID());
    NeonGauge extreme(987654321.5, -123456789, 1e-290, 0, 270);
    QImage image(QSize(300, 300), QImage::Format_ARGB32_Premultiplied);
    image.fill(KRColors().bg());
    QPainter painter(&image);
    painter.translate(15, 15);
    extreme.paintGauge(painter);
    painter.end();
    QVERIFY(image.save(dir + u"/gauge-extremes.png"_s));
}

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
