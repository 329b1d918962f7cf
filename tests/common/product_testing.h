#pragma once

// Whether a sum a screen writes out ("250 × 1.35 h" beside "338 hours",
// "23.6 × $0.76 = $17.94") holds as written: its factors, read as they are
// shown, worked out left to right, round to the result as it is shown.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>

namespace ProductTesting {

using namespace Qt::StringLiterals;

// A number as written: its value and how many decimals it shows.
struct Written {
    double value = 0;
    int decimals = 0;
};

// The first number in `text` ("$1,337.50", "0.725", "12.0 mi"), grouping
// commas dropped; none when it holds no number.
inline std::optional<Written> firstNumber(const QString &text)
{
    static const QRegularExpression number(uR"(\d[\d,]*(?:\.(\d+))?)"_s);
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(0);
    digits.remove(u',');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Written{value, int(match.captured(1).size())};
}

// Empty when `arithmetic` (factors joined by " × " or " ÷ ", each possibly
// with a dollar sign or a unit) rounds to `result` to the decimals `result`
// shows; otherwise a sentence saying what does not hold.
inline QString wrongProduct(const QString &arithmetic, const QString &result)
{
    static const QRegularExpression operators(u" ([\u00D7\u00F7]) "_s);
    const std::optional<Written> shown = firstNumber(result);
    if (!shown)
        return u"no result in “"_s + result + u'”';
    double worked = 0;
    qsizetype from = 0;
    QChar op = u'\u00D7';
    bool first = true;
    QRegularExpressionMatchIterator it = operators.globalMatch(arithmetic);
    const auto take = [&](const QString &piece) {
        const std::optional<Written> factor = firstNumber(piece);
        if (!factor)
            return false;
        worked = first ? factor->value : op == u'\u00D7' ? worked * factor->value : worked / factor->value;
        first = false;
        return true;
    };
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!take(arithmetic.mid(from, match.capturedStart() - from)))
            return u"no factor in “"_s + arithmetic + u'”';
        op = match.captured(1).at(0);
        from = match.capturedEnd();
    }
    if (!take(arithmetic.mid(from)) || first)
        return u"no factor in “"_s + arithmetic + u'”';
    const double half = 0.5 * std::pow(10.0, -shown->decimals);
    if (std::fabs(worked - shown->value) <= half + 1e-9)
        return QString();
    return u"“"_s + arithmetic + u"” is "_s + QString::number(worked, 'f', 6) + u", not “"_s + result + u'”';
}

// The same for a whole sum "a × b = c" (after any "label: ").
inline QString wrongSum(const QString &sum)
{
    const QStringList sides = sum.section(u": "_s, -1).split(u" = "_s);
    if (sides.size() != 2)
        return u"no sum in “"_s + sum + u'”';
    return wrongProduct(sides.at(0), sides.at(1));
}

} // namespace ProductTesting
