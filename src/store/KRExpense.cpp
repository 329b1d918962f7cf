/*
 * Maps expense categories to and from their JSON names and display titles, and reads, compares and
 * hashes expense records. expenseCategoryFromRaw searches the fixed array from
 * allExpenseCategories and matches each entry's rawValue. A new category therefore needs the enum,
 * the array and its size of 10, and both switches. read checks an object field by field and turns
 * an unknown category name into a KRJsonError that points at the category key.
 */
#include "KRExpense.h"

#include "KRJson.h"
#include "KRKeys.h"
#include "KRLimits.h"
#include "KRRecordCompare.h"
#include "KRRecordJson.h"
#include "KRText.h"

const std::array<KRExpenseCategory, 10> &allExpenseCategories()
{
    using C = KRExpenseCategory;
    // Built once, on the first call, and shared by every later caller.
    static const std::array<C, 10> all = {C::equipment, C::supplies, C::fuel,      C::vehicle, C::fees,
                                          C::advertising, C::licenses, C::insurance, C::phone, C::other};
    return all;
}

QString rawValue(KRExpenseCategory category)
{
    switch (category) {
    case KRExpenseCategory::equipment: return QStringLiteral("equipment");
    case KRExpenseCategory::supplies: return QStringLiteral("supplies");
    case KRExpenseCategory::fuel: return QStringLiteral("fuel");
    case KRExpenseCategory::vehicle: return QStringLiteral("vehicle");
    case KRExpenseCategory::fees: return QStringLiteral("fees");
    case KRExpenseCategory::advertising: return QStringLiteral("advertising");
    case KRExpenseCategory::licenses: return QStringLiteral("licenses");
    case KRExpenseCategory::insurance: return QStringLiteral("insurance");
    case KRExpenseCategory::phone: return QStringLiteral("phone");
    case KRExpenseCategory::other: return QStringLiteral("other");
    }
    // Reached only for a value that no case names; the text is then empty.
    return QString();
}

std::optional<KRExpenseCategory> expenseCategoryFromRaw(const QString &raw)
{
    // A linear scan over the ten names: "fuel" gives fuel, while "Fuel" or " fuel" gives nothing.
    for (KRExpenseCategory category : allExpenseCategories())
        if (rawValue(category) == raw)
            return category;
    return std::nullopt;
}

QString title(KRExpenseCategory category)
{
    switch (category) {
    case KRExpenseCategory::equipment: return QStringLiteral("Equipment & tools");
    case KRExpenseCategory::supplies: return QStringLiteral("Supplies");
    case KRExpenseCategory::fuel: return QStringLiteral("Gas / fuel");
    case KRExpenseCategory::vehicle: return QStringLiteral("Vehicle (parking, tolls, repairs)");
    case KRExpenseCategory::fees: return QStringLiteral("Platform & bank fees");
    case KRExpenseCategory::advertising: return QStringLiteral("Advertising & printing");
    case KRExpenseCategory::licenses: return QStringLiteral("Licenses & permits");
    case KRExpenseCategory::insurance: return QStringLiteral("Insurance");
    case KRExpenseCategory::phone: return QStringLiteral("Phone & internet (business share)");
    case KRExpenseCategory::other: return QStringLiteral("Other");
    }
    return QString();
}

KRExpense KRExpense::fromJson(const QJsonValue &value, const KRJsonPath &path)
{
    return KRRecordJson::fromValue<KRExpense>(value, path);
}

namespace {

KRExpenseCategory categoryOf(const KRJsonElement &o, const KRJsonPath &path)
{
    // The text is read first, so a missing or non-text key fails inside KRJson::text with its own
    // message before the name is checked.
    const QString raw = KRJson::text(o, KRKeys::category, path);
    const auto category = expenseCategoryFromRaw(raw);
    if (!category) {
        // The message names the path to the category key and quotes at most the first 60
        // characters of the raw text, so a long value cannot make it overlong.
        const QString categoryAt = KRJsonPath(path, u"category").toString();
        throw KRJsonError(categoryAt,
                          QStringLiteral("wrong value at %1: \u201C%2\u201D is not an expense category")
                              .arg(categoryAt, raw.left(60)));
    }
    return *category;
}

} // namespace

KRExpense KRExpense::read(const KRJsonElement &value, const KRJsonPath &path)
{
    const KRJsonElement o = KRJson::asObject(value, path);
    // Every field given, in order (the first fault is the one reported), so
    // no fresh id or clock is made for a record read. An amount of 0, which
    // the editor refuses, is read: it changes no total.
    return KRExpense{.id = KRRecordJson::uuid(o, KRKeys::id, path),
                     .date = KRRecordJson::instant(o, KRKeys::date, path),
                     .category = categoryOf(o, path),
                     .amount = KRRecordJson::figure(o, KRKeys::amount, path, KRLimits::amount),
                     .vendor = KRJson::text(o, KRKeys::vendor, path),
                     .note = KRJson::text(o, KRKeys::note, path),
                     .planID = KRRecordJson::optionalText(o, KRKeys::planID, path)};
}

bool operator==(const KRExpense &a, const KRExpense &b)
{
    // The amount compares as an exact double; vendor, note and planID go through the text-aware
    // comparisons.
    return a.id == b.id && a.date == b.date && a.category == b.category && a.amount == b.amount
        && KRText::equal(a.vendor, b.vendor) && KRText::equal(a.note, b.note)
        && KRRecordCompare::equal(a.planID, b.planID);
}

size_t qHash(const KRExpense &e, size_t seed)
{
    using namespace KRRecordCompare;
    // The category is hashed by its raw name rather than its enum value. The id, date, category
    // name and amount are mixed first, then vendor, note and planID in that order.
    seed = qHashMulti(seed, e.id, e.date, rawValue(e.category), e.amount);
    seed = hashText(e.vendor, seed);
    seed = hashText(e.note, seed);
    return hashText(e.planID, seed);
}
