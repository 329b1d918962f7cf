#include "NeonGauge.h"

#include "KRColors.h"
#include "KRMoney.h"
#include "KRPaintCache.h"
#include "KRLabel.h"
#include "NeonGeometry.h"
#include "QLFonts.h"
#include "QLPaint.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor white(qreal alpha)
{
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

QString colourKey(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

// The stroked arc of a ring: from 12 o'clock clockwise through `fraction` of a turn.
void strokeArc(QPainter &painter, const QRectF &circle, double fraction, const QColor &color, double width)
{
    QPainterPath arc;
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -360.0 * fraction);
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
}

// How many device pixels of a glow of `blur` one blurred pixel may stand for:
// a wide soft glow has no detail finer than its blur, so it is blurred at a
// fraction of the resolution (a blur costs the square of it twice over) and
// drawn back smoothly enlarged.
int glowCoarseness(qreal blur, qreal ratio)
{
    return std::clamp(int(blur * ratio / 3.5), 1, 4);
}

// The shape that `draw` paints over (0, 0, logical `size`), blurred in
// `color` by `blur`, drawn so its unblurred part lands on that square.
void drawGlow(QPainter &painter, const QSizeF &size, qreal ratio, const QColor &color, qreal blur,
              const std::function<void(QPainter &)> &draw)
{
    const int coarse = glowCoarseness(blur, ratio);
    const qreal scale = ratio / coarse;
    QImage shape((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.scale(scale, scale);
        draw(shapePainter);
    }
    const QImage glow = QLPaint::blurredShape(shape, color, blur * scale);
    const qreal reach = QLPaint::shadowReach(blur * scale) / scale;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(-reach, -reach, glow.width() / scale, glow.height() / scale), glow);
    painter.restore();
}

struct Fonts {
    QFont percent;
    QFont goal;
    QFont legendLabel;
    QFont legendValue;
    QFont days;
};

Fonts fontsFor(qreal size)
{
    return Fonts{qlFont(0.15 * size, QFont::ExtraBold), qlFont(0.05 * size, QFont::DemiBold),
                 qlFont(0.042 * size, QFont::DemiBold), qlFont(0.058 * size, QFont::ExtraBold),
                 qlFont(0.045 * size, QFont::Bold)};
}

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

constexpr qreal dotSide = 7;
constexpr qreal dotGap = 4;

} // namespace

NeonGauge::NeonGauge(double revenue, double profit, double goal, std::optional<qint64> daysLeft, qreal size,
                     QWidget *parent)
    : QWidget(parent), m_revenue(revenue), m_profit(profit), m_goal(goal), m_daysLeft(daysLeft),
      m_size(std::isfinite(size) && size > 0 ? size : 0)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(NeonGeometry::accessibleLabel(revenue, profit, goal));
}

void NeonGauge::setValues(double revenue, double profit, double goal, std::optional<qint64> daysLeft)
{
    m_revenue = revenue;
    m_profit = profit;
    m_goal = goal;
    m_daysLeft = daysLeft;
    setAccessibleName(NeonGeometry::accessibleLabel(revenue, profit, goal));
    update();
}

QSize NeonGauge::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

QSize NeonGauge::minimumSizeHint() const
{
    return sizeHint();
}

void NeonGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGauge(painter);
}

KRLabel::Fitted NeonGauge::percentShown(double revenueFraction, qreal size)
{
    // Inside the inner ring, shrinking as far as the longest text (the capped
    // "100000000%") needs, so it is never cut short.
    const NeonGeometry::Ring inner = NeonGeometry::innerRing(size);
    return KRLabel::fit(NeonGeometry::percentText(revenueFraction), fontsFor(size).percent,
                       inner.diameter - inner.width, 0.4);
}

void NeonGauge::paintGauge(QPainter &painter) const
{
    if (!(m_size > 0))
        return;
    const KRColors colors;
    const NeonGeometry::Fractions fractions = NeonGeometry::fractions(m_revenue, m_profit, m_goal);
    const QSizeF square(m_size, m_size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor face = colors.panelTop();
    KRPaintCache::draw(painter, QPointF(0, 0), square, QStringLiteral("neondial|%1|%2").arg(m_size).arg(colourKey(face)),
                       [&](QPainter &picture) { paintDial(picture, face); });

    const NeonGeometry::Ring outer = NeonGeometry::outerRing(m_size);
    const NeonGeometry::Ring inner = NeonGeometry::innerRing(m_size);
    const double revenueTurn = NeonGeometry::ringFraction(fractions.revenue);
    const double profitTurn = NeonGeometry::ringFraction(fractions.profit);
    const QColor revenueColor = colors.neonRevenue();
    const QColor profitColor = KRColors::neonProfit();
    // Rings with their glows are blurred once per share and colour.
    const auto ring = [&](double turn, const QColor &color, const NeonGeometry::Ring &geometry) {
        if (!(turn > 0))
            return;
        const QString key = QStringLiteral("neonring|%1|%2|%3|%4|%5")
                                .arg(m_size)
                                .arg(turn, 0, 'f', 5)
                                .arg(colourKey(color))
                                .arg(geometry.inset)
                                .arg(geometry.width);
        KRPaintCache::draw(painter, QPointF(0, 0), square, key, [&](QPainter &picture) {
            paintRing(picture, turn, color, geometry.inset, geometry.width);
        });
    };
    ring(revenueTurn, revenueColor, outer);
    ring(profitTurn, profitColor, inner);

    // The ticks over the rings.
    const QPointF centre(m_size / 2, m_size / 2);
    painter.setPen(Qt::NoPen);
    for (const NeonGeometry::Tick &tick : NeonGeometry::ticks(m_size)) {
        painter.save();
        painter.translate(centre);
        painter.rotate(tick.angle);
        painter.setBrush(white(tick.opacity));
        painter.drawRect(QRectF(-tick.size.width() / 2, -tick.radius - tick.size.height() / 2, tick.size.width(),
                                tick.size.height()));
        painter.restore();
    }

    paintColumn(painter, revenueColor);
    painter.restore();
}

void NeonGauge::paintDial(QPainter &painter, const QColor &face) const
{
    const QRectF bezel(0, 0, m_size, m_size);
    painter.setPen(Qt::NoPen);
    QLinearGradient metal(bezel.topLeft(), bezel.bottomRight());
    metal.setColorAt(0, QColor::fromRgbF(0.55f, 0.55f, 0.55f));
    metal.setColorAt(1, QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    painter.setBrush(metal);
    painter.drawEllipse(bezel);

    const qreal inset = NeonGeometry::faceInset(m_size);
    const QRectF dial = bezel.adjusted(inset, inset, -inset, -inset);
    QRadialGradient glow(bezel.center(), 0.55 * m_size, bezel.center(), 4);
    glow.setColorAt(0, face);
    glow.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.9f));
    painter.setBrush(glow);
    painter.drawEllipse(dial);

    // The tracks under the rings.
    for (const auto &[geometry, alpha] :
         {std::pair{NeonGeometry::outerRing(m_size), 0.07}, std::pair{NeonGeometry::innerRing(m_size), 0.06}}) {
        const QRectF circle = bezel.adjusted(geometry.inset, geometry.inset, -geometry.inset, -geometry.inset);
        strokeArc(painter, circle, 1, white(alpha), geometry.width);
    }
}

void NeonGauge::paintRing(QPainter &painter, double fraction, const QColor &color, double inset, double width) const
{
    const QRectF circle = QRectF(0, 0, m_size, m_size).adjusted(inset, inset, -inset, -inset);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const auto arc = [&](QPainter &shapePainter) { strokeArc(shapePainter, circle, fraction, Qt::black, width); };
    // The wide soft glow, then the close bright one, then the ring itself.
    drawGlow(painter, QSizeF(m_size, m_size), ratio, withAlpha(color, 0.5), 16, arc);
    drawGlow(painter, QSizeF(m_size, m_size), ratio, withAlpha(color, 0.9), 7, arc);
    strokeArc(painter, circle, fraction, color, width);
}

void NeonGauge::paintColumn(QPainter &painter, const QColor &revenueColor) const
{
    const qreal s = m_size;
    const Fonts fonts = fontsFor(s);
    const NeonGeometry::Fractions fractions = NeonGeometry::fractions(m_revenue, m_profit, m_goal);
    const std::optional<QString> days = NeonGeometry::daysText(m_daysLeft);
    const qreal spacing = 0.012 * s;
    const qreal legendTop = 0.02 * s;

    const NeonGeometry::Ring inner = NeonGeometry::innerRing(s);
    const qreal room = inner.diameter - inner.width;
    const KRLabel::Fitted percent = percentShown(fractions.revenue, s);
    const KRLabel::Fitted goal = KRLabel::fit(NeonGeometry::goalText(m_goal), fonts.goal, room, 0.6);
    const qreal entryRoom = (0.8 * s - 0.04 * s) / 2;
    const struct Entry {
        QColor color;
        QString label;
        KRLabel::Fitted value;
    } entries[2] = {{revenueColor, QStringLiteral("Revenue"),
                     KRLabel::fit(KRMoney::dollars(m_revenue), fonts.legendValue, entryRoom, 0.6)},
                    {KRColors::neonProfit(), QStringLiteral("Profit"),
                     KRLabel::fit(KRMoney::dollars(m_profit), fonts.legendValue, entryRoom, 0.6)}};

    const qreal labelRow = std::max(dotSide, lineHeight(fonts.legendLabel));
    const qreal entryHeight = labelRow + 1 + lineHeight(fonts.legendValue);
    qreal height = lineHeight(percent.font) + spacing + lineHeight(goal.font) + spacing + legendTop + entryHeight;
    if (days)
        height += spacing + lineHeight(fonts.days);

    const auto centred = [&](qreal top, const QFont &font, const QString &text, const QColor &color) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(0, top, s, lineHeight(font)), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         text);
        return top + lineHeight(font);
    };

    qreal y = (s - height) / 2;
    // The percentage glows in the revenue colour.
    {
        const QSizeF line = KRLabel::lineSize(percent.text, percent.font);
        const qreal reach = QLPaint::shadowReach(8);
        const QSizeF box(line.width() + 2 * reach, line.height() + 2 * reach);
        const QColor glowColor = withAlpha(revenueColor, 0.8);
        const QString key = QStringLiteral("neonpercent|%1|%2|%3")
                                .arg(percent.text, percent.font.toString(), colourKey(glowColor));
        KRPaintCache::draw(painter, QPointF((s - box.width()) / 2, y - reach), box, key, [&](QPainter &picture) {
            const qreal ratio = picture.device() ? picture.device()->devicePixelRatioF() : 1.0;
            picture.translate(reach, reach);
            drawGlow(picture, line, ratio, glowColor, 8, [&](QPainter &textPainter) {
                textPainter.setFont(percent.font);
                textPainter.setPen(Qt::black);
                textPainter.drawText(QRectF(QPointF(0, 0), line), Qt::AlignCenter | Qt::TextSingleLine, percent.text);
            });
        });
    }
    y = centred(y, percent.font, percent.text, Qt::white) + spacing;
    y = centred(y, goal.font, goal.text, white(0.75)) + spacing + legendTop;

    // The legend: two entries side by side, centred.
    const qreal gap = 0.04 * s;
    qreal widths[2];
    for (int i = 0; i < 2; ++i) {
        const qreal labelWidth = dotSide + dotGap + KRLabel::lineSize(entries[i].label, fonts.legendLabel).width();
        widths[i] = std::max(labelWidth, KRLabel::lineSize(entries[i].value.text, entries[i].value.font).width());
    }
    qreal x = (s - (widths[0] + gap + widths[1])) / 2;
    for (int i = 0; i < 2; ++i) {
        const Entry &entry = entries[i];
        const qreal labelWidth = dotSide + dotGap + KRLabel::lineSize(entry.label, fonts.legendLabel).width();
        const qreal left = x + (widths[i] - labelWidth) / 2;
        const QRectF dot(left, y + (labelRow - dotSide) / 2, dotSide, dotSide);
        QLPaint::shadow(painter, dot, dotSide / 2, entry.color, 3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.color);
        painter.drawEllipse(dot);
        painter.setFont(fonts.legendLabel);
        painter.setPen(white(0.75));
        painter.drawText(QRectF(dot.right() + dotGap, y, labelWidth, labelRow), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.label);
        painter.setFont(entry.value.font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(x, y + labelRow + 1, widths[i], lineHeight(fonts.legendValue)),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, entry.value.text);
        x += widths[i] + gap;
    }
    y += entryHeight;

    if (days)
        centred(y + spacing, fonts.days, *days, KRColors::gold());
}
