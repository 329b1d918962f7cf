#pragma once

#include "KRInvoice.h"
#include "ScreenView.h"

#include <QList>
#include <QPointer>

#include <optional>

class EmptyNote;
class InvoiceListModel;
class InvoicePreview;
class QHBoxLayout;
class QLChromeButton;
class QVBoxLayout;
class RecordListView;

// The Invoices screen: the invoice figures, every invoice highest number
// first, and beside the list the preview of the invoice selected in the model
// (AppModel::invoiceID). Invoices are made from jobs, so the header's one
// button leads to the jobs tab. The screen keeps no state of its own.
class InvoicesView : public ScreenView
{
    Q_OBJECT

public:
    // On KRStore::shared() and AppModel::shared().
    InvoicesView();
    InvoicesView(KRStore &store, AppModel &model, QWidget *parent = nullptr);

    // The first stored invoice with the id, if any.
    static std::optional<KRInvoice> selected(const QList<KRInvoice> &invoices, const std::optional<QUuid> &id);
    static QString emptyText();

    QLChromeButton *makeFromJobsButton() const { return m_makeFromJobs; }
    // The invoice list: highest number first, equal numbers in stored order.
    RecordListView *list() const { return m_list; }
    InvoiceListModel *rows() const { return m_rows; }

    static constexpr int previewWidth = 430;

protected:
    void rebuild() override;

private:
    QLChromeButton *m_makeFromJobs;
    QVBoxLayout *m_tiles;
    QHBoxLayout *m_row;
    QVBoxLayout *m_column;
    InvoiceListModel *m_rows;
    RecordListView *m_list;
    QPointer<EmptyNote> m_empty;
    QPointer<InvoicePreview> m_preview;
};
