#include "EditorFrame.h"

#include "AppModel.h"
#include "ChromeBadge.h"
#include "KRLabel.h"
#include "QLChromeButton.h"
#include "QLFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

EditorFrame::EditorFrame(const QString &title, const QString &symbol, Action onSave, Action onDelete,
                         QWidget *parent)
    : QWidget(parent), m_title(title), m_symbol(symbol), m_onSave(std::move(onSave))
{
    setFixedWidth(sheetWidth);
    // Never takes focus by a click, so pressing a button leaves the field
    // being typed into; showEvent gives it focus when the form has no field.
    setFocusPolicy(Qt::NoFocus);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new ChromeBadge(symbol, 38, KRColors::Role::accentFill, this), 0, Qt::AlignVCenter);
    m_heading = new KRLabel(title, qlFont(20, QFont::ExtraBold), KRLabel::textInk(), this);
    m_heading->setWraps(true);
    header->addWidget(m_heading, 1, Qt::AlignVCenter);
    column->addLayout(header);

    m_form = new QVBoxLayout;
    m_form->setSpacing(10);
    column->addLayout(m_form);

    auto *buttons = new QHBoxLayout;
    m_buttons = buttons;
    buttons->addStretch(1);
    m_cancel = new QLChromeButton(QStringLiteral("Cancel"), false, false, this);
    connect(m_cancel, &QAbstractButton::clicked, this, &EditorFrame::cancel);
    buttons->addWidget(m_cancel);
    m_save = new QLChromeButton(defaultSaveTitle(), true, false, this);
    m_save->setSymbol(QStringLiteral("checkmark"));
    connect(m_save, &QAbstractButton::clicked, this, &EditorFrame::save);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    setDeleteAction(std::move(onDelete));
}

QString EditorFrame::defaultSaveTitle()
{
    return QStringLiteral("Save");
}

void EditorFrame::addRow(QWidget *row)
{
    m_form->addWidget(row);
}

void EditorFrame::setSaveTitle(const QString &title)
{
    m_save->setText(title);
    m_save->updateGeometry();
}

void EditorFrame::setTitle(const QString &title)
{
    m_title = title;
    m_heading->setText(title);
}

void EditorFrame::setDeleteAction(Action onDelete)
{
    m_onDelete = std::move(onDelete);
    if (m_onDelete && !m_delete) {
        m_delete = new QLChromeButton(QStringLiteral("Delete\u2026"), false, false, this);
        connect(m_delete, &QAbstractButton::clicked, this, [this] {
            const Action action = m_onDelete;
            AppModel::shared()->run(action);
        });
        m_buttons->insertWidget(0, m_delete);
        QWidget::setTabOrder(m_delete, m_cancel);
    } else if (!m_onDelete && m_delete) {
        m_delete->hide();
        m_delete->deleteLater();
        m_delete = nullptr;
    }
}

QSize EditorFrame::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    if (hasHeightForWidth())
        hint.setHeight(heightForWidth(sheetWidth));
    return hint;
}

void EditorFrame::save()
{
    // A copy: saving may close the sheet and so delete this frame.
    const Action action = m_onSave;
    AppModel::shared()->run(action);
}

void EditorFrame::cancel()
{
    AppModel::shared()->closeSheet();
}

void EditorFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        event->accept();
        // A button with keyboard focus takes Return, as on the desktop: Cancel
        // reached with Tab cancels. Save is what Return means elsewhere.
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (button && isAncestorOf(button)) {
            if (button->isEnabled())
                button->click();
            return;
        }
        save();
        return;
    }
    case Qt::Key_Escape:
        event->accept();
        cancel();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void EditorFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QList<QWidget *> fields = formFields();
    if (!m_ordered) {
        // Rows are added after the buttons were made: Tab goes through the
        // form first, then the buttons from left to right.
        m_ordered = true;
        QWidget *previous = fields.isEmpty() ? nullptr : fields.constLast();
        for (QWidget *button : {static_cast<QWidget *>(m_delete), static_cast<QWidget *>(m_cancel),
                                static_cast<QWidget *>(m_save)}) {
            if (!button)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    // Typing starts in the first field; with none, the frame takes the keys.
    if (!isAncestorOf(QApplication::focusWidget())) {
        if (!fields.isEmpty())
            fields.constFirst()->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
}

QList<QWidget *> EditorFrame::formFields() const
{
    QList<QWidget *> fields;
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (!isAncestorOf(widget))
            continue;
        if (widget == m_delete || widget == m_cancel || widget == m_save)
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(this))
            fields.append(widget);
    }
    return fields;
}
