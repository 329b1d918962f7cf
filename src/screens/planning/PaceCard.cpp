#include "PaceCard.h"

#include "KRColors.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "NeonBar.h"
#include "QLFonts.h"

#include <QStringList>

namespace {

KRLabel *paragraph(const QString &text, const QFont &font, KRLabel::Ink ink)
{
    auto *label = new KRLabel(text, font, std::move(ink));
    label->setWraps(true);
    return label;
}

} // namespace

PaceCard::PaceCard(KRStore *store, QWidget *parent)
    : KRCard(QStringLiteral("Pace"), QStringLiteral("speedometer"), 14, parent)
{
    setObjectName(QStringLiteral("pace"));
    const KRData &document = store->data();
    if (!document.calendar) {
        addWidget(paragraph(noCalendarText(), qlFont(12.5), KRLabel::dimInk()));
        return;
    }
    const std::optional<qint64> day = store->calendarDay();
    if (!day) {
        addWidget(paragraph(outsideText(KRDateText::of(document.calendar->start)), qlFont(12.5), KRLabel::dimInk()));
        return;
    }
    const KRStore::Totals totals = store->totals(std::nullopt, true);
    const double goal = document.settings.goal;
    QStringList names;
    for (const QString &id : document.calendar->planIDs) {
        if (const std::optional<KRPlan> plan = KRLibrary::shared().plan(id))
            names.append(plan->shortName);
    }
    auto *dayLine = paragraph(QStringLiteral("Day %1 of 30 · %2").arg(*day).arg(names.join(QStringLiteral(" + "))),
                              qlFont(13, QFont::Bold), KRLabel::textInk());
    dayLine->setObjectName(QStringLiteral("dayLine"));
    addWidget(dayLine);
    const double even = evenPace(*day, goal);
    addWidget(new NeonBar(QStringLiteral("Revenue so far"), totals.revenue, goal, KRColors::Role::neonRevenue));
    addWidget(new NeonBar(QStringLiteral("Even pace for day %1").arg(*day), even, goal, KRColors::Role::dim));
    const bool behind = totals.revenue - even < 0;
    auto *verdictLabel = paragraph(verdict(totals.revenue, even), qlFont(12),
                                   KRLabel::ink(behind ? KRColors::Role::warn : KRColors::Role::neonProfit));
    verdictLabel->setObjectName(QStringLiteral("verdict"));
    addWidget(verdictLabel);
}

double PaceCard::evenPace(qint64 day, double goal)
{
    return double(day) * goal / 30;
}

QString PaceCard::verdict(double revenue, double even)
{
    const double diff = revenue - even;
    if (diff < 0)
        return QStringLiteral("You’re %1 behind an even pace. Check today’s outreach tasks, raise prices on new quotes, "
                              "or adjust your goal.")
            .arg(KRMoney::dollars(-diff));
    return QStringLiteral("You’re %1 ahead of an even pace.").arg(KRMoney::dollars(diff));
}

QString PaceCard::noCalendarText()
{
    return QStringLiteral("No 30-day plan yet. Pick 1–3 plans in the Plan Library and build your calendar to see "
                          "your daily pace here.");
}

QString PaceCard::outsideText(const QString &startDate)
{
    return QStringLiteral("Your 30-day plan starts on %1 or has finished. Rebuild it on the 30-Day Plan screen to "
                          "start a new month.")
        .arg(startDate);
}
