#pragma once

#include "KRClient.h"
#include "KRExpense.h"
#include "KRInvoice.h"
#include "KRJob.h"
#include "KRTrip.h"

#include <QList>

// The fixed orderings of records. Each sorts a copy, stably: records with equal
// keys keep the order of the given list, and the document's lists are never
// reordered.
namespace KROrdering {

// By name, fully lower-cased, in the shared text order (no locale collation).
QList<KRClient> clientOrder(QList<KRClient> clients);
// The same order as the clients' positions in `clients`.
QList<int> clientPositions(const QList<KRClient> &clients);

// By date, earliest first, compared exactly.
QList<KRJob> dateOrder(QList<KRJob> jobs);
QList<KRExpense> dateOrder(QList<KRExpense> expenses);
QList<KRTrip> dateOrder(QList<KRTrip> trips);

// By invoice number as a signed integer, lowest first.
QList<KRInvoice> numberOrder(QList<KRInvoice> invoices);

} // namespace KROrdering
