#include "InvoiceListModel.h"

#include "AppModel.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRPDF.h"
#include "KRPill.h"
#include "KRStore.h"
#include "QLFonts.h"
#include "RecordRows.h"
#include "RowBox.h"

#include <algorithm>
#include <numeric>

namespace {

bool identical(const KRInvoice &a, const KRInvoice &b)
{
    return a == b;
}

// How an invoice row is drawn.
class InvoiceRow : public RowBox
{
public:
    InvoiceRow()
    {
        // A number or total too long for a narrow list is cut short, as the
        // client's name is, rather than pushing the preview aside.
        m_number = new KRLabel(QString(), qlFont(14, QFont::ExtraBold));
        m_number->setElides(true);
        addWidget(m_number);
        m_client = new KRLabel(QString(), qlFont(13, QFont::Bold));
        m_date = new KRLabel(QString(), qlFont(11.5), KRLabel::dimInk());
        addWidget(RecordRows::column(m_client, m_date), 1);
        m_pill = new KRPill(QString(), KRColors::Role::warn);
        addWidget(m_pill);
        m_total = new KRLabel(QString(), qlFont(14, QFont::ExtraBold));
        m_total->setElides(true);
        addWidget(m_total);
    }

    void show(const KRInvoice &invoice, const QString &client, bool selected)
    {
        setSelected(selected);
        m_number->setText(u'#' + QString::number(invoice.number));
        m_client->setText(client);
        m_date->setText(KRPDF::dateText(invoice.date));
        m_pill->setText(invoice.paid ? QStringLiteral("PAID") : QStringLiteral("UNPAID"));
        m_pill->setColor(invoice.paid ? KRColors::Role::neonProfit : KRColors::Role::warn);
        m_total->setText(KRMoney::dollars(invoice.total(), true));
    }

private:
    KRLabel *m_number;
    KRLabel *m_client;
    KRLabel *m_date;
    KRPill *m_pill;
    KRLabel *m_total;
};

} // namespace

InvoiceListModel::InvoiceListModel(const KRStore &store, AppModel &model, QObject *parent)
    : RecordListModel(parent), m_store(store), m_model(model)
{
}

void InvoiceListModel::refresh()
{
    const KRData &doc = m_store.data();
    const bool namesChanged =
        m_clients.constData() != doc.clients.constData() || m_clients.size() != doc.clients.size();
    if (namesChanged) {
        m_clients = doc.clients;
        m_names.clear();
        // The first client of an id names it, as the store's lookup does.
        for (auto it = doc.clients.crbegin(); it != doc.clients.crend(); ++it)
            m_names.insert(it->id, it->name);
    }
    // Sorted again only when the invoices changed.
    QList<int> order = m_order;
    if (m_invoices.constData() != doc.invoices.constData() || m_invoices.size() != doc.invoices.size()) {
        order.resize(doc.invoices.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&invoices = doc.invoices](int a, int b) {
            return invoices.at(b).number < invoices.at(a).number;
        });
    }
    const std::optional<QUuid> before = std::exchange(m_selected, m_model.invoiceID());
    showRecords(m_invoices, m_order, doc.invoices, std::move(order),
                [&](const KRInvoice &a, const KRInvoice &b) {
                    return identical(a, b) && (before == a.id) == (m_selected == b.id);
                },
                namesChanged);
}

const KRInvoice &InvoiceListModel::invoice(int row) const
{
    return m_invoices.at(m_order.at(row));
}

QString InvoiceListModel::clientName(const KRInvoice &invoice) const
{
    return invoice.clientID ? m_names.value(*invoice.clientID, QStringLiteral("\u2014")) : QStringLiteral("\u2014");
}

QWidget *InvoiceListModel::makeRow() const
{
    auto *row = new InvoiceRow;
    row->setCursor(Qt::PointingHandCursor);
    return row;
}

void InvoiceListModel::showRow(QWidget *drawn, int row) const
{
    const KRInvoice &shown = invoice(row);
    static_cast<InvoiceRow *>(drawn)->show(shown, clientName(shown), m_selected == shown.id);
}

QString InvoiceListModel::rowText(int row) const
{
    const KRInvoice &shown = invoice(row);
    return RecordRows::joined({u'#' + QString::number(shown.number), clientName(shown), KRPDF::dateText(shown.date),
                               shown.paid ? QStringLiteral("PAID") : QStringLiteral("UNPAID"),
                               KRMoney::dollars(shown.total(), true)});
}

QStringList InvoiceListModel::controls() const
{
    return {};
}

void InvoiceListModel::press(int row, const QString &, QWidget *, const QRect &)
{
    m_model.setInvoiceID(invoice(row).id);
}
