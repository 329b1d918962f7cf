#include "KRTrip.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRLimits.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"
#include "KRText.h"

KRTrip KRTrip::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRTrip>(value, path);
}

KRTrip KRTrip::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    // Every field given, in order (the first fault is the one reported), so
    // no fresh id or clock is made for a record read. No miles, which the
    // editor refuses, are read: they change no total.
    return KRTrip{.id = KRRecordJson::uuid(o, KRKeys::id, path),
                  .date = KRRecordJson::instant(o, KRKeys::date, path),
                  .miles = KRRecordJson::figure(o, KRKeys::miles, path, KRLimits::miles),
                  .purpose = KRJson::text(o, KRKeys::purpose, path),
                  .planID = KRRecordJson::optionalText(o, KRKeys::planID, path)};
}

bool operator==(const KRTrip &a, const KRTrip &b)
{
    return a.id == b.id && a.date == b.date && a.miles == b.miles && KRText::equal(a.purpose, b.purpose)
        && KRRecordCompare::equal(a.planID, b.planID);
}

size_t qHash(const KRTrip &t, size_t seed)
{
    using namespace KRRecordCompare;
    seed = qHashMulti(seed, t.id, t.date, t.miles);
    seed = hashText(t.purpose, seed);
    return hashText(t.planID, seed);
}
