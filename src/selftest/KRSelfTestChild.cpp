// The child writer and reader of the relaunch check: one process fills a data
// file through the store and prints its fingerprint, a second one opens the
// same file and prints what it found.
#include "KRSelfTest.h"

#include "KRAppObject.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRStore.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace {

const QString writeSwitch = QStringLiteral("--kr-child-write");
const QString readSwitch = QStringLiteral("--kr-child-read");

// The argument right after the first `flag`, when there is one.
std::optional<QString> pathAfter(const QStringList &arguments, const QString &flag)
{
    const qsizetype at = arguments.indexOf(flag);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(at + 1);
}

KRPlan catalogPlan(const QString &id)
{
    const std::optional<KRPlan> plan = KRLibrary::shared().plan(id);
    if (!plan) {
        throw std::runtime_error(
            QStringLiteral("The built-in plan \u201c%1\u201d could not be found.").arg(id).toStdString());
    }
    return *plan;
}

} // namespace

namespace KRSelfTest {

QString decimal(double value)
{
    QString text = KRMoney::fixed(value, KRMoney::shortestDecimals);
    if (std::isfinite(value) && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString digestLine(const KRStore &store)
{
    return QStringLiteral("DIGEST|") + store.digest();
}

QString countsLine(const KRStore &store)
{
    const KRData &d = store.data();
    const qsizetype days = d.calendar ? d.calendar->days.size() : 0;
    const qsizetype ticked = d.calendar ? d.calendar->done.size() : 0;
    return QStringLiteral("COUNTS|%1|%2|%3|%4|%5|%6|%7")
        .arg(d.clients.size())
        .arg(d.jobs.size())
        .arg(d.invoices.size())
        .arg(d.expenses.size())
        .arg(d.trips.size())
        .arg(days)
        .arg(ticked);
}

QString settingsLine(const KRStore &store)
{
    const KRSettings &s = store.data().settings;
    const double price = s.priceOverrides.value(QStringLiteral("window-washing"), -1.0);
    return QStringLiteral("SETTINGS|") + s.yourName + u'|' + decimal(s.goal) + u'|'
           + decimal(s.taxRate) + u'|' + decimal(price);
}

QString totalsLine(const KRStore &store)
{
    const KRStore::Totals t = store.totals(std::nullopt, true);
    return QStringLiteral("TOTALS|") + decimal(t.revenue) + u'|' + decimal(t.expenses()) + u'|'
           + decimal(t.profit);
}

void writeEverything(KRStore &store)
{
    KRSettings settings = store.data().settings;
    settings.goal = 4200;
    settings.taxRate = 0.27;
    settings.yourName = QStringLiteral("Owner One");
    settings.phone = QStringLiteral("000-555-0100");
    settings.area = QStringLiteral("Sampleton");
    store.updateSettings(settings);

    store.setPrice(195, catalogPlan(QStringLiteral("window-washing")));

    KRClient client;
    client.name = QStringLiteral("Sample Client");
    client.phone = QStringLiteral("000-555-0101");
    client.email = QStringLiteral("client@example.com");
    client.address = QStringLiteral("1 Main St");
    client.source = QStringLiteral("door hanger");
    store.save(client);

    // 2026-09-21 14:13:20 UTC, for every dated record.
    const KRInstant base = KRInstant::fromUnixSeconds(1790000000.0);
    const QString washing = QStringLiteral("pressure-washing");

    KRJob one;
    one.date = base;
    one.planID = washing;
    one.clientID = client.id;
    one.title = QStringLiteral("Driveway + walk");
    one.amount = 180;
    one.hours = 2.5;
    one.status = KRJobStatus::paid;
    KRJob two;
    two.date = KRInstant{base.seconds + 86400.0};
    two.planID = washing;
    two.clientID = client.id;
    two.title = QStringLiteral("Patio");
    two.amount = 120;
    two.hours = 2;
    two.status = KRJobStatus::done;
    store.save(one);
    store.save(two);

    store.createInvoice({two.id}, 7, base);

    KRExpense expense;
    expense.date = base;
    expense.category = KRExpenseCategory::supplies;
    expense.amount = 42.37;
    expense.vendor = QStringLiteral("Hardware store");
    expense.note = QStringLiteral("detergent");
    expense.planID = washing;
    store.save(expense);

    KRTrip trip;
    trip.date = base;
    trip.miles = 18.5;
    trip.purpose = QStringLiteral("Jobs + supply run");
    trip.planID = washing;
    store.save(trip);

    store.buildCalendar({washing, QStringLiteral("window-washing")},
                        {{washing, 2.0}, {QStringLiteral("window-washing"), 1.0}}, base, KRLibrary::shared());

    const std::optional<KRCalendar> &calendar = store.data().calendar;
    if (calendar && !calendar->days.isEmpty() && !calendar->days.first().isEmpty())
        store.toggle(calendar->days.first().first());

    store.setNote(QStringLiteral("Called 3 neighbors"), 1);
}

int childWrite(const QString &path)
{
    try {
        KRStore store(path);
        // A newer version's file is left as it is.
        if (store.refusal()) {
            printLine(QStringLiteral("ERROR|") + *store.refusal());
            return 4;
        }
        writeEverything(store);
        printLine(digestLine(store));
        return 0;
    } catch (const std::exception &error) {
        printLine(QStringLiteral("ERROR|") + QString::fromUtf8(error.what()));
    } catch (...) {
        printLine(QStringLiteral("ERROR|An unknown error stopped the writer."));
    }
    return 4;
}

int childRead(const QString &path)
{
    const KRStore store(path);
    if (const std::optional<QString> &problem = store.refusal() ? store.refusal() : store.loadError()) {
        printLine(QStringLiteral("ERROR|") + *problem);
        return 3;
    }
    printLine(countsLine(store));
    printLine(settingsLine(store));
    printLine(totalsLine(store));
    printLine(digestLine(store));
    return 0;
}

std::optional<int> handleChild(const QStringList &arguments)
{
    const std::optional<QString> writePath = pathAfter(arguments, writeSwitch);
    const std::optional<QString> readPath = writePath ? std::nullopt : pathAfter(arguments, readSwitch);
    if (!writePath && !readPath)
        return std::nullopt;

    // The catalogue is found beside the executable, which Qt locates.
    const std::unique_ptr<QCoreApplication> application = KRAppObject::core();
    return writePath ? childWrite(*writePath) : childRead(*readPath);
}

} // namespace KRSelfTest
