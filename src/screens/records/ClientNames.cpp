#include "ClientNames.h"

bool ClientNames::update(const QList<KRClient> &clients)
{
    if (m_made && m_clients.constData() == clients.constData() && m_clients.size() == clients.size())
        return false;
    m_made = true;
    m_clients = clients;
    m_names.clear();
    // The last inserted wins: the first client of an id, as the store's lookup finds it.
    for (auto it = clients.crbegin(); it != clients.crend(); ++it)
        m_names.insert(it->id, it->name);
    return true;
}

QString ClientNames::name(const std::optional<QUuid> &id) const
{
    if (!id)
        return QStringLiteral("\u2014");
    return m_names.value(*id, QStringLiteral("\u2014"));
}
