#include "ClientsList.h"

#include "ClientListModel.h"
#include "EmptyNote.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "RecordListView.h"
#include "RecordRows.h"

#include <QVBoxLayout>

ClientsList::ClientsList(const KRStore &store, AppModel &model, QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_rows(new ClientListModel(store, model, this)),
      m_list(new RecordListView(m_rows))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_list->setObjectName(QStringLiteral("clients"));
    m_list->setAccessibleName(QStringLiteral("Clients"));
    m_layout->addWidget(m_list);
    refresh();
}

void ClientsList::refresh()
{
    m_rows->refresh();
    const bool empty = m_rows->rowCount() == 0;
    m_list->setVisible(!empty);
    RecordRows::placeEmptyNote(m_empty, m_layout, 0, empty, emptyText());
}

QString ClientsList::emptyText()
{
    return QStringLiteral("No clients yet. Click New Client to add one.");
}

QString ClientsList::details(const KRClient &client)
{
    QStringList parts;
    for (const QString &part : {client.phone, client.email,
                                client.source.isEmpty() ? QString() : QStringLiteral("found you by ") + client.source}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return RecordRows::joined(parts);
}

QString ClientsList::summary(const KRClient &client, const KRStore &store)
{
    qint64 count = 0;
    double paid = 0;
    for (const KRJob &job : store.data().jobs) {
        if (job.clientID != client.id)
            continue;
        ++count;
        if (job.status == KRJobStatus::paid)
            paid += job.amount;
    }
    return summaryText(count, paid);
}

QString ClientsList::summaryText(qint64 count, double paid)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" job") : QStringLiteral(" jobs"))
        + QStringLiteral(" · ") + KRMoney::dollars(paid) + QStringLiteral(" paid");
}
