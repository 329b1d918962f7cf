#include "KRDateText.h"

#include <QRegularExpression>

namespace KRDateText {

QLocale locale()
{
    const QLocale current;
    return current.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : current;
}

QString format(const QLocale &locale)
{
    // Qt has short and long formats only: the medium one is the long format
    // without the weekday and with abbreviated month names.
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekdayFirst(QStringLiteral("d{4}[,،]?\\s*"));
    static const QRegularExpression weekdayLast(QStringLiteral("[,،]?\\s*d{4}"));
    if (pattern.startsWith(QLatin1String("dddd")))
        pattern.remove(weekdayFirst);
    else
        pattern.remove(weekdayLast);
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,3}(?!y)"));
    pattern.replace(shortYear, QStringLiteral("yyyy"));
    return pattern.trimmed();
}

QString of(const QDate &date)
{
    const QLocale writing = locale();
    return writing.toString(date, format(writing));
}

QString of(const QDateTime &moment)
{
    return of(moment.toLocalTime().date());
}

QString of(KRInstant instant)
{
    return of(instant.toDateTime());
}

} // namespace KRDateText
