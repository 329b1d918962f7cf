#include "LinkText.h"

#include "QLFocusRing.h"
#include "QLFonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QFont linkFont()
{
    QFont font = qlFont(11.5);
    font.setUnderline(true);
    return font;
}

} // namespace

LinkText::LinkText(const QString &text, QWidget *parent) : KRLabel(text, linkFont(), accentInk(), parent)
{
    setElides(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(text);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LinkText::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    KRLabel::mousePressEvent(event);
}

void LinkText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    KRLabel::mouseReleaseEvent(event);
}

void LinkText::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    KRLabel::keyPressEvent(event);
}

void LinkText::paintEvent(QPaintEvent *event)
{
    KRLabel::paintEvent(event);
    if (QLFocusRing::shows(this)) {
        QPainter painter(this);
        QLFocusRing::paint(painter, rect(), 4, color());
    }
}
