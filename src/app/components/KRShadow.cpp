#include "KRShadow.h"

#include "QLPaint.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QWidget>
#include <QEvent>

#include <cmath>
#include <utility>

namespace KRShadow {

QMarginsF reach(qreal blur, QPointF offset)
{
    const qreal r = QLPaint::shadowReach(blur);
    return QMarginsF(std::max<qreal>(r - offset.x(), 0), std::max<qreal>(r - offset.y(), 0),
                     std::max<qreal>(r + offset.x(), 0), std::max<qreal>(r + offset.y(), 0));
}

void paint(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal blur, QPointF offset)
{
    if (!(rect.width() > 0) || !(rect.height() > 0) || color.alpha() == 0)
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal cornerRadius = std::clamp<qreal>(radius, 0, QLPaint::capsuleRadius(rect));
    // In device pixels: the corner, the blur's reach and the prototype's half side.
    // A column (row) half + 1 pixels in from the prototype's edge lies 2 reaches
    // from any corner curve and any far edge: it is the pure profile of a
    // straight edge, so stretching it is exact.
    const int corner = int(std::ceil(cornerRadius * ratio));
    const int spread = int(QLPaint::shadowReach(blur * ratio));
    const int half = corner + 2 * spread;
    const int side = 2 * half + 1;
    // Along each axis long enough the prototype is `side` long and its middle
    // stretched; along a shorter one it is the shape's own length. A card of
    // any width then shares one blur with the cards of its height.
    const bool wide = rect.width() * ratio >= side;
    const bool tall = rect.height() * ratio >= side;
    if (!wide && !tall) {
        QLPaint::shadow(painter, rect, radius, color, blur, offset);
        return;
    }
    const int width = wide ? side : int(std::ceil(rect.width() * ratio));
    const int height = tall ? side : int(std::ceil(rect.height() * ratio));
    const QString key = QStringLiteral("krshadow9|%1x%2|%3|%4|%5")
                            .arg(width)
                            .arg(height)
                            .arg(corner)
                            .arg(blur * ratio)
                            .arg(QString::number(color.rgba(), 16));
    QPixmap blurred;
    if (!QPixmapCache::find(key, &blurred)) {
        QImage shape(width, height, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            QLPaint::fill(shapePainter, QRectF(0, 0, width, height), corner, Qt::black);
        }
        blurred = QPixmap::fromImage(QLPaint::blurredShape(shape, color, blur * ratio));
        QPixmapCache::insert(key, blurred);
    }

    // Source slices in device pixels: edge (spread + half), the one-pixel
    // middle, edge again, along each axis stretched; one slice along another.
    const qreal edge = spread + half;
    const qreal outer = spread / ratio;
    const QRectF target = rect.adjusted(-outer, -outer, outer, outer).translated(offset);
    const qreal edgeLogical = edge / ratio;
    const auto cuts = [&](bool stretched, qreal sourceLength, qreal from, qreal to, qreal *source, qreal *logical) {
        if (!stretched) {
            // Drawn as blurred, pixel for pixel.
            source[0] = 0;
            source[1] = sourceLength;
            logical[0] = from;
            logical[1] = from + sourceLength / ratio;
            return 1;
        }
        const qreal sourceCuts[4] = {0, edge, edge + 1, edge + 1 + edge};
        const qreal logicalCuts[4] = {from, from + edgeLogical, to - edgeLogical, to};
        std::copy(sourceCuts, sourceCuts + 4, source);
        std::copy(logicalCuts, logicalCuts + 4, logical);
        return 3;
    };
    qreal xs[4], ys[4], fromXs[4], fromYs[4];
    const int columns = cuts(wide, blurred.width(), target.left(), target.right(), fromXs, xs);
    const int rows = cuts(tall, blurred.height(), target.top(), target.bottom(), fromYs, ys);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF to(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            const QRectF from(QPointF(fromXs[column], fromYs[row]), QPointF(fromXs[column + 1], fromYs[row + 1]));
            if (to.width() > 0 && to.height() > 0)
                painter.drawPixmap(to, blurred, from);
        }
    }
    painter.restore();
}

namespace {

// The layer under an owner that paints the owner's shadow.
class Layer : public QWidget
{
public:
    Layer(QWidget *owner, const QMarginsF &reach, Painter paint)
        : m_owner(owner), m_reach(reach), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow()
    {
        if (!m_owner)
            return;
        const QRectF around = QRectF(m_owner->geometry()).marginsAdded(m_reach);
        setGeometry(around.toAlignedRect());
        setVisible(!m_owner->isHidden());
        stackUnder(m_owner);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_owner)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(QPointF(m_owner->pos() - pos()));
        m_paint(painter, QRectF(m_owner->rect()));
    }

private:
    QPointer<QWidget> m_owner;
    QMarginsF m_reach;
    Painter m_paint;
};

// Lives inside the owner: keeps the layer beside it and removes it with it.
class Caster : public QObject
{
public:
    Caster(QWidget *owner, const QMarginsF &reach, Painter paint)
        : QObject(owner), m_owner(owner), m_reach(reach), m_paint(std::move(paint))
    {
        owner->installEventFilter(this);
        placeLayer();
    }

    ~Caster() override { delete m_layer.data(); }

    QWidget *layer() const { return m_layer; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner) {
            switch (event->type()) {
            case QEvent::ParentChange:
                placeLayer();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                if (m_layer)
                    m_layer->follow();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void placeLayer()
    {
        QWidget *parent = m_owner->parentWidget();
        if (!parent || m_owner->isWindow()) {
            delete m_layer.data();
            return;
        }
        if (!m_layer)
            m_layer = new Layer(m_owner, m_reach, m_paint);
        if (m_layer->parentWidget() != parent)
            m_layer->setParent(parent);
        m_layer->follow();
    }

    QWidget *m_owner;
    QMarginsF m_reach;
    Painter m_paint;
    QPointer<Layer> m_layer;
};

} // namespace

QWidget *cast(QWidget *owner, const QMarginsF &reach, Painter paint)
{
    return (new Caster(owner, reach, std::move(paint)))->layer();
}

} // namespace KRShadow
