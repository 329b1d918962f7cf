#include "KROrdering.h"

#include "KRText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KROrdering {

namespace {

// A total order on instants even for NaN (which no file can hold, but code
// could): NaN goes last, so the sort's comparator stays a strict weak order.
bool earlier(KRInstant a, KRInstant b)
{
    if (std::isnan(a.seconds))
        return false;
    if (std::isnan(b.seconds))
        return true;
    return a.seconds < b.seconds;
}

template <typename Record>
QList<Record> byDate(QList<Record> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return earlier(a.date, b.date); });
    return records;
}

} // namespace

QList<int> clientPositions(const QList<KRClient> &clients)
{
    // Lower-case and compose each name once, not once per comparison.
    QList<QString> keys;
    keys.reserve(clients.size());
    for (const KRClient &client : clients)
        keys.append(KRText::nfc(KRText::lower(client.name)));
    QList<int> order(clients.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return KRText::less(keys.at(a), keys.at(b)); });
    return order;
}

QList<KRClient> clientOrder(QList<KRClient> clients)
{
    QList<KRClient> out;
    out.reserve(clients.size());
    for (int i : clientPositions(clients))
        out.append(std::move(clients[i]));
    return out;
}

QList<KRJob> dateOrder(QList<KRJob> jobs)
{
    return byDate(std::move(jobs));
}

QList<KRExpense> dateOrder(QList<KRExpense> expenses)
{
    return byDate(std::move(expenses));
}

QList<KRTrip> dateOrder(QList<KRTrip> trips)
{
    return byDate(std::move(trips));
}

QList<KRInvoice> numberOrder(QList<KRInvoice> invoices)
{
    std::stable_sort(invoices.begin(), invoices.end(),
                     [](const KRInvoice &a, const KRInvoice &b) { return a.number < b.number; });
    return invoices;
}

} // namespace KROrdering
