#pragma once

// Reaching the rows of a record list as a user does: a row is no widget of
// its own but drawn by the list's one row widget, which shows any row on
// demand, and its controls are clicked where the list draws them.

#include "RecordListModel.h"
#include "RecordListView.h"

#include <QTest>

namespace ListTesting {

// The drawing of `row` of `list`: the list's row widget showing that row,
// valid until the next call.
template <typename Row = QWidget>
Row *drawn(RecordListView *list, int row)
{
    return qobject_cast<Row *>(list->drawnRow(row));
}

// Clicks `control` of `row` (an empty name: the row itself) with the mouse.
inline void click(RecordListView *list, int row, const QString &control = QString())
{
    const QRect place = list->controlRect(row, control);
    QVERIFY2(!place.isEmpty(), "no such control");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

} // namespace ListTesting
