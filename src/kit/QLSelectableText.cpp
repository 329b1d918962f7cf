#include "QLSelectableText.h"

#include <QEvent>

QLSelectableText::QLSelectableText(const QString &text, Qt::TextInteractionFlags flags, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(flags);
}

int QLSelectableText::heightForWidth(int width) const
{
    // setText is no virtual function: a new text is noticed here.
    if (text() != m_measuredText) {
        m_heights.clear();
        m_measuredText = text();
    }
    const auto found = m_heights.constFind(width);
    if (found != m_heights.constEnd())
        return *found;
    return *m_heights.insert(width, QLabel::heightForWidth(width));
}

bool QLSelectableText::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        m_heights.clear();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}
