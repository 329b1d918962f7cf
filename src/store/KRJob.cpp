#include "KRJob.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRLimits.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"
#include "KRText.h"

const std::array<KRJobStatus, 4> &allJobStatuses()
{
    static const std::array<KRJobStatus, 4> all = {KRJobStatus::quoted, KRJobStatus::scheduled,
                                                   KRJobStatus::done, KRJobStatus::paid};
    return all;
}

QString rawValue(KRJobStatus status)
{
    switch (status) {
    case KRJobStatus::quoted: return QStringLiteral("quoted");
    case KRJobStatus::scheduled: return QStringLiteral("scheduled");
    case KRJobStatus::done: return QStringLiteral("done");
    case KRJobStatus::paid: return QStringLiteral("paid");
    }
    return QString();
}

std::optional<KRJobStatus> jobStatusFromRaw(const QString &raw)
{
    for (KRJobStatus status : allJobStatuses())
        if (rawValue(status) == raw)
            return status;
    return std::nullopt;
}

QString title(KRJobStatus status)
{
    switch (status) {
    case KRJobStatus::quoted: return QStringLiteral("Quoted");
    case KRJobStatus::scheduled: return QStringLiteral("Scheduled");
    case KRJobStatus::done: return QStringLiteral("Done \u2013 unpaid");
    case KRJobStatus::paid: return QStringLiteral("Paid");
    }
    return QString();
}

QString symbol(KRJobStatus status)
{
    switch (status) {
    case KRJobStatus::quoted: return QStringLiteral("text.bubble");
    case KRJobStatus::scheduled: return QStringLiteral("calendar");
    case KRJobStatus::done: return QStringLiteral("checkmark.circle");
    case KRJobStatus::paid: return QStringLiteral("dollarsign.circle.fill");
    }
    return QString();
}

KRJob KRJob::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRJob>(value, path);
}

namespace {

KRJobStatus statusOf(const KRJsonElement &o, const KRJsonPath &path)
{
    const QString raw = KRJson::text(o, KRKeys::status, path);
    const auto status = jobStatusFromRaw(raw);
    if (!status) {
        const QString statusAt = KRJsonPath(path, u"status").toString();
        throw KRJsonError(statusAt, QStringLiteral("wrong value at %1: \u201C%2\u201D is not a job status")
                                        .arg(statusAt, raw.left(60)));
    }
    return *status;
}

} // namespace

KRJob KRJob::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    // Every field given, in order (the first fault is the one reported), so
    // no fresh id or clock is made for a record read.
    return KRJob{.id = KRRecordJson::uuid(o, KRKeys::id, path),
                 .date = KRRecordJson::instant(o, KRKeys::date, path),
                 .planID = KRRecordJson::optionalText(o, KRKeys::planID, path),
                 .clientID = KRRecordJson::optionalUuid(o, KRKeys::clientID, path),
                 .title = KRJson::text(o, KRKeys::title, path),
                 .amount = KRRecordJson::figure(o, KRKeys::amount, path, KRLimits::amount),
                 .hours = KRRecordJson::figure(o, KRKeys::hours, path, KRLimits::hours),
                 .status = statusOf(o, path),
                 .notes = KRJson::text(o, KRKeys::notes, path),
                 .invoiceID = KRRecordJson::optionalUuid(o, KRKeys::invoiceID, path)};
}

bool operator==(const KRJob &a, const KRJob &b)
{
    return a.id == b.id && a.date == b.date && KRRecordCompare::equal(a.planID, b.planID)
        && a.clientID == b.clientID && KRText::equal(a.title, b.title) && a.amount == b.amount
        && a.hours == b.hours && a.status == b.status && KRText::equal(a.notes, b.notes)
        && a.invoiceID == b.invoiceID;
}

size_t qHash(const KRJob &j, size_t seed)
{
    using namespace KRRecordCompare;
    seed = qHashMulti(seed, j.id, j.date);
    seed = hashText(j.planID, seed);
    seed = hashOptional(j.clientID, seed);
    seed = hashText(j.title, seed);
    seed = qHashMulti(seed, j.amount, j.hours, rawValue(j.status));
    seed = hashText(j.notes, seed);
    return hashOptional(j.invoiceID, seed);
}
