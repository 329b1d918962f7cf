#pragma once

#include "KRInstant.h"

#include <QDate>
#include <QLocale>
#include <QString>

// The one way the user reads a date, in lists, sheets, cards and documents
// alike: the locale's medium style (its long format without the weekday, the
// month's name abbreviated: "Dec 15, 2026", "15 Dec 2026", "15. Dez. 2026"),
// always with the whole year. The C locale reads as US English.
namespace KRDateText {

// The locale dates are written in: the default one, or US English for C.
QLocale locale();
// The pattern for `locale`, for date fields to show dates the same way.
QString format(const QLocale &locale = KRDateText::locale());

QString of(const QDate &date);
// On the local calendar day of the moment.
QString of(const QDateTime &moment);
QString of(KRInstant instant);

} // namespace KRDateText
