#include "KRPlanner.h"

#include "KRInstant.h"
#include "KRJobMath.h"
#include "KRMutation.h"
#include "KRWording.h"

#include <QDateTime>
#include <QSet>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double referenceOffset = double(KRInstant::referenceUnixSeconds);

const QString kindFirst48 = QStringLiteral("first48");
const QString kindSetup = QStringLiteral("setup");
const QString kindLaunch = QStringLiteral("launch");
const QString kindWork = QStringLiteral("work");
const QString kindPush = QStringLiteral("push");
const QString kindReview = QStringLiteral("review");

QString finishFiller()
{
    return QStringLiteral("Finish anything left from yesterday\u2019s checklist");
}

QString reviewFiller()
{
    return QStringLiteral("Review your plan\u2019s Job Math and Pricing tabs");
}

// The four outreach tasks of days 4, 5, 8 and 9.
std::array<QString, 4> outreachSet(const KRPlan &plan)
{
    switch (plan.payer()) {
    case KRPlan::Payer::employer:
        return {QStringLiteral("Scripts tab: adapt the application email to your details and availability"),
                QStringLiteral("Send the \u201clooking for seasonal work\u201d post to your friends (Scripts tab)"),
                QStringLiteral("Send the follow-up text to each hiring manager you applied to"),
                QStringLiteral("Send the application email to 3 more employers")};
    case KRPlan::Payer::app:
        return {QStringLiteral("Send the insurance-question email (Scripts tab) to your auto insurer before your first shift"),
                QStringLiteral("Set up the safety check-in text (Scripts tab) and use it every shift"),
                QStringLiteral("Post the drivers\u2019-group question (Scripts tab) to learn the best local hours"),
                QStringLiteral("Compare your logged miles with your pay: are you above your minimum per mile?")};
    case KRPlan::Payer::customers:
        break;
    }
    return {QStringLiteral("Scripts tab: put your details in Settings, then print or copy the door hanger / flyer"),
            QStringLiteral("Send the text-message script to 5 people you know"),
            QStringLiteral("Post the Facebook / Nextdoor script once in a local group, with a real photo of your work"),
            QStringLiteral("Send the email script to 3 people or businesses")};
}

// Makes one plan's tasks. Counters are per day and fresh for every plan.
class PlanTasks
{
public:
    PlanTasks(QList<QList<KRTask>> &days, const KRPlan &plan, const QString &prefix)
        : m_days(days), m_plan(plan), m_prefix(prefix)
    {
    }

    void add(int day, const QString &kind, const QString &body)
    {
        const int k = m_counters[day]++;
        m_days[day - 1].append(KRTask{m_plan.id + QStringLiteral("-d") + QString::number(day)
                                          + u'-' + QString::number(k),
                                      day, m_plan.id, m_prefix + body, kind});
    }

    // A short list repeats from its start to fill every day; a long one is
    // spread in order, earlier days taking one more where it does not divide.
    void spread(const QStringList &items, const std::vector<int> &dayList, const QString &kind)
    {
        const qsizetype d = qsizetype(dayList.size());
        if (items.isEmpty()) {
            for (int day : dayList)
                add(day, kind, reviewFiller());
            return;
        }
        const qsizetype t = items.size();
        const qsizetype m = std::max(d, t);
        for (qsizetype i = 0; i < m; ++i)
            add(dayList[std::size_t(i * d / m)], kind, items.at(i % t));
    }

private:
    QList<QList<KRTask>> &m_days;
    const KRPlan &m_plan;
    QString m_prefix;
    std::array<int, KRPlanner::dayCount + 1> m_counters{};
};

void addPlanTasks(QList<QList<KRTask>> &days, const KRPlan &plan, const QString &prefix,
                  const KRJobMath &math, double planGoal)
{
    PlanTasks tasks(days, plan, prefix);

    // First 48 hours: the first half (rounded up) on day 1, the rest on day 2.
    const QStringList &first48 = plan.first48;
    const qsizetype half = (first48.size() + 1) / 2;
    for (qsizetype i = 0; i < first48.size(); ++i)
        tasks.add(i < half ? 1 : 2, kindFirst48, first48.at(i));
    if (first48.size() < 2)
        tasks.add(2, kindFirst48, finishFiller());

    tasks.spread(plan.phases.setup, {3, 4, 5}, kindSetup);
    tasks.spread(plan.phases.launch, {6, 7, 8, 9}, kindLaunch);

    const std::array<QString, 4> outreach = outreachSet(plan);
    tasks.add(4, kindSetup, outreach[0]);
    tasks.add(5, kindLaunch, outreach[1]);
    tasks.add(8, kindLaunch, outreach[2]);
    tasks.add(9, kindLaunch, outreach[3]);

    // Working weeks: two work items a day (one when the list has one), and a
    // launch item again every other day. Empty lists add nothing (no modulo by 0).
    const QStringList &work = plan.phases.work;
    const QStringList &launch = plan.phases.launch;
    const qsizetype w = work.size();
    const qsizetype l = launch.size();
    for (int i = 0; i < 12; ++i) {
        const int day = 10 + i;
        if (w > 0) {
            tasks.add(day, kindWork, work.at((2 * i) % w));
            if (w != 1)
                tasks.add(day, kindWork, work.at((2 * i + 1) % w));
        }
        if (i % 2 == 0 && l > 0)
            tasks.add(day, kindLaunch, launch.at((i / 2) % l));
    }

    const QStringList &push = plan.phases.push;
    const qsizetype q = push.size();
    for (int j = 0; j < 9; ++j) {
        const int day = 22 + j;
        if (q > 0)
            tasks.add(day, kindPush, push.at(j % q));
        if (w > 0)
            tasks.add(day, kindWork, work.at((j + 1) % w));
    }

    const QString units = KRWording::units(plan);
    if (plan.isEmployee()) {
        tasks.add(3, kindReview,
                  QStringLiteral("Your pace: about ") + KRMoney::whole(math.hoursPerWeekForRevenue())
                      + QStringLiteral(" paid hours a week at ") + KRMoney::dollars(math.price, true)
                      + QStringLiteral(" for ") + KRMoney::dollars(planGoal) + QStringLiteral(" gross"));
    } else {
        tasks.add(3, kindReview,
                  QStringLiteral("Your pace: about ") + KRMoney::one(math.unitsPerWeek()) + u' ' + units
                      + QStringLiteral(" a week at ") + KRMoney::dollars(math.price)
                      + QStringLiteral(" to reach ") + KRMoney::dollars(planGoal)
                      + QStringLiteral(" of revenue"));
    }

    for (int day : {7, 14, 21, 28}) {
        tasks.add(day, kindReview,
                  QStringLiteral("Weekly check: by today you\u2019d need about ")
                      + QString::number(math.paceTarget(day)) + u' ' + units
                      + QStringLiteral(" done to stay on pace. Compare with your Jobs list and adjust"));
    }
}

void addSharedTasks(QList<QList<KRTask>> &days, const QString &planID)
{
    const auto add = [&](int day, const QString &text) {
        QList<KRTask> &list = days[day - 1];
        list.append(KRTask{QStringLiteral("all-d") + QString::number(day) + u'-'
                               + QString::number(list.size()),
                           day, planID, text, kindReview});
    };
    add(1, QStringLiteral("Open a separate savings account (or envelope) for taxes \u2014 move ")
               + KRMoney::percent(KRMoney::defaultSetAside)
               + QStringLiteral(" of every profit dollar into it"));
    add(2, QStringLiteral("Ask your city or county about a business license "
                          "(Help \u2192 Licenses, permits and insurance)"));
    for (int day : {7, 14, 21, 28}) {
        add(day, QStringLiteral("Money check: look at revenue vs profit on the Money screen and "
                                "move your tax set-aside to savings"));
    }
    add(30, QStringLiteral("Month review: export your records (CSV and PDF), compare revenue and "
                           "profit with your plan, and decide next month\u2019s plan"));
}

// Instants far outside what a calendar can form are left alone.
bool formable(double instant)
{
    return std::isfinite(instant) && std::fabs(instant) < 1.0e13;
}

qint64 msecsOf(double instant)
{
    return qint64(std::floor((instant + referenceOffset) * 1000.0));
}

QDateTime localOf(double instant)
{
    return QDateTime::fromMSecsSinceEpoch(msecsOf(instant));
}

double instantOf(const QDateTime &when)
{
    return double(when.toMSecsSinceEpoch()) / 1000.0 - referenceOffset;
}

} // namespace

namespace KRPlanner {

QMap<QString, double> normalized(const QMap<QString, double> &shares, const QStringList &planIDs)
{
    QMap<QString, double> out;
    QStringList ids;
    QSet<QString> seen;
    for (const QString &id : planIDs) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    if (ids.isEmpty())
        return out;

    QList<double> values;
    double sum = 0;
    double largest = 0;
    for (const QString &id : ids) {
        double value = shares.value(id, 0.0);
        if (!std::isfinite(value) || value < 0)
            value = 0; // not a number, infinite or negative
        values.append(value);
        sum += value;
        largest = std::max(largest, value);
    }
    // Huge finite shares can overflow the sum; their proportions still count.
    if (!std::isfinite(sum)) {
        sum = 0;
        for (double &value : values) {
            value /= largest;
            sum += value;
        }
    }
    for (qsizetype i = 0; i < ids.size(); ++i)
        out.insert(ids.at(i), sum > 0 ? values.at(i) / sum : 1.0 / double(ids.size()));
    return out;
}

QList<QList<KRTask>> build(const QList<KRPlan> &plans, const QMap<QString, double> &shares,
                           double goal, const PriceFor &priceFor, double mileageRate)
{
    QList<QList<KRTask>> days(dayCount);
    const qsizetype n = plans.size();
    for (const KRPlan &plan : plans) {
        const double share = shares.contains(plan.id) ? shares.value(plan.id) : 1.0 / double(n);
        const double planGoal = share * goal;
        const double price = priceFor ? priceFor(plan) : plan.price.planning;
        const KRJobMath math(plan, planGoal, price, mileageRate);
        const QString prefix = n >= 2 ? plan.shortName + QStringLiteral(": ") : QString();
        addPlanTasks(days, plan, prefix, math, planGoal);
    }
    addSharedTasks(days, plans.isEmpty() ? QStringLiteral("plan") : plans.first().id);
    // A self-test mutation run proves that the calendar checks can fail.
    if (KRMutation::on(QStringLiteral("calendar")))
        days[dayCount - 1].clear();
    return days;
}

double startOfDay(double instant)
{
    if (!formable(instant))
        return instant;
    const QDateTime start = localOf(instant).date().startOfDay();
    return start.isValid() ? instantOf(start) : instant;
}

double dayStart(double start, qint64 day)
{
    if (day == 1 || !formable(start) || day < -1000000 || day > 1000000)
        return start;
    const QDateTime from = localOf(start);
    const QDateTime to = from.addDays(day - 1);
    if (!to.isValid())
        return start;
    // Move by the difference so the start's fraction of a millisecond is kept.
    return start + double(to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / 1000.0;
}

std::optional<qint64> dayNumber(double start, double instant)
{
    if (!formable(start) || !formable(instant))
        return std::nullopt;
    const QDateTime from = localOf(start);
    const QDateTime target = localOf(instant).date().startOfDay();
    if (!from.isValid() || !target.isValid())
        return std::nullopt;
    // Whole days: a start later in its day than midnight counts a day as done
    // only once that time of day has come round again.
    qint64 count = from.date().daysTo(target.date());
    const QDateTime reached = from.addDays(count);
    if (count > 0 && reached > target)
        --count;
    else if (count < 0 && reached < target)
        ++count;
    if (count < 0 || count >= dayCount)
        return std::nullopt;
    return count + 1;
}

} // namespace KRPlanner
