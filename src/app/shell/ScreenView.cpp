#include "ScreenView.h"

#include "AppModel.h"
#include "DeferredRebuild.h"
#include "KRPage.h"
#include "KRStore.h"

#include <QVBoxLayout>

ScreenView::ScreenView(Screen screen, KRStore &store, AppModel &model, QWidget *parent, Frame frame)
    : QWidget(parent), m_store(&store), m_model(&model)
{
    this->frame(screen, frame);
    connect(m_store, &KRStore::dataChanged, this, &ScreenView::scheduleRebuild);
}

ScreenView::ScreenView(Screen screen, AppModel &model, QWidget *parent, Frame frame)
    : QWidget(parent), m_store(nullptr), m_model(&model)
{
    this->frame(screen, frame);
}

void ScreenView::frame(Screen screen, Frame frame)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (frame == Frame::page) {
        m_page = new KRPage(screen);
        layout->addWidget(m_page);
    }
    m_rebuild = new DeferredRebuild(this, [this] { rebuild(); }, DeferredRebuild::WhileHidden::waitInShownWindow);
}

void ScreenView::scheduleRebuild()
{
    m_rebuild->request();
}

void ScreenView::flush()
{
    m_rebuild->flush();
}

void ScreenView::rebuildNow()
{
    m_rebuild->runNow();
}

void ScreenView::repaintOnlyWhatChanges()
{
    m_rebuild->setHoldsUpdates(false);
}

QVBoxLayout *ScreenView::addRegion(int spacing)
{
    auto *region = new QWidget;
    auto *column = new QVBoxLayout(region);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    m_page->addContent(region);
    return column;
}
