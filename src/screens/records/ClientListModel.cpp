#include "ClientListModel.h"

#include "ClientsList.h"
#include "KRLabel.h"
#include "KROrdering.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "RecordRows.h"
#include "RowBox.h"

namespace {

bool identical(const KRClient &a, const KRClient &b)
{
    using Rows = RecordListModel;
    return a.id == b.id && Rows::sameText(a.name, b.name) && Rows::sameText(a.phone, b.phone)
        && Rows::sameText(a.email, b.email) && Rows::sameText(a.source, b.source);
}

// How a client row is drawn.
class ClientRow : public RowBox
{
public:
    ClientRow()
    {
        m_name = new KRLabel(QString(), qlFont(13.5, QFont::Bold));
        m_details = new KRLabel(QString(), qlFont(11.5), KRLabel::dimInk());
        RecordRows::addBadgeAndColumn(this, QStringLiteral("person.fill"), 30, m_name, m_details);
        m_summary = new KRLabel(QString(), qlFont(12, QFont::DemiBold), KRLabel::dimInk());
        addWidget(m_summary);
        addWidget(RecordRows::editButton({}));
    }

    void show(const KRClient &client, const QString &summary)
    {
        m_name->setText(client.name);
        m_details->setText(ClientsList::details(client));
        m_summary->setText(summary);
    }

private:
    KRLabel *m_name;
    KRLabel *m_details;
    KRLabel *m_summary;
};

} // namespace

ClientListModel::ClientListModel(const KRStore &store, AppModel &model, QObject *parent)
    : RecordListModelOf(model, parent), m_store(store)
{
}

void ClientListModel::refresh()
{
    const KRData &doc = m_store.data();
    // Each client's jobs and paid amount, counted in one pass over the jobs.
    QHash<QUuid, QPair<qint64, double>> work;
    for (const KRJob &job : doc.jobs) {
        if (!job.clientID)
            continue;
        QPair<qint64, double> &sums = work[*job.clientID];
        ++sums.first;
        if (job.status == KRJobStatus::paid)
            sums.second += job.amount;
    }
    const QHash<QUuid, QPair<qint64, double>> before = std::exchange(m_work, work);
    show(doc.clients, showing(doc.clients) ? order() : KROrdering::clientPositions(doc.clients),
         [&](const KRClient &a, const KRClient &b) {
             return identical(a, b) && before.value(a.id) == m_work.value(b.id);
         });
}

QString ClientListModel::summaryOf(const KRClient &client) const
{
    const QPair<qint64, double> sums = m_work.value(client.id);
    return ClientsList::summaryText(sums.first, sums.second);
}

QWidget *ClientListModel::makeRow() const
{
    return new ClientRow;
}

void ClientListModel::showRow(QWidget *drawn, int row) const
{
    static_cast<ClientRow *>(drawn)->show(record(row), summaryOf(record(row)));
}

QString ClientListModel::rowText(int row) const
{
    const KRClient &shown = record(row);
    return RecordRows::joined({shown.name, ClientsList::details(shown), summaryOf(shown)});
}
