#include "KRInvoice.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRLimits.h"
#include "KRMoney.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"
#include "KRText.h"


double KRInvoiceLine::total() const
{
    return KRMoney::cents(qty * rate);
}

KRInvoiceLine KRInvoiceLine::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRInvoiceLine>(value, path);
}

KRInvoiceLine KRInvoiceLine::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    // Every field given, in order, so no fresh id is made for a line read.
    return KRInvoiceLine{.id = KRRecordJson::uuid(o, KRKeys::id, path),
                         .desc = KRJson::text(o, KRKeys::desc, path),
                         .qty = KRRecordJson::figure(o, KRKeys::qty, path, KRLimits::amount),
                         .rate = KRRecordJson::figure(o, KRKeys::rate, path, KRLimits::amount)};
}

bool operator==(const KRInvoiceLine &a, const KRInvoiceLine &b)
{
    return a.id == b.id && KRText::equal(a.desc, b.desc) && a.qty == b.qty && a.rate == b.rate;
}

double KRInvoice::total() const
{
    double sum = 0;
    for (const KRInvoiceLine &line : lines)
        sum += line.total();
    return KRMoney::cents(sum);
}

KRInvoice KRInvoice::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRInvoice>(value, path);
}

KRInvoice KRInvoice::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    // Every field given, in order (the first fault is the one reported), so
    // no fresh id or clock is made for a record read.
    return KRInvoice{.id = KRRecordJson::uuid(o, KRKeys::id, path),
                     .number = KRJson::integer(o, KRKeys::number, path),
                     .clientID = KRRecordJson::optionalUuid(o, KRKeys::clientID, path),
                     .date = KRRecordJson::instant(o, KRKeys::date, path),
                     .dueDate = KRRecordJson::instant(o, KRKeys::dueDate, path),
                     .lines = KRJson::list(o, KRKeys::lines, path, &KRInvoiceLine::read),
                     .jobIDs = KRRecordJson::uuids(o, KRKeys::jobIDs, path),
                     .notes = KRJson::text(o, KRKeys::notes, path),
                     .paid = KRJson::boolean(o, KRKeys::paid, path),
                     .paidDate = KRRecordJson::optionalInstant(o, KRKeys::paidDate, path)};
}

bool operator==(const KRInvoice &a, const KRInvoice &b)
{
    return a.id == b.id && a.number == b.number && a.clientID == b.clientID && a.date == b.date
        && a.dueDate == b.dueDate && KRRecordCompare::equal(a.lines, b.lines) && a.jobIDs == b.jobIDs
        && KRText::equal(a.notes, b.notes) && a.paid == b.paid && a.paidDate == b.paidDate;
}

size_t qHash(const KRInvoiceLine &line, size_t seed)
{
    seed = qHashMulti(seed, line.id);
    seed = KRRecordCompare::hashText(line.desc, seed);
    return qHashMulti(seed, line.qty, line.rate);
}

size_t qHash(const KRInvoice &inv, size_t seed)
{
    using namespace KRRecordCompare;
    seed = qHashMulti(seed, inv.id, inv.number);
    seed = hashOptional(inv.clientID, seed);
    seed = qHashMulti(seed, inv.date, inv.dueDate, inv.lines.size());
    for (const KRInvoiceLine &line : inv.lines)
        seed = qHash(line, seed);
    seed = qHashMulti(seed, inv.jobIDs.size());
    for (const QUuid &job : inv.jobIDs)
        seed = qHashMulti(seed, job);
    seed = hashText(inv.notes, seed);
    seed = qHashMulti(seed, inv.paid);
    return hashOptional(inv.paidDate, seed);
}
