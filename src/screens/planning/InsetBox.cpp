#include "InsetBox.h"

#include <QPainter>
#include <QPainterPath>

InsetBox::InsetBox(QBoxLayout::Direction direction, qreal radius, qreal opacity, int padding, int spacing,
                   QWidget *parent)
    : QWidget(parent), m_layout(new QBoxLayout(direction, this)), m_radius(radius), m_opacity(opacity)
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(spacing);
}

void InsetBox::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(path, QColor::fromRgbF(0, 0, 0, float(m_opacity)));
}
