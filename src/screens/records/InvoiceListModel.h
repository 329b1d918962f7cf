#pragma once

#include "ClientNames.h"
#include "KRInvoice.h"
#include "RecordListModelOf.h"

#include <optional>

class KRStore;

// The rows of the invoice list: every invoice, highest number first, invoices
// of one number in stored order, the one the model selects highlighted. The
// whole row is a button that selects its invoice.
class InvoiceListModel : public RecordListModelOf<KRInvoice>
{
    Q_OBJECT

public:
    InvoiceListModel(const KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's invoices and the model's selection as they are now.
    void refresh();

    QStringList controls() const override;
    void press(int row, const QString &control) override;

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    const KRStore &m_store;
    std::optional<QUuid> m_selected;
    ClientNames m_names;
};
