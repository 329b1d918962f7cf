#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Gathers the rebuild requests of one turn of the event loop into one rebuild
// of a screen on the next turn, so a screen never redraws, or asks the store
// anything, from inside a change signal. A hidden screen only notes that it is
// stale and rebuilds when it is shown, or when a caller flushes it before
// reading it. Updates are held while the rebuild runs, so a half-made screen
// is never painted.
class DeferredRebuild : public QObject
{
    Q_OBJECT

public:
    // What a request does while the owner is hidden: wait until it is shown
    // (a screen), or wait only while the owner's window is shown, so a part
    // of a window never shown yet keeps up at once.
    enum class WhileHidden { wait, waitInShownWindow };

    // Rebuilds `owner` with `rebuild`; lives and dies with `owner`.
    DeferredRebuild(QWidget *owner, std::function<void()> rebuild, WhileHidden whileHidden = WhileHidden::wait);

    // For an owner whose rebuild changes its parts in place and repaints only
    // what changed (a list's rows, a tile's value): updates are not held, so
    // the whole owner is not painted again after each rebuild.
    void setHoldsUpdates(bool holds) { m_holdsUpdates = holds; }

    // Asks for one rebuild on the next turn of the event loop.
    void request();
    // Runs a pending or stale rebuild now.
    void flush();
    // Rebuilds at once, whatever is pending.
    void runNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_owner;
    std::function<void()> m_rebuild;
    WhileHidden m_whileHidden;
    bool m_pending = false;
    bool m_stale = false;
    bool m_holdsUpdates = true;
};
