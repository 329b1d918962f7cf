#include "NumberField.h"

#include <QEvent>

#include <cmath>

using namespace Qt::StringLiterals;

NumberField::NumberField(double value, int fractionDigits, QWidget *parent)
    : QLineEdit(parent), m_value(value), m_fractionDigits(fractionDigits)
{
    display(value);
    connect(this, &QLineEdit::textEdited, this, &NumberField::edited);
    connect(this, &QLineEdit::editingFinished, this, &NumberField::commit);
}

void NumberField::setValue(double value)
{
    m_value = value;
    display(value);
}

void NumberField::display(double value)
{
    m_shown = format(value, m_fractionDigits);
    if (text() != m_shown)
        setText(m_shown);
}

void NumberField::edited(const QString &text)
{
    const std::optional<double> number = parse(text);
    if (!number || *number == m_value)
        return;
    m_value = *number;
    emit valueChanged(m_value);
}

void NumberField::commit()
{
    if (text() == m_shown)
        return;
    const std::optional<double> typed = parse(text());
    if (!typed) {
        display(m_value);
        return;
    }
    // The number as shown, read back, so the value never holds decimals the
    // field does not show.
    const double shown = parse(format(*typed, m_fractionDigits)).value_or(*typed);
    display(shown);
    if (shown != m_value) {
        m_value = shown;
        emit valueChanged(m_value);
    }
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

void NumberField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A new locale reformats the value, unless the user is typing.
    if (event->type() == QEvent::LocaleChange && !hasFocus())
        display(m_value);
}

NumberField *money(double amount, QWidget *parent)
{
    auto *field = new NumberField(amount, 2, parent);
    field->setPlaceholderText(u"0.00"_s);
    field->setFixedWidth(130);
    return field;
}
