#include "ClientsList.h"

#include "AppModel.h"
#include "ChromeBadge.h"
#include "EmptyNote.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KROrdering.h"
#include "KRStore.h"
#include "LazyRows.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "RecordRows.h"
#include "RowBox.h"

#include <QHash>
#include <QPair>
#include <QVBoxLayout>

ClientsList::ClientsList(const KRStore &store, AppModel &model, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QList<KRClient> clients = KROrdering::clientOrder(store.data().clients);
    if (clients.isEmpty()) {
        layout->addWidget(new EmptyNote(emptyText()));
        return;
    }
    // Each client's jobs and paid amount, counted in one pass over the jobs.
    QHash<QUuid, QPair<qint64, double>> work;
    for (const KRJob &job : store.data().jobs) {
        if (!job.clientID)
            continue;
        QPair<qint64, double> &sums = work[*job.clientID];
        ++sums.first;
        if (job.status == KRJobStatus::paid)
            sums.second += job.amount;
    }
    layout->addWidget(new LazyRows(int(clients.size()), [&model, clients, work](int index) {
        const KRClient &client = clients.at(index);
        auto *row = new RowBox(false);
        row->setObjectName(QStringLiteral("client"));
        row->addWidget(new ChromeBadge(QStringLiteral("person.fill"), 30));
        auto *name = new KRLabel(client.name, qlFont(13.5, QFont::Bold));
        auto *line = new KRLabel(details(client), qlFont(11.5), KRLabel::dimInk());
        row->addWidget(RecordRows::column(name, line), 1);
        const QPair<qint64, double> sums = work.value(client.id);
        row->addWidget(new KRLabel(summaryText(sums.first, sums.second), qlFont(12, QFont::DemiBold),
                                   KRLabel::dimInk()));
        row->addWidget(RecordRows::editButton([&model, client] { model.setSheet(KRSheet(client)); }));
        return row;
    }));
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
