#include "ClampedLabel.h"

#include "QLText.h"

ClampedLabel::ClampedLabel(const QString &text, const QFont &font, int maxLines, Ink ink, QWidget *parent)
    : KRLabel(text, font, std::move(ink), parent)
{
    setWraps(true);
    setLineLimit(maxLines);
}

QStringList ClampedLabel::shownLines(const QString &text, const QFont &font, qreal width, int maxLines)
{
    return QLText::lines(oneLine(text), font, width, maxLines);
}
