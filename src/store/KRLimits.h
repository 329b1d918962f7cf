#pragma once

// The largest figures the record editors take, shared by the store's checks
// and the reader of the data file: a record holding a figure beyond them was
// not made by this application, and its totals could overflow to infinity.
// Each limit is itself refused. Invoice lines have the amount limit on both
// factors, so a line total stays below $10^12: finite, exact to the cent, and
// narrow enough for its column in the invoice PDF.
namespace KRLimits {

// Job and expense amounts, invoice line quantities and rates.
inline constexpr double amount = 1'000'000;
// Job hours.
inline constexpr double hours = 1'000;
// Trip miles.
inline constexpr double miles = 5'000;
// The user's own price for a plan.
inline constexpr double price = 100'000;

} // namespace KRLimits
