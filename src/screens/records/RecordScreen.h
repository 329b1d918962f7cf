#pragma once

#include "AppModel.h"
#include "Screen.h"

#include <QWidget>

class DeferredRebuild;
class KRPage;
class KRStore;
class QLayout;
class QVBoxLayout;

// What the record and money screens share: the page frame of their screen,
// the store and model they show, and one rebuild of the parts drawn from
// them. A change of the store, of a model field the screen shows, or of the
// screen's own state,
// asks for a rebuild; the requests of one turn of the event loop give one
// rebuild on the next turn, so nothing is redrawn, or asked of the store,
// from inside the store's own change signal. A hidden screen only notes that
// it is stale and rebuilds when shown.
class RecordScreen : public QWidget
{
    Q_OBJECT

public:
    KRStore &store() const { return *m_store; }
    AppModel &model() const { return *m_model; }
    KRPage *page() const { return m_page; }

    // Runs a pending rebuild now (a caller about to read or draw the screen).
    void flush();

protected:
    RecordScreen(Screen screen, KRStore &store, AppModel &model, QWidget *parent);
    // A screen that shows no records: it has no store().
    RecordScreen(Screen screen, AppModel &model, QWidget *parent);

    // Asks for one rebuild on the next turn of the event loop.
    void scheduleRebuild();
    // Rebuilds after each change of the model's field that `changed` signals;
    // the screen follows only the fields it shows, so an editor sheet or a
    // message coming and going redraws no list.
    template <typename Signal>
    void followModel(Signal changed)
    {
        connect(m_model, changed, this, &RecordScreen::scheduleRebuild);
    }
    // Clears the derived parts and fills them again from the store, the
    // model and the screen's own state.
    virtual void rebuild() = 0;

    // A column added to the page's content, for a derived part.
    QVBoxLayout *addRegion(int spacing);
    // Deletes every item of `layout`, widgets and nested layouts included.
    static void clear(QLayout *layout);

    // Rebuilds at once; a subclass's constructor ends with it.
    void rebuildNow();

private:
    void frame();

    KRStore *m_store;
    AppModel *m_model;
    KRPage *m_page;
    DeferredRebuild *m_rebuild = nullptr;
};
