#pragma once

#include "KRClient.h"
#include "KRInvoice.h"
#include "RecordListModel.h"

#include <QHash>
#include <QList>

#include <optional>

class AppModel;
class KRStore;

// The rows of the invoice list: every invoice, highest number first, invoices
// of one number in stored order, the one the model selects highlighted. The
// whole row is a button that selects its invoice.
class InvoiceListModel : public RecordListModel
{
    Q_OBJECT

public:
    InvoiceListModel(const KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's invoices and the model's selection as they are now.
    void refresh();
    const KRInvoice &invoice(int row) const;

    QStringList controls() const override;
    void press(int row, const QString &control, QWidget *view, const QRect &controlRect) override;

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    QString clientName(const KRInvoice &invoice) const;

    const KRStore &m_store;
    AppModel &m_model;
    QList<KRInvoice> m_invoices;
    QList<int> m_order;
    std::optional<QUuid> m_selected;
    QList<KRClient> m_clients;
    QHash<QUuid, QString> m_names;
};
