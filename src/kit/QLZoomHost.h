#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QSizeF>

#include <functional>
#include <optional>

class QGraphicsProxyWidget;
class QGraphicsScene;

// Shows one content widget magnified by the interface zoom. The content is
// laid out as if the host were W / z by H / z (never below minSize), then drawn
// scaled by z from its top-left corner, so no widget inside knows the factor
// and each keeps its state (typed text, focus, scroll positions) when the
// factor changes. When the scaled content is larger than the host, both
// scroll bars are on and the content scrolls; it returns to its top-left
// corner when first shown and after every change of size or stored factor.
//
// The factor is read from the preferences at every layout: when Prefs
// announces a write (of any key), on a resize, when shown and when the window
// is activated, so a value another program wrote is taken up at the next of
// these.
//
// The content sits in a QGraphicsProxyWidget. Popups that are children of the
// content (combo-box lists, menus) are embedded and zoomed with it; a window
// made as a child of the content would be embedded too, so dialogs take the
// top-level window as parent (or carry Qt::BypassGraphicsProxyWidget).
//
// Focus moved with Tab or Backtab marks the content as keyboard-driven
// (Qt::WA_KeyboardFocusChange), so the focus rings inside it show as they do
// in a plain window.
class QLZoomHost : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr QSize defaultMinSize{960, 640};

    // Where the content goes at one factor and one offered size.
    struct Layout {
        QSizeF base;     // the size the content is laid out at
        QSizeF scaled;   // what it covers on screen: base × factor, or more
                         // when the content cannot shrink to the base size
        bool scrollBars; // the scaled content overflows by more than a point
    };
    // For an offered size `offered` (the host's own size) at factor `z`,
    // which is clamped first as a stored factor is.
    static Layout layoutFor(QSizeF offered, double z, QSize minSize);

    // Takes ownership of `content`.
    explicit QLZoomHost(QWidget *content, QSize minSize = defaultMinSize, QWidget *parent = nullptr);
    // Calls `makeContent` once, now, and takes ownership of what it returns.
    explicit QLZoomHost(const std::function<QWidget *()> &makeContent, QSize minSize = defaultMinSize,
                        QWidget *parent = nullptr);
    ~QLZoomHost() override;

    // Null once the content was deleted from outside.
    QWidget *content() const { return m_content; }
    QSize minSize() const { return m_minSize; }
    // The factor and geometry of the last layout.
    double factor() const { return m_factor; }
    const Layout &currentLayout() const { return m_layout; }

    // Scrolls to the content's top-left corner now, and again at the next turn
    // of the event loop and 150, 400, 900 and 1600 ms from now. Earlier queued
    // returns are kept, so the content keeps coming back until 1.6 s after the
    // last change; the timers belong to the host and die with it.
    void scrollHome();
    // Returns to the top-left corner still queued.
    int pendingScrolls() const { return m_pendingScrolls; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the content out for the current size and stored factor; true when
    // the stored factor differs from the one the last layout saw.
    bool relayout();
    void scrollToOrigin();
    // Marks the content as a window whose focus the keyboard moved.
    void noteKeyboardFocus();
    // Scrolls the content's focused widget into sight.
    void revealFocus();
    void queueScroll(int delayMs);
    void keepPopupsInView();
    void keepInView(QGraphicsProxyWidget *popup);

    QGraphicsScene *m_scene = nullptr;
    // The proxy deletes itself when the content is deleted.
    QPointer<QGraphicsProxyWidget> m_proxy;
    QPointer<QWidget> m_content;
    QSize m_minSize;
    double m_factor = 1.0;
    Layout m_layout;
    // The stored number the last layout saw: a value written behind the
    // Prefs object's back is noticed by comparing with it.
    std::optional<double> m_storedZoom;
    bool m_laidOut = false;
    bool m_popupsMoved = false;
    QList<QGraphicsProxyWidget *> m_watchedPopups;
    int m_pendingScrolls = 0;
};
