#include "QLZoomHost.h"

#include "Prefs.h"
#include "QLZoom.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// When the content's own background is painted by the window behind the host
// (a theme's backdrop), the content must stay see-through. The stock proxy
// renders its widget as a window, which fills it with the palette's window
// colour first; this one draws only what the widget draws itself.
//
// It also tells the host when Qt embeds a popup of the content (a combo box's
// list, a menu) as a child proxy, so the host can keep it inside the view.
class ContentProxy : public QGraphicsProxyWidget
{
public:
    explicit ContentProxy(std::function<void()> childAdded) : m_childAdded(std::move(childAdded)) {}

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        QWidget *content = widget();
        if (!content || !content->isVisible())
            return;
        const QRect exposed = (option->exposedRect & rect()).toAlignedRect();
        if (exposed.isEmpty())
            return;
        content->render(painter, exposed.topLeft(), exposed, QWidget::DrawChildren);
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        // The child is still being made here; the host looks at it later.
        if (change == ItemChildAddedChange)
            m_childAdded();
        return QGraphicsProxyWidget::itemChange(change, value);
    }

private:
    std::function<void()> m_childAdded;
};

// The scene does not inherit from the view, so what the host inherits from
// the window around it (the theme's palette, the interface font) is handed on
// by hand, every role marked as set so that none falls back to the
// application's.
QPalette fullySet(QPalette palette)
{
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

QFont fullySet(QFont font)
{
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Scroll bars are on when the scaled content is larger than the host by more
// than a point: base × factor can come out a hair above the offered size when
// the content fits exactly.
bool overflows(QSizeF offered, QSizeF covered)
{
    return offered.width() + 1 < covered.width() || offered.height() + 1 < covered.height();
}

} // namespace

QLZoomHost::Layout QLZoomHost::layoutFor(QSizeF offered, double z, QSize minSize)
{
    z = QLZoom::clamp(z);
    const QSizeF base(std::max(offered.width() / z, qreal(minSize.width())),
                      std::max(offered.height() / z, qreal(minSize.height())));
    const QSizeF scaled = base * z;
    return Layout{base, scaled, overflows(offered, scaled)};
}

QLZoomHost::QLZoomHost(QWidget *content, QSize minSize, QWidget *parent)
    : QGraphicsView(parent), m_scene(new QGraphicsScene(this)),
      m_proxy(new ContentProxy([this] {
          m_popupsMoved = true;
          viewport()->update();
      })),
      m_content(content ? content : new QWidget), m_minSize(minSize)
{
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // The widgets paint through the scale as vectors, so text stays sharp. A
    // pixmap drawn at its own size is magnified smoothly rather than in
    // blocks; shapes are left unsmoothed, as Qt draws them on a high-density
    // screen, so one-pixel lines keep to whole pixels.
    setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setFocusPolicy(Qt::StrongFocus);
    // See-through, so the window's backdrop shows wherever the content draws nothing.
    setBackgroundBrush(Qt::NoBrush);
    viewport()->setAutoFillBackground(false);

    m_scene->setPalette(fullySet(palette()));
    m_scene->setFont(fullySet(font()));
    setScene(m_scene);

    m_content->setParent(nullptr); // the proxy embeds only a widget without a parent
    m_proxy->setWidget(m_content);
    m_scene->addItem(m_proxy);

    connect(&Prefs::shared(), &Prefs::changed, this, [this] {
        if (relayout())
            scrollHome();
    });
    relayout();
}

QLZoomHost::QLZoomHost(const std::function<QWidget *()> &makeContent, QSize minSize, QWidget *parent)
    : QLZoomHost(makeContent ? makeContent() : nullptr, minSize, parent)
{
}

QLZoomHost::~QLZoomHost()
{
    // The content goes first, while the view it reports focus and repaints
    // to is still whole.
    delete m_scene;
    m_scene = nullptr;
}

bool QLZoomHost::relayout()
{
    const std::optional<double> stored = QLZoom::storedNumber(Prefs::shared().value(QLZoom::key));
    const bool storedChanged = m_laidOut && stored != m_storedZoom;
    m_storedZoom = stored;
    m_laidOut = true;
    if (!m_proxy)
        return storedChanged;

    m_factor = QLZoom::hostFactor();
    const QSizeF offered(size());
    m_layout = layoutFor(offered, m_factor, m_minSize);

    m_proxy->setScale(m_factor);
    m_proxy->resize(m_layout.base);
    // Content that cannot take the base size is centred in it, or kept at the
    // top-left corner when larger, so that all of it can be scrolled to.
    const QSizeF actual = m_proxy->size();
    const QSizeF slack = ((m_layout.base - actual) / 2).expandedTo(QSizeF(0, 0));
    m_proxy->setPos(slack.width() * m_factor, slack.height() * m_factor);

    // The scroll bars and the scrolled area follow what the content really
    // covers, so that all of it stays within reach.
    const QSizeF covered = m_layout.base.expandedTo(actual) * m_factor;
    m_layout.scaled = covered;
    m_layout.scrollBars = overflows(offered, covered);
    const Qt::ScrollBarPolicy policy = m_layout.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    QSizeF sceneSize = covered;
    // Without scroll bars nothing may scroll, not even by the fraction of a
    // point that base × factor can exceed the host by.
    if (!m_layout.scrollBars)
        sceneSize = sceneSize.boundedTo(offered);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), sceneSize));
    return storedChanged;
}

void QLZoomHost::scrollHome()
{
    scrollToOrigin();
    static constexpr std::array delays{0, 150, 400, 900, 1600};
    for (const int delay : delays)
        queueScroll(delay);
}

void QLZoomHost::scrollToOrigin()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void QLZoomHost::queueScroll(int delayMs)
{
    // A child timer: deleted with the host, so no return outlives it.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        --m_pendingScrolls;
        timer->deleteLater();
        scrollToOrigin();
    });
    ++m_pendingScrolls;
    timer->start(delayMs);
}

void QLZoomHost::keepPopupsInView()
{
    m_popupsMoved = false;
    if (!m_proxy)
        return;
    const QList<QGraphicsItem *> children = m_proxy->childItems();
    for (QGraphicsItem *child : children) {
        auto *popup = qgraphicsitem_cast<QGraphicsProxyWidget *>(child);
        if (!popup)
            continue;
        if (!m_watchedPopups.contains(popup)) {
            m_watchedPopups.append(popup);
            // Placed again each time it opens. Its proxy is then following
            // the popup's own move and would not pass a change back to it,
            // so the correction waits for the next paint.
            connect(popup, &QGraphicsWidget::geometryChanged, this, [this] {
                m_popupsMoved = true;
                viewport()->update();
            });
            connect(popup, &QObject::destroyed, this, [this, popup] { m_watchedPopups.removeOne(popup); });
        }
        if (popup->isVisible())
            keepInView(popup);
    }
}

void QLZoomHost::keepInView(QGraphicsProxyWidget *popup)
{
    // A popup places itself by the screen, in unscaled sizes; magnified it
    // can reach past the view, where nothing scrolls to it. Shift it back in,
    // and shorten it (its list then scrolls) when it is taller than the view.
    if (!m_proxy)
        return;
    const QRectF visible = m_proxy->mapFromScene(mapToScene(viewport()->rect())).boundingRect();
    const QRectF placed = popup->geometry();
    QRectF box = placed;
    box.setWidth(std::min(box.width(), visible.width()));
    box.setHeight(std::min(box.height(), visible.height()));
    if (box.right() > visible.right())
        box.moveRight(visible.right());
    if (box.left() < visible.left())
        box.moveLeft(visible.left());
    if (box.bottom() > visible.bottom())
        box.moveBottom(visible.bottom());
    if (box.top() < visible.top())
        box.moveTop(visible.top());
    if (box == placed)
        return;
    popup->setGeometry(box);
    // A shortened list still shows its current entry (a combo box's choice).
    if (QWidget *shown = popup->widget()) {
        if (auto *list = shown->findChild<QAbstractItemView *>())
            list->scrollTo(list->currentIndex());
    }
}

void QLZoomHost::paintEvent(QPaintEvent *event)
{
    // Before the first frame that shows a popup where it was put.
    if (m_popupsMoved)
        keepPopupsInView();
    QGraphicsView::paintEvent(event);
}

void QLZoomHost::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    // Each time the host is shown by the program; a window coming back from
    // being minimised is not a new appearance.
    if (!event->spontaneous()) {
        relayout();
        scrollHome();
    }
}

void QLZoomHost::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    relayout();
    scrollHome();
}

bool QLZoomHost::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_proxy || !m_content)
        return QGraphicsView::event(event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!tab)
        return QGraphicsView::event(event);

    noteKeyboardFocus();
    const QPointer<QWidget> before = m_content->focusWidget();
    const bool handled = QGraphicsView::event(event);
    // Past the content's last widget the scene has no next item to go to and,
    // when nothing else in the window takes focus, focus would stay where it
    // is; it wraps round inside the content instead, as in a plain window.
    if (m_proxy && m_content && hasFocus() && m_proxy->hasFocus() && m_content->focusWidget() == before) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        m_proxy->clearFocus();
        m_proxy->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    revealFocus();
    return handled;
}

void QLZoomHost::revealFocus()
{
    // The scene moves the focus through the proxy, so neither a scroll area
    // of the content nor the view brings the widget it lands on into sight,
    // as a plain window's scroll areas do. Each does it here, innermost first.
    QWidget *focused = m_content ? m_content->focusWidget() : nullptr;
    if (!focused || !m_proxy || !focused->isVisible())
        return;
    constexpr int margin = 8; // room for the focus ring
    for (QWidget *outer = focused->parentWidget(); outer && outer != m_content; outer = outer->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(outer); area && area->widget()
            && area->widget()->isAncestorOf(focused))
            area->ensureWidgetVisible(focused, margin, margin);
    }
    const QRectF inContent(focused->mapTo(m_content, QPoint(0, 0)), focused->size());
    ensureVisible(m_proxy->mapRectToScene(inContent), margin, margin);
}

void QLZoomHost::focusInEvent(QFocusEvent *event)
{
    // Before the scene hands the focus on to a widget of the content, which
    // then paints.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason)
        noteKeyboardFocus();
    QGraphicsView::focusInEvent(event);
}

void QLZoomHost::noteKeyboardFocus()
{
    // Qt marks a window whose focus the keyboard moved, and styles and the
    // kit's controls draw their focus rings only in a marked window. It never
    // marks the content: for a widget inside a graphics proxy the focus stays
    // with the view, and Qt's bookkeeping stops there. So the host marks the
    // content itself, as Qt would a window of its own; like Qt, it never
    // takes the mark off.
    if (m_content)
        m_content->setAttribute(Qt::WA_KeyboardFocusChange);
}

void QLZoomHost::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
        m_scene->setPalette(fullySet(palette()));
        break;
    case QEvent::FontChange:
        m_scene->setFont(fullySet(font()));
        break;
    case QEvent::ActivationChange:
        // Another program may have written the factor while the window was
        // in the background.
        if (relayout())
            scrollHome();
        break;
    default:
        break;
    }
}
