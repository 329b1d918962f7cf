#include "KRPill.h"

#include "KRLabel.h"
#include "QLFonts.h"
#include "QLPaint.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal padX = 9;
constexpr qreal padY = 3;

} // namespace

KRPill::KRPill(const QString &text, KRColors::Role color, QWidget *parent)
    : QWidget(parent), m_text(text), m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KRPill::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void KRPill::setColor(KRColors::Role color)
{
    m_color = color;
    update();
}

QFont KRPill::textFont()
{
    return qlFont(10.5, QFont::ExtraBold);
}

QSize KRPill::sizeHint() const
{
    const QSizeF line = KRLabel::lineSize(m_text, textFont());
    return QSize(int(std::ceil(line.width() + 2 * padX)), int(std::ceil(line.height() + 2 * padY)));
}

QSize KRPill::minimumSizeHint() const
{
    return sizeHint();
}

void KRPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF capsule = rect();
    const qreal radius = QLPaint::capsuleRadius(capsule);
    const QColor top = color();
    QColor bottom = top;
    bottom.setAlphaF(float(top.alphaF() * 0.75));
    QLPaint::fill(painter, capsule, radius, QLPaint::vertical(capsule, top, bottom));
    const QColor rim = QColor::fromRgbF(1, 1, 1, 0.45f);
    QLPaint::rim(painter, capsule, radius, rim, rim, 0.8);
    painter.setFont(textFont());
    painter.setPen(QColor::fromRgbF(0, 0, 0, 0.85f));
    painter.drawText(capsule.adjusted(padX, padY, -padX, -padY), Qt::AlignCenter | Qt::TextSingleLine,
                     KRLabel::oneLine(m_text));
}
