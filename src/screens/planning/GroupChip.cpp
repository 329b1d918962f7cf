#include "GroupChip.h"

#include "KRColors.h"
#include "KRLabel.h"
#include "QLFocusRing.h"
#include "QLFonts.h"
#include "QLSymbols.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal padX = 12;
constexpr qreal padY = 6;
constexpr qreal symbolSide = 12;
constexpr qreal gap = 5;

} // namespace

GroupChip::GroupChip(const QString &title, const QString &symbol, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont GroupChip::titleFont()
{
    return qlFont(12, QFont::Bold);
}

void GroupChip::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize GroupChip::sizeHint() const
{
    const QSizeF line = KRLabel::lineSize(text(), titleFont());
    return QSize(int(std::ceil(symbolSide + gap + line.width() + 2 * padX)),
                 int(std::ceil(std::max(line.height(), symbolSide) + 2 * padY)));
}

QSize GroupChip::minimumSizeHint() const
{
    return sizeHint();
}

void GroupChip::paintEvent(QPaintEvent *)
{
    const KRColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(box, radius, radius);
    if (m_selected) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        QColor bottom = colors.accentFill();
        bottom.setAlphaF(0.6f);
        fill.setColorAt(0, colors.accentFill());
        fill.setColorAt(1, bottom);
        painter.fillPath(capsule, fill);
    } else {
        painter.fillPath(capsule, QColor::fromRgbF(0, 0, 0, 0.3f));
    }
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, m_selected ? 0.45f : 0.12f), 1));
    painter.drawPath(capsule);

    if (isDown())
        painter.setOpacity(0.75);
    const QColor ink = m_selected ? QColor(Qt::white) : colors.text();
    const QRectF symbolBox(padX, (height() - symbolSide) / 2, symbolSide, symbolSide);
    QLSymbols::paint(painter, symbolBox, m_symbol, ink);
    painter.setPen(ink);
    painter.setFont(titleFont());
    painter.drawText(QRectF(padX + symbolSide + gap, 0, width() - padX - symbolSide - gap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (QLFocusRing::shows(this))
        QLFocusRing::paint(painter, rect(), radius, m_selected ? QColor(Qt::white) : colors.accentSymbol());
}
