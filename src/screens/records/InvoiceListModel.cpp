/*
 * Feeds the invoice list. refresh reads the store's invoices and the model's selected id, keeps or
 * rebuilds the row order, and hands both to the base show along with a test for which rows can
 * stay as drawn. makeRow and showRow create and fill InvoiceRow widgets, and rowText gives the
 * same content as one string. press selects the row's invoice in the model. The previous selection
 * is kept in m_selected between refreshes, so a change of selection redraws only the rows it
 * touches.
 */
#include "InvoiceListModel.h"

#include "KRDateText.h"
#include "KRLabel.h"
#include "KRMoney.h"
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
    // Every field is compared through the type's own ==, not just the ones a row shows.
    return a == b;
}

// How an invoice row is drawn.
class InvoiceRow : public RowBox
{
public:
    // Left to right: the number, a column of client over date that takes the spare width, the paid
    // pill, and the total.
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
        m_date->setText(KRDateText::of(invoice.date));
        // The pill's text and colour both follow paid, so the two always agree.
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
    : RecordListModelOf(model, parent), m_store(store)
{
}

void InvoiceListModel::refresh()
{
    const KRData &doc = m_store.data();
    const bool namesChanged = m_names.update(doc.clients);
    // Sorted again only when the invoices changed.
    QList<int> order = this->order();
    // When the invoices differ from what is shown, the order is rebuilt: indexes 0 to n-1, stably
    // sorted by descending number. For numbers 1001, 1003, 1002 at indexes 0, 1, 2, the order is
    // 1, 2, 0.
    if (!showing(doc.invoices)) {
        order.resize(doc.invoices.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&invoices = doc.invoices](int a, int b) {
            return invoices.at(b).number < invoices.at(a).number;
        });
    }
    // The model's current selection is stored, and the previous one is kept in before.
    const std::optional<QUuid> before = std::exchange(m_selected, m_model.invoiceID());
    show(doc.invoices, std::move(order),
         [&](const KRInvoice &a, const KRInvoice &b) {
             // A row stays as drawn only if its invoice is unchanged and it was selected before
             // exactly when it is selected now. Gaining or losing the selection therefore redraws
             // that row.
             return identical(a, b) && (before == a.id) == (m_selected == b.id);
         },
         namesChanged);
}

QWidget *InvoiceListModel::makeRow() const
{
    auto *row = new InvoiceRow;
    row->setCursor(Qt::PointingHandCursor);
    return row;
}

void InvoiceListModel::showRow(QWidget *drawn, int row) const
{
    const KRInvoice &shown = record(row);
    static_cast<InvoiceRow *>(drawn)->show(shown, m_names.name(shown.clientID), m_selected == shown.id);
}

QString InvoiceListModel::rowText(int row) const
{
    const KRInvoice &shown = record(row);
    return RecordRows::joined({u'#' + QString::number(shown.number), m_names.name(shown.clientID), KRDateText::of(shown.date),
                               shown.paid ? QStringLiteral("PAID") : QStringLiteral("UNPAID"),
                               KRMoney::dollars(shown.total(), true)});
}

QStringList InvoiceListModel::controls() const
{
    // No controls: press receives only the row.
    return {};
}

void InvoiceListModel::press(int row, const QString &)
{
    // The control name is ignored. The selection reaches the Invoices screen through the model's
    // invoiceIDChanged.
    m_model.setInvoiceID(record(row).id);
}
