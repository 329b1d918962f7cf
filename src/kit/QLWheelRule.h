#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// Controls that hold a value (sliders, spin boxes and date fields, combo
// boxes, a calendar's grid of days) turn with the wheel only while they have
// the keyboard and the user gave it to them: a click in the control, Tab or
// Shift+Tab, a shortcut, or the control's own pop-up. Otherwise a wheel over
// them goes on to what holds them (the page, the window's zoom host), which
// scrolls, and the control neither changes nor takes the keyboard: scrolling
// changes nothing the user never touched, not even the first field of a
// sheet, which the program gives the keyboard so typing goes there. Clicks,
// Tab and keys reach these controls as before. The kit's style applies the
// rule to every widget it polishes.
class QLWheelRule : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Holds `widget` to the rule when it is such a control: it no longer takes
    // the keyboard from the wheel, and its wheel waits for the user to put the
    // keyboard in it. A part of such a control (the text of a date field, a
    // view's viewport) is watched for the clicks that put the user in it.
    void apply(QWidget *widget);
    void release(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forget(QObject *control);

    // The controls the user put the keyboard in, until it leaves them for
    // another widget of their window.
    QSet<const QObject *> m_chosen;
};
