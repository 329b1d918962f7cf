#include "QLPaint.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::size_t g_blurs = 0;

// The blur's standard deviation: half the blur radius, so a shadow fades out
// about one and a half radii beyond its shape.
qreal sigmaFor(qreal blurRadius)
{
    return std::max<qreal>(blurRadius, 0) / 2;
}

std::vector<float> gaussianKernel(qreal sigma)
{
    const int reach = int(std::ceil(3 * sigma));
    std::vector<float> kernel(std::size_t(2 * reach + 1));
    float sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        const float value = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        kernel[std::size_t(i + reach)] = value;
        sum += value;
    }
    for (float &value : kernel)
        value /= sum;
    return kernel;
}

// One pass of a separable blur over an 8-bit coverage image, along rows or columns.
void blurPass(QImage &alpha, const std::vector<float> &kernel, bool alongRows)
{
    const int reach = int(kernel.size() / 2);
    const int width = alpha.width();
    const int height = alpha.height();
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const qsizetype stride = alpha.bytesPerLine();
    uchar *bits = alpha.bits();
    // Each line is copied out with `reach` zeros on either side, so the
    // convolution below needs no bounds checks.
    std::vector<float> source(static_cast<std::size_t>(length + 2 * reach), 0.0f);
    const float *weights = kernel.data();
    const int taps = int(kernel.size());
    for (int line = 0; line < lines; ++line) {
        uchar *first = alongRows ? bits + line * stride : bits + line;
        const qsizetype step = alongRows ? 1 : stride;
        bool empty = true;
        for (int i = 0; i < length; ++i) {
            const uchar value = first[i * step];
            source[std::size_t(i + reach)] = value;
            empty = empty && value == 0;
        }
        // A line of nothing blurs to nothing.
        if (empty)
            continue;
        for (int i = 0; i < length; ++i) {
            const float *window = source.data() + i;
            float value = 0;
            for (int k = 0; k < taps; ++k)
                value += window[k] * weights[k];
            first[i * step] = uchar(std::clamp(int(std::lround(value)), 0, 255));
        }
    }
}

QString colourKey(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

// Draws a cached blurred image so that its shape part lands on `shapeRect`.
void drawBlurred(QPainter &painter, const QPixmap &blurred, const QRectF &shapeRect, qreal reach,
                 QPointF offset)
{
    const QRectF target = shapeRect.adjusted(-reach, -reach, reach, reach).translated(offset);
    painter.drawPixmap(target, blurred, QRectF(blurred.rect()));
}

} // namespace

namespace QLPaint {

qreal pixelRatio(const QPainter &painter)
{
    const QTransform &transform = painter.worldTransform();
    const qreal scale = std::max(std::hypot(transform.m11(), transform.m12()),
                                 std::hypot(transform.m21(), transform.m22()));
    const qreal device = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    return device * (scale > 0 ? scale : 1.0);
}

qreal capsuleRadius(const QRectF &rect)
{
    return std::min(rect.width(), rect.height()) / 2;
}

QPainterPath rounded(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::clamp<qreal>(radius, 0, capsuleRadius(rect));
    path.addRoundedRect(rect, r, r);
    return path;
}

QLinearGradient vertical(const QRectF &rect, const QColor &top, const QColor &bottom)
{
    return vertical(rect, QGradientStops{{0.0, top}, {1.0, bottom}});
}

QLinearGradient vertical(const QRectF &rect, const QGradientStops &stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(stops);
    return gradient;
}

void fill(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPath(rounded(rect, radius));
    painter.restore();
}

void rim(QPainter &painter, const QRectF &rect, qreal radius, const QColor &top, const QColor &bottom,
         qreal width)
{
    rim(painter, rect, radius, QGradientStops{{0.0, top}, {1.0, bottom}}, width);
}

void rim(QPainter &painter, const QRectF &rect, qreal radius, const QGradientStops &stops, qreal width)
{
    // A pen is centred on its path: inset by half its width to lie inside the edge.
    const qreal half = width / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(vertical(rect, stops)), width));
    painter.drawPath(rounded(inner, std::max<qreal>(radius - half, 0)));
    painter.restore();
}

qreal shadowReach(qreal blurRadius)
{
    return std::ceil(3 * sigmaFor(blurRadius));
}

std::size_t blursMade()
{
    return g_blurs;
}

QImage blurredShape(const QImage &shape, const QColor &color, qreal blurRadius)
{
    ++g_blurs;
    const int reach = int(shadowReach(blurRadius));
    QImage alpha(shape.width() + 2 * reach, shape.height() + 2 * reach, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.drawImage(reach, reach, shape);
    }
    const qreal sigma = sigmaFor(blurRadius);
    if (sigma > 0) {
        const std::vector<float> kernel = gaussianKernel(sigma);
        blurPass(alpha, kernel, true);
        blurPass(alpha, kernel, false);
    }
    QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, alpha);
    return tinted;
}

void shadow(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal blurRadius,
            QPointF offset)
{
    if (rect.width() <= 0 || rect.height() <= 0 || color.alpha() == 0)
        return;
    const qreal ratio = QLPaint::pixelRatio(painter);
    const QSize pixels(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
    const QString key = QStringLiteral("qlshadow|%1x%2|%3|%4|%5")
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(radius * ratio)
                            .arg(colourKey(color))
                            .arg(blurRadius * ratio);
    QPixmap blurred;
    if (!QPixmapCache::find(key, &blurred)) {
        QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            fill(shapePainter, QRectF(QPointF(0, 0), QSizeF(pixels)), radius * ratio, Qt::black);
        }
        blurred = QPixmap::fromImage(blurredShape(shape, color, blurRadius * ratio));
        QPixmapCache::insert(key, blurred);
    }
    drawBlurred(painter, blurred, QRectF(rect.topLeft(), QSizeF(pixels) / ratio),
                shadowReach(blurRadius * ratio) / ratio, offset);
}

void imageShadow(QPainter &painter, const QPixmap &image, const QRectF &target, const QColor &color,
                 qreal blurRadius, QPointF offset)
{
    if (image.isNull() || target.isEmpty() || color.alpha() == 0)
        return;
    const qreal ratio = QLPaint::pixelRatio(painter);
    const QSize pixels(int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio)));
    const QString key = QStringLiteral("qlimageshadow|%1|%2x%3|%4|%5")
                            .arg(image.cacheKey())
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(colourKey(color))
                            .arg(blurRadius * ratio);
    QPixmap blurred;
    if (!QPixmapCache::find(key, &blurred)) {
        const QImage shape = image.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        blurred = QPixmap::fromImage(blurredShape(shape, color, blurRadius * ratio));
        QPixmapCache::insert(key, blurred);
    }
    drawBlurred(painter, blurred, QRectF(target.topLeft(), QSizeF(pixels) / ratio),
                shadowReach(blurRadius * ratio) / ratio, offset);
}

} // namespace QLPaint
