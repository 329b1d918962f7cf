#include "KRData.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"

#include "KRJsonTree.h"

namespace {

// The value under a top-level key when it is of `kind`.
std::optional<KRJsonElement> ofKind(const KRJsonElement &document, QLatin1String key, KRJsonElement::Kind kind)
{
    std::optional<KRJsonElement> value = document.member(std::string_view(key.data(), size_t(key.size())));
    if (value && value->kind() != kind)
        return std::nullopt;
    return value;
}

// A list key: anything but an array gives the empty list, as a missing key
// does; inside an array every record must read.
template <typename Record>
QList<Record> recordList(const KRJsonElement &document, QLatin1String key)
{
    const std::optional<KRJsonElement> value = ofKind(document, key, KRJsonElement::Kind::array);
    if (!value)
        return {};
    return KRJson::listOf(*value, key, &Record::read);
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
    KRData d;
    KRRecordJson::lenient(d.version, [&] { return KRJson::integer(o, KRKeys::version, QString()); });
    if (const std::optional<KRJsonElement> settings = ofKind(o, KRKeys::settings, KRJsonElement::Kind::object))
        d.settings = KRSettings::read(*settings, KRKeys::settings);
    d.clients = recordList<KRClient>(o, KRKeys::clients);
    d.jobs = recordList<KRJob>(o, KRKeys::jobs);
    d.invoices = recordList<KRInvoice>(o, KRKeys::invoices);
    d.expenses = recordList<KRExpense>(o, KRKeys::expenses);
    d.trips = recordList<KRTrip>(o, KRKeys::trips);
    // Only a calendar object counts; one that fails its rules fails the
    // document rather than losing the user's ticks and notes.
    if (const std::optional<KRJsonElement> calendar = ofKind(o, KRKeys::calendar, KRJsonElement::Kind::object))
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
