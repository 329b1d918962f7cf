#include "NumberField.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Equal, or both not a number.
bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

NumberField::NumberField(double value, int fractionDigits, QWidget *parent)
    : NumberEntry(fractionDigits != 0, true, parent), m_value(value), m_before(value),
      m_fractionDigits(fractionDigits)
{
    showValue();
}

void NumberField::setValue(double value)
{
    m_value = value;
    showValue();
}

bool NumberField::reads(const QString &text) const
{
    return parse(text).has_value();
}

QString NumberField::valueText() const
{
    return format(m_value, m_fractionDigits);
}

QString NumberField::example() const
{
    return format(m_fractionDigits == 1 ? 1234.5 : 1234.56, m_fractionDigits == 0 ? 0 : 2);
}

void NumberField::keepBefore()
{
    m_before = m_value;
}

void NumberField::backToBefore()
{
    change(m_before);
}

void NumberField::take(const QString &text, bool final)
{
    const double typed = *parse(text);
    // Left with more decimals than are shown, the number is the one shown, so
    // the value never holds decimals the field does not show.
    change(final ? parse(format(typed, m_fractionDigits)).value_or(typed) : typed);
}

void NumberField::change(double value)
{
    if (same(value, m_value))
        return;
    m_value = value;
    emit valueChanged(m_value);
}

std::optional<double> NumberField::parse(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Grouping is optional, but where it is typed it must stand in the right
    // places: "1,2,3" reads as nothing rather than as 123.
    bool ok = false;
    const double number = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString NumberField::format(double value, int fractionDigits, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    if (fractionDigits < 0)
        return locale.toString(value, 'f', QLocale::FloatingPointShortest);
    QString text = locale.toString(value, 'f', fractionDigits);
    const QString point = locale.decimalPoint();
    if (fractionDigits > 0 && text.contains(point)) {
        qsizetype end = text.size();
        const QString zero = locale.zeroDigit();
        while (end > 0 && QStringView(text).sliced(0, end).endsWith(zero))
            end -= zero.size();
        if (QStringView(text).sliced(0, end).endsWith(point))
            end -= point.size();
        text.truncate(end);
    }
    // "-0" reads as a negative sign on nothing.
    if (locale.toDouble(text) == 0 && text.startsWith(locale.negativeSign()))
        text.remove(0, locale.negativeSign().size());
    return text;
}

NumberField *money(double amount, QWidget *parent)
{
    auto *field = new NumberField(amount, 2, parent);
    field->setPlaceholderText(u"0.00"_s);
    field->setFixedWidth(130);
    return field;
}
