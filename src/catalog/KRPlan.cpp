#include "KRPlan.h"

#include "KRJson.h"
#include "KRPlanHash.h"
#include "KRText.h"

#include <QSet>

using namespace KRJson;
namespace H = KRRecordHash;

// Fields are read in declaration order, so the first fault reported is the
// first faulty field of the record.

KRNeeds KRNeeds::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRNeeds r;
    r.vehicle = text(o, QLatin1String("vehicle"), path);
    r.computer = text(o, QLatin1String("computer"), path);
    r.tools = text(o, QLatin1String("tools"), path);
    r.license = text(o, QLatin1String("license"), path);
    return r;
}

KRStartupItem KRStartupItem::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRStartupItem r;
    r.name = text(o, QLatin1String("name"), path);
    r.low = number(o, QLatin1String("low"), path);
    r.high = number(o, QLatin1String("high"), path);
    return r;
}

KRStartup KRStartup::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRStartup r;
    r.low = number(o, QLatin1String("low"), path);
    r.high = number(o, QLatin1String("high"), path);
    r.planning = number(o, QLatin1String("planning"), path);
    r.items = list(o, QLatin1String("items"), path, KRStartupItem::fromJson);
    r.basis = text(o, QLatin1String("basis"), path);
    return r;
}

KRPrice KRPrice::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRPrice r;
    r.low = number(o, QLatin1String("low"), path);
    r.high = number(o, QLatin1String("high"), path);
    r.planning = number(o, QLatin1String("planning"), path);
    r.basis = text(o, QLatin1String("basis"), path);
    r.sources = texts(o, QLatin1String("sources"), path);
    return r;
}

KRPriceRow KRPriceRow::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRPriceRow r;
    r.item = text(o, QLatin1String("item"), path);
    r.price = text(o, QLatin1String("price"), path);
    return r;
}

KRScripts KRScripts::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRScripts r;
    r.doorHanger = KRJson::text(o, QLatin1String("doorHanger"), path);
    r.social = KRJson::text(o, QLatin1String("social"), path);
    r.text = KRJson::text(o, QLatin1String("text"), path);
    r.email = KRJson::text(o, QLatin1String("email"), path);
    return r;
}

KRPhases KRPhases::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    KRPhases r;
    r.setup = texts(o, QLatin1String("setup"), path);
    r.launch = texts(o, QLatin1String("launch"), path);
    r.work = texts(o, QLatin1String("work"), path);
    r.push = texts(o, QLatin1String("push"), path);
    return r;
}

KRPlan KRPlan::fromJson(const QJsonValue &value, const QString &path)
{
    const QJsonObject o = asObject(value, path);
    const auto at = [&](const char *key) { return keyPath(path, QLatin1String(key)); };
    const auto need = [&](const char *key) { return required(o, QLatin1String(key), path); };
    KRPlan r;
    r.id = text(o, QLatin1String("id"), path);
    r.title = text(o, QLatin1String("title"), path);
    r.shortName = text(o, QLatin1String("short"), path);
    r.category = text(o, QLatin1String("category"), path);
    r.icon = text(o, QLatin1String("icon"), path);
    r.season = text(o, QLatin1String("season"), path);
    r.taxType = text(o, QLatin1String("taxType"), path);
    r.summary = text(o, QLatin1String("summary"), path);
    r.suits = texts(o, QLatin1String("suits"), path);
    r.needs = KRNeeds::fromJson(need("needs"), at("needs"));
    r.startup = KRStartup::fromJson(need("startup"), at("startup"));
    r.unit = text(o, QLatin1String("unit"), path);
    r.price = KRPrice::fromJson(need("price"), at("price"));
    r.hoursPerUnit = number(o, QLatin1String("hoursPerUnit"), path);
    r.suppliesPerUnit = number(o, QLatin1String("suppliesPerUnit"), path);
    r.milesPerUnit = number(o, QLatin1String("milesPerUnit"), path);
    r.feePercent = number(o, QLatin1String("feePercent"), path);
    r.feeFixed = number(o, QLatin1String("feeFixed"), path);
    r.pricing = list(o, QLatin1String("pricing"), path, KRPriceRow::fromJson);
    r.scripts = KRScripts::fromJson(need("scripts"), at("scripts"));
    r.redFlags = texts(o, QLatin1String("redFlags"), path);
    r.legal = texts(o, QLatin1String("legal"), path);
    r.first48 = texts(o, QLatin1String("first48"), path);
    r.phases = KRPhases::fromJson(need("phases"), at("phases"));
    r.sources = texts(o, QLatin1String("sources"), path);
    return r;
}

QList<KRPlan> KRPlan::listFromJson(const QJsonValue &value, const QString &path)
{
    return listOf(asArray(value, path), path, KRPlan::fromJson);
}

KRCategory KRPlan::categoryValue() const
{
    return KRCategory::fromRawValue(category).value_or(KRCategory::service);
}

bool KRPlan::isEmployee() const
{
    return KRText::equal(taxType, QStringLiteral("employee"));
}

KRPlan::Payer KRPlan::payer() const
{
    if (isEmployee())
        return Payer::employer;
    if (categoryValue() == KRCategory::gig)
        return Payer::app;
    return Payer::customers;
}

QStringList KRPlan::allSourceIDs() const
{
    QStringList out;
    QSet<QString> seen; // composed forms, so equal texts count once
    seen.reserve(price.sources.size() + sources.size());
    for (const QStringList *ids : {&price.sources, &sources}) {
        for (const QString &cited : *ids) {
            const QString key = KRText::nfc(cited);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out.append(cited);
        }
    }
    return out;
}

// Equality: texts by the shared text equality, floats numerically (so 0 equals
// -0 and NaN equals nothing), lists element by element.

bool operator==(const KRNeeds &a, const KRNeeds &b)
{
    return KRText::equal(a.vehicle, b.vehicle) && KRText::equal(a.computer, b.computer)
        && KRText::equal(a.tools, b.tools) && KRText::equal(a.license, b.license);
}

bool operator==(const KRStartupItem &a, const KRStartupItem &b)
{
    return KRText::equal(a.name, b.name) && a.low == b.low && a.high == b.high;
}

bool operator==(const KRStartup &a, const KRStartup &b)
{
    return a.low == b.low && a.high == b.high && a.planning == b.planning && a.items == b.items
        && KRText::equal(a.basis, b.basis);
}

bool operator==(const KRPrice &a, const KRPrice &b)
{
    return a.low == b.low && a.high == b.high && a.planning == b.planning
        && KRText::equal(a.basis, b.basis) && H::sameTexts(a.sources, b.sources);
}

bool operator==(const KRPriceRow &a, const KRPriceRow &b)
{
    return KRText::equal(a.item, b.item) && KRText::equal(a.price, b.price);
}

bool operator==(const KRScripts &a, const KRScripts &b)
{
    return KRText::equal(a.doorHanger, b.doorHanger) && KRText::equal(a.social, b.social)
        && KRText::equal(a.text, b.text) && KRText::equal(a.email, b.email);
}

bool operator==(const KRPhases &a, const KRPhases &b)
{
    return H::sameTexts(a.setup, b.setup) && H::sameTexts(a.launch, b.launch)
        && H::sameTexts(a.work, b.work) && H::sameTexts(a.push, b.push);
}

bool operator==(const KRPlan &a, const KRPlan &b)
{
    return KRText::equal(a.id, b.id);
}

std::size_t qHash(const KRNeeds &v, std::size_t seed)
{
    seed = H::text(seed, v.vehicle);
    seed = H::text(seed, v.computer);
    seed = H::text(seed, v.tools);
    return H::text(seed, v.license);
}

std::size_t qHash(const KRStartupItem &v, std::size_t seed)
{
    seed = H::text(seed, v.name);
    seed = H::number(seed, v.low);
    return H::number(seed, v.high);
}

std::size_t qHash(const KRStartup &v, std::size_t seed)
{
    seed = H::number(seed, v.low);
    seed = H::number(seed, v.high);
    seed = H::number(seed, v.planning);
    seed = H::records(seed, v.items);
    return H::text(seed, v.basis);
}

std::size_t qHash(const KRPrice &v, std::size_t seed)
{
    seed = H::number(seed, v.low);
    seed = H::number(seed, v.high);
    seed = H::number(seed, v.planning);
    seed = H::text(seed, v.basis);
    return H::texts(seed, v.sources);
}

std::size_t qHash(const KRPriceRow &v, std::size_t seed)
{
    seed = H::text(seed, v.item);
    return H::text(seed, v.price);
}

std::size_t qHash(const KRScripts &v, std::size_t seed)
{
    seed = H::text(seed, v.doorHanger);
    seed = H::text(seed, v.social);
    seed = H::text(seed, v.text);
    return H::text(seed, v.email);
}

std::size_t qHash(const KRPhases &v, std::size_t seed)
{
    seed = H::texts(seed, v.setup);
    seed = H::texts(seed, v.launch);
    seed = H::texts(seed, v.work);
    return H::texts(seed, v.push);
}

std::size_t qHash(const KRPlan &v, std::size_t seed)
{
    return H::text(seed, v.id);
}
