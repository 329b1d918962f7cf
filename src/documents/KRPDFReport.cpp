#include "KRPDF.h"
#include "KRPDFWriter.h"

#include "KRDateText.h"
#include "KRInfo.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRStore.h"

#include <algorithm>

namespace {

// The IRS page on estimated taxes for small businesses and the self-employed.
const char *const irsEstimatedTaxes =
    "https://www.irs.gov/businesses/small-businesses-self-employed/estimated-taxes";

QString money(double amount) { return KRMoney::dollars(amount, true); }
// A cost shown as taken away: the minus sign, a space, the dollar text.
QString minus(double amount) { return QString::fromUtf8("− ") + money(amount); }

} // namespace

QByteArray KRPDF::report(const KRStore &store, const KRLibrary &library)
{
    const KRData &data = store.data();
    const KRSettings &settings = data.settings;
    const KRStore::Totals totals = store.totals(std::nullopt, true);
    const QColor grey = KRPDFWriter::darkGrey();

    KRPDFWriter w;
    w.setFooter(footerLine());

    w.text(QStringLiteral("Money report"), {.size = 22, .bold = true, .after = 2});
    const QString who = !settings.business.isEmpty() ? settings.business : settings.yourName;
    w.text(QStringLiteral("Made ") + KRDateText::of(QDateTime::currentDateTime()) + QString::fromUtf8(" · ")
               + who, {.size = 10, .color = grey});
    w.text(KRInfo::goalNote, {.size = 10, .color = grey, .after = 10});

    w.heading(QStringLiteral("Revenue vs profit"));
    const QList<double> two = {0.7, 0.3};
    const KRPDFRowStyle amounts{.rightAlignFrom = 1};
    auto line = [&](const QString &label, const QString &amount, const KRPDFRowStyle &style) {
        w.row({label, amount}, two, style);
    };
    line(QStringLiteral("Goal"), money(settings.goal), amounts);
    line(QStringLiteral("Revenue (paid jobs)"), money(totals.revenue), amounts);
    line(QStringLiteral("Expenses entered"), minus(totals.expenseEntries), amounts);
    line(QStringLiteral("Mileage: ") + KRMoney::one(totals.miles) + QString::fromUtf8(" mi × ")
             + u'$' + KRMoney::rate(settings.mileageRate) + QStringLiteral(" (IRS rate)"),
         minus(totals.mileageCost), amounts);
    w.rule();
    line(QStringLiteral("Profit"), money(totals.profit), {.size = 12, .bold = true, .rightAlignFrom = 1});
    line(QStringLiteral("Tax set-aside (") + KRMoney::percent(settings.taxRate)
             + QStringLiteral(" of profit)"),
         money(totals.taxSetAside), amounts);
    line(QStringLiteral("Done but unpaid"), money(totals.unpaid), amounts);
    line(QStringLiteral("Booked (scheduled)"), money(totals.booked), amounts);

    const auto byCategory = store.expenseTotals();
    if (!byCategory.isEmpty()) {
        w.heading(QStringLiteral("Expenses by category"));
        for (const auto &[category, amount] : byCategory)
            line(title(category), money(amount), amounts);
    }

    // Plans come from the jobs only, in code-point order of their ids (UTF-8
    // byte order is code-point order).
    QStringList planIDs;
    for (const KRJob &job : data.jobs) {
        if (job.planID && !planIDs.contains(*job.planID))
            planIDs.append(*job.planID);
    }
    if (!planIDs.isEmpty()) {
        std::sort(planIDs.begin(), planIDs.end(),
                  [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
        w.heading(QStringLiteral("By plan"));
        const QList<double> three = {0.5, 0.25, 0.25};
        w.row({QStringLiteral("Plan"), QStringLiteral("Revenue"), QStringLiteral("Profit")}, three, {.bold = true, .rightAlignFrom = 1, .shade = true});
        for (const QString &id : std::as_const(planIDs)) {
            const KRStore::Totals plan = store.totals(id, false);
            const std::optional<KRPlan> found = library.plan(id);
            w.row({found ? found->title : id, money(plan.revenue), money(plan.profit)}, three, {.rightAlignFrom = 1});
        }
    }

    w.heading(QStringLiteral("About these numbers"));
    w.text(QString::fromUtf8("Profit = revenue − expenses (including business miles at the IRS standard "
                             "mileage rate when that setting is on). The tax set-aside is a savings "
                             "habit, not a tax calculation; ask a tax professional for your exact "
                             "amount. IRS: ")
               + QLatin1String(irsEstimatedTaxes), {.size = 9.5, .color = grey});
    return w.finish();
}

QString KRPDF::reportFileName()
{
    return QStringLiteral("Money report.pdf");
}
