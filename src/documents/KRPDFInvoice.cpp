#include "KRPDF.h"
#include "KRPDFWriter.h"

#include "KRDateText.h"
#include "KRInvoice.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "KRText.h"

namespace {

QColor paidGreen() { return QColor::fromRgbF(0.1f, 0.5f, 0.2f); }

} // namespace

QByteArray KRPDF::invoice(const KRInvoice &invoice, const KRStore &store)
{
    const KRSettings &settings = store.settings();
    const QColor grey = KRPDFWriter::darkGrey();
    // Invoices go to clients: no footer naming the product.
    KRPDFWriter w;

    const QString title = !settings.business.isEmpty() ? settings.business
                          : !settings.yourName.isEmpty() ? settings.yourName
                                                         : QStringLiteral("Your business name");
    w.text(title, {.size = 20, .bold = true, .after = 2});
    if (!settings.yourName.isEmpty() && !KRText::equal(settings.yourName, title))
        w.text(settings.yourName, {.size = 10, .color = grey, .after = 1});
    for (const QString &line : {settings.address, settings.phone, settings.email}) {
        if (!line.isEmpty())
            w.text(line, {.size = 10, .color = grey, .after = 1});
    }
    w.space(10);

    w.text(QStringLiteral("INVOICE #") + QString::number(invoice.number), {.size = 16, .bold = true, .after = 2});
    w.text(QStringLiteral("Date: ") + KRDateText::of(invoice.date) + QStringLiteral("     Due: ")
               + KRDateText::of(invoice.dueDate), {.after = 10});

    w.text(QStringLiteral("Bill to"), {.size = 10, .bold = true, .color = grey, .after = 1});
    const std::optional<KRClient> client = store.client(invoice.clientID);
    w.text(client ? client->name : QStringLiteral("Customer"), {.size = 11.5, .bold = true, .after = 1});
    if (client) {
        for (const QString &line : {client->address, client->phone, client->email}) {
            if (!line.isEmpty())
                w.text(line, {.size = 10, .after = 1});
        }
    }
    w.space(12);

    const KRPDFRowStyle header{.bold = true, .rightAlignFrom = 1, .shade = true};
    const KRPDFRowStyle body{.rightAlignFrom = 1};
    const KRPDFRowStyle total{.size = 12, .bold = true, .rightAlignFrom = 1};
    QList<std::pair<QStringList, KRPDFRowStyle>> rows;
    rows.append({{QStringLiteral("Description"), QStringLiteral("Qty"), QStringLiteral("Rate"),
                  QStringLiteral("Amount")},
                 header});
    for (const KRInvoiceLine &line : invoice.lines) {
        // The quantity with its decimals, so it times the rate reads as the amount.
        rows.append({{line.desc, KRMoney::factor(line.qty, 0, 2), KRMoney::dollars(line.rate, true),
                      KRMoney::dollars(line.total(), true)},
                     body});
    }
    const std::pair<QStringList, KRPDFRowStyle> totalRow = {
        {QString(), QString(), QStringLiteral("Total"), KRMoney::dollars(invoice.total(), true)}, total};
    // The figures keep their columns unless one would have to break inside itself.
    const QList<double> widths = w.fitting({0.55, 0.12, 0.16, 0.17}, 1, rows + QList{totalRow});
    for (const auto &[cells, style] : std::as_const(rows))
        w.row(cells, widths, style);
    w.rule();
    w.row(totalRow.first, widths, totalRow.second);

    if (invoice.paid) {
        QString paid = QStringLiteral("PAID");
        if (invoice.paidDate)
            paid += QStringLiteral(" on ") + KRDateText::of(*invoice.paidDate);
        paid += QString::fromUtf8(" — thank you!");
        w.text(paid, {.size = 12, .bold = true, .color = paidGreen(), .after = 8});
    }
    if (!invoice.notes.isEmpty()) {
        w.space(8);
        w.text(invoice.notes, {.size = 10, .color = grey});
    }
    return w.finish();
}

QString KRPDF::invoiceFileName(const KRInvoice &invoice)
{
    return QStringLiteral("Invoice ") + QString::number(invoice.number) + QStringLiteral(".pdf");
}
