#pragma once

#include <QString>

// The one home of the money rules: fixed rates and defaults, rounding to
// cents, the small formulas shared by totals and screens, and the number
// texts. Every text here is built by hand, never through the C or Qt locale,
// so a comma-decimal locale cannot change what is stored or shown.
namespace KRMoney {

inline constexpr double irsRate2026H1 = 0.725;
inline constexpr double irsRate2026H2 = 0.76;
inline constexpr double defaultMileageRate = 0.76;
inline constexpr double defaultGasPrice = 4.284;
inline constexpr double defaultMPG = 25;
inline constexpr double setAsideLow = 0.25;
inline constexpr double setAsideHigh = 0.30;
inline constexpr double defaultSetAside = 0.28;
inline constexpr double seTaxRate = 0.153;
inline constexpr double seTaxBase = 0.9235;
// Net earnings (profit times seTaxBase) from which self-employment tax applies.
inline constexpr double seTaxThreshold = 400;

// Whole cents, halves away from zero, on the exact product with 100.
double cents(double amount);

// Mileage rate in force on the local calendar day of an instant
// (seconds since 2001-01-01 00:00:00 UTC).
double irsRate(double instant);

double taxSetAside(double profit, double rate);
double selfEmploymentTax(double profit);
double profit(double revenue, double expenses);
double carCost(double miles, double rate);
double gasOnlyCost(double miles, double gasPrice, double mpg);

// A number in fixed notation, never through a locale: with `decimals` as
// printf("%.*f") writes it in the C locale (exact binary value, ties to even),
// with shortestDecimals the fewest digits that read back to the same double.
// A value that is not finite gives "nan", "inf" or "-inf".
inline constexpr int shortestDecimals = -1;
QString fixed(double value, int decimals);

// The texts below give an em dash for a number that is not finite.

// "$1,234.50": two decimals (ties to even) when forced or not whole, else none.
QString dollars(double amount, bool forceCents = false);
// "1,235": rounded halves away from zero, grouped.
QString whole(double number);
// "%.1f" in the C locale: "0.2" for 0.25.
QString one(double number);
// "28%": fraction times 100, rounded halves away from zero.
QString percent(double fraction);
// A share of the settings (the tax set-aside) as percent(); "—" when it has no
// sensible whole percent, as only a hand-edited file can hold (beyond
// 10^15 %), rather than a figure of hundreds of digits.
QString sharePercent(double share);
// A number where it stands in a written-out sum beside the figure it makes,
// with the decimals it has: at most `most` (ties to even), the zeros past
// `fewest` dropped, grouped when asked. So the factors as shown work out to
// the figure shown: hours a job "1.0" or "1.35" (1, 2), a quantity "2" or
// "1.5" (0, 2), miles "25" or "1,234.5" (0, 1, grouped). Never "-0".
QString factor(double value, int fewest, int most, bool grouping = false);
// Business miles where they multiply a rate: factor() to one decimal,
// grouped ("25", "23.6", "1,234.5").
QString miles(double miles);
// A mileage rate where it stands beside the figure it multiplies: two
// decimals, or three when the rate has a third ("0.76", "0.725"), so the
// figure can be checked against it. No dollar sign.
QString rate(double perMile);

} // namespace KRMoney
