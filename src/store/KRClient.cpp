/*
 * Reads a client record strictly from JSON, compares two clients and hashes one. read takes the
 * value as an object and reads each field in the struct's order, so the first key that is missing
 * or of the wrong kind is the one that throws. fromJson passes an already parsed value to the
 * shared record reader. Equality and the hash cover the same eight fields, with text going through
 * KRText::equal and KRRecordCompare::hashText.
 */
#include "KRClient.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"
#include "KRText.h"

KRClient KRClient::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRClient>(value, path);
}

KRClient KRClient::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    // Every field given, in order (the first fault is the one reported), so
    // no fresh id or clock is made for a record read.
    return KRClient{.id = KRRecordJson::uuid(o, KRKeys::id, path),
                    .name = KRJson::text(o, KRKeys::name, path),
                    .phone = KRJson::text(o, KRKeys::phone, path),
                    .email = KRJson::text(o, KRKeys::email, path),
                    .address = KRJson::text(o, KRKeys::address, path),
                    .source = KRJson::text(o, KRKeys::source, path),
                    .notes = KRJson::text(o, KRKeys::notes, path),
                    .created = KRRecordJson::instant(o, KRKeys::created, path)};
}

bool operator==(const KRClient &a, const KRClient &b)
{
    // id and created compare directly; each text field goes through KRText::equal rather than
    // QString's own ==.
    return a.id == b.id && KRText::equal(a.name, b.name) && KRText::equal(a.phone, b.phone)
        && KRText::equal(a.email, b.email) && KRText::equal(a.address, b.address)
        && KRText::equal(a.source, b.source) && KRText::equal(a.notes, b.notes) && a.created == b.created;
}

size_t qHash(const KRClient &c, size_t seed)
{
    using KRRecordCompare::hashText;
    // The id is mixed first, then the six text fields in a fixed order, then created; reordering
    // them changes every hash value.
    seed = qHashMulti(seed, c.id);
    for (const QString *text : {&c.name, &c.phone, &c.email, &c.address, &c.source, &c.notes})
        seed = hashText(*text, seed);
    return qHashMulti(seed, c.created);
}
