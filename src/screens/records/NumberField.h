#pragma once

#include <QLineEdit>
#include <QLocale>

#include <optional>

// A one-line field bound to a number, shown and read in the user's locale
// (QLocale(), followed when it changes): its group and decimal separators,
// at most `fractionDigits` decimals shown (none when whole). A negative
// `fractionDigits` shows the shortest text that reads back to the same number.
//
// Every edit that reads as a finite number changes the value at once; "nan",
// "inf" and anything else that does not read leave it as it was. On leaving
// the field (focus out, Return, or commit() just before a save) the field
// shows the value again, formatted: a text that did not read is put back, and
// a number typed with more decimals than are shown becomes the number shown.
// So what the field shows is what is saved. The field sets no bounds.
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    NumberField(double value, int fractionDigits, QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Shows `value` formatted; reports nothing.
    void setValue(double value);
    int fractionDigits() const { return m_fractionDigits; }

    // Ends the edit as leaving the field does. Changes nothing when the text is
    // still what was shown for the value.
    void commit();

    // `text` as a finite number in `locale` (surrounding spaces ignored,
    // grouping optional), else none.
    static std::optional<double> parse(const QString &text, const QLocale &locale = QLocale());
    // `value` with grouping and at most `fractionDigits` decimals, trailing
    // zeros dropped.
    static QString format(double value, int fractionDigits, const QLocale &locale = QLocale());

signals:
    // The user changed the value (typing, or leaving the field).
    void valueChanged(double value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void edited(const QString &text);
    void display(double value);

    double m_value;
    int m_fractionDigits;
    // The text last put in the field for the value.
    QString m_shown;
};

// The amount field of the record editors: two decimals at most, the
// placeholder "0.00", 130 points wide.
NumberField *money(double amount, QWidget *parent = nullptr);
