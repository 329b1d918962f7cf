#include "NumberEntry.h"

#include "KRColors.h"

#include <QEvent>
#include <QPainter>
#include <QValidator>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Takes every text of allowed characters; whether it reads is the field's
// business once it is left (a validator's "intermediate" would hold back the
// field's editingFinished).
class CharacterFilter : public QValidator
{
public:
    CharacterFilter(std::function<bool(QChar)> allowed, QObject *parent)
        : QValidator(parent), m_allowed(std::move(allowed))
    {
    }

    State validate(QString &input, int &) const override
    {
        for (const QChar c : std::as_const(input)) {
            if (!m_allowed(c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    std::function<bool(QChar)> m_allowed;
};

bool among(QChar c, const QString &characters)
{
    return !characters.isEmpty() && characters.contains(c);
}

} // namespace

NumberEntry::NumberEntry(bool decimals, bool grouping, QWidget *parent) : QLineEdit(parent)
{
    setValidator(characterFilter(decimals, grouping, this));
    connect(this, &QLineEdit::textEdited, this, &NumberEntry::edited);
    connect(this, &QLineEdit::editingFinished, this, &NumberEntry::commit);
}

bool NumberEntry::isReadable(QChar c, bool decimals, bool grouping, const QLocale &locale)
{
    if (c.isSpace())
        return true;
    const QString zero = locale.zeroDigit();
    if (zero.size() == 1 && c.unicode() >= zero.at(0).unicode() && c.unicode() <= zero.at(0).unicode() + 9)
        return true;
    if (among(c, locale.negativeSign()) || among(c, locale.positiveSign()))
        return true;
    if (grouping && among(c, locale.groupSeparator()))
        return true;
    if (decimals) {
        if (among(c, locale.decimalPoint()))
            return true;
        if (among(c.toLower(), locale.exponential().toLower()))
            return true;
    }
    return false;
}

QValidator *NumberEntry::characterFilter(bool decimals, bool grouping, QObject *parent, const QString &more)
{
    // The locale is looked up at each keystroke, so a locale change follows.
    return new CharacterFilter(
        [decimals, grouping, more](QChar c) { return among(c, more) || isReadable(c, decimals, grouping); }, parent);
}

void NumberEntry::showValue()
{
    m_editing = false;
    setRefused(std::nullopt);
    display();
}

void NumberEntry::display()
{
    m_shown = valueText();
    if (text() != m_shown)
        setText(m_shown);
}

void NumberEntry::edited(const QString &text)
{
    if (!m_editing) {
        m_editing = true;
        keepBefore();
        setRefused(std::nullopt);
    }
    if (reads(text))
        take(text, false);
    else
        backToBefore();
}

void NumberEntry::commit()
{
    const bool editing = std::exchange(m_editing, false);
    if (text() == m_shown)
        return;
    if (reads(text())) {
        take(text(), true);
        setRefused(std::nullopt);
        display();
        return;
    }
    const QString typed = text();
    if (editing)
        backToBefore();
    display();
    setRefused(typed);
}

void NumberEntry::setRefused(const std::optional<QString> &text)
{
    if (m_refused == text)
        return;
    m_refused = text;
    const QString says = text ? refusalMessage() : QString();
    setToolTip(says);
    setAccessibleDescription(says);
    update();
}

QString NumberEntry::refusalMessage() const
{
    const QString how = isWhole() ? u"Type whole numbers like "_s + example() + u'.'
                                  : u"Type numbers like "_s + example() + u'.';
    if (!m_refused || m_refused->trimmed().isEmpty())
        return u"An empty number field was not taken. "_s + how;
    return u"\u201C"_s + *m_refused + (isWhole() ? u"\u201D is not a whole number here, so it was not taken. "_s
                                                   : u"\u201D is not a number here, so it was not taken. "_s)
        + how;
}

QString NumberEntry::refusedSaveMessage() const
{
    return refusalMessage() + u" Nothing was saved."_s;
}

NumberEntry *NumberEntry::commitAll(QWidget *root)
{
    NumberEntry *first = nullptr;
    for (NumberEntry *field : root->findChildren<NumberEntry *>()) {
        field->commit();
        if (!first && field->refused())
            first = field;
    }
    return first;
}

void NumberEntry::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A new locale reformats the value, unless the user is typing.
    if (event->type() == QEvent::LocaleChange && !hasFocus() && !m_editing)
        display();
}

void NumberEntry::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_refused)
        return;
    // The entry was not taken: a red edge until the field is edited again.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(KRColors::bad(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}
