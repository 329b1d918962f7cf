#include "RowBox.h"

#include "KRColors.h"
#include "QLPaint.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

RowBox::RowBox(bool selected, QWidget *parent) : QWidget(parent), m_selected(selected), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(12, 9, 12, 9);
    m_layout->setSpacing(12);
}

void RowBox::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void RowBox::addWidget(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    m_layout->addWidget(widget, stretch, alignment);
}

void RowBox::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

void RowBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void RowBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void RowBox::paintEvent(QPaintEvent *)
{
    const KRColors colors;
    QPainter painter(this);
    const QRectF box = rect();
    QColor fill = m_selected ? colors.accentFill() : QColor(Qt::black);
    fill.setAlphaF(m_selected ? 0.35f : 0.26f);
    QLPaint::fill(painter, box, cornerRadius, fill);
    const QColor rim = QColor::fromRgbF(1, 1, 1, m_selected ? 0.35f : 0.06f);
    QLPaint::rim(painter, box, cornerRadius, rim, rim);
}
