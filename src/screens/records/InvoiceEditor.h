#pragma once

#include "KRInvoice.h"
#include "RecordEditor.h"

class KRLabel;
class KRScroll;
class QHBoxLayout;
class QLChromeButton;
class QVBoxLayout;

// The sheet of one invoice: its dates, client, lines and terms, with the total
// following every edit. Its title is always its number and it always offers
// Delete…; a confirmed delete also clears the invoice selected on the
// invoices screen. Number, jobs and payment are saved as they came.
class InvoiceEditor : public RecordEditorOf<KRInvoice>
{
    Q_OBJECT

public:
    InvoiceEditor(const KRInvoice &item, KRStore &store, QWidget *parent = nullptr);

    // Appends a fresh line (quantity 1, rate 0) to the working copy; its row is
    // scrolled into view and its description takes the keyboard.
    void addLine();
    // Removes the working copy's last line, never the only one.
    void removeLastLine();

    QLChromeButton *addLineButton() const { return m_add; }
    QLChromeButton *removeLineButton() const { return m_remove; }
    KRLabel *totalView() const { return m_total; }
    // The rows of the lines, in line order.
    QList<QWidget *> lineRows() const;
    // Where the rows scroll once they are taller than maxLinesHeight.
    KRScroll *linesScroll() const { return m_scroll; }
    static constexpr int maxLinesHeight = 340;
    // The widths of a line's quantity and rate fields.
    static constexpr int qtyWidth = 50;
    static constexpr int moneyWidth = 130;

protected:
    QString currentTitle() const override;
    bool offersDelete() const override { return true; }
    KRConfirm deleteConfirmation() const override;
    void refreshLines() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The row of the line with `lineID`, added below the others.
    QWidget *appendLineRow(const QUuid &lineID);
    // The line with `id` in the working copy. A removed line's row goes with
    // it; should a late edit still arrive, it lands in a line of no invoice.
    KRInvoiceLine &line(const QUuid &id);

    QHBoxLayout *m_headings;
    QVBoxLayout *m_lines;
    KRScroll *m_scroll;
    QLChromeButton *m_add;
    QLChromeButton *m_remove;
    KRLabel *m_total;
    KRInvoiceLine m_detached;
};
