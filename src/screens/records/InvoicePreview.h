#pragma once

#include "KRCard.h"
#include "KRInvoice.h"

class AppModel;
class KRLabel;
class KRStore;
class QLChromeButton;

// The selected invoice as the client will see it (who bills whom, the dates,
// the lines, the total, when it was paid) with its three actions: save it as
// a PDF, mark it paid or unpaid, and open it in the invoice editor. Made anew
// from the stored invoice each time the Invoices screen is drawn.
class InvoicePreview : public KRCard
{
    Q_OBJECT

public:
    InvoicePreview(const KRInvoice &invoice, KRStore &store, AppModel &model, QWidget *parent = nullptr);

    const KRInvoice &invoice() const { return m_invoice; }

    // The business name, else the user's name, else a placeholder.
    static QString biller(const KRStore &store);
    static QString billerPlaceholder(); // "Your business name (set in Settings)"
    // "Date Oct 24, 2026 · Due Nov 7, 2026"
    static QString datesLine(const KRInvoice &invoice);
    // "Invoice 1001.pdf"
    static QString fileName(const KRInvoice &invoice);

    QLChromeButton *saveButton() const { return m_save; }
    QLChromeButton *paymentButton() const { return m_payment; }
    QLChromeButton *editButton() const { return m_edit; }
    // None unless the invoice is paid and has a paid date.
    KRLabel *paidLabel() const { return m_paid; }

    // What the buttons run.
    void savePDF();
    void togglePaid();
    void edit();

private:
    KRInvoice m_invoice;
    KRStore *m_store;
    AppModel *m_model;
    KRLabel *m_paid = nullptr;
    QLChromeButton *m_save;
    QLChromeButton *m_payment;
    QLChromeButton *m_edit;
};
