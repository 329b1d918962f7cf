#include "KRData.h"

#include "KRError.h"
#include "KRJson.h"
#include "KRKeys.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"

#include "KRJsonTree.h"

#include <QHash>
#include <QLocale>

namespace {

// A list key: missing or null gives the empty list; anything else must be an
// array in which every record reads. A list of the wrong kind may hold the
// user's records in another form, and the next save would drop them.
template <typename Record>
QList<Record> recordList(const KRJsonElement &document, QLatin1String key)
{
    const std::optional<KRJsonElement> value = KRRecordJson::present(document, key);
    if (!value)
        return {};
    return KRJson::listOf(*value, key, &Record::read);
}

// Two records of one list with one id: an edit of one would replace the
// other, and deleting one would delete both.
template <typename Record>
void checkIdsDiffer(const QList<Record> &records, QLatin1String key)
{
    QHash<QUuid, qsizetype> first;
    first.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QUuid &id = records.at(i).id;
        const auto earlier = first.constFind(id);
        if (earlier == first.cend()) {
            first.insert(id, i);
            continue;
        }
        const KRJsonPath list(key);
        const KRJsonPath record(list, i);
        const QString at = KRJsonPath(record, KRKeys::id).toString();
        throw KRJsonError(at, QStringLiteral("repeated id at %1: \u201C%2\u201D is also the id of %3")
                                  .arg(at, id.toString(QUuid::WithoutBraces).toUpper(),
                                       KRJsonPath(list, *earlier).toString()));
    }
}

// A version above the one this application writes, as a message writes it;
// none for any other (a version of the wrong kind reads as 1).
std::optional<QString> newerVersion(const KRJsonElement &document)
{
    const std::optional<KRJsonElement> value = KRRecordJson::present(document, KRKeys::version);
    if (!value || value->kind() != KRJsonElement::Kind::number)
        return std::nullopt;
    // NaN, a number no float holds, is no version at all.
    const double number = value->number();
    if (!(number > double(KRData::currentVersion)))
        return std::nullopt;
    if (const std::optional<qint64> whole = value->integer())
        return QString::number(*whole);
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

KRData KRData::fromJson(const QJsonValue &value)
{
    const KRJsonTree tree(value);
    return read(tree.root());
}

KRData KRData::read(const KRJsonElement &value)
{
    const KRJsonElement o = KRJson::asObject(value, QString());
    // First: a newer file's records may not read at all, and it is no
    // damaged file.
    if (const std::optional<QString> newer = newerVersion(o))
        throw KRNewerFileError(*newer);
    KRData d;
    KRRecordJson::lenient(d.version, [&] { return KRJson::integer(o, KRKeys::version, QString()); });
    if (const std::optional<KRJsonElement> settings = KRRecordJson::present(o, KRKeys::settings))
        d.settings = KRSettings::read(*settings, KRKeys::settings);
    d.clients = recordList<KRClient>(o, KRKeys::clients);
    d.jobs = recordList<KRJob>(o, KRKeys::jobs);
    d.invoices = recordList<KRInvoice>(o, KRKeys::invoices);
    d.expenses = recordList<KRExpense>(o, KRKeys::expenses);
    d.trips = recordList<KRTrip>(o, KRKeys::trips);
    checkIdsDiffer(d.clients, KRKeys::clients);
    checkIdsDiffer(d.jobs, KRKeys::jobs);
    checkIdsDiffer(d.invoices, KRKeys::invoices);
    checkIdsDiffer(d.expenses, KRKeys::expenses);
    checkIdsDiffer(d.trips, KRKeys::trips);
    // A calendar that fails its rules fails the document rather than losing
    // the user's ticks and notes.
    if (const std::optional<KRJsonElement> calendar = KRRecordJson::present(o, KRKeys::calendar))
        d.calendar = KRCalendar::read(*calendar, KRKeys::calendar);
    KRRecordJson::lenient(d.welcomed, [&] { return KRJson::boolean(o, KRKeys::welcomed, QString()); });
    return d;
}

KRData KRData::decode(const QByteArray &bytes)
{
    // The records come from the parse that checked the text: the file is
    // parsed once.
    const KRJsonTree tree(bytes);
    return read(tree.root());
}

bool operator==(const KRData &a, const KRData &b)
{
    using KRRecordCompare::equal;
    return a.version == b.version && a.settings == b.settings && equal(a.clients, b.clients)
        && equal(a.jobs, b.jobs) && equal(a.invoices, b.invoices) && equal(a.expenses, b.expenses)
        && equal(a.trips, b.trips) && a.calendar == b.calendar && a.welcomed == b.welcomed;
}
