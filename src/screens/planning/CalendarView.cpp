#include "CalendarView.h"

#include "AppModel.h"
#include "BuilderCard.h"
#include "DayDetail.h"
#include "DeferredRebuild.h"
#include "KRCommands.h"
#include "KRPage.h"
#include "KRStore.h"
#include "MonthGrid.h"
#include "QLChromeButton.h"
#include "ScreenHost.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

CalendarView::CalendarView(KRStore *store, AppModel *model, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model), m_page(new KRPage(Screen::calendar)),
      m_pdf(new QLChromeButton(QStringLiteral("Save Plan PDF…"), false, false)), m_builder(nullptr),
      m_month(new QWidget), m_monthRow(new QHBoxLayout(m_month)), m_detail(nullptr)
{
    setObjectName(QStringLiteral("calendar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    // On coming on screen: the saved calendar's plans fill empty picks, and
    // today's day is selected when the calendar covers today.
    if (const std::optional<KRCalendar> &calendar = store->data().calendar) {
        if (model->picks().isEmpty())
            model->setPicks(calendar->planIDs);
    }
    if (const std::optional<qint64> today = store->calendarDay())
        model->setSelectedDay(int(*today));

    m_pdf->setObjectName(QStringLiteral("savePlanPDF"));
    m_pdf->setSymbol(QStringLiteral("doc.richtext"));
    connect(m_pdf, &QAbstractButton::clicked, this, [this] { KRCommands::savePlanPDF(m_model); });
    m_page->addTrailing(m_pdf);

    m_builder = new BuilderCard(store, model);
    m_page->addContent(m_builder);
    m_monthRow->setContentsMargins(0, 0, 0, 0);
    m_monthRow->setSpacing(16);
    m_detail = new DayDetail(store, model);
    m_monthRow->addWidget(m_detail, 0, Qt::AlignTop);
    m_page->addContent(m_month);

    m_refresh = new DeferredRebuild(this, [this] { refresh(); });
    connect(store, &KRStore::dataChanged, m_refresh, &DeferredRebuild::request);
    connect(model, &AppModel::changed, m_refresh, &DeferredRebuild::request);
    m_refresh->runNow();
}

void CalendarView::install()
{
    ScreenHost::setFactory(Screen::calendar, []() -> QWidget * {
        KRStore *store = KRStore::shared();
        return store ? new CalendarView(store, AppModel::shared()) : nullptr;
    });
}

void CalendarView::flush()
{
    m_refresh->flush();
}

void CalendarView::refresh()
{
    const bool hasCalendar = m_store->data().calendar.has_value();
    m_pdf->setVisible(hasCalendar);
    m_builder->refresh();
    delete m_grid;
    m_grid = nullptr;
    if (hasCalendar) {
        m_grid = new MonthGrid(m_store, m_model);
        m_monthRow->insertWidget(0, m_grid, 1, Qt::AlignTop);
    }
    m_detail->refresh();
    m_month->setVisible(hasCalendar);
}
