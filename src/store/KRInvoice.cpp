#include "KRInvoice.h"

#include "KRJson.h"
#include "KRKeys.h"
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
    KRInvoiceLine line;
    line.id = KRRecordJson::uuid(o, KRKeys::id, path);
    line.desc = KRJson::text(o, KRKeys::desc, path);
    line.qty = KRJson::number(o, KRKeys::qty, path);
    line.rate = KRJson::number(o, KRKeys::rate, path);
    return line;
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
    KRInvoice inv;
    inv.id = KRRecordJson::uuid(o, KRKeys::id, path);
    inv.number = KRJson::integer(o, KRKeys::number, path);
    inv.clientID = KRRecordJson::optionalUuid(o, KRKeys::clientID, path);
    inv.date = KRRecordJson::instant(o, KRKeys::date, path);
    inv.dueDate = KRRecordJson::instant(o, KRKeys::dueDate, path);
    inv.lines = KRJson::list(o, KRKeys::lines, path, &KRInvoiceLine::read);
    inv.jobIDs = KRRecordJson::uuids(o, KRKeys::jobIDs, path);
    inv.notes = KRJson::text(o, KRKeys::notes, path);
    inv.paid = KRJson::boolean(o, KRKeys::paid, path);
    inv.paidDate = KRRecordJson::optionalInstant(o, KRKeys::paidDate, path);
    return inv;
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
