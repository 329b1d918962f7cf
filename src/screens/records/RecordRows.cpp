#include "RecordRows.h"

#include "ChromeBadge.h"
#include "EmptyNote.h"
#include "KRLabel.h"
#include "QLChromeButton.h"
#include "RowBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace RecordRows {

QString joined(const QStringList &parts)
{
    return parts.join(QStringLiteral(" · "));
}

QWidget *column(KRLabel *main, KRLabel *details)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    main->setElides(true);
    details->setElides(true);
    layout->addWidget(main);
    layout->addWidget(details);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

void addBadgeAndColumn(RowBox *row, const QString &symbol, qreal size, KRLabel *main, KRLabel *details)
{
    row->addWidget(new ChromeBadge(symbol, size));
    row->addWidget(column(main, details), 1);
}

QLChromeButton *compactButton(const QString &title, const QString &symbol, bool prominent)
{
    auto *button = new QLChromeButton(title, prominent, true);
    if (!symbol.isEmpty())
        button->setSymbol(symbol);
    return button;
}

QLChromeButton *editButton(std::function<void()> action)
{
    QLChromeButton *button = compactButton(QString(), QStringLiteral("pencil"));
    button->setToolTip(QStringLiteral("Edit"));
    button->setAccessibleName(QStringLiteral("Edit"));
    button->setObjectName(QStringLiteral("edit"));
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

void placeEmptyNote(QPointer<EmptyNote> &note, QBoxLayout *layout, int index, bool shown, const QString &text)
{
    if (note && (!shown || note->text() != text))
        delete note.data();
    if (shown && !note) {
        note = new EmptyNote(text);
        layout->insertWidget(index, note);
    }
}

QWidget *evenRow(const QList<QWidget *> &views, int spacing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *view : views)
        layout->addWidget(view, 1);
    return row;
}

} // namespace RecordRows
