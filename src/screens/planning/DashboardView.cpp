#include "DashboardView.h"

#include "AppModel.h"
#include "GoalNote.h"
#include "KRAddButton.h"
#include "KRCard.h"
#include "KRColors.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRStore.h"
#include "NeonGauge.h"
#include "PaceCard.h"
#include "QLLayouts.h"
#include "QuickActionsCard.h"
#include "ScreenHost.h"
#include "StatTile.h"
#include "TodayTasksCard.h"
#include "WelcomeCard.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int gaugeCardWidth = 340;
constexpr int quickActionsWidth = 300;

QHBoxLayout *tileRow(const QList<StatTile *> &tiles)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (StatTile *tile : tiles)
        row->addWidget(tile, 1, Qt::AlignVCenter);
    return row;
}

StatTile *tile(const QString &name, const QString &caption, double value, const QString &note,
               std::optional<KRColors::Role> color = std::nullopt)
{
    auto *made = new StatTile(caption, KRMoney::dollars(value), note, color);
    made->setObjectName(name);
    return made;
}

} // namespace

DashboardView::DashboardView(KRStore *store, AppModel *model, QWidget *parent)
    : ScreenView(Screen::dashboard, *store, *model, parent)
{
    setObjectName(QStringLiteral("dashboard"));
    QPointer<AppModel> target(model);
    auto *newJob = new KRAddButton(QStringLiteral("New Job"), [target] {
        if (target)
            target->setSheet(KRSheet(KRJob()));
    });
    newJob->setObjectName(QStringLiteral("newJob"));
    page()->addTrailing(newJob);

    m_content = addRegion(16);
    m_content->parentWidget()->setObjectName(QStringLiteral("dashboardContent"));
    rebuildNow();
}

void DashboardView::install()
{
    ScreenHost::setFactory(Screen::dashboard, []() -> QWidget * {
        KRStore *store = KRStore::shared();
        return store ? new DashboardView(store, AppModel::shared()) : nullptr;
    });
}

std::optional<qint64> DashboardView::daysLeft(std::optional<qint64> day)
{
    if (!day)
        return std::nullopt;
    return 31 - *day;
}

QString DashboardView::paidNote(qint64 count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" paid job") : QStringLiteral(" paid jobs"));
}

QString DashboardView::expensesNote(double miles, double mileageRate)
{
    // The rate with its own decimals, as every other screen writes it: 72.5¢ is $0.725.
    return QStringLiteral("incl. ") + KRMoney::whole(miles) + QStringLiteral(" mi at $") +
           KRMoney::rate(mileageRate);
}

QString DashboardView::taxNote(double taxRate)
{
    return KRMoney::percent(taxRate) + QStringLiteral(" of profit → savings");
}

void DashboardView::rebuild()
{
    QLLayouts::clear(m_content);

    const KRStore::Totals t = store().totals(std::nullopt, true);
    const KRSettings &settings = store().data().settings;
    const std::optional<qint64> today = store().calendarDay();

    if (!store().data().welcomed)
        m_content->addWidget(new WelcomeCard(&model()));

    auto *gaugeRow = new QHBoxLayout;
    gaugeRow->setSpacing(16);
    auto *gaugeCard = new KRCard;
    gaugeCard->setObjectName(QStringLiteral("gaugeCard"));
    gaugeCard->setFixedWidth(gaugeCardWidth);
    auto *gauge = new NeonGauge(t.revenue, t.profit, settings.goal, daysLeft(today), 270);
    gauge->setObjectName(QStringLiteral("gauge"));
    gaugeCard->contentLayout()->setSpacing(12);
    gaugeCard->addWidget(gauge, 0, Qt::AlignHCenter);
    auto *note = new GoalNote;
    note->setMaximumWidth(300);
    gaugeCard->addWidget(note, 0, Qt::AlignHCenter);
    // The gauge's card and the column beside it end together: the pace card
    // takes up what the tiles leave.
    gaugeRow->addWidget(gaugeCard, 0);

    auto *money = new QVBoxLayout;
    money->setSpacing(12);
    money->addLayout(tileRow({
        tile(QStringLiteral("revenue"), QStringLiteral("Revenue (paid)"), t.revenue, paidNote(t.jobsPaid),
             KRColors::Role::neonRevenue),
        tile(QStringLiteral("expenses"), QStringLiteral("Expenses"), t.expenses(),
             expensesNote(t.miles, settings.mileageRate)),
        tile(QStringLiteral("profit"), QStringLiteral("Profit"), t.profit, QStringLiteral("revenue − expenses"),
             t.profit >= 0 ? KRColors::Role::neonProfit : KRColors::Role::bad),
    }));
    money->addLayout(tileRow({
        tile(QStringLiteral("taxSetAside"), QStringLiteral("Tax set-aside"), t.taxSetAside,
             taxNote(settings.taxRate), KRColors::Role::gold),
        tile(QStringLiteral("unpaid"), QStringLiteral("Done, not paid"), t.unpaid, QStringLiteral("send invoices")),
        tile(QStringLiteral("booked"), QStringLiteral("Booked"), t.booked, QStringLiteral("scheduled jobs")),
    }));
    money->addWidget(new PaceCard(&store()), 1);
    gaugeRow->addLayout(money, 1);
    m_content->addLayout(gaugeRow);

    auto *taskRow = new QHBoxLayout;
    taskRow->setSpacing(16);
    taskRow->addWidget(new TodayTasksCard(&store(), &model()), 1);
    auto *actions = new QuickActionsCard(&model());
    actions->setFixedWidth(quickActionsWidth);
    taskRow->addWidget(actions, 0);
    m_content->addLayout(taskRow);
}
