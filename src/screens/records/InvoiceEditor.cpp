/*
 * Builds the invoice sheet on RecordEditorOf<KRInvoice>. Each field is bound to a member of the
 * working copy m_item through a lambda that returns a reference to it. Each line row binds its
 * fields by the line's id rather than by its index. Lines are added and removed only at the end,
 * through addLine and removeLastLine, which change m_item.lines and the row layout m_lines
 * together so both keep the same order. refreshLines sizes the scrolling box, shows the remove
 * button only while two or more lines exist, and sets the total. An event filter on the scroll bar
 * keeps the headings over their fields.
 */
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
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

InvoiceEditor::InvoiceEditor(const KRInvoice &item, KRStore &store, QWidget *parent)
    : RecordEditorOf<KRInvoice>(item, store, u"doc.text.fill"_s, parent)
{
    // The lambdas capture this and return references into m_item, so every edit writes straight
    // into the working copy.
    addField(u"Date"_s, dateField(u"date"_s, [this]() -> KRInstant & { return m_item.date; }));
    addField(u"Due"_s, dateField(u"dueDate"_s, [this]() -> KRInstant & { return m_item.dueDate; }));
    addField(u"Client"_s, clientField(u"clientID"_s, [this]() -> std::optional<QUuid> & { return m_item.clientID; }));

    // What each field of a line is: the fields say only "1" and "95.5".
    auto *headings = new QWidget;
    m_headings = new QHBoxLayout(headings);
    m_headings->setContentsMargins(0, 0, 0, 0);
    // A width of 0 gives a stretching heading (stretch 1) that sits over the description field. A
    // positive width is fixed, and Qty uses the same qtyWidth that appendLineRow gives the
    // quantity field, so the two must change together.
    const auto heading = [this](const QString &text, int width) {
        auto *label = new KRLabel(text, qlFont(11, QFont::DemiBold), KRLabel::dimInk());
        label->setObjectName(u"lineHeading"_s);
        if (width > 0)
            label->setFixedWidth(width);
        m_headings->addWidget(label, width > 0 ? 0 : 1);
    };
    heading(u"Description"_s, 0);
    heading(u"Qty"_s, qtyWidth);
    heading(u"Rate"_s, moneyWidth);
    // Placed as a FieldRow, like each line row, so the headings line up with the line fields
    // below.
    addRow(new FieldRow(QString(), headings));

    auto *lines = new QWidget;
    lines->setObjectName(u"lines"_s);
    m_lines = new QVBoxLayout(lines);
    m_lines->setContentsMargins(0, 0, 0, 0);
    // The same spacing as the form, so the lines inside the scroll box are spaced like the other
    // rows.
    m_lines->setSpacing(formLayout()->spacing());
    // One row per stored line, in stored order. Rows are later found by position, so this order
    // must match m_item.lines.
    for (const KRInvoiceLine &entry : m_item.lines)
        appendLineRow(entry.id);
    // An invoice of many jobs has many lines: they scroll, so the sheet and
    // its buttons stay on the screen.
    m_scroll = new KRScroll(lines);
    addRow(m_scroll);
    // The headings stay above their fields while a scroll bar takes room.
    if (QScrollArea *area = m_scroll->scrollArea())
        area->verticalScrollBar()->installEventFilter(this);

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
    // Without a scroll area the height is left alone. Otherwise the box is as tall as its content,
    // capped at maxLinesHeight: content 500 px tall gives 340 and a scroll bar, while content 200
    // px tall gives 200.
    if (m_scroll->scrollArea())
        m_scroll->setFixedHeight(std::min(m_scroll->content()->sizeHint().height(), maxLinesHeight));
    // Hidden with a single line, matching the guard in removeLastLine.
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
    // A default-made line. Its id, read after the copy is appended, is the key the new row's
    // fields look up through line().
    const KRInvoiceLine added;
    m_item.lines.append(added);
    QWidget *row = appendLineRow(added.id);
    // A row added to a shown layout shows only on the next turn of the event
    // loop: shown now, it counts when the box is measured, and the sheet is
    // laid out before the next click or keystroke, so the box grows (up to its
    // limit) before it scrolls and nothing moves under the pointer later.
    if (m_lines->parentWidget()->isVisible())
        row->show();
    refresh();
    // Pending layout requests are handled now, so the scroll content already has its new size when
    // ensureWidgetVisible measures where the row sits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The new line is the one the user types into next.
    if (QScrollArea *area = m_scroll->scrollArea())
        area->ensureWidgetVisible(row, 0, 0);
    // Found by the object name passed to textField in appendLineRow. If nothing matches, the focus
    // stays where it was.
    if (auto *description = row->findChild<QLineEdit *>(u"desc"_s))
        description->setFocus(Qt::OtherFocusReason);
}

bool InvoiceEditor::eventFilter(QObject *watched, QEvent *event)
{
    // On each show or hide of the lines' vertical scroll bar, the headings get a right margin as
    // wide as the bar, or none. This keeps Qty and Rate above their fields. All events still go on
    // to the base filter.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        auto *bar = qobject_cast<QScrollBar *>(watched);
        if (bar && m_scroll->scrollArea() && bar == m_scroll->scrollArea()->verticalScrollBar())
            m_headings->setContentsMargins(0, 0, event->type() == QEvent::Show ? bar->sizeHint().width() : 0, 0);
    }
    return RecordEditorOf<KRInvoice>::eventFilter(watched, event);
}

void InvoiceEditor::removeLastLine()
{
    // Fewer than two lines leaves the call doing nothing.
    if (m_item.lines.size() < 2)
        return;
    m_item.lines.removeLast();
    // The last row in the layout belongs to the last line, because rows are only ever appended or
    // removed at the end.
    const QList<QWidget *> rows = lineRows();
    if (!rows.isEmpty()) {
        QWidget *row = rows.constLast();
        m_lines->removeWidget(row);
        row->hide();
        // The row is taken out of the layout and hidden at once. deleteLater frees it from the
        // event loop rather than during this call.
        row->deleteLater();
    }
    refresh();
}

KRInvoiceLine &InvoiceEditor::line(const QUuid &id)
{
    // The line is looked up by id on every access rather than held as a reference, because
    // appending to m_item.lines may move its elements and leave a stored reference dangling.
    for (KRInvoiceLine &entry : m_item.lines) {
        if (entry.id == id)
            return entry;
    }
    return m_detached;
}

QWidget *InvoiceEditor::appendLineRow(const QUuid &lineID)
{
    // entry is read here only for the starting qty and rate. The lambdas below call line(lineID)
    // again each time they are used.
    const KRInvoiceLine &entry = line(lineID);
    auto *controls = new QWidget;
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(textField(u"desc"_s, u"Description"_s, [this, lineID]() -> QString & { return line(lineID).desc; }),
                   1);
    auto *qty = new NumberField(entry.qty, -1);
    qty->setPlaceholderText(u"Qty"_s);
    qty->setFixedWidth(qtyWidth);
    row->addWidget(numberField(qty, u"qty"_s, [this, lineID]() -> double & { return line(lineID).qty; }));
    row->addWidget(numberField(money(entry.rate), u"rate"_s, [this, lineID]() -> double & { return line(lineID).rate; }));
    // The row is labelled "Line" and appended to m_lines, which is the layout lineRows walks.
    auto *field = new FieldRow(u"Line"_s, controls);
    m_lines->addWidget(field);
    return field;
}
