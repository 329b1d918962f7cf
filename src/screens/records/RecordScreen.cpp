#include "RecordScreen.h"

#include "AppModel.h"
#include "KRPage.h"
#include "KRStore.h"

#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

RecordScreen::RecordScreen(Screen screen, KRStore &store, AppModel &model, QWidget *parent)
    : QWidget(parent), m_store(&store), m_model(&model), m_page(new KRPage(screen))
{
    frame();
    connect(m_store, &KRStore::dataChanged, this, &RecordScreen::scheduleRebuild);
}

RecordScreen::RecordScreen(Screen screen, AppModel &model, QWidget *parent)
    : QWidget(parent), m_store(nullptr), m_model(&model), m_page(new KRPage(screen))
{
    frame();
}

void RecordScreen::frame()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_page);
}

void RecordScreen::scheduleRebuild()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_pending)
            return;
        if (isVisible()) {
            rebuildNow();
        } else {
            m_pending = false;
            m_stale = true;
        }
    });
}

void RecordScreen::flush()
{
    if (m_pending || m_stale)
        rebuildNow();
}

void RecordScreen::rebuildNow()
{
    m_pending = false;
    m_stale = false;
    const bool updating = updatesEnabled();
    setUpdatesEnabled(false);
    rebuild();
    setUpdatesEnabled(updating);
}

void RecordScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        rebuildNow();
}

QVBoxLayout *RecordScreen::addRegion(int spacing)
{
    auto *region = new QWidget;
    auto *column = new QVBoxLayout(region);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    m_page->addContent(region);
    return column;
}

void RecordScreen::clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            clear(inner);
        delete item;
    }
}
