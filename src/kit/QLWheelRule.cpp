#include "QLWheelRule.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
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

// The control `widget` is, or is the viewport of: what takes its wheel and
// its focus.
QWidget *controlAt(QWidget *widget)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        area && area->viewport() == widget && holdsValue(area))
        return area;
    return holdsValue(widget) ? widget : nullptr;
}

// The control that `widget` is a part of, or is, within its window (a date
// field's text, a calendar's viewport): what a click on `widget` is in.
QWidget *controlAround(QWidget *widget)
{
    for (QWidget *part = widget; part; part = part->isWindow() ? nullptr : part->parentWidget()) {
        if (holdsValue(part))
            return part;
    }
    return nullptr;
}

// What the keyboard moving for `reason` says of the user's choice of a
// control it comes to.
enum class Choice { made, undone, kept };

Choice choiceBy(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return Choice::made;
    case Qt::PopupFocusReason:        // to a pop-up and back
    case Qt::ActiveWindowFocusReason: // to another window and back
    case Qt::MenuBarFocusReason:      // to the menu bar and back
        return Choice::kept;
    default:
        return Choice::undone; // the program put it there: a sheet or a page opening
    }
}

// Whether `popup` opened from `control`: a date field's calendar, a combo
// box's list.
bool opensFrom(const QWidget *popup, const QWidget *control)
{
    for (const QObject *owner = popup; owner; owner = owner->parent()) {
        if (owner == control)
            return true;
    }
    return false;
}

} // namespace

void QLWheelRule::apply(QWidget *widget)
{
    if (!holdsValue(widget)) {
        if (controlAround(widget))
            widget->installEventFilter(this);
        return;
    }
    // Qt hands the keyboard to a control with Qt::WheelFocus before the wheel
    // reaches it, so the wheel alone never gives it.
    if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(this);
    // A view takes the wheel from its viewport without the event passing
    // through the view itself.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &QLWheelRule::forget, Qt::UniqueConnection);
}

void QLWheelRule::release(QWidget *widget)
{
    widget->removeEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->removeEventFilter(this);
    forget(widget);
}

void QLWheelRule::forget(QObject *control)
{
    m_chosen.remove(control);
}

bool QLWheelRule::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Also in a control that already has the keyboard, which the program
        // put there: a click gives no new focus, yet it is the user's choice.
        if (QWidget *control = controlAround(widget))
            m_chosen.insert(control);
        break;
    case QEvent::FocusIn:
        // A dialog being shown tells its focus widget, before the dialog has
        // the keyboard, that it came by Tab: only a control that has the
        // keyboard by now was given it.
        if (QWidget *control = controlAt(widget); control && control->hasFocus()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A pop-up's own control (a date field's calendar) has the
            // keyboard because the user opened the pop-up.
            const Choice choice = reason == Qt::PopupFocusReason && control->window()->windowType() == Qt::Popup
                                      ? Choice::made
                                      : choiceBy(reason);
            if (choice == Choice::made)
                m_chosen.insert(control);
            else if (choice == Choice::undone)
                m_chosen.remove(control);
        }
        break;
    case QEvent::FocusOut:
        if (QWidget *control = controlAt(widget)) {
            // Opening the control's own pop-up, by a click or a key, is
            // choosing the control; the keyboard comes back when it closes.
            if (const QWidget *popup = QApplication::activePopupWidget()) {
                if (opensFrom(popup, control))
                    m_chosen.insert(control);
            } else if (choiceBy(static_cast<QFocusEvent *>(event)->reason()) != Choice::kept) {
                // Gone to another widget of the window.
                m_chosen.remove(control);
            }
        }
        break;
    case QEvent::Wheel:
        if (QWidget *control = controlAt(widget); control && !(control->hasFocus() && m_chosen.contains(control))) {
            // Ignored and unseen by the control, a wheel from the mouse goes on to
            // the control's parents.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
