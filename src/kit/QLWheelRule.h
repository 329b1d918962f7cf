#pragma once

#include <QObject>

class QWidget;

// Controls that hold a value (sliders, spin boxes and date fields, combo
// boxes, a calendar's grid of days) turn with the wheel only while they have
// the keyboard. Otherwise a wheel over them goes on to what holds them (the
// page, the window's zoom host), which scrolls, and the control neither
// changes nor takes the keyboard: scrolling a page changes nothing the user
// never touched. Clicks, Tab and keys reach these controls as before. The kit's
// style applies the rule to every widget it polishes.
class QLWheelRule : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Holds `widget` to the rule when it is such a control: it no longer takes
    // the keyboard from the wheel, and its wheel waits for the keyboard.
    void apply(QWidget *widget);
    void release(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
