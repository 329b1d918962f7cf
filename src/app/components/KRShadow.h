#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <functional>

class QPainter;
class QWidget;

// Shadows and glows of the application's blocks, which fall outside the block
// without taking room in the layout.
namespace KRShadow {

// How far a shadow of `blur` moved by `offset` reaches beyond its shape, per edge.
QMarginsF reach(qreal blur, QPointF offset = {});

// The soft shadow of a rounded rectangle in `color`, blurred by `blur` and moved
// by `offset`. A shape long enough along an axis is drawn from a blurred
// prototype whose middle is stretched along it: nine slices of one prototype
// made once per corner radius, blur and colour when both axes are, three
// slices of one per height (or width) when one is, so blocks of one height
// share a blur whatever their widths, and a block that changes size (a window
// being resized) costs no new blur; smaller shapes use QLPaint::shadow, made
// once per size.
void paint(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal blur,
           QPointF offset = {});

// What casts the shadow: paints it in the owner's coordinates, around the
// owner's rectangle.
using Painter = std::function<void(QPainter &painter, const QRectF &ownerRect)>;

// Gives `owner` a shadow that reaches `reach` beyond it: a transparent layer
// laid just under the owner among its siblings, which follows the owner's
// place, size, visibility and parent, and paints `paint` after the parent and
// the siblings below, before the owner (as the blocks' shadows are meant to
// lie). The layer takes no clicks and no room in any layout, and goes with the
// owner. Answers the layer (none until the owner has a parent).
QWidget *cast(QWidget *owner, const QMarginsF &reach, Painter paint);

} // namespace KRShadow
