#include "QLWindowFrame.h"

#include "Prefs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <typeinfo>

namespace {

// Saves a window's frame a moment after it last moved, so a drag writes once,
// and again when it is hidden.
class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget *window, QString key)
        : QObject(window), m_window(window), m_key(std::move(key)), m_type(typeid(*window))
    {
        m_save.setSingleShot(true);
        m_save.setInterval(400);
        connect(&m_save, &QTimer::timeout, this, &FrameKeeper::save);
        // A move just before quitting is kept too.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_save.isActive())
                save();
        });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (m_window->isVisible())
                m_save.start();
            break;
        case QEvent::Hide:
            // QWidget's destructor hides a window being deleted; by then the
            // window is no longer of its own type, and nothing is stored.
            if (typeid(*m_window) == m_type)
                save();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void save()
    {
        m_save.stop();
        if (m_window)
            Prefs::shared().setValue(m_key, m_window->saveGeometry());
    }

    QPointer<QWidget> m_window;
    QString m_key;
    const std::type_info &m_type;
    QTimer m_save;
};

} // namespace

namespace QLWindowFrame {

QRect centred(const QSize &size, const QRect &area)
{
    QRect frame(QPoint(), size);
    frame.moveCenter(area.center());
    frame.moveTopLeft(QPoint(std::max(frame.left(), area.left()), std::max(frame.top(), area.top())));
    return frame;
}

QRect grip(const QRect &frame)
{
    return QRect(frame.left(), frame.top(), frame.width(), std::min(frame.height(), 40));
}

QScreen *screenHolding(const QRect &rect)
{
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect shared = screen->availableGeometry().intersected(rect);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (!shared.isEmpty() && area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

bool reachable(const QRect &frame)
{
    const QRect top = grip(frame);
    const QScreen *screen = screenHolding(top);
    if (!screen)
        return false;
    const QRect shared = screen->availableGeometry().intersected(top);
    return shared.width() >= std::min(top.width(), 120) && shared.height() >= std::min(top.height(), 20);
}

QSize firstSizeFor(QSize firstSize, const QRect &area, QSize minimum, FirstSize rule)
{
    QSize size = firstSize;
    if (rule == FirstSize::fittedToScreen && area.isValid())
        size = size.boundedTo(area.size());
    return size.expandedTo(minimum);
}

bool place(QWidget *window, const QString &key, QSize firstSize, FirstSize rule)
{
    const QVariant stored = Prefs::shared().value(key);
    if (stored.typeId() == QMetaType::QByteArray && window->restoreGeometry(stored.toByteArray())
        && reachable(window->geometry())) {
        const QSize room = screenHolding(grip(window->geometry()))->availableGeometry().size();
        const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
        if (fitted != window->size())
            window->resize(fitted);
        return true;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect area = primary ? primary->availableGeometry() : QRect();
    const QSize size = firstSizeFor(firstSize, area, window->minimumSize(), rule);
    window->setGeometry(centred(size, area.isValid() ? area : QRect(QPoint(), size)));
    return false;
}

void remember(QWidget *window, const QString &key)
{
    new FrameKeeper(window, key);
}

} // namespace QLWindowFrame
