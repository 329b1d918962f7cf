#include "KRShot.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// Lets posted rebuilds, layout requests and deletions run.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Beyond this a page is not drawn: QImage refuses sizes past 2^31 bytes, and
// no page of the application comes near it.
constexpr int tallest = 32000;

} // namespace

namespace KRShot {

int wholeHeight(const QWidget &view, int width)
{
    int height = view.hasHeightForWidth() ? view.heightForWidth(width) : -1;
    if (height < 0)
        height = view.sizeHint().height();
    height = std::max(height, view.minimumSizeHint().height());
    return std::clamp(height, std::max(view.minimumHeight(), 1), std::min(view.maximumHeight(), tallest));
}

QImage render(QWidget &view, int width, qreal scale)
{
    if (width <= 0 || !(scale > 0))
        return QImage();
    view.setAttribute(Qt::WA_DontShowOnScreen, true);
    view.resize(width, std::max(view.height(), 1));
    view.show();
    settle();
    // A page that rewraps or reflows at its new size may ask for another
    // height; a few rounds settle every page we have. The image is made at
    // the size the view was last laid out at, so it never shows a layout
    // meant for another height.
    int height = wholeHeight(view, width);
    for (int round = 0; round < 4 && view.size() != QSize(width, height); ++round) {
        view.resize(width, height);
        settle();
        height = wholeHeight(view, width);
    }

    const QSize pixels(qRound(view.width() * scale), qRound(view.height() * scale));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        view.hide();
        return image;
    }
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        view.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    view.hide();
    return image;
}

} // namespace KRShot
