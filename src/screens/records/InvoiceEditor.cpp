#include "InvoiceEditor.h"

#include "AppModel.h"
#include "FieldRow.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRScroll.h"
#include "NumberField.h"
#include "QLChromeButton.h"
#include "QLFonts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

InvoiceEditor::InvoiceEditor(const KRInvoice &item, KRStore &store, QWidget *parent)
    : RecordEditorOf<KRInvoice>(item, store, u"doc.text.fill"_s, parent)
{
    addField(u"Date"_s, dateField(u"date"_s, [this]() -> KRInstant & { return m_item.date; }));
    addField(u"Due"_s, dateField(u"dueDate"_s, [this]() -> KRInstant & { return m_item.dueDate; }));
    addField(u"Client"_s, clientField(u"clientID"_s, [this]() -> std::optional<QUuid> & { return m_item.clientID; }));

    auto *lines = new QWidget;
    lines->setObjectName(u"lines"_s);
    m_lines = new QVBoxLayout(lines);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(formLayout()->spacing());
    for (const KRInvoiceLine &entry : m_item.lines)
        appendLineRow(entry.id);
    // An invoice of many jobs has many lines: they scroll, so the sheet and
    // its buttons stay on the screen.
    m_scroll = new KRScroll(lines);
    addRow(m_scroll);

    auto *buttons = new QWidget;
    auto *buttonLine = new QHBoxLayout(buttons);
    buttonLine->setContentsMargins(0, 0, 0, 0);
    buttonLine->addStretch(1);
    m_add = new QLChromeButton(u"Add line"_s, false, true);
    connect(m_add, &QAbstractButton::clicked, this, &InvoiceEditor::addLine);
    buttonLine->addWidget(m_add);
    m_remove = new QLChromeButton(u"Remove last line"_s, false, true);
    connect(m_remove, &QAbstractButton::clicked, this, &InvoiceEditor::removeLastLine);
    buttonLine->addWidget(m_remove);
    addRow(buttons);

    addField(u"Notes / terms"_s,
             textField(u"notes"_s, u"Payment terms"_s, [this]() -> QString & { return m_item.notes; }));
    m_total = new KRLabel(QString(), qlFont(14, QFont::ExtraBold));
    m_total->setObjectName(u"total"_s);
    addRow(m_total);
    refresh();
}

QString InvoiceEditor::currentTitle() const
{
    return u"Invoice #"_s + QString::number(m_item.number);
}

KRConfirm InvoiceEditor::deleteConfirmation() const
{
    return KRConfirm(u"Delete invoice #"_s + QString::number(m_item.number) + u"?"_s,
                     u"The jobs stay; they are just no longer linked to this invoice."_s, u"Delete"_s,
                     deleteAction(m_item, [] { AppModel::shared()->setInvoiceID(std::nullopt); }));
}

void InvoiceEditor::refreshLines()
{
    if (m_scroll->scrollArea())
        m_scroll->setFixedHeight(std::min(m_scroll->content()->sizeHint().height(), maxLinesHeight));
    m_remove->setVisible(m_item.lines.size() >= 2);
    m_total->setText(u"Total: "_s + KRMoney::dollars(m_item.total(), true));
}

QList<QWidget *> InvoiceEditor::lineRows() const
{
    QList<QWidget *> rows;
    for (int i = 0; i < m_lines->count(); ++i) {
        if (QWidget *row = m_lines->itemAt(i)->widget())
            rows.append(row);
    }
    return rows;
}

void InvoiceEditor::addLine()
{
    const KRInvoiceLine added;
    m_item.lines.append(added);
    appendLineRow(added.id);
    refresh();
    // The new line is the one the user types into next.
    if (QScrollArea *area = m_scroll->scrollArea()) {
        QWidget *row = lineRows().constLast();
        QTimer::singleShot(0, row, [area, row] { area->ensureWidgetVisible(row, 0, 0); });
    }
}

void InvoiceEditor::removeLastLine()
{
    if (m_item.lines.size() < 2)
        return;
    m_item.lines.removeLast();
    const QList<QWidget *> rows = lineRows();
    if (!rows.isEmpty()) {
        QWidget *row = rows.constLast();
        m_lines->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    refresh();
}

KRInvoiceLine &InvoiceEditor::line(const QUuid &id)
{
    for (KRInvoiceLine &entry : m_item.lines) {
        if (entry.id == id)
            return entry;
    }
    return m_detached;
}

void InvoiceEditor::appendLineRow(const QUuid &lineID)
{
    const KRInvoiceLine &entry = line(lineID);
    auto *controls = new QWidget;
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(textField(u"desc"_s, u"Description"_s, [this, lineID]() -> QString & { return line(lineID).desc; }),
                   1);
    auto *qty = new NumberField(entry.qty, -1);
    qty->setPlaceholderText(u"Qty"_s);
    qty->setFixedWidth(50);
    row->addWidget(numberField(qty, u"qty"_s, [this, lineID]() -> double & { return line(lineID).qty; }));
    row->addWidget(numberField(money(entry.rate), u"rate"_s, [this, lineID]() -> double & { return line(lineID).rate; }));
    auto *field = new FieldRow(u"Line"_s, controls);
    m_lines->addWidget(field);
}
