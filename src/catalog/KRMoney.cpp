#include "KRMoney.h"

#include "KRInstant.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

// Puts a comma between groups of three digits of a plain unsigned number text.
QString grouped(const QString &digits)
{
    const qsizetype point = digits.indexOf(u'.');
    const qsizetype intLength = point < 0 ? digits.size() : point;
    QString out;
    out.reserve(digits.size() + intLength / 3);
    for (qsizetype i = 0; i < intLength; ++i) {
        if (i > 0 && (intLength - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    out += QStringView(digits).mid(intLength);
    return out;
}

// Shown in place of a number that is not finite.
QString notFinite()
{
    return QString(QChar(0x2014));
}

bool isWhole(double value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

} // namespace

namespace KRMoney {

QString fixed(double value, int decimals)
{
    // The largest double has 309 integer digits.
    char buffer[400];
    const auto [end, ec] = decimals < 0
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, qsizetype(end - buffer));
}

double cents(double amount)
{
    return std::round(amount * 100) / 100;
}

double irsRate(double instant)
{
    // Far outside any date the calendar can form: treat as "any other date".
    if (!std::isfinite(instant) || std::fabs(instant) > 1.0e13)
        return irsRate2026H2;
    const double msecs = std::floor((instant + double(KRInstant::referenceUnixSeconds)) * 1000.0);
    const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(msecs)).date();
    if (day.year() == 2026 && day.month() >= 1 && day.month() <= 6)
        return irsRate2026H1;
    return irsRate2026H2;
}

double taxSetAside(double profit, double rate)
{
    double share = rate;
    if (!(share < 1))
        share = 1; // 1 or more, or not a number
    else if (share < 0)
        share = 0;
    const double base = profit > 0 ? profit : 0; // a loss or not a number
    return cents(share * base);
}

double selfEmploymentTax(double profit)
{
    // The threshold applies to net earnings, not to profit itself.
    const double netEarnings = profit * seTaxBase;
    if (!(netEarnings >= seTaxThreshold))
        return 0;
    return cents(profit * seTaxBase * seTaxRate);
}

double profit(double revenue, double expenses)
{
    return cents(revenue - expenses);
}

double carCost(double miles, double rate)
{
    return cents(miles * rate);
}

double gasOnlyCost(double miles, double gasPrice, double mpg)
{
    if (!(mpg > 0))
        return 0;
    return cents(miles / mpg * gasPrice);
}

QString dollars(double amount, bool forceCents)
{
    if (!std::isfinite(amount))
        return notFinite();
    const int decimals = (forceCents || !isWhole(amount)) ? 2 : 0;
    const QString digits = fixed(std::fabs(amount), decimals);
    if (digits.isEmpty())
        return u'$' + QString::number(amount, 'g', 17);
    return (amount < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + grouped(digits);
}

QString whole(double number)
{
    if (!std::isfinite(number))
        return notFinite();
    const double rounded = std::round(number);
    const QString digits = fixed(std::fabs(rounded), 0);
    return (rounded < 0 ? QStringLiteral("-") : QString()) + grouped(digits);
}

QString one(double number)
{
    if (!std::isfinite(number))
        return notFinite();
    // Keeps "%.1f"'s sign, "-0.0" included.
    return fixed(number, 1);
}

QString factor(double value, int fewest, int most, bool grouping)
{
    if (!std::isfinite(value))
        return notFinite();
    QString digits = fixed(std::fabs(value), std::max(most, 0));
    if (digits.isEmpty())
        return QString::number(value, 'g', 17);
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0) {
        const qsizetype keep = point + (fewest > 0 ? 1 + fewest : 0);
        while (digits.size() > keep && digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    if (grouping)
        digits = grouped(digits);
    // A value that rounds to zero is shown without its sign.
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + digits;
}

QString miles(double miles)
{
    return factor(miles, 0, 1, true);
}

QString rate(double perMile)
{
    return factor(perMile, 2, 3);
}

QString percent(double fraction)
{
    const double rounded = std::round(fraction * 100);
    if (!std::isfinite(rounded))
        return notFinite();
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (rounded >= -limit && rounded < limit)
        return QString::number(qint64(rounded)) + u'%';
    return fixed(rounded, 0) + u'%';
}

QString sharePercent(double share)
{
    if (!std::isfinite(share) || std::fabs(share * 100) > 1e15)
        return notFinite();
    return percent(share);
}

} // namespace KRMoney
