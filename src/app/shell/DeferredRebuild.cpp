#include "DeferredRebuild.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

DeferredRebuild::DeferredRebuild(QWidget *owner, std::function<void()> rebuild, WhileHidden whileHidden)
    : QObject(owner), m_owner(owner), m_rebuild(std::move(rebuild)), m_whileHidden(whileHidden)
{
    owner->installEventFilter(this);
}

void DeferredRebuild::request()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        // A flush in between has already rebuilt.
        if (!m_pending)
            return;
        const bool waits = !m_owner->isVisible()
            && (m_whileHidden == WhileHidden::wait || m_owner->window()->isVisible());
        if (!waits) {
            runNow();
        } else {
            m_pending = false;
            m_stale = true;
        }
    });
}

void DeferredRebuild::flush()
{
    if (m_pending || m_stale)
        runNow();
}

void DeferredRebuild::runNow()
{
    m_pending = false;
    m_stale = false;
    if (!m_holdsUpdates) {
        m_rebuild();
        return;
    }
    const bool updating = m_owner->updatesEnabled();
    m_owner->setUpdatesEnabled(false);
    m_rebuild();
    m_owner->setUpdatesEnabled(updating);
}

bool DeferredRebuild::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && event->type() == QEvent::Show && m_stale)
        runNow();
    return QObject::eventFilter(watched, event);
}
