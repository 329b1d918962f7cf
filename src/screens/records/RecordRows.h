#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class EmptyNote;
class KRLabel;
class QBoxLayout;
class QLChromeButton;
class QWidget;
class RowBox;

// The pieces every record row and list screen of this library is made of.
namespace RecordRows {

// The parts of a details line joined with " · ".
QString joined(const QStringList &parts);
// A row's main text over its details line, 2 apart, leading; both lines are
// cut short with an ellipsis when the row is narrower than they are.
QWidget *column(KRLabel *main, KRLabel *details);
// The start of a record's row: a badge of `symbol` at `size`, then `main`
// over `details` (a column as column() makes it) taking the room left.
void addBadgeAndColumn(RowBox *row, const QString &symbol, qreal size, KRLabel *main, KRLabel *details);
// A compact chrome button: the title after the symbol (none when empty).
QLChromeButton *compactButton(const QString &title, const QString &symbol = QString(), bool prominent = false);
// The compact chrome button with the pencil symbol and the tooltip "Edit".
QLChromeButton *editButton(std::function<void()> action);
// The note that stands in for an empty list: made at `index` of `layout`
// while `shown` (again when its text differs) and removed when not.
void placeEmptyNote(QPointer<EmptyNote> &note, QBoxLayout *layout, int index, bool shown, const QString &text);
// The views side by side, `spacing` apart, sharing the width evenly.
QWidget *evenRow(const QList<QWidget *> &views, int spacing = 12);

} // namespace RecordRows
