#pragma once

#include "AppModel.h"
#include "Screen.h"

#include <QWidget>

class DeferredRebuild;
class KRPage;
class KRStore;
class QVBoxLayout;

// The base of every screen: the page frame of its screen, the store and model
// it shows, and one rebuild of the parts drawn from them. The constructor
// makes the fixed parts once (header controls, tab strips, any field the user
// types into), so typing is never undone by a rebuild. A change of the store,
// of a model field the screen shows, or of the screen's own state asks for a
// rebuild; the requests of one turn of the event loop give one rebuild on the
// next turn, so nothing is redrawn, or asked of the store, from inside the
// store's own change signal. A screen hidden in a shown window only notes that
// it is stale and rebuilds when shown (one in a window not shown yet keeps up
// at once, as a part of it would). Since a screen follows only the fields it
// shows, an editor sheet, a confirmation or a message coming and going
// rebuilds no screen behind it.
class ScreenView : public QWidget
{
    Q_OBJECT

public:
    KRStore &store() const { return *m_store; }
    AppModel &model() const { return *m_model; }
    // The page frame; none for a screen whose views bring their own.
    KRPage *page() const { return m_page; }

    // Runs a pending rebuild now (a caller about to read or draw the screen).
    void flush();

protected:
    // What frames the screen's content: the page of its screen (the header
    // over the scrolling content), or nothing, for a screen whose views bring
    // their own page.
    enum class Frame { page, none };

    // A screen of records: a change of the store asks for a rebuild.
    ScreenView(Screen screen, KRStore &store, AppModel &model, QWidget *parent, Frame frame = Frame::page);
    // A screen that shows no records: it has no store().
    ScreenView(Screen screen, AppModel &model, QWidget *parent, Frame frame = Frame::page);

    // Asks for one rebuild on the next turn of the event loop.
    void scheduleRebuild();
    // Rebuilds after each change of the model's field that `changed` signals.
    template <typename Signal>
    void followModel(Signal changed)
    {
        connect(m_model, changed, this, &ScreenView::scheduleRebuild);
    }
    // Clears the derived parts and fills them again from the store, the
    // model and the screen's own state.
    virtual void rebuild() = 0;

    // A column added to the page's content, for a derived part.
    QVBoxLayout *addRegion(int spacing);

    // Rebuilds at once; a subclass's constructor ends with it.
    void rebuildNow();
    // For a screen whose rebuild changes its parts in place (a list model's
    // rows, a tile's value) and so repaints only what changed: the page is not
    // painted whole again after each rebuild.
    void repaintOnlyWhatChanges();

private:
    void frame(Screen screen, Frame frame);

    KRStore *m_store;
    AppModel *m_model;
    KRPage *m_page = nullptr;
    DeferredRebuild *m_rebuild = nullptr;
};
