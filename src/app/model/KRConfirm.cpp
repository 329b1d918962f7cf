#include "KRConfirm.h"

KRConfirm::KRConfirm(QString title, QString message, QString button, Action action)
    : m_id(QUuid::createUuid()),
      m_title(std::move(title)),
      m_message(std::move(message)),
      m_button(std::move(button)),
      m_action(std::move(action))
{
}

QString KRConfirm::quoted(const QString &title)
{
    if (title.size() <= longestTitle)
        return title;
    qsizetype end = longestTitle - 1;
    // Never between the two halves of a character outside the basic plane.
    if (title.at(end - 1).isHighSurrogate())
        --end;
    return title.left(end) + QChar(0x2026);
}
