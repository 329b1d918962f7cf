#pragma once

#include <QLineEdit>
#include <QLocale>

#include <optional>

class QValidator;

// What the number fields share: a one-line field whose value changes only to a
// number that its whole text reads as, in the field's format and the user's
// locale (QLocale(), followed when it changes).
//
// - It refuses characters its format can never read: letters, a decimal point
//   in a whole-number field.
// - While the text reads, the value follows every keystroke; while it does not,
//   the value is the one from before the edit began.
// - On leaving the field (focus out, Return, or commit() just before a save), a
//   text that reads is shown formatted, and the value is what is shown. A text
//   that does not read is not taken: the field shows the value from before the
//   edit, with a red edge and a tooltip saying what was not taken, until it is
//   edited again or set. Whoever saves asks commitAll() first and refuses the
//   save while an entry was not taken, so a fragment of it is never saved.
class NumberEntry : public QLineEdit
{
    Q_OBJECT

public:
    // Ends the edit as leaving the field does. Changes nothing when the text is
    // still what was shown for the value.
    void commit();

    // The text of the last entry that was not taken; none once the field was
    // edited again or set.
    const std::optional<QString> &refused() const { return m_refused; }
    // What tells the user that it was not taken and how numbers are typed here.
    QString refusalMessage() const;
    // The refusal, then "Nothing was saved.": a save refused for it says this.
    QString refusedSaveMessage() const;

    // Commits every number field inside `root` and answers the first (in the
    // order made) whose entry was not taken, else none.
    static NumberEntry *commitAll(QWidget *root);

    // Whether a field may hold `c`: the locale's digits, signs and group
    // separator, spaces and, with decimals, the decimal point and the exponent.
    static bool isReadable(QChar c, bool decimals, bool grouping, const QLocale &locale = QLocale());
    // A validator that refuses any text holding a character isReadable() says
    // no to (other than those in `more`), and takes every other text as it is:
    // whether it reads is decided when the field is left.
    static QValidator *characterFilter(bool decimals, bool grouping, QObject *parent, const QString &more = QString());

protected:
    NumberEntry(bool decimals, bool grouping, QWidget *parent);

    // The kind's own part.
    virtual bool reads(const QString &text) const = 0;
    // The value formatted as the field shows it.
    virtual QString valueText() const = 0;
    // A number as the field wants it typed, for the refusal ("1,234.5").
    virtual QString example() const = 0;
    virtual bool isWhole() const = 0;
    // Keeps the value as the edit begins.
    virtual void keepBefore() = 0;
    // The value from before the edit, reported when it changes.
    virtual void backToBefore() = 0;
    // The number `text` reads as (rounded to what is shown when `final`),
    // reported when it changes. Called only when reads(text).
    virtual void take(const QString &text, bool final) = 0;

    // Shows the value formatted, ends any edit and takes away the mark.
    void showValue();

    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void edited(const QString &text);
    void display();
    void setRefused(const std::optional<QString> &text);

    // The text last put in the field for the value.
    QString m_shown;
    bool m_editing = false;
    std::optional<QString> m_refused;
};
