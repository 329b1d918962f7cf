#include "QLStyle.h"

#include "QLFocusRing.h"
#include "QLMRKitHost.h"
#include "QLPaint.h"
#include "QLSymbols.h"
#include "QLWheelRule.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// The shortest a scroll bar's handle gets.
constexpr int scrollHandleMin = 28;
// Between a combo box's rounded end and its text.
constexpr int comboTextInset = 6;
// The side of a combo box's chevron.
constexpr qreal chevronSide = 9;
// The height of a slider's track.
constexpr qreal sliderTrack = 6;
// The corners of a text field, and of a check box.
constexpr qreal fieldRadius = 5;
constexpr qreal indicatorRadius = 3.5;
// A check box's outline: bolder than a field's, as the box is small.
constexpr qreal indicatorEdge = 1.5;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

bool showsKeyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

} // namespace

QLStyle::QLStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_wheelRule(new QLWheelRule(this))
{
}

int QLStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent: return scrollBarExtent;
    case PM_ScrollBarSliderMin: return scrollHandleMin;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect QLStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                              const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!bar)
            return QProxyStyle::subControlRect(control, option, subControl, widget);
        // No arrow buttons: the whole bar is the groove the handle runs in.
        const QRect groove = bar->rect;
        const bool across = bar->orientation == Qt::Horizontal;
        const int length = across ? groove.width() : groove.height();
        const int range = bar->maximum - bar->minimum;
        int handle = length;
        if (range > 0) {
            handle = int(std::lround(double(length) * bar->pageStep / (range + bar->pageStep)));
            handle = std::clamp(handle, std::min(scrollHandleMin, length), length);
        }
        const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - handle, bar->upsideDown);
        const auto span = [&](int from, int size) {
            return across ? QRect(groove.left() + from, groove.top(), size, groove.height())
                          : QRect(groove.left(), groove.top() + from, groove.width(), size);
        };
        switch (subControl) {
        case SC_ScrollBarGroove: return groove;
        case SC_ScrollBarSlider: return span(start, handle);
        case SC_ScrollBarSubPage: return span(0, start);
        case SC_ScrollBarAddPage: return span(start + handle, length - start - handle);
        default: return QRect(); // the arrows, first and last
        }
    }
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_ComboBox && subControl == SC_ComboBoxEditField) {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (combo && !combo->editable)
            rect.setLeft(rect.left() + comboTextInset);
    }
    return rect;
}

QSize QLStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Room for the text's inset from the rounded end (subControlRect).
    if (type == CT_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option); combo && !combo->editable)
            result.rwidth() += comboTextInset;
    }
    return result;
}

void QLStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        if (option->state & State_KeyboardFocusChange)
            QLFocusRing::paint(*painter, QRectF(option->rect), 4, QLMRKitHost::theme().accentSymbol);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        drawIndicator(element, option, painter);
        return;
    case PE_FrameLineEdit: {
        // Fusion's outline is a shade of the window colour, lost on a dark one.
        const QLKitTheme t = QLMRKitHost::theme();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QLPaint::rim(*painter, QRectF(option->rect), fieldRadius, t.edge, t.edge);
        if (option->state & State_HasFocus && option->state & State_Enabled)
            QLPaint::rim(*painter, QRectF(option->rect), fieldRadius, t.accentSymbol, t.accentSymbol);
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QString QLStyle::comboText(const QStyle *style, const QStyleOptionComboBox &option, const QWidget *widget)
{
    if (option.editable || option.currentText.isEmpty())
        return option.currentText;
    // The room Qt's common style draws the label in: the edit field, less the
    // icon and a point at each end.
    int room = style->subControlRect(CC_ComboBox, &option, SC_ComboBoxEditField, widget).width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, std::max(room, 0));
}

void QLStyle::drawIndicator(PrimitiveElement element, const QStyleOption *option, QPainter *painter) const
{
    const QLKitTheme t = QLMRKitHost::theme();
    const bool round = element == PE_IndicatorRadioButton;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(0.5);
    const QRectF box = QRectF(option->rect);
    const qreal radius = round ? box.height() / 2 : indicatorRadius;
    if (option->state & (State_On | State_NoChange)) {
        // The accent under a white mark, its edge in the accent that
        // symbols take, which stands out on every surface.
        QLPaint::fill(*painter, box, radius, t.accentFill);
        QLPaint::rim(*painter, box, radius, t.accentSymbol, t.accentSymbol, indicatorEdge);
        const QRectF mark = box.adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2,
                                         -box.height() * 0.2);
        if (round) {
            const qreal side = box.width() * 0.4;
            QRectF dot(0, 0, side, side);
            dot.moveCenter(box.center());
            QLPaint::fill(*painter, dot, side / 2, Qt::white);
        } else if (option->state & State_NoChange) {
            QRectF bar(mark.left(), 0, mark.width(), indicatorEdge);
            bar.moveCenter(QPointF(bar.center().x(), box.center().y()));
            QLPaint::fill(*painter, bar, 0, Qt::white);
        } else {
            QLSymbols::paint(*painter, mark, QStringLiteral("checkmark"), Qt::white);
        }
    } else {
        QLPaint::fill(*painter, box, radius, QColor(0, 0, 0, 89));
        QLPaint::rim(*painter, box, radius, t.edge, t.edge, indicatorEdge);
    }
    painter->restore();
}

void QLStyle::paintField(QPainter &painter, const QRectF &field, qreal radius, const QColor &fill)
{
    QLPaint::fill(painter, field, radius, fill);
    const QColor edge = QLMRKitHost::theme().edge;
    QLPaint::rim(painter, field, radius, edge, edge);
}

void QLStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const
{
    if (element == CE_ComboBoxLabel) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            QStyleOptionComboBox shown = *combo;
            shown.currentText = comboText(this, *combo, widget);
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused push button by a faint outline, and a flat one
    // not at all.
    if (element == CE_PushButton && showsKeyboardFocus(option))
        QLFocusRing::paint(*painter, QRectF(option->rect), 4, QLMRKitHost::theme().accentSymbol);
}

void QLStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                 const QWidget *widget) const
{
    switch (control) {
    case CC_ScrollBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            drawScrollBar(bar, painter);
            return;
        }
        break;
    case CC_ComboBox:
        // Editable ones too: a date field with a calendar draws as one.
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            drawComboBox(combo, painter, widget);
            return;
        }
        break;
    case CC_Slider:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
            slider && slider->orientation == Qt::Horizontal) {
            drawSlider(slider, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void QLStyle::drawScrollBar(const QStyleOptionSlider *option, QPainter *painter) const
{
    const QLKitTheme t = QLMRKitHost::theme();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(option->rect).adjusted(2, 2, -2, -2);
    QLPaint::fill(*painter, track, QLPaint::capsuleRadius(track), QColor(0, 0, 0, 56));
    if (option->maximum > option->minimum) {
        const QRectF handle =
            QRectF(subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, nullptr)).adjusted(2, 2, -2, -2);
        qreal strength = 0.32;
        if (option->state & State_Sunken && option->activeSubControls & SC_ScrollBarSlider)
            strength = 0.6;
        else if (option->state & State_MouseOver && option->activeSubControls & SC_ScrollBarSlider)
            strength = 0.46;
        if (!(option->state & State_Enabled))
            strength = 0.16;
        QLPaint::fill(*painter, handle, QLPaint::capsuleRadius(handle), withAlpha(t.text, strength));
    }
    painter->restore();
}

void QLStyle::drawComboBox(const QStyleOptionComboBox *option, QPainter *painter, const QWidget *widget) const
{
    const QLKitTheme t = QLMRKitHost::theme();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(0.5);
    const QRectF field = QRectF(option->rect);
    const bool hover = option->state & State_MouseOver && option->state & State_Enabled;
    // An editable one's text field fills itself with the base colour: the
    // field takes it too, and the corners of a text field.
    const qreal radius = option->editable ? fieldRadius : QLPaint::capsuleRadius(field);
    const QColor fill = option->editable ? option->palette.color(QPalette::Base) : QColor(0, 0, 0, hover ? 64 : 89);
    paintField(*painter, field, radius, fill);
    const QRectF arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    QRectF chevron(0, 0, chevronSide, chevronSide);
    chevron.moveCenter(QPointF(arrow.center().x() - 2, field.center().y()));
    // The symbol of the chevron, tinted like the search box's magnifier.
    QLSymbols::paint(*painter, chevron, QStringLiteral("chevron.down"), t.dim);
    if (showsKeyboardFocus(option))
        QLFocusRing::paint(*painter, field, radius, t.accentSymbol);
    painter->restore();
}

void QLStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    m_wheelRule->apply(widget);
    if (auto *calendar = qobject_cast<QCalendarWidget *>(widget)) {
        themeCalendar(calendar);
        // A date field makes its calendar once and keeps it: it takes the
        // theme afresh each time it is shown.
        calendar->installEventFilter(this);
    }
}

void QLStyle::unpolish(QWidget *widget)
{
    if (qobject_cast<QCalendarWidget *>(widget))
        widget->removeEventFilter(this);
    m_wheelRule->release(widget);
    QProxyStyle::unpolish(widget);
}

bool QLStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *calendar = qobject_cast<QCalendarWidget *>(watched))
            themeCalendar(calendar);
    }
    return QProxyStyle::eventFilter(watched, event);
}

void QLStyle::themeCalendar(QCalendarWidget *calendar)
{
    const QLKitTheme t = QLMRKitHost::theme();
    // Every day in the text colour, the weekend in the accent as text takes
    // it, rather than Qt's red.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        QTextCharFormat format = calendar->weekdayTextFormat(Qt::DayOfWeek(day));
        const bool weekend = day == Qt::Saturday || day == Qt::Sunday;
        format.setForeground(weekend ? t.accentText : t.text);
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), format);
    }
    QTextCharFormat header = calendar->headerTextFormat();
    header.setForeground(t.dim);
    header.setBackground(t.panelBottom);
    calendar->setHeaderTextFormat(header);
    // The month arrows: the kit's chevrons in the text colour on the
    // navigation bar, not Fusion's green ones.
    const QPixmap left = QLSymbols::pixmap(QStringLiteral("chevron.left"), QSize(14, 14), Qt::white);
    const QPixmap right = left.transformed(QTransform().scale(-1, 1));
    if (auto *previous = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(QIcon(left));
    if (auto *next = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(QIcon(right));
}

void QLStyle::drawSlider(const QStyleOptionSlider *option, QPainter *painter, const QWidget *widget) const
{
    const QLKitTheme t = QLMRKitHost::theme();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(0.5);
    const QRect groove = subControlRect(CC_Slider, option, SC_SliderGroove, widget);
    const QRect handleRect = subControlRect(CC_Slider, option, SC_SliderHandle, widget);
    const qreal side = std::min(handleRect.width(), handleRect.height()) - 2;
    QRectF knob(0, 0, side, side);
    knob.moveCenter(QRectF(handleRect).center());

    QRectF track(groove.left() + side / 2, 0, groove.width() - side, sliderTrack);
    track.moveCenter(QPointF(track.center().x(), knob.center().y()));
    const qreal trackRadius = sliderTrack / 2;
    QLPaint::fill(*painter, track, trackRadius, QColor(0, 0, 0, 102));
    QLPaint::rim(*painter, track, trackRadius, QColor(0, 0, 0, 120), QColor(255, 255, 255, 46));
    QRectF done = track;
    done.setRight(knob.center().x());
    if (done.width() > 0)
        QLPaint::fill(*painter, done, trackRadius,
                      QLPaint::vertical(done, t.accentSymbol, withAlpha(t.accentSymbol, 0.7)));

    QLPaint::shadow(*painter, knob, side / 2, QColor(0, 0, 0, 90), 3, QPointF(0, 1));
    const bool pressed = option->state & State_Sunken && option->activeSubControls & SC_SliderHandle;
    const QColor top = QColor::fromRgbF(0.96f, 0.96f, 0.97f);
    const QColor bottom = pressed ? QColor::fromRgbF(0.68f, 0.69f, 0.72f) : QColor::fromRgbF(0.8f, 0.81f, 0.84f);
    QLPaint::fill(*painter, knob, side / 2, QLPaint::vertical(knob, top, bottom));
    QLPaint::rim(*painter, knob, side / 2, QColor(255, 255, 255, 200), QColor(0, 0, 0, 110));
    if (showsKeyboardFocus(option)) {
        const QRectF ring = knob.adjusted(-3, -3, 3, 3);
        QLFocusRing::paint(*painter, ring, ring.height() / 2, t.accentSymbol);
    }
    painter->restore();
}
