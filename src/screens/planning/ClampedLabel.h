#pragma once

#include "KRLabel.h"

// A wrapping text cut after a number of lines: the last line shown ends in an
// ellipsis when more text follows. Short texts take only the lines they need.
class ClampedLabel : public KRLabel
{
    Q_OBJECT

public:
    ClampedLabel(const QString &text, const QFont &font, int maxLines, Ink ink = textInk(),
                 QWidget *parent = nullptr);

    int maxLines() const { return lineLimit(); }

    // What is drawn at `width`: one text per line, at most maxLines.
    static QStringList shownLines(const QString &text, const QFont &font, qreal width, int maxLines);
};
