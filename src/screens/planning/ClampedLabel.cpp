#include "ClampedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

ClampedLabel::ClampedLabel(const QString &text, const QFont &font, int maxLines, Ink ink, QWidget *parent)
    : KRLabel(text, font, std::move(ink), parent), m_maxLines(std::max(1, maxLines))
{
    setWraps(true);
}

QStringList ClampedLabel::shownLines(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QStringList lines;
    const QString flat = oneLine(text);
    if (flat.isEmpty())
        return lines;
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max<qreal>(width, 1));
        lines.append(flat.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    if (lines.size() <= maxLines)
        return lines;
    // The last line shown carries the rest of the text, cut with an ellipsis.
    qsizetype start = 0;
    for (int i = 0; i < maxLines - 1; ++i)
        start += lines.at(i).size();
    lines = lines.mid(0, maxLines - 1);
    lines.append(QFontMetricsF(font).elidedText(flat.mid(start), Qt::ElideRight, std::max<qreal>(width, 1)));
    return lines;
}

int ClampedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const qsizetype count = shownLines(text(), textFont(), width - margins.left() - margins.right(), m_maxLines).size();
    return int(std::ceil(QFontMetricsF(textFont()).lineSpacing() * qreal(count))) + margins.top() + margins.bottom();
}

QSize ClampedLabel::sizeHint() const
{
    const QSize hint = KRLabel::sizeHint();
    return QSize(hint.width(), heightForWidth(hint.width()));
}

void ClampedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(color());
    painter.setFont(textFont());
    const QRectF box = contentsRect();
    const QFontMetricsF metrics(textFont());
    qreal y = box.top();
    for (const QString &line : shownLines(text(), textFont(), box.width(), m_maxLines)) {
        painter.drawText(QPointF(box.left(), y + metrics.ascent()), line.trimmed());
        y += metrics.lineSpacing();
    }
}
