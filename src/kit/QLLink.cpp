#include "QLLink.h"

#include "Opener.h"
#include "QLDarkScheme.h"
#include "QLFocusRing.h"
#include "QLFonts.h"
#include "QLMRKitHost.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

QLLink::QLLink(const QString &text, const QUrl &address, const QFont &font, QWidget *parent)
    : QWidget(parent), m_text(text), m_address(address)
{
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setToolTip(address.toString());
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QLLink::setColour(std::function<QColor()> colour)
{
    m_colour = std::move(colour);
    update();
}

QSize QLLink::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + 2, int(std::ceil(metrics.height())) + 2);
}

QSize QLLink::minimumSizeHint() const
{
    return sizeHint();
}

void QLLink::activate()
{
    emit activated(m_address);
    Opener::open(m_address);
}

void QLLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont shown = font();
    shown.setUnderline(underMouse());
    painter.setFont(shown);
    painter.setPen(m_colour ? m_colour() : QLDarkScheme::linkColor());
    painter.drawText(QRectF(rect()).adjusted(1, 1, -1, -1), Qt::AlignCenter, m_text);
    if (QLFocusRing::shows(this))
        QLFocusRing::paint(painter, rect(), 4, QLMRKitHost::theme().accentSymbol);
}

void QLLink::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void QLLink::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        activate();
}

void QLLink::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool QLLink::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QWidget::event(event);
}
