#include "MoneyView.h"

#include "AppModel.h"
#include "EmptyNote.h"
#include "FilePanels.h"
#include "GoalNote.h"
#include "KRCard.h"
#include "KRCommands.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRStore.h"
#include "NeonBar.h"
#include "QLChromeButton.h"
#include "QLDivider.h"
#include "QLFonts.h"
#include "QLLayouts.h"
#include "RecordRows.h"
#include "StatTile.h"
#include "TaxCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QHBoxLayout *line()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

KRLabel::Ink profitInk(double profit)
{
    return KRLabel::ink(profit >= 0 ? KRColors::Role::neonProfit : KRColors::Role::bad);
}

// A plan's (or the untied records') name, revenue and profit on one line.
QHBoxLayout *planLine(KRLabel *name, const KRTotals &totals)
{
    QHBoxLayout *row = line();
    name->setElides(true);
    row->addWidget(name, 1);
    row->addWidget(new KRLabel(QStringLiteral("Revenue ") + KRMoney::dollars(totals.revenue), qlFont(12),
                               KRLabel::ink(KRColors::Role::neonRevenue)));
    auto *profit = new KRLabel(QStringLiteral("Profit ") + KRMoney::dollars(totals.profit), qlFont(12, QFont::Bold),
                               profitInk(totals.profit));
    profit->setAlignment(Qt::AlignRight);
    profit->setMinimumWidth(120);
    row->addWidget(profit);
    return row;
}

QHBoxLayout *amountLine(const QString &caption, double amount)
{
    QHBoxLayout *row = line();
    auto *text = new KRLabel(caption, qlFont(12.5));
    text->setElides(true);
    row->addWidget(text, 1);
    row->addWidget(new KRLabel(KRMoney::dollars(amount, true), qlFont(12.5, QFont::Bold)));
    return row;
}

} // namespace

MoneyView::MoneyView() : MoneyView(*KRStore::shared(), *AppModel::shared()) {}

MoneyView::MoneyView(KRStore &store, AppModel &model, QWidget *parent)
    : ScreenView(Screen::money, store, model, parent), m_calcRate(store.settings().taxRate)
{
    m_report = new QLChromeButton(QStringLiteral("Save Report PDF…"));
    m_report->setSymbol(QStringLiteral("doc.richtext"));
    connect(m_report, &QAbstractButton::clicked, this, &MoneyView::saveReport);
    page()->addTrailing(m_report);
    m_export = new QLChromeButton(QStringLiteral("Export CSV…"));
    m_export->setSymbol(QStringLiteral("tablecells"));
    connect(m_export, &QAbstractButton::clicked, this, [] { FilePanels::exportAllCSV(); });
    page()->addTrailing(m_export);

    page()->addContent(new GoalNote);

    // The calculator is kept across redraws, so what is typed in it stays.
    auto *top = new QWidget;
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(16);
    auto *revenue = new QWidget;
    m_revenue = new QVBoxLayout(revenue);
    m_revenue->setContentsMargins(0, 0, 0, 0);
    // The cards of a row end together.
    topRow->addWidget(revenue, 1);
    m_tax = new TaxCard;
    m_tax->setFixedWidth(400);
    m_tax->onRate = [this](double rate) {
        m_calcRate = rate;
        scheduleRebuild();
    };
    m_tax->onOverride = [this](std::optional<double> profit) {
        m_calcProfit = profit;
        scheduleRebuild();
    };
    topRow->addWidget(m_tax, 0);
    page()->addContent(top);

    m_lower = addRegion(0);
    rebuildNow();
}

QStringList MoneyView::planIDs(const KRData &doc)
{
    QStringList ids;
    for (const KRJob &job : doc.jobs) {
        if (job.planID && !ids.contains(*job.planID))
            ids.append(*job.planID);
    }
    for (const KRExpense &expense : doc.expenses) {
        if (expense.planID && !ids.contains(*expense.planID))
            ids.append(*expense.planID);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString MoneyView::profitPerHour(double profit, double hours)
{
    return hours > 0 ? KRMoney::dollars(profit / hours, true) : QStringLiteral("—");
}

QString MoneyView::lossNote(double profit)
{
    return QStringLiteral("You’re at a loss of ") + KRMoney::dollars(-profit, true)
        + QStringLiteral(" so far — normal in the first days while startup costs come in.");
}

QString MoneyView::noPlansText()
{
    return QStringLiteral("Choose a plan on each job and expense to see which plan pays best.");
}

void MoneyView::saveReport()
{
    // The File menu's own command, so the report is made in one place.
    KRCommands::saveMoneyReport(&model());
}

void MoneyView::rebuild()
{
    const KRData &doc = store().data();
    const KRTotals totals = store().totals(std::nullopt, true);
    const KRSettings settings = doc.settings;

    m_tax->display(m_calcProfit.value_or(totals.profit), !m_calcProfit, m_calcRate);

    QLLayouts::clear(m_revenue);
    auto *bars = new KRCard(QStringLiteral("Revenue vs profit"), QStringLiteral("chart.bar.fill"));
    const double scale = std::max({settings.goal, totals.revenue, 1.0});
    bars->addWidget(new NeonBar(QStringLiteral("Goal"), settings.goal, scale, KRColors::Role::gold));
    bars->addWidget(
        new NeonBar(QStringLiteral("Revenue (paid jobs)"), totals.revenue, scale, KRColors::Role::neonRevenue));
    bars->addWidget(
        new NeonBar(QStringLiteral("Expenses (incl. miles at the IRS rate)"), totals.expenses(), scale,
                    KRColors::Role::warn));
    bars->addWidget(new NeonBar(QStringLiteral("Profit = revenue − expenses"), std::max(totals.profit, 0.0), scale,
                                KRColors::Role::neonProfit));
    if (totals.profit < 0) {
        auto *loss = new KRLabel(lossNote(totals.profit), qlFont(12), KRLabel::ink(KRColors::Role::warn));
        loss->setWraps(true);
        loss->setObjectName(QStringLiteral("loss"));
        bars->addWidget(loss);
    }
    bars->addWidget(RecordRows::evenRow({
        new StatTile(QStringLiteral("Done, not paid"), KRMoney::dollars(totals.unpaid)),
        new StatTile(QStringLiteral("Booked"), KRMoney::dollars(totals.booked)),
        new StatTile(QStringLiteral("Profit per hour"), profitPerHour(totals.profit, totals.hours),
                     KRMoney::one(totals.hours) + QStringLiteral(" hours logged")),
    }));
    m_revenue->addWidget(bars, 1);

    QLLayouts::clear(m_lower);
    auto *plans = new KRCard(QStringLiteral("By plan"), QStringLiteral("square.stack.3d.up.fill"));
    plans->setObjectName(QStringLiteral("byPlan"));
    const QStringList ids = planIDs(doc);
    if (ids.isEmpty())
        plans->addWidget(new EmptyNote(noPlansText()));
    for (const QString &id : ids) {
        const std::optional<KRPlan> plan = KRLibrary::shared().plan(id);
        plans->addLayout(planLine(new KRLabel(plan ? plan->title : id, qlFont(13, QFont::Bold)),
                                  store().totals(id, false)));
    }
    if (!ids.isEmpty()) {
        const KRTotals untied = store().totals(std::nullopt, false);
        if (untied.revenue != 0 || untied.expenses() != 0) {
            plans->addLayout(planLine(new KRLabel(QStringLiteral("Not tied to a plan (shared costs)"),
                                                  qlFont(13, QFont::Bold), KRLabel::dimInk()),
                                      untied));
        }
        plans->addWidget(new QLDivider(Qt::Horizontal, 0.3));
        QHBoxLayout *all = line();
        all->addWidget(new KRLabel(QStringLiteral("All plans together"), qlFont(13, QFont::ExtraBold)), 1);
        all->addWidget(new KRLabel(QStringLiteral("Profit ") + KRMoney::dollars(totals.profit),
                                   qlFont(12.5, QFont::ExtraBold), profitInk(totals.profit)));
        plans->addLayout(all);
    }

    auto *categories = new KRCard(QStringLiteral("Expenses by category"), QStringLiteral("creditcard.fill"));
    categories->setObjectName(QStringLiteral("byCategory"));
    const QList<QPair<KRExpenseCategory, double>> spent = store().expenseTotals();
    if (spent.isEmpty() && totals.mileageCost == 0)
        categories->addWidget(new EmptyNote(QStringLiteral("No expenses yet.")));
    for (const auto &[category, amount] : spent)
        categories->addLayout(amountLine(title(category), amount));
    if (totals.mileageCost > 0) {
        categories->addLayout(amountLine(QStringLiteral("Mileage (") + KRMoney::miles(totals.miles)
                                             + QStringLiteral(" mi × $") + KRMoney::rate(settings.mileageRate) + u')',
                                         totals.mileageCost));
    }

    auto *lowerRow = new QHBoxLayout;
    lowerRow->setContentsMargins(0, 0, 0, 0);
    lowerRow->setSpacing(16);
    lowerRow->addWidget(plans, 1);
    lowerRow->addWidget(categories, 1);
    m_lower->addLayout(lowerRow);
}
