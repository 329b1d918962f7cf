#pragma once

#include "NumberEntry.h"

#include <QLocale>

#include <optional>

// A number field of decimals (an amount, hours, miles, a quantity, a rate),
// shown and read in the user's locale: its group and decimal separators, at
// most `fractionDigits` decimals shown (none when whole). A negative
// `fractionDigits` shows the shortest text that reads back to the same number.
// How it takes what is typed is NumberEntry's; a number typed with more
// decimals than are shown becomes the number shown on leaving the field, so
// what the field shows is what is saved. The field sets no bounds.
class NumberField : public NumberEntry
{
    Q_OBJECT

public:
    NumberField(double value, int fractionDigits, QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Shows `value` formatted; reports nothing.
    void setValue(double value);
    int fractionDigits() const { return m_fractionDigits; }

    // `text` as a finite number in `locale` (surrounding spaces ignored,
    // grouping optional but in its places), else none.
    static std::optional<double> parse(const QString &text, const QLocale &locale = QLocale());
    // `value` with grouping and at most `fractionDigits` decimals, trailing
    // zeros dropped.
    static QString format(double value, int fractionDigits, const QLocale &locale = QLocale());

signals:
    // The user changed the value (typing, or leaving the field).
    void valueChanged(double value);

protected:
    bool reads(const QString &text) const override;
    QString valueText() const override;
    QString example() const override;
    bool isWhole() const override { return false; }
    void keepBefore() override;
    void backToBefore() override;
    void take(const QString &text, bool final) override;

private:
    void change(double value);

    double m_value;
    double m_before;
    int m_fractionDigits;
};

// The amount field of the record editors: two decimals at most, the
// placeholder "0.00", 130 points wide.
NumberField *money(double amount, QWidget *parent = nullptr);
