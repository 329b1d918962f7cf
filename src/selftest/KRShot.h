#pragma once

#include <QImage>

class QWidget;

// Draws a view offscreen into an image: the view is laid out at a fixed width
// and at the whole height its content asks for at that width, so a page in
// snapshot mode comes out from its header to its last row. The view is shown
// with Qt::WA_DontShowOnScreen first, so screens that wait for their window to
// be shown rebuild, and hidden again afterwards; no window appears.
namespace KRShot {

// `view` at `width` points and its own height, drawn `scale` pixels a point.
// A null image when the view has no size to draw.
QImage render(QWidget &view, int width, qreal scale = 1.0);

// The height `view` needs at `width`: its height for that width where its
// layout knows one, else its size hint, never below its minimum and never
// above its maximum.
int wholeHeight(const QWidget &view, int width);

} // namespace KRShot
