#include "QLFocusRing.h"

#include "QLPaint.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace QLFocusRing {

bool shows(const QWidget *widget)
{
    return widget && widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter &painter, const QRectF &box, qreal radius, const QColor &color)
{
    const qreal half = width / 2;
    const QRectF centreLine = box.adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    painter.drawPath(QLPaint::rounded(centreLine, std::max<qreal>(radius - half, 0)));
    painter.restore();
}

} // namespace QLFocusRing
