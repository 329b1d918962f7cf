#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QRectF;
class QWidget;

// The ring that marks the control the keyboard has reached. As in Qt's own
// styles, a control shows it while it has the focus and its window has seen
// the focus move by the keyboard (Tab, Backtab); focus taken by a click alone
// shows no ring.
namespace QLFocusRing {

constexpr qreal width = 2;

bool shows(const QWidget *widget);

// A ring `width` wide lying inside the rounded rectangle `box` (corner
// `radius`, at most a capsule's), so one drawn to a widget's own rectangle is
// never clipped.
void paint(QPainter &painter, const QRectF &box, qreal radius, const QColor &color);

} // namespace QLFocusRing
