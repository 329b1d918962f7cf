#include "CalendarView.h"

#include "AppModel.h"
#include "BuilderCard.h"
#include "DayDetail.h"
#include "KRCommands.h"
#include "KRPage.h"
#include "KRStore.h"
#include "MonthGrid.h"
#include "QLChromeButton.h"
#include "ScreenHost.h"

#include <QHBoxLayout>

CalendarView::CalendarView(KRStore *store, AppModel *model, QWidget *parent)
    : ScreenView(Screen::calendar, *store, *model, parent),
      m_pdf(new QLChromeButton(QStringLiteral("Save Plan PDF…"), false, false)), m_builder(nullptr),
      m_month(new QWidget), m_monthRow(new QHBoxLayout(m_month)), m_detail(nullptr)
{
    setObjectName(QStringLiteral("calendar"));

    // On coming on screen: the saved calendar's plans fill picks the user
    // emptied, and today's day is selected when the calendar covers today.
    model->pickSavedPlans(store->data().calendar);
    if (const std::optional<qint64> today = store->calendarDay())
        model->setSelectedDay(int(*today));

    m_pdf->setObjectName(QStringLiteral("savePlanPDF"));
    m_pdf->setSymbol(QStringLiteral("doc.richtext"));
    connect(m_pdf, &QAbstractButton::clicked, this, [this] { KRCommands::savePlanPDF(&this->model()); });
    page()->addTrailing(m_pdf);

    m_builder = new BuilderCard(store, model);
    page()->addContent(m_builder);
    m_monthRow->setContentsMargins(0, 0, 0, 0);
    m_monthRow->setSpacing(16);
    m_detail = new DayDetail(store, model);
    m_monthRow->addWidget(m_detail, 0, Qt::AlignTop);
    page()->addContent(m_month);

    followModel(&AppModel::picksChanged);
    followModel(&AppModel::selectedDayChanged);
    rebuildNow();
}

void CalendarView::install()
{
    ScreenHost::setFactory(Screen::calendar, []() -> QWidget * {
        KRStore *store = KRStore::shared();
        return store ? new CalendarView(store, AppModel::shared()) : nullptr;
    });
}

void CalendarView::rebuild()
{
    const bool hasCalendar = store().data().calendar.has_value();
    m_pdf->setVisible(hasCalendar);
    m_builder->refresh();
    // In place where it can be, so a tick or a click keeps the focus and the
    // page's place.
    if (!hasCalendar || !m_grid || !m_grid->refresh()) {
        delete m_grid;
        m_grid = nullptr;
        if (hasCalendar) {
            m_grid = new MonthGrid(&store(), &model());
            m_monthRow->insertWidget(0, m_grid, 1, Qt::AlignTop);
            // Now, not at the layout's later turn: the page's height never
            // drops for a moment, which would pull its scroll position up.
            m_grid->show();
        }
    }
    m_detail->refresh();
    m_month->setVisible(hasCalendar);
}
