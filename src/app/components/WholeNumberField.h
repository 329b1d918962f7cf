#pragma once

#include "NumberEntry.h"

#include <QLocale>

#include <optional>

// A whole-number field (the next invoice number), shown and read in the
// user's locale without grouping (1001, never 1,001), over the whole range of
// a 64-bit integer. How it takes what is typed is NumberEntry's.
class WholeNumberField : public NumberEntry
{
    Q_OBJECT

public:
    explicit WholeNumberField(qint64 value, QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // Shows `value`; reports nothing.
    void setValue(qint64 value);

    // `text` as a whole number in `locale` (surrounding spaces ignored, no
    // grouping), else none.
    static std::optional<qint64> parse(const QString &text, const QLocale &locale = QLocale());
    static QString format(qint64 value, const QLocale &locale = QLocale());

signals:
    // The user changed the value (typing, or leaving the field).
    void valueChanged(qint64 value);

protected:
    bool reads(const QString &text) const override;
    QString valueText() const override;
    QString example() const override;
    bool isWhole() const override { return true; }
    void keepBefore() override;
    void backToBefore() override;
    void take(const QString &text, bool final) override;

private:
    void change(qint64 value);

    qint64 m_value;
    qint64 m_before;
};
