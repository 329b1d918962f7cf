/*
 * Turns a JSON object into KRSettings and compares two settings. read starts from a default-built
 * struct and fills each scalar key through lenient, so one unusable value falls back to its own
 * default without affecting the others. The price map, when present, is taken whole, and its
 * failure propagates. operator== compares every field, with KRText and KRRecordCompare helpers for
 * text and the map.
 */
#include "KRSettings.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"
#include "KRText.h"

using KRRecordJson::lenient;

KRSettings KRSettings::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRSettings>(value, path);
}

KRSettings KRSettings::read(const KRJsonElement &value, const KRJsonPath &path)
{
    // Throws when the value is not an object, before any field is read.
    const KRJsonElement o = KRJson::asObject(value, path);
    KRSettings s;
    // Each key is read on its own: an unusable goal keeps 5000 while the later keys are still
    // read.
    lenient(s.goal, [&] { return KRJson::number(o, KRKeys::goal, path); });
    lenient(s.taxRate, [&] { return KRJson::number(o, KRKeys::taxRate, path); });
    lenient(s.mileageRate, [&] { return KRJson::number(o, KRKeys::mileageRate, path); });
    lenient(s.gasPrice, [&] { return KRJson::number(o, KRKeys::gasPrice, path); });
    lenient(s.mpg, [&] { return KRJson::number(o, KRKeys::mpg, path); });
    lenient(s.countMileageAsCost, [&] { return KRJson::boolean(o, KRKeys::countMileageAsCost, path); });
    lenient(s.yourName, [&] { return KRJson::text(o, KRKeys::yourName, path); });
    lenient(s.business, [&] { return KRJson::text(o, KRKeys::business, path); });
    lenient(s.phone, [&] { return KRJson::text(o, KRKeys::phone, path); });
    lenient(s.email, [&] { return KRJson::text(o, KRKeys::email, path); });
    lenient(s.area, [&] { return KRJson::text(o, KRKeys::area, path); });
    lenient(s.address, [&] { return KRJson::text(o, KRKeys::address, path); });
    lenient(s.invoiceTerms, [&] { return KRJson::text(o, KRKeys::invoiceTerms, path); });
    lenient(s.nextInvoiceNumber, [&] { return KRJson::integer(o, KRKeys::nextInvoiceNumber, path); });
    // The user's prices are taken whole or the file is not read at all: a map
    // dropped for one bad entry would lose the others at the next save.
    if (KRRecordJson::present(o, KRKeys::priceOverrides))
        s.priceOverrides = KRRecordJson::numberMap(o, KRKeys::priceOverrides, path);
    return s;
}

bool operator==(const KRSettings &a, const KRSettings &b)
{
    // Every field takes part. A field added to the struct must be added here too, or edits to it
    // alone compare equal.
    return a.goal == b.goal && a.taxRate == b.taxRate && a.mileageRate == b.mileageRate
        && a.gasPrice == b.gasPrice && a.mpg == b.mpg && a.countMileageAsCost == b.countMileageAsCost
        && KRText::equal(a.yourName, b.yourName) && KRText::equal(a.business, b.business)
        && KRText::equal(a.phone, b.phone) && KRText::equal(a.email, b.email)
        && KRText::equal(a.area, b.area) && KRText::equal(a.address, b.address)
        && KRText::equal(a.invoiceTerms, b.invoiceTerms) && a.nextInvoiceNumber == b.nextInvoiceNumber
        && KRRecordCompare::equal(a.priceOverrides, b.priceOverrides);
}
