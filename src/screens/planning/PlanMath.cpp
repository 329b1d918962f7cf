/*
 * Builds the Job Math tab: a price card made once in the constructor, then, in fill(), revenue,
 * cost and profit cards whose figures all come from m_store.math(plan). The static revenueLines,
 * costLines and profitLines turn that math into label, arithmetic and value rows, and mathLine
 * lays out one row. Setting or clearing the plan's own price goes through m_model.run, which calls
 * m_store.setPrice with a copy of the plan. The price field's text is not touched by fill(), so
 * typing survives redraws until a price is saved.
 */
#include "PlanMath.h"

#include "AppModel.h"
#include "GoalNote.h"
#include "KRCard.h"
#include "KRColors.h"
#include "KRMoney.h"
#include "KRPill.h"
#include "KRStore.h"
#include "KRWording.h"
#include "NumberField.h"
#include "PlanPieces.h"
#include "QLChromeButton.h"
#include "QLDivider.h"
#include "QLFonts.h"

#include <QHBoxLayout>
#include <QLineEdit>


using namespace Qt::StringLiterals;

namespace {

// Whole counts as plain digits, without grouping or currency.
QString count(qint64 n)
{
    return QString::number(n);
}

// Dollars with cents, used wherever a figure smaller than a dollar matters.
QString withCents(double amount)
{
    return KRMoney::dollars(amount, true);
}

} // namespace

// The base tab gets the store but no model; this tab keeps its own references to both.
PlanMath::PlanMath(const KRPlan &plan, KRStore &store, AppModel &model, QWidget *parent)
    : PlanTabView(plan, &store, nullptr, parent), m_store(store), m_model(model), m_field(new QLineEdit),
      m_use(new QLChromeButton(u"Use my price"_s, true, true)), m_back(new QLChromeButton(QString(), false, true)),
      m_priceLabel(PlanPieces::paragraph(QString(), 12, QFont::Normal, KRLabel::dimInk()))
{
    // The price card is made once, so what is typed survives every redraw.
    auto *card = new KRCard(u"Your price"_s, u"tag.fill"_s);
    card->setObjectName(u"priceCard"_s);
    QHBoxLayout *row = PlanPieces::row(12);
    row->addWidget(PlanPieces::text(u"Price per "_s + plan.unit + u':', 13, QFont::DemiBold), 0, Qt::AlignVCenter);
    m_field->setObjectName(u"priceField"_s);
    m_field->setFixedWidth(110);
    // Only what a number field reads, and the dollar sign.
    m_field->setValidator(NumberEntry::characterFilter(true, true, m_field, u"$"_s));
    row->addWidget(m_field, 0, Qt::AlignVCenter);
    m_use->setObjectName(u"useButton"_s);
    row->addWidget(m_use, 0, Qt::AlignVCenter);
    m_back->setObjectName(u"planningPriceButton"_s);
    // The planning price in this label is read once, at construction.
    m_back->setText(u"Back to planning price ("_s + KRMoney::dollars(plan.price.planning) + u')');
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    row->addStretch(1);
    card->addLayout(row);
    m_priceLabel->setObjectName(u"publishedRange"_s);
    m_priceLabel->setText(u"Published range: "_s + KRMoney::dollars(plan.price.low) + u'\u2013' +
                          KRMoney::dollars(plan.price.high) + u" per "_s + plan.unit + u". "_s + plan.price.basis);
    card->addWidget(m_priceLabel);
    addItem(card);
    // Marks the first item, the price card just added, as kept.
    setKeptItems(1);

    connect(m_use, &QAbstractButton::clicked, this, &PlanMath::usePrice);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        // The plan is copied so the queued call works on its own value rather than a reference
        // into the tab.
        const KRPlan shown = this->plan();
        // Setting no price removes the user's own price, so the plan's planning price applies
        // again.
        m_model.run([this, shown] { m_store.setPrice(std::nullopt, shown); });
    });
    rebuild();
}

QString PlanMath::notANumberMessage()
{
    return u"Please type a number, like 175."_s;
}

std::optional<double> PlanMath::readPrice(const QString &typed)
{
    QString text = typed;
    // Every dollar sign is removed, wherever it stands: "$175" is read as "175", giving 175.
    text.remove(u'$');
    // Read as every number field reads: the whole text, in the user's locale.
    return NumberField::parse(text);
}

void PlanMath::usePrice()
{
    const std::optional<double> price = readPrice(m_field->text());
    // Text that does not parse shows a message and leaves the field as it is, so the user can
    // correct it.
    if (!price) {
        m_model.setMessage(notANumberMessage());
        return;
    }
    const KRPlan shown = plan();
    // The field is cleared only when run returns true; otherwise the typed price stays.
    if (m_model.run([this, shown, value = *price] { m_store.setPrice(value, shown); }))
        m_field->clear();
}

QList<PlanMath::Line> PlanMath::revenueLines(const KRPlan &plan, const KRStore &store)
{
    // Four rows: goal ÷ price gives units, units × hours per unit gives hours, hours ÷ 30 × 7
    // gives hours a week, and units ÷ 30 × 7 gives units a week. Example: 60 hours over 30 days is
    // 60 ÷ 30 × 7 = 14 h/week.
    const KRJobMath math = store.math(plan);
    const QString units = KRWording::units(plan);
    // Factors with the decimals they have (a quarter hour is 0.25, not 0.2),
    // so each line works out as written.
    return {
        {u"Goal \u00F7 price"_s, KRMoney::dollars(math.goal) + u" \u00F7 "_s + withCents(math.price),
         count(math.unitsForRevenue()) + u' ' + units},
        {u"Work time"_s,
         count(math.unitsForRevenue()) + u" \u00D7 "_s + KRMoney::factor(plan.hoursPerUnit, 1, 2) + u" h"_s,
         KRMoney::whole(math.hoursForRevenue()) + u" hours"_s},
        {u"Per week (30 days)"_s, KRMoney::factor(math.hoursForRevenue(), 0, 2, true) + u" \u00F7 30 \u00D7 7"_s,
         KRMoney::one(math.hoursPerWeekForRevenue()) + u" h/week"_s},
        {u"Pace"_s, count(math.unitsForRevenue()) + u" \u00F7 30 \u00D7 7"_s,
         KRMoney::one(math.unitsPerWeek()) + u' ' + units + u"/week"_s},
    };
}

QString PlanMath::noFee(const KRPlan &plan)
{
    // The customers case breaks to the return below, which also answers for any other value.
    switch (plan.payer()) {
    case KRPlan::Payer::app: return u"none (the app pays you after its cut)"_s;
    case KRPlan::Payer::employer: return u"none (paid by an employer)"_s;
    case KRPlan::Payer::customers: break;
    }
    return u"none (your own customers)"_s;
}

QList<PlanMath::Line> PlanMath::costLines(const KRPlan &plan, const KRStore &store)
{
    const KRJobMath math = store.math(plan);
    const KRSettings &settings = store.settings();
    // A fixed fee alone is a fee too.
    const QString fees = plan.feePercent == 0 && plan.feeFixed == 0
                             ? noFee(plan)
                             : KRMoney::one(plan.feePercent) + u"% + "_s + withCents(plan.feeFixed);
    // Rows 0 to 2 are the per-unit costs and rows 3 and 4 are the bold totals; fill() puts a
    // divider before index 3, so this order must be kept.
    return {
        {u"Supplies"_s, QString(), withCents(plan.suppliesPerUnit)},
        {u"Driving"_s,
         KRMoney::one(plan.milesPerUnit) + u" mi \u00D7 $"_s + KRMoney::rate(settings.mileageRate) + u" (IRS)"_s,
         withCents(math.carCostPerUnit())},
        {u"Platform fees"_s, fees, withCents(math.feePerUnit())},
        {u"Cost per "_s + plan.unit, QString(), withCents(math.costPerUnit()), true},
        {u"Net per "_s + plan.unit, withCents(math.price) + u" \u2212 "_s + withCents(math.costPerUnit()),
         withCents(math.netPerUnit()), true},
        {u"Net per hour of work"_s, u"before taxes"_s, withCents(math.netPerHour())},
    };
}

std::optional<QList<PlanMath::Line>> PlanMath::profitLines(const KRPlan &plan, const KRStore &store)
{
    const KRJobMath math = store.math(plan);
    const std::optional<qint64> units = math.unitsForProfit();
    const std::optional<double> perWeek = math.hoursPerWeekForProfit();
    // Either figure missing means no number of units reaches a profit; fill() then shows lossNote
    // instead of these rows.
    if (!units || !perWeek)
        return std::nullopt;
    const KRSettings &settings = store.settings();
    const QString plural = KRWording::units(plan);
    const double profit = math.profitAtRevenueGoal();
    // Units needed are (goal + startup) ÷ net per unit, and the tax set-aside is taken on the
    // profit at the revenue goal's unit count.
    return QList<Line>{
        {u"(Goal + startup) \u00F7 net"_s,
         u"("_s + KRMoney::dollars(math.goal) + u" + "_s + KRMoney::dollars(math.startup()) + u") \u00F7 "_s +
             withCents(math.netPerUnit()),
         count(*units) + u' ' + plural},
        {u"Per week"_s, QString(), KRMoney::one(*perWeek) + u" h/week"_s, true},
        {u"If you do "_s + count(math.unitsForRevenue()) + u' ' + plural, u"revenue \u2212 costs \u2212 startup"_s,
         KRMoney::dollars(profit) + u" profit"_s},
        {u"Tax set-aside on that"_s, KRMoney::percent(settings.taxRate) + u" of profit"_s,
         KRMoney::dollars(KRMoney::taxSetAside(profit, settings.taxRate))},
    };
}

std::optional<QString> PlanMath::gasNote(const KRPlan &plan, const KRStore &store)
{
    // Written as not-greater-than-zero, this also drops negative and NaN mileage, not only zero.
    if (!(plan.milesPerUnit > 0))
        return std::nullopt;
    const KRSettings &settings = store.settings();
    // The gas-only cost uses the settings' gas price and mpg, shown beside the IRS-rate driving
    // cost it is compared with.
    return u"Gas only would be "_s + withCents(KRMoney::gasOnlyCost(plan.milesPerUnit, settings.gasPrice, settings.mpg)) +
           u" per "_s + plan.unit + u" ("_s + KRMoney::one(settings.mpg) + u" mpg, $"_s +
           KRMoney::factor(settings.gasPrice, 2, 3) +
           u"/gal), but the IRS rate also covers wear, insurance and the car losing value \u2014 the honest cost."_s;
}

QString PlanMath::lossNote(const KRPlan &plan)
{
    return u"At this price each "_s + plan.unit +
           u" costs more than it earns, so no number of jobs reaches a profit. Raise your price or lower your costs."_s;
}

QWidget *PlanMath::mathLine(const QString &label, const QString &detail, const QString &value, bool bold)
{
    QHBoxLayout *row = PlanPieces::row(8);
    KRLabel *name = PlanPieces::paragraph(label, 13, bold ? QFont::Bold : QFont::DemiBold);
    // A fixed label width keeps the arithmetic column starting at the same x in every row.
    name->setFixedWidth(190);
    name->setObjectName(u"lineLabel"_s);
    row->addWidget(name, 0, Qt::AlignTop);
    KRLabel *arithmetic = PlanPieces::paragraph(detail, 12, QFont::Normal, KRLabel::dimInk());
    arithmetic->setObjectName(u"lineDetail"_s);
    row->addWidget(arithmetic, 1, Qt::AlignTop);
    KRLabel *shown = PlanPieces::text(value, 13.5, QFont::ExtraBold);
    shown->setAlignment(Qt::AlignRight);
    shown->setObjectName(u"lineValue"_s);
    row->addWidget(shown, 0, Qt::AlignTop);
    // Aligning baselines keeps the three texts' first lines level despite their different font
    // sizes.
    PlanPieces::alignBaselines({name, arithmetic, shown});
    QWidget *holder = PlanPieces::hold(row);
    holder->setObjectName(u"mathLine"_s);
    return holder;
}

void PlanMath::fill()
{
    const KRPlan &p = plan();
    const KRJobMath math = m_store.math(p);
    // The placeholder shows the price the math uses now, whether the user's own or the planning
    // price.
    m_field->setPlaceholderText(withCents(math.price));
    // The back button shows only while the settings hold an own price for this plan.
    m_back->setVisible(m_store.settings().priceOverrides.contains(p.id));

    QHBoxLayout *pair = PlanPieces::row(16);
    auto *revenue = new KRCard(u"Revenue goal: "_s + KRMoney::dollars(math.goal), u"target"_s);
    revenue->setObjectName(u"revenueCard"_s);
    for (const Line &line : revenueLines(p, m_store))
        revenue->addWidget(mathLine(line.label, line.detail, line.value, line.bold));
    QHBoxLayout *load = PlanPieces::row(10);
    // The pill's colour role follows the plan's load at the current price.
    auto *pill = new KRPill(math.load().title(), KRColors::loadRole(math.load()));
    pill->setObjectName(u"loadPill"_s);
    load->addWidget(pill, 0, Qt::AlignVCenter);
    load->addWidget(PlanPieces::paragraph(math.load().advice(), 12, QFont::Normal, KRLabel::dimInk()), 1,
                    Qt::AlignVCenter);
    revenue->addLayout(load);
    pair->addWidget(revenue, 1); // the two end together

    auto *cost = new KRCard(u"Cost of each "_s + p.unit, u"minus.circle.fill"_s);
    cost->setObjectName(u"costCard"_s);
    const QList<Line> costs = costLines(p, m_store);
    for (int i = 0; i < costs.size(); ++i) {
        // Index 3 is the first total row, "Cost per", so the divider separates the per-unit costs
        // from the totals.
        if (i == 3)
            cost->addWidget(new QLDivider(Qt::Horizontal, 0.3));
        const Line &line = costs.at(i);
        cost->addWidget(mathLine(line.label, line.detail, line.value, line.bold));
    }
    if (const std::optional<QString> note = gasNote(p, m_store)) {
        KRLabel *gas = PlanPieces::paragraph(*note, 11.5, QFont::Normal, KRLabel::dimInk());
        gas->setObjectName(u"gasNote"_s);
        cost->addWidget(gas);
    }
    pair->addWidget(cost, 1);
    addItem(PlanPieces::hold(pair));

    auto *profit = new KRCard(u"Profit goal: "_s + KRMoney::dollars(math.goal) + u" kept after costs"_s,
                              u"banknote.fill"_s);
    profit->setObjectName(u"profitCard"_s);
    // With no profit rows the card shows the loss note in the bad role's colour instead.
    if (const std::optional<QList<Line>> lines = profitLines(p, m_store)) {
        for (const Line &line : *lines)
            profit->addWidget(mathLine(line.label, line.detail, line.value, line.bold));
    } else {
        KRLabel *loss = PlanPieces::paragraph(lossNote(p), 13, QFont::Normal, KRLabel::ink(KRColors::Role::bad));
        loss->setObjectName(u"lossNote"_s);
        profit->addWidget(loss);
    }
    // Employee plans get a paycheck note under the profit figures.
    if (p.isEmployee()) {
        KRLabel *note = PlanPieces::paragraph(
            u"This is a paycheck job: the employer withholds taxes, and there are no business costs or mileage to count."_s,
            12, QFont::Normal, KRLabel::dimInk());
        note->setObjectName(u"employeeNote"_s);
        profit->addWidget(note);
    }
    // Plans whose tax type is "personal-sale" get the note on taxable and non-taxable sales.
    if (p.taxType == u"personal-sale"_s) {
        KRLabel *note = PlanPieces::paragraph(
            u"Selling your own used things at a loss isn\u2019t taxable; selling at a gain is (IRS Form 1099-K guidance). Selling for others is business income."_s,
            12, QFont::Normal, KRLabel::dimInk());
        note->setObjectName(u"saleNote"_s);
        profit->addWidget(note);
    }
    // The goal note always ends the profit card, whichever rows came before it.
    profit->addWidget(new GoalNote);
    addItem(profit);
}
