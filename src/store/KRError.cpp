/*
 * Builds the store's error values and the sentence each one shows. The constructor copies
 * errorDescription into m_utf8 once, for what(). That works because m_kind and m_message are
 * declared, and so set, before m_utf8.
 */
#include "KRError.h"

#include "KRText.h"

KRError::KRError(Kind kind, const QString &message)
    : m_kind(kind), m_message(message), m_utf8(errorDescription().toUtf8())
{
}

KRError KRError::invalid(const QString &message)
{
    return KRError(Kind::Invalid, message);
}

KRError KRError::notFound()
{
    return KRError(Kind::NotFound, QString());
}

QString KRError::errorDescription() const
{
    if (m_kind == Kind::NotFound)
        return QStringLiteral("That record no longer exists.");
    return m_message;
}

bool operator==(const KRError &a, const KRError &b)
{
    if (a.m_kind != b.m_kind)
        return false;
    // Two notFound errors are equal whatever their message; invalid ones also need KRText::equal
    // messages.
    return a.m_kind == KRError::Kind::NotFound || KRText::equal(a.m_message, b.m_message);
}

KRSaveError::KRSaveError(const QString &message)
    : m_message(message), m_utf8(message.toUtf8())
{
}

KRNewerFileError::KRNewerFileError(const QString &version)
    : KRJsonError(QStringLiteral("version"),
                  QStringLiteral("version %1 is newer than this app reads").arg(version)),
      m_version(version)
{
}
