#pragma once

#include "KRClient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The names of the document's clients by id, as KRStore::clientName gives
// them (the first client of an id names it, "—" for none), kept until the
// clients change: rows look a name up for every row they draw.
class ClientNames
{
public:
    // Takes the document's clients; answers whether they changed since the
    // last time.
    bool update(const QList<KRClient> &clients);
    QString name(const std::optional<QUuid> &id) const;

private:
    QList<KRClient> m_clients;
    QHash<QUuid, QString> m_names;
    bool m_made = false;
};
