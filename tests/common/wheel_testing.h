#pragma once

// The mouse wheel as a person turns it, and a page that scrolls around a
// control, for the tests of what the wheel changes.

#include "QLMRThemeRoot.h"
#include "QLZoomHost.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>
#include <utility>

namespace WheelTesting {

// The top-level window that draws `widget`, and where `at` in `widget` lies
// in it: through the zoom host's view where `widget` is laid out in one.
inline std::pair<QWidget *, QPoint> shownAt(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    const QPoint inTop = widget->mapTo(top, at);
    if (QGraphicsProxyWidget *proxy = top->graphicsProxyWidget()) {
        QGraphicsView *view = proxy->scene()->views().constFirst();
        return shownAt(view->viewport(), view->mapFromScene(proxy->mapToScene(QPointF(inTop))));
    }
    return {top, inTop};
}

// What lies under the pointer at `at` in the top-level `window`.
inline QWidget *under(QWidget *window, QPoint at)
{
    QWidget *target = window->childAt(at);
    return target ? target : window;
}

// The top-level window that draws `widget`, and where the middle of what
// shows of `widget` lies in it.
inline std::pair<QWidget *, QPoint> middleShown(QWidget *widget)
{
    const QRect seen = widget->visibleRegion().boundingRect();
    return shownAt(widget, (seen.isEmpty() ? widget->rect() : seen).center());
}

// Turns the wheel `notches` notches down (up when negative) with the pointer
// held still at `at` in the top-level `window`, as a mouse does: each notch
// goes to whatever is under the pointer by then, gives the keyboard to a
// control that takes it from the wheel, and travels on to the parents of each
// widget that leaves it.
inline void turnAt(QWidget *window, QPoint at, int notches)
{
    for (int i = 0; i < std::abs(notches); ++i) {
        QWidget *target = under(window, at);
        const QPoint local = target->mapFrom(window, at);
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel); // from the mouse, so it travels to the parents
        qApp->notify(target, &wheel);              // sendEvent would take the spontaneity away
        QCoreApplication::processEvents();
    }
}

// The same with the pointer over the middle of what shows of `widget`.
inline void turn(QWidget *widget, int notches)
{
    const auto [window, at] = middleShown(widget);
    turnAt(window, at, notches);
}

// A click of the left button with the pointer over the middle of what shows
// of `widget`, as a mouse gives it: to whatever lies under the pointer there
// (a part of `widget`, or the zoom host's view that shows it).
inline void click(QWidget *widget)
{
    const auto [window, at] = middleShown(widget);
    QWidget *target = under(window, at);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    QCoreApplication::processEvents();
}

// A page taller than its window, in a theme root as the program shows its
// windows: a text field that holds the keyboard, then the control, then room
// to scroll. It scrolls in a scroll area, or in the window's zoom host, which
// lays it out taller than itself.
class ScrollingPage
{
public:
    enum class Holder { scrollArea, zoomHost };

    ScrollingPage(QWidget *control, Holder holder)
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        m_elsewhere = new QLineEdit;
        column->addWidget(m_elsewhere);
        column->addWidget(control, 0, Qt::AlignLeft);
        column->addSpacing(1200);
        QWidget *content;
        if (holder == Holder::zoomHost) {
            m_host = new QLZoomHost(page, QSize(360, 1400));
            content = m_host;
        } else {
            m_area = new QScrollArea;
            m_area->setWidgetResizable(true);
            m_area->setWidget(page);
            content = m_area;
        }
        m_window.reset(QLMRThemeRoot::keeping(content));
        m_window->resize(460, 240);
        m_window->show();
    }

    // Shows the page at its top with the keyboard in the text field.
    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return false;
        // The zoom host keeps returning to its corner for a while after showing.
        if (m_host && !QTest::qWaitFor([this] { return m_host->pendingScrolls() == 0; }, 3000))
            return false;
        m_window->activateWindow();
        m_elsewhere->setFocus();
        return QTest::qWaitFor([this] { return m_elsewhere->hasFocus(); }) && bar()->maximum() > 0;
    }

    QWidget *window() const { return m_window.get(); }
    QLineEdit *elsewhere() const { return m_elsewhere; }
    // The bar the page scrolls by.
    QScrollBar *bar() const { return m_host ? m_host->verticalScrollBar() : m_area->verticalScrollBar(); }

private:
    QLineEdit *m_elsewhere = nullptr;
    QScrollArea *m_area = nullptr;
    QLZoomHost *m_host = nullptr;
    std::unique_ptr<QLMRThemeRoot> m_window;
};

} // namespace WheelTesting
