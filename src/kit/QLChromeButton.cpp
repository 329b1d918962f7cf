#include "QLChromeButton.h"

#include "QLFocusRing.h"
#include "QLFonts.h"
#include "QLMRKitHost.h"
#include "QLPaint.h"
#include "QLSymbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Between a symbol and the title.
constexpr qreal symbolGap = 5;

} // namespace

QLChromeButton::QLChromeButton(const QString &text, QWidget *parent) : QLChromeButton(text, false, false, parent) {}

QLChromeButton::QLChromeButton(const QString &text, bool prominent, bool compact, QWidget *parent)
    : QAbstractButton(parent), m_prominent(prominent), m_compact(compact)
{
    setText(text);
    // Reached with Tab; a click does not take focus from the field being typed into.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QLChromeButton::setProminent(bool prominent)
{
    m_prominent = prominent;
    update();
}

void QLChromeButton::setCompact(bool compact)
{
    m_compact = compact;
    updateGeometry();
    update();
}

void QLChromeButton::setDestructive(bool destructive)
{
    m_destructive = destructive;
    update();
}

QColor QLChromeButton::destructiveColor()
{
    return QColor(0xE0, 0x3E, 0x3E);
}

void QLChromeButton::setSymbol(const QString &name)
{
    m_symbol = name;
    updateGeometry();
    update();
}

QFont QLChromeButton::labelFont() const
{
    return qlFont(m_compact ? 11 : 12.5, QFont::Bold);
}

QMargins QLChromeButton::padding() const
{
    return m_compact ? QMargins(12, 5, 12, 5) : QMargins(16, 8, 16, 8);
}

QMargins QLChromeButton::shadowMargins()
{
    // The shadow: blur 3, two points down.
    const int reach = int(std::ceil(QLPaint::shadowReach(3) / 2));
    return QMargins(reach, std::max(reach - 2, 1), reach, reach + 2);
}

QSizeF QLChromeButton::labelSize() const
{
    const QFontMetricsF metrics(labelFont());
    qreal width = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const qreal height = metrics.height();
    if (!m_symbol.isEmpty())
        width += height + (text().isEmpty() ? 0 : symbolGap);
    return QSizeF(width, height);
}

QSize QLChromeButton::sizeHint() const
{
    const QSizeF label = labelSize();
    const QMargins pad = padding();
    const QMargins shadow = shadowMargins();
    return QSize(int(std::ceil(label.width())) + pad.left() + pad.right() + shadow.left() + shadow.right(),
                 int(std::ceil(label.height())) + pad.top() + pad.bottom() + shadow.top() + shadow.bottom());
}

QSize QLChromeButton::minimumSizeHint() const
{
    return sizeHint();
}

QRectF QLChromeButton::capsuleRect() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
}

bool QLChromeButton::hitButton(const QPoint &pos) const
{
    return QLPaint::rounded(capsuleRect(), QLPaint::capsuleRadius(capsuleRect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void QLChromeButton::paintEvent(QPaintEvent *)
{
    const QLKitTheme t = QLMRKitHost::theme();
    QPainter painter(this);
    if (isDown() || !isEnabled()) {
        // Held down the button is seen whole at 0.75, disabled at 0.4, shadow
        // and fill together: drawn into a layer first, so the shadow does not
        // show through the fill.
        const qreal ratio = QLPaint::pixelRatio(painter);
        QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            paintButton(layerPainter, t);
        }
        painter.setOpacity(isEnabled() ? 0.75 : disabledOpacity);
        painter.drawImage(QPointF(0, 0), layer);
        painter.setOpacity(1);
    } else {
        paintButton(painter, t);
    }

    // A ring just outside the capsule, in the room its shadow leaves.
    if (QLFocusRing::shows(this)) {
        const qreal gap = QLFocusRing::width;
        const QRectF ring = capsuleRect().adjusted(-gap, -gap, gap, gap);
        QLFocusRing::paint(painter, ring, QLPaint::capsuleRadius(ring), t.accentSymbol);
    }
}

void QLChromeButton::paintButton(QPainter &painter, const QLKitTheme &t) const
{
    const QRectF capsule = capsuleRect();
    const qreal radius = QLPaint::capsuleRadius(capsule);
    painter.setRenderHint(QPainter::Antialiasing);

    QLPaint::shadow(painter, capsule, radius, QColor(0, 0, 0, 102), 3, QPointF(0, 2));
    if (m_destructive) {
        QColor top = destructiveColor();
        QColor bottom = top.darker(140);
        QLPaint::fill(painter, capsule, radius, QLPaint::vertical(capsule, top, bottom));
    } else if (m_prominent) {
        QColor top = t.accentFill;
        top.setAlphaF(0.95f);
        QColor bottom = t.accentFill;
        bottom.setAlphaF(0.6f);
        QLPaint::fill(painter, capsule, radius, QLPaint::vertical(capsule, top, bottom));
    } else {
        QLPaint::fill(painter, capsule, radius,
                      QLPaint::vertical(capsule, QColor::fromRgbF(0.42f, 0.42f, 0.42f),
                                        QColor::fromRgbF(0.16f, 0.16f, 0.16f)));
    }
    QLPaint::rim(painter, capsule, radius, QColor(255, 255, 255, 140), QColor(0, 0, 0, 128));

    // The label, centred in the capsule.
    const QColor ink = m_prominent || m_destructive ? QColor(Qt::white) : t.text;
    const QSizeF label = labelSize();
    qreal x = capsule.center().x() - label.width() / 2;
    const qreal top = capsule.center().y() - label.height() / 2;
    if (!m_symbol.isEmpty()) {
        const qreal side = label.height() * 0.82;
        QLSymbols::paint(painter, QRectF(x, top + (label.height() - side) / 2, side, side), m_symbol, ink);
        x += label.height() + symbolGap;
    }
    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(QRectF(x, top, capsule.right() - x, label.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}
