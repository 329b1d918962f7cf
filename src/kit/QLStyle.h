#pragma once

#include <QProxyStyle>

// The style of every window: Fusion over the dark palette of the current theme
// (QLDarkScheme), with the controls that Fusion would draw in its own grey
// bevels drawn in the kit's look instead, from the kit's colours at each paint:
//  - scroll bars: a slim rounded handle on a faint track, no arrow buttons;
//  - combo boxes and date fields: a sunken rounded field outlined in the
//    theme's edge, like the search box, and a chevron in the dim colour; a
//    combo's text too long for the field ends in "…" rather than being cut off
//    under the chevron; the date field's calendar in the theme's colours, its
//    arrows the kit's;
//  - text fields, check boxes and radio buttons outlined in the theme's edge
//    (a ticked box filled in the accent), so every control shows where it is;
//  - sliders: a sunken capsule track filled in the accent up to a round knob;
//  - the focus frame of any control Qt draws, push buttons included: the
//    kit's focus ring.
// It also holds every control that keeps a value to QLWheelRule: the wheel
// turns it only once the user has put the keyboard in it.
class QCalendarWidget;
class QLWheelRule;
class QStyleOptionComboBox;
class QStyleOptionSlider;

class QLStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QLStyle();

    static constexpr int scrollBarExtent = 10;

    // The text a combo box shows for `option`: its current text, ended with
    // "…" where the field is too narrow for all of it.
    static QString comboText(const QStyle *style, const QStyleOptionComboBox &option, const QWidget *widget);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The sunken field of combo boxes, date fields and the search box, filled
    // with `fill` and outlined in the theme's edge.
    static void paintField(QPainter &painter, const QRectF &field, qreal radius, const QColor &fill);
    // A calendar's days, header and arrows in the current theme.
    static void themeCalendar(QCalendarWidget *calendar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawIndicator(PrimitiveElement element, const QStyleOption *option, QPainter *painter) const;
    void drawScrollBar(const QStyleOptionSlider *option, QPainter *painter) const;
    void drawComboBox(const QStyleOptionComboBox *option, QPainter *painter, const QWidget *widget) const;
    void drawSlider(const QStyleOptionSlider *option, QPainter *painter, const QWidget *widget) const;

    QLWheelRule *m_wheelRule;
};
