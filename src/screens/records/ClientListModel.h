#pragma once

#include "KRClient.h"
#include "RecordListModelOf.h"

#include <QHash>
#include <QPair>

class KRStore;

// The rows of the clients list: every client by name, each with its contact
// details, its jobs and what of them is paid, and Edit, which opens the
// client editor.
class ClientListModel : public RecordListModelOf<KRClient>
{
    Q_OBJECT

public:
    ClientListModel(const KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's clients as they are now.
    void refresh();

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    QString summaryOf(const KRClient &client) const;

    const KRStore &m_store;
    // Each client's jobs and paid amount.
    QHash<QUuid, QPair<qint64, double>> m_work;
};
