#include "PlanCard.h"

#include "AppModel.h"
#include "ChromeBadge.h"
#include "ClampedLabel.h"
#include "DeferredRebuild.h"
#include "InsetBox.h"
#include "KRColors.h"
#include "KRMoney.h"
#include "KRPill.h"
#include "KRStore.h"
#include "KRSymbol.h"
#include "KRWording.h"
#include "PlanPieces.h"
#include "QLCaption.h"
#include "QLFocusRing.h"
#include "QLFonts.h"
#include "QLLayouts.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

PlanCard::PlanCard(const KRPlan &plan, KRStore &store, AppModel &model, QWidget *parent)
    : KRCard(QString(), QString(), 14, parent), m_plan(plan), m_store(store), m_model(model)
{
    setObjectName(u"planCard"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(plan.title);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *deferred = new DeferredRebuild(this, [this] { rebuild(); }, DeferredRebuild::WhileHidden::waitInShownWindow);
    connect(&store, &KRStore::dataChanged, deferred, &DeferredRebuild::request);
    connect(&model, &AppModel::picksChanged, deferred, &DeferredRebuild::request);
    rebuild();
}

QString PlanCard::pickedToolTip()
{
    return u"In your 30-day plan"_s;
}

QList<PlanCard::Stat> PlanCard::stats(const KRPlan &plan, const KRStore &store)
{
    const KRJobMath math = store.math(plan);
    return {
        {u"Price"_s, KRMoney::dollars(math.price) + u'/' + KRWording::shortUnit(plan)},
        {u"For goal"_s, QString::number(math.unitsForRevenue()) + u' ' + KRWording::shortUnits(plan)},
        {u"Hours/wk"_s, KRMoney::whole(math.hoursPerWeekForRevenue())},
    };
}

QString PlanCard::startupText(const KRPlan &plan)
{
    return u"Startup "_s + KRMoney::dollars(plan.startup.low) + u'\u2013' + KRMoney::dollars(plan.startup.high);
}

QWidget *PlanCard::miniStat(const QString &caption, const QString &value)
{
    auto *box = new InsetBox(QBoxLayout::TopToBottom, 10, 0.28, 8, 2);
    box->setObjectName(u"miniStat"_s);
    box->boxLayout()->addWidget(new QLCaption(caption));
    KRLabel *shown = PlanPieces::text(value, 13, QFont::ExtraBold);
    shown->setMinimumScale(0.7);
    shown->setElides(true);
    shown->setObjectName(u"statValue"_s);
    box->boxLayout()->addWidget(shown);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

void PlanCard::rebuild()
{
    setUpdatesEnabled(false);
    QVBoxLayout *layout = contentLayout();
    QLLayouts::clear(layout);
    const KRJobMath math = m_store.math(m_plan);

    // Header: badge, title over group, and the picked mark at the far end.
    QHBoxLayout *header = PlanPieces::row(12);
    header->addWidget(new ChromeBadge(m_plan.icon, 42), 0, Qt::AlignTop);
    QVBoxLayout *titles = PlanPieces::column(3);
    auto *title = new ClampedLabel(m_plan.title, qlFont(15.5, QFont::ExtraBold), 2);
    title->setObjectName(u"planTitle"_s);
    titles->addWidget(title);
    QFont groupFont = qlFont(9.5, QFont::ExtraBold);
    QLFonts::setTracking(groupFont, 1);
    auto *group = new KRLabel(m_plan.categoryValue().title().toUpper(), groupFont, KRLabel::dimInk());
    group->setObjectName(u"planGroup"_s);
    titles->addWidget(group);
    header->addLayout(titles, 1);
    if (m_model.picks().contains(m_plan.id)) {
        auto *mark = new KRSymbol(u"calendar.badge.checkmark"_s, 18, KRLabel::ink(KRColors::Role::neonProfit));
        mark->setObjectName(u"pickedMark"_s);
        mark->setToolTip(pickedToolTip());
        header->addWidget(mark, 0, Qt::AlignTop);
    }
    layout->addLayout(header);

    auto *summary = new ClampedLabel(m_plan.summary, qlFont(12), 3, KRLabel::dimInk());
    summary->setObjectName(u"planSummary"_s);
    layout->addWidget(summary);
    // A card made taller than its content by its row keeps its figures at the bottom.
    layout->addStretch(1);

    QHBoxLayout *statRow = PlanPieces::row(10);
    for (const Stat &stat : stats(m_plan, m_store))
        statRow->addWidget(miniStat(stat.caption, stat.value), 1);
    layout->addLayout(statRow);

    QHBoxLayout *bottom = PlanPieces::row(8);
    auto *pill = new KRPill(math.load().title(), KRColors::loadRole(math.load()));
    pill->setObjectName(u"loadPill"_s);
    bottom->addWidget(pill, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    KRLabel *startup = PlanPieces::text(startupText(m_plan), 11, QFont::DemiBold, KRLabel::dimInk());
    startup->setObjectName(u"startupRange"_s);
    bottom->addWidget(startup, 0, Qt::AlignVCenter);
    layout->addLayout(bottom);
    setUpdatesEnabled(true);
}

void PlanCard::open()
{
    m_model.open(m_plan.id, PlanTab::overview);
    emit opened();
}

void PlanCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    KRCard::mousePressEvent(event);
}

void PlanCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            open();
        return;
    }
    KRCard::mouseReleaseEvent(event);
}

void PlanCard::paintEvent(QPaintEvent *event)
{
    KRCard::paintEvent(event);
    if (!QLFocusRing::shows(this))
        return;
    QPainter painter(this);
    QLFocusRing::paint(painter, rect(), cornerRadius, KRColors().accentSymbol());
}

void PlanCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open();
        return;
    }
    KRCard::keyPressEvent(event);
}
