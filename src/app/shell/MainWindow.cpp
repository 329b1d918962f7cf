#include "MainWindow.h"

#include "AppModel.h"
#include "QLDivider.h"
#include "KRStore.h"
#include "ScreenHost.h"
#include "SideRail.h"

#include <QHBoxLayout>

MainWindow::MainWindow(QWidget *parent) : MainWindow(AppModel::shared(), KRStore::shared(), parent) {}

MainWindow::MainWindow(AppModel *model, KRStore *store, QWidget *parent)
    : QWidget(parent), m_model(model), m_store(store), m_rail(new SideRail(model, this)),
      m_host(new ScreenHost(model, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_rail);
    row->addWidget(new QLDivider(Qt::Vertical, 0.3, this));
    row->addWidget(m_host, 1);
    // Screens follow the store themselves and repaint what changed; the rail
    // shows nothing of it.
}
