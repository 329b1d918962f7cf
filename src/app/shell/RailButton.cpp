#include "RailButton.h"

#include "KRColors.h"
#include "KRShadow.h"
#include "QLFocusRing.h"
#include "QLFonts.h"
#include "QLPaint.h"
#include "QLSymbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// The symbol's column and the gap after it.
constexpr qreal symbolWidth = 20;
constexpr qreal symbolSize = 13.5;
constexpr qreal gap = 10;

} // namespace

RailButton::RailButton(Screen screen, bool selected, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), m_screen(screen), m_selected(selected)
{
    setText(screen.title());
    setAccessibleName(screen.title());
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    KRShadow::cast(this, glowReach(), [this](QPainter &painter, const QRectF &box) {
        if (!m_selected)
            return;
        QColor glow = KRColors().accent();
        glow.setAlphaF(0.5f);
        KRShadow::paint(painter, box, radius, glow, glowRadius);
    });
}

QMarginsF RailButton::glowReach()
{
    return KRShadow::reach(glowRadius);
}

void RailButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateGeometry();
    update();
    // The glow lies outside the entry, on a layer of the parent's.
    if (parentWidget())
        parentWidget()->update(geometry().marginsAdded(glowReach().toMargins() + QMargins(1, 1, 1, 1)));
}

QMargins RailButton::padding()
{
    return QMargins(12, 8, 12, 8);
}

QFont RailButton::titleFont() const
{
    return qlFont(13.5, m_selected ? QFont::Bold : QFont::DemiBold);
}

QSize RailButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    const QMargins pad = padding();
    const qreal width = pad.left() + symbolWidth + gap + metrics.horizontalAdvance(text()) + pad.right();
    const qreal height = pad.top() + std::max(metrics.height(), symbolSize) + pad.bottom();
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize RailButton::minimumSizeHint() const
{
    const QMargins pad = padding();
    return QSize(pad.left() + int(symbolWidth) + pad.right(), sizeHint().height());
}

void RailButton::paintEvent(QPaintEvent *)
{
    const KRColors colours;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (m_selected) {
        QColor top = colours.accentFill();
        top.setAlphaF(0.95f);
        QColor bottom = colours.accentFill();
        bottom.setAlphaF(0.6f);
        QLPaint::fill(painter, box, radius, QLPaint::vertical(box, top, bottom));
        const QColor rim = QColor::fromRgbF(1, 1, 1, 0.4f);
        QLPaint::rim(painter, box, radius, rim, rim);
    }
    // Held down, the label dims as a plain button's does.
    if (isDown())
        painter.setOpacity(0.7);

    const QMargins pad = padding();
    const QRectF label = box.marginsRemoved(QMarginsF(pad));
    const QColor ink = m_selected ? QColor(Qt::white) : colours.text();
    const QRectF symbolBox(label.left() + (symbolWidth - symbolSize) / 2,
                           label.center().y() - symbolSize / 2, symbolSize, symbolSize);
    QLSymbols::paint(painter, symbolBox, m_screen.symbol(), m_selected ? QColor(Qt::white) : colours.accentSymbol());

    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF titleBox = label.adjusted(symbolWidth + gap, 0, 0, 0);
    const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, titleBox.width());
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, shown);

    if (QLFocusRing::shows(this))
        QLFocusRing::paint(painter, box, radius, m_selected ? QColor(Qt::white) : colours.accentSymbol());
}
