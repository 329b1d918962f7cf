// The sample business the screenshot mode photographs: the first week of an
// exterior cleaning side business, dated so that today is day 7.
#include "KRSnapshot.h"

#include "KRLibrary.h"
#include "KRStore.h"

#include <QDateTime>

namespace KRSnapshot {

void sample(KRStore &store, const QDate &today)
{
    KRSettings settings = store.data().settings;
    settings.yourName = QStringLiteral("Demo Owner");
    settings.business = QStringLiteral("Brookside Exterior Cleaning");
    settings.phone = QStringLiteral("000-555-0142");
    settings.email = QStringLiteral("owner@example.com");
    settings.area = QStringLiteral("Sampleton");
    settings.address = QStringLiteral("Sampleton, CO");
    store.updateSettings(settings);

    // Calendar days are local days: day 1 began six days ago, whatever clock
    // change lies between.
    const QDate first = today.addDays(-6);
    const auto day = [&first](int number) { return KRInstant::fromDateTime(first.addDays(number - 1).startOfDay()); };

    const QString washing = QStringLiteral("pressure-washing");
    const QString windows = QStringLiteral("window-washing");
    store.buildCalendar({washing, windows}, {{washing, 0.6}, {windows, 0.4}}, day(1), KRLibrary::shared());

    const QList<KRClient> clients{
        {.name = QStringLiteral("Demo Client"), .phone = QStringLiteral("000-555-0120"),
         .source = QStringLiteral("door hanger")},
        {.name = QStringLiteral("Demo Neighbor"), .phone = QStringLiteral("000-555-0121"),
         .source = QStringLiteral("Nextdoor post")},
        {.name = QStringLiteral("Village Deli"), .phone = QStringLiteral("000-555-0122"),
         .source = QStringLiteral("walk-in visit")},
        {.name = QStringLiteral("Demo Homeowner"), .phone = QStringLiteral("000-555-0123"),
         .source = QStringLiteral("referral")},
        {.name = QStringLiteral("Demo Family"), .phone = QStringLiteral("000-555-0124"),
         .source = QStringLiteral("door hanger")},
    };
    for (const KRClient &client : clients)
        store.save(client);

    struct JobRow {
        int day;
        QString plan;
        QString title;
        double amount;
        double hours;
        KRJobStatus status;
        int client; // 1-based, as in the client list
    };
    const QString storefront = QStringLiteral("Storefront glass (biweekly)");
    const QList<JobRow> jobRows{
        {1, washing, QStringLiteral("2-car driveway + walk"), 180, 2.5, KRJobStatus::paid, 1},
        {2, windows, storefront, 35, 0.75, KRJobStatus::paid, 3},
        {3, washing, QStringLiteral("Patio + steps"), 140, 2, KRJobStatus::paid, 2},
        {4, windows, QStringLiteral("20 windows in and out"), 190, 3, KRJobStatus::paid, 4},
        {5, washing, QStringLiteral("Driveway (oil stains)"), 200, 3, KRJobStatus::done, 5},
        {6, windows, storefront, 35, 0.75, KRJobStatus::done, 3},
        {8, washing, QStringLiteral("House siding, one story"), 290, 4, KRJobStatus::scheduled, 1},
    };
    QList<KRJob> jobs;
    for (const JobRow &row : jobRows) {
        const KRJob job{.date = day(row.day), .planID = row.plan, .clientID = clients.at(row.client - 1).id,
                        .title = row.title, .amount = row.amount, .hours = row.hours, .status = row.status};
        store.save(job);
        jobs.append(job);
    }

    // 1001 stays unpaid; 1002 is paid on the day it is made.
    store.createInvoice({jobs.at(4).id}, 7, KRInstant::now());
    const KRInvoice paid = store.createInvoice({jobs.at(0).id}, 0, KRInstant::now());
    store.setPaid(true, paid, KRInstant::now());

    const QList<KRExpense> expenses{
        {.date = day(1), .category = KRExpenseCategory::equipment, .amount = 289.99,
         .vendor = QStringLiteral("Home store"), .note = QStringLiteral("Surface cleaner + hoses"), .planID = washing},
        {.date = day(1), .category = KRExpenseCategory::supplies, .amount = 46.12,
         .vendor = QStringLiteral("Home store"), .note = QStringLiteral("Squeegee kit, towels"), .planID = windows},
        {.date = day(1), .category = KRExpenseCategory::advertising, .amount = 38.50,
         .vendor = QStringLiteral("Print shop"), .note = QStringLiteral("250 door hangers")},
        {.date = day(2), .category = KRExpenseCategory::licenses, .amount = 25.00,
         .vendor = QStringLiteral("City clerk"), .note = QStringLiteral("Business license")},
    };
    for (const KRExpense &expense : expenses)
        store.save(expense);

    const QList<KRTrip> trips{
        {.date = day(1), .miles = 14.2, .purpose = QStringLiteral("Driveway job + hardware store")},
        {.date = day(2), .miles = 6.5, .purpose = QStringLiteral("Storefront route")},
        {.date = day(3), .miles = 11.0, .purpose = QStringLiteral("Patio job")},
        {.date = day(4), .miles = 9.4, .purpose = QStringLiteral("Windows job")},
        {.date = day(5), .miles = 12.8, .purpose = QStringLiteral("Driveway job")},
    };
    for (const KRTrip &trip : trips)
        store.save(trip);

    // Days 1 to 5 done, day 6 all but its last two tasks, today untouched.
    const std::optional<KRCalendar> calendar = store.data().calendar;
    if (calendar) {
        for (qsizetype index = 0; index < std::min<qsizetype>(6, calendar->days.size()); ++index) {
            QList<KRTask> tasks = calendar->days.at(index);
            if (index == 5)
                tasks = tasks.size() > 2 ? tasks.mid(0, tasks.size() - 2) : QList<KRTask>();
            for (const KRTask &task : tasks)
                store.toggle(task);
        }
    }

    store.setNote(QStringLiteral("Hung 60 door hangers on Orchard Ave. 3 calls back."), 4);
}

} // namespace KRSnapshot
