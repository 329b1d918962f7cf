#include "PlanOverview.h"

#include "Bullets.h"
#include "GoalNote.h"
#include "KRCard.h"
#include "KRColors.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "KRSymbol.h"
#include "KRWording.h"
#include "PlanPieces.h"
#include "QLDivider.h"
#include "StatTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PlanOverview::PlanOverview(const KRPlan &plan, KRStore &store, QWidget *parent)
    : PlanTabView(plan, &store, nullptr, parent), m_store(store)
{
    rebuild();
}

QString PlanOverview::range(double low, double high)
{
    return KRMoney::dollars(low) + u'\u2013' + KRMoney::dollars(high);
}

QString PlanOverview::itemCost(const KRStartupItem &item)
{
    return item.low == item.high ? KRMoney::dollars(item.low) : range(item.low, item.high);
}

QList<PlanOverview::Tile> PlanOverview::tiles(const KRPlan &plan, const KRStore &store)
{
    const KRJobMath math = store.math(plan);
    return {
        {u"Price per "_s + plan.unit, KRMoney::dollars(math.price), u"range "_s + range(plan.price.low, plan.price.high)},
        {u"Needed for "_s + KRMoney::dollars(math.goal), QString::number(math.unitsForRevenue()),
         KRWording::units(plan) + u" (revenue)"_s},
        {u"Hours a week"_s, KRMoney::whole(math.hoursPerWeekForRevenue()), math.load().title()},
        {u"Startup cost"_s, range(plan.startup.low, plan.startup.high),
         u"planning "_s + KRMoney::dollars(plan.startup.planning)},
    };
}

QWidget *PlanOverview::needRow(const QString &symbol, const QString &label, const QString &text)
{
    QHBoxLayout *row = PlanPieces::row(10);
    auto *mark = new KRSymbol(symbol, 14, KRLabel::symbolInk());
    auto *markBox = new QWidget;
    markBox->setFixedWidth(20);
    QHBoxLayout *markRow = PlanPieces::row(0);
    markRow->addWidget(mark, 0, Qt::AlignHCenter | Qt::AlignTop);
    markBox->setLayout(markRow);
    row->addWidget(markBox, 0, Qt::AlignTop);
    KRLabel *name = PlanPieces::text(label, 12.5, QFont::Bold);
    name->setFixedWidth(70);
    row->addWidget(name, 0, Qt::AlignTop);
    KRLabel *body = PlanPieces::paragraph(text, 13);
    body->setObjectName(u"needText"_s);
    row->addWidget(body, 1, Qt::AlignTop);
    PlanPieces::alignBaselines({name, body});
    QWidget *holder = PlanPieces::hold(row);
    holder->setObjectName(u"needRow"_s);
    return holder;
}

void PlanOverview::fill()
{
    const KRPlan &p = plan();
    const KRJobMath math = m_store.math(p);

    auto *summaryCard = new KRCard;
    summaryCard->setObjectName(u"summaryCard"_s);
    summaryCard->addWidget(PlanPieces::paragraph(p.summary, 14.5));
    QHBoxLayout *tileRow = PlanPieces::row(12);
    const QList<Tile> shown = tiles(p, m_store);
    for (int i = 0; i < shown.size(); ++i) {
        const Tile &tile = shown.at(i);
        std::optional<KRColors::Role> color;
        if (i == 2)
            color = KRColors::loadRole(math.load());
        auto *statTile = new StatTile(tile.caption, tile.value, tile.note, color);
        statTile->setObjectName(u"tile"_s);
        tileRow->addWidget(statTile, 1, Qt::AlignVCenter);
    }
    summaryCard->addLayout(tileRow);
    summaryCard->addWidget(new GoalNote);
    addItem(summaryCard);

    QHBoxLayout *pair = PlanPieces::row(16);
    auto *suits = new KRCard(u"Who it suits"_s, u"person.fill.checkmark"_s);
    suits->setObjectName(u"suitsCard"_s);
    suits->addWidget(new Bullets(p.suits));
    pair->addWidget(suits, 1); // the two end together
    auto *needs = new KRCard(u"What you need"_s, u"checklist"_s);
    needs->setObjectName(u"needsCard"_s);
    needs->addWidget(needRow(u"car.fill"_s, u"Car"_s, p.needs.vehicle));
    needs->addWidget(needRow(u"desktopcomputer"_s, u"Computer"_s, p.needs.computer));
    needs->addWidget(needRow(u"wrench.and.screwdriver.fill"_s, u"Tools"_s, p.needs.tools));
    needs->addWidget(needRow(u"checkmark.seal.fill"_s, u"License"_s, p.needs.license));
    pair->addWidget(needs, 1);
    addItem(PlanPieces::hold(pair));

    auto *gear = new KRCard(u"Startup gear list"_s, u"shippingbox.fill"_s);
    gear->setObjectName(u"gearCard"_s);
    for (const KRStartupItem &item : p.startup.items) {
        QHBoxLayout *line = PlanPieces::row(8);
        KRLabel *name = PlanPieces::paragraph(item.name, 13);
        name->setObjectName(u"gearName"_s);
        line->addWidget(name, 1);
        KRLabel *cost = PlanPieces::text(itemCost(item), 13, QFont::Bold);
        cost->setObjectName(u"gearCost"_s);
        line->addWidget(cost, 0, Qt::AlignTop);
        gear->addLayout(line);
        gear->addWidget(new QLDivider(Qt::Horizontal, 0.15));
    }
    QHBoxLayout *total = PlanPieces::row(8);
    total->addWidget(PlanPieces::text(u"Total"_s, 13.5, QFont::ExtraBold));
    total->addStretch(1);
    KRLabel *totalValue = PlanPieces::text(range(p.startup.low, p.startup.high), 13.5, QFont::ExtraBold);
    totalValue->setObjectName(u"gearTotal"_s);
    total->addWidget(totalValue);
    gear->addLayout(total);
    gear->addWidget(PlanPieces::paragraph(p.startup.basis, 11.5, QFont::Normal, KRLabel::dimInk()));
    addItem(gear);
}
