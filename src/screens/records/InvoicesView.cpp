/*
 * Sets up the Invoices screen once: a header button to the jobs screen, a region for the tiles,
 * and a row holding the invoice list in a column with room for a preview beside it. Every rebuild
 * refreshes the list model, recomputes the tiles from its rows, switches between the list and the
 * empty note, and replaces the preview with a new one for the model's selected invoice. The screen
 * asks to be rebuilt when the model's invoice id changes.
 */
#include "InvoicesView.h"

#include "AppModel.h"
#include "EmptyNote.h"
#include "InvoicePreview.h"
#include "InvoiceListModel.h"
#include "KRColors.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLLayouts.h"
#include "RecordListView.h"
#include "RecordRows.h"
#include "StatTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

InvoicesView::InvoicesView() : InvoicesView(*KRStore::shared(), *AppModel::shared()) {}

InvoicesView::InvoicesView(KRStore &store, AppModel &model, QWidget *parent)
    : ScreenView(Screen::invoices, store, model, parent)
{
    m_makeFromJobs = new QLChromeButton(QStringLiteral("Make from jobs"));
    m_makeFromJobs->setSymbol(QStringLiteral("briefcase"));
    // The screen is set first, then the jobs tab is set to 0.
    connect(m_makeFromJobs, &QAbstractButton::clicked, this, [this] {
        this->model().setScreen(Screen::jobs);
        this->model().setJobsTab(0);
    });
    page()->addTrailing(m_makeFromJobs);
    m_tiles = addRegion(0);
    // The list on the left, made once; the selected invoice's preview beside it.
    QVBoxLayout *body = addRegion(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(16);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_row->addLayout(m_column, 1);
    m_rows = new InvoiceListModel(store, model, this);
    m_list = new RecordListView(m_rows);
    m_list->setObjectName(QStringLiteral("invoices"));
    m_list->setAccessibleName(QStringLiteral("Invoices"));
    m_column->addWidget(m_list);
    m_column->addStretch(1);
    body->addLayout(m_row);
    followModel(&AppModel::invoiceIDChanged);
    repaintOnlyWhatChanges();
    // Called last, because rebuild uses m_rows, m_list, m_column and m_row, which are all made
    // above.
    rebuildNow();
}

QString InvoicesView::emptyText()
{
    return QStringLiteral("No invoices yet. On Jobs & Clients, select jobs for one client and click Make Invoice.");
}

std::optional<KRInvoice> InvoicesView::selected(const QList<KRInvoice> &invoices, const std::optional<QUuid> &id)
{
    // No id, or an id that matches no invoice, both give nothing. When ids repeat, the earliest
    // match wins.
    if (!id)
        return std::nullopt;
    for (const KRInvoice &invoice : invoices) {
        if (invoice.id == *id)
            return invoice;
    }
    return std::nullopt;
}

void InvoicesView::rebuild()
{
    m_rows->refresh();
    // The unpaid total adds the totals in list order.
    double unpaid = 0;
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        if (!m_rows->record(row).paid)
            unpaid += m_rows->record(row).total();
    }
    // The tiles are thrown away and made anew on every rebuild.
    QLLayouts::clear(m_tiles);
    m_tiles->addWidget(RecordRows::evenRow({
        new StatTile(QStringLiteral("Invoices"), QString::number(m_rows->rowCount())),
        new StatTile(QStringLiteral("Unpaid total"), KRMoney::dollars(unpaid), QString(),
                     unpaid > 0 ? std::optional(KRColors::Role::warn) : std::nullopt),
        new StatTile(QStringLiteral("Next number"),
                     u'#' + QString::number(store().nextInvoiceNumber())),
    }));

    const bool empty = m_rows->rowCount() == 0;
    m_list->setVisible(!empty);
    // The empty note takes the list's place in the column when there are no rows.
    RecordRows::placeEmptyNote(m_empty, m_column, 0, empty, emptyText());

    // The preview is drawn anew from the stored invoice each time.
    delete m_preview.data();
    // The invoice is looked up in the store, not in the list model. A selected id that matches no
    // stored invoice leaves no preview.
    if (const std::optional<KRInvoice> shown = selected(store().data().invoices, model().invoiceID())) {
        m_preview = new InvoicePreview(*shown, store(), model());
        m_preview->setFixedWidth(previewWidth);
        m_row->addWidget(m_preview, 0, Qt::AlignTop);
    }
}
