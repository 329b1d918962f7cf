#include "WholeNumberField.h"

using namespace Qt::StringLiterals;

WholeNumberField::WholeNumberField(qint64 value, QWidget *parent)
    : NumberEntry(false, false, parent), m_value(value), m_before(value)
{
    showValue();
}

void WholeNumberField::setValue(qint64 value)
{
    m_value = value;
    showValue();
}

std::optional<qint64> WholeNumberField::parse(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(locale.groupSeparator()))
        return std::nullopt;
    bool ok = false;
    const qlonglong number = locale.toLongLong(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    return qint64(number);
}

QString WholeNumberField::format(qint64 value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(qlonglong(value));
}

bool WholeNumberField::reads(const QString &text) const
{
    return parse(text).has_value();
}

QString WholeNumberField::valueText() const
{
    return format(m_value);
}

QString WholeNumberField::example() const
{
    return format(1001);
}

void WholeNumberField::keepBefore()
{
    m_before = m_value;
}

void WholeNumberField::backToBefore()
{
    change(m_before);
}

void WholeNumberField::take(const QString &text, bool)
{
    change(*parse(text));
}

void WholeNumberField::change(qint64 value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}
