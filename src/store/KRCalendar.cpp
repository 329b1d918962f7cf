#include "KRCalendar.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"


KRTask readTask(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    KRTask task;
    task.id = KRJson::text(o, KRKeys::id, path);
    task.day = KRJson::integer(o, KRKeys::day, path);
    task.planID = KRJson::text(o, KRKeys::planID, path);
    task.text = KRJson::text(o, KRKeys::text, path);
    task.kind = KRJson::text(o, KRKeys::kind, path);
    return task;
}

KRCalendar KRCalendar::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRCalendar>(value, path);
}

KRCalendar KRCalendar::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    KRCalendar c;
    c.planIDs = KRJson::texts(o, KRKeys::planIDs, path);
    c.shares = KRRecordJson::numberMap(o, KRKeys::shares, path);
    c.start = KRRecordJson::instant(o, KRKeys::start, path);
    c.days = KRJson::list(o, KRKeys::days, path, [](const KRJsonElement &day, const KRJsonPath &dayPath) {
        return KRJson::listOf(day, dayPath, readTask);
    });
    c.done = KRRecordJson::textSet(o, KRKeys::done, path);
    c.notes = KRRecordJson::textMap(o, KRKeys::notes, path);
    return c;
}

bool operator==(const KRCalendar &a, const KRCalendar &b)
{
    if (!KRRecordCompare::equal(a.planIDs, b.planIDs) || !KRRecordCompare::equal(a.shares, b.shares)
        || !(a.start == b.start) || a.days.size() != b.days.size())
        return false;
    for (qsizetype i = 0; i < a.days.size(); ++i)
        if (!KRRecordCompare::equal(a.days.at(i), b.days.at(i)))
            return false;
    return KRRecordCompare::equal(a.done, b.done) && KRRecordCompare::equal(a.notes, b.notes);
}
