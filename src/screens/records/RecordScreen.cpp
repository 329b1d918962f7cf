#include "RecordScreen.h"

#include "AppModel.h"
#include "DeferredRebuild.h"
#include "KRPage.h"
#include "KRStore.h"

#include <QLayout>
#include <QPointer>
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
    m_rebuild = new DeferredRebuild(this, [this] { rebuild(); });
}

void RecordScreen::scheduleRebuild()
{
    m_rebuild->request();
}

void RecordScreen::flush()
{
    m_rebuild->flush();
}

void RecordScreen::rebuildNow()
{
    m_rebuild->runNow();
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
