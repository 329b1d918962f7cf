/*
 * Builds the invoice card once, in the constructor, from a copy of the invoice: the biller, the
 * bill-to client, the dates, one amount line per invoice line, the total and, when known, the paid
 * date, then three buttons. The buttons act on that copy. savePDF builds PDF bytes and passes them
 * to FilePanels::write. togglePaid asks the store to flip the paid flag. edit opens the invoice's
 * sheet in the model. savePDF and togglePaid run their work through AppModel::run, but only
 * savePDF checks its result.
 */
#include "InvoicePreview.h"

#include "AppModel.h"
#include "FilePanels.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRPDF.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLDivider.h"
#include "QLFonts.h"
#include "RecordRows.h"

#include <QHBoxLayout>

namespace {

// A text at the left and an amount at the right of one line.
QHBoxLayout *amountLine(KRLabel *text, KRLabel *amount)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The text wraps and takes the spare width. The amount is aligned to the top, so it stays on
    // the first line of a description that wraps.
    text->setWraps(true);
    line->addWidget(text, 1);
    line->addWidget(amount, 0, Qt::AlignTop);
    return line;
}

} // namespace

InvoicePreview::InvoicePreview(const KRInvoice &invoice, KRStore &store, AppModel &model, QWidget *parent)
    : KRCard(QStringLiteral("Invoice #") + QString::number(invoice.number), QStringLiteral("doc.text.fill"), 16,
             parent),
      m_invoice(invoice), m_store(&store), m_model(&model)
{
    auto *from = new KRLabel(biller(store), qlFont(14, QFont::Bold));
    from->setWraps(true);
    addWidget(from);
    auto *to = new KRLabel(QStringLiteral("Bill to: ") + store.clientName(invoice.clientID), qlFont(12.5));
    to->setWraps(true);
    addWidget(to);
    auto *dates = new KRLabel(datesLine(invoice), qlFont(11.5), KRLabel::dimInk());
    dates->setWraps(true);
    addWidget(dates);
    addWidget(new QLDivider(Qt::Horizontal, 0.3));
    // One line per invoice line, in stored order, each showing that line's own total.
    for (const KRInvoiceLine &line : invoice.lines) {
        addLayout(amountLine(new KRLabel(line.desc, qlFont(12.5)),
                             new KRLabel(KRMoney::dollars(line.total(), true), qlFont(12.5, QFont::Bold))));
    }
    addWidget(new QLDivider(Qt::Horizontal, 0.3));
    auto *total = new KRLabel(KRMoney::dollars(invoice.total(), true), qlFont(16, QFont::ExtraBold),
                              KRLabel::ink(KRColors::Role::gold));
    total->setObjectName(QStringLiteral("total"));
    addLayout(amountLine(new KRLabel(QStringLiteral("Total"), qlFont(14, QFont::ExtraBold)), total));
    // The paid line needs both the flag and a date. A paid invoice with no paid date shows none,
    // and m_paid stays null.
    if (invoice.paid && invoice.paidDate) {
        m_paid = new KRLabel(QStringLiteral("Paid ") + KRDateText::of(*invoice.paidDate), qlFont(12, QFont::Bold),
                             KRLabel::ink(KRColors::Role::neonProfit));
        addWidget(m_paid);
    }

    m_save = RecordRows::compactButton(QStringLiteral("Save PDF…"), QStringLiteral("arrow.down.doc"), true);
    // The label is chosen once, from the copy's state. togglePaid does not change it on this card.
    m_payment = invoice.paid
                    ? RecordRows::compactButton(QStringLiteral("Mark Unpaid"), QStringLiteral("arrow.uturn.backward"))
                    : RecordRows::compactButton(QStringLiteral("Mark Paid"), QStringLiteral("checkmark"));
    m_edit = RecordRows::compactButton(QStringLiteral("Edit"), QStringLiteral("pencil"));
    connect(m_save, &QAbstractButton::clicked, this, &InvoicePreview::savePDF);
    connect(m_payment, &QAbstractButton::clicked, this, &InvoicePreview::togglePaid);
    connect(m_edit, &QAbstractButton::clicked, this, &InvoicePreview::edit);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(m_save);
    buttons->addWidget(m_payment);
    buttons->addWidget(m_edit);
    buttons->addStretch(1);
    addLayout(buttons);
}

QString InvoicePreview::billerPlaceholder()
{
    return QStringLiteral("Your business name (set in Settings)");
}

QString InvoicePreview::biller(const KRStore &store)
{
    const KRSettings &settings = store.settings();
    // Only an empty string counts as unset here. A business name of only spaces is still returned.
    if (!settings.business.isEmpty())
        return settings.business;
    if (!settings.yourName.isEmpty())
        return settings.yourName;
    return billerPlaceholder();
}

QString InvoicePreview::datesLine(const KRInvoice &invoice)
{
    return QStringLiteral("Date ") + KRDateText::of(invoice.date) + QStringLiteral(" · Due ")
        + KRDateText::of(invoice.dueDate);
}

QString InvoicePreview::fileName(const KRInvoice &invoice)
{
    return QStringLiteral("Invoice ") + QString::number(invoice.number) + QStringLiteral(".pdf");
}

void InvoicePreview::savePDF()
{
    // Empty until the lambda sets it, which happens only inside run.
    std::optional<QByteArray> bytes;
    // Building the document can fail only by a fault of its own; run keeps
    // that from reaching Qt and says so.
    if (!m_model->run([&] { bytes = KRPDF::invoice(m_invoice, *m_store); }))
        return;
    FilePanels::write(bytes, fileName(m_invoice), FilePanels::Type::pdf);
}

void InvoicePreview::togglePaid()
{
    // The lambda captures the store pointer and a copy of the invoice, not this, so it touches
    // nothing of the card. The new state is the opposite of the copy's paid flag, dated now. The
    // result of run is not checked.
    m_model->run([store = m_store, invoice = m_invoice] { store->setPaid(!invoice.paid, invoice, KRInstant::now()); });
}

void InvoicePreview::edit()
{
    // The sheet opens on the card's copy of the invoice, as it was when the card was built.
    m_model->setSheet(KRSheet(m_invoice));
}
