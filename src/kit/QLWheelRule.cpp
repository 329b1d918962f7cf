#include "QLWheelRule.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace {

// Whether `widget` is one of the controls the rule holds for.
bool holdsValue(const QWidget *widget)
{
    if (qobject_cast<const QAbstractSlider *>(widget))
        return !qobject_cast<const QScrollBar *>(widget); // scroll bars are for scrolling
    if (qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget))
        return true;
    // A calendar's grid turns its month, and with it the chosen day, by the wheel.
    return qobject_cast<const QAbstractItemView *>(widget)
           && qobject_cast<const QCalendarWidget *>(widget->parentWidget());
}

} // namespace

void QLWheelRule::apply(QWidget *widget)
{
    if (!holdsValue(widget))
        return;
    // Qt hands the keyboard to a control with Qt::WheelFocus before the wheel
    // reaches it, so the wheel alone never gives it.
    if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(this);
    // A view takes the wheel from its viewport without the event passing
    // through the view itself.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->installEventFilter(this);
}

void QLWheelRule::release(QWidget *widget)
{
    widget->removeEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->removeEventFilter(this);
}

bool QLWheelRule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto *control = static_cast<QWidget *>(watched);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control->parentWidget()); area && area->viewport() == control)
        control = area;
    if (!control->hasFocus()) {
        // Ignored and unseen by the control, a wheel from the mouse goes on to
        // the control's parents.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
