#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QMenu;
class QWidget;

// The rows of one list of records (jobs, clients, invoices, expenses, trips)
// for a RecordListView: which record each row shows, in the order shown, and
// the one widget that draws every row in turn. The order is worked out once
// per change of the document; when the same records stand in the same order
// afterwards, only the rows whose record changed are repainted (dataChanged),
// and the view keeps its place, current row and focus.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit RecordListModel(QObject *parent = nullptr);
    ~RecordListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The row's texts for screen readers and type-ahead (Qt::DisplayRole).
    QVariant data(const QModelIndex &index, int role) const override;

    // The id of the record shown in `row`, and the row of a record (-1: none).
    QUuid idAt(int row) const;
    int rowOf(const QUuid &id) const;

    // The widget that draws every row, showing `row` now, laid out at `width`.
    // It belongs to the model and is in no window.
    QWidget *drawnRow(int row, int width) const;
    // The height of every row.
    int rowHeight() const;

    // The names of the controls of a drawn row that a click or a key reaches,
    // left to right: children of the drawn row with these object names. None:
    // the row itself is its one control.
    virtual QStringList controls() const = 0;
    // What pressing `control` of `row` does (an empty name: the row itself),
    // for a control that opens no menu.
    virtual void press(int row, const QString &control) = 0;
    // The menu that pressing `control` of `row` opens, made for `parent`;
    // none for a control without one.
    virtual QMenu *menu(int row, const QString &control, QWidget *parent) const;

    // Repaints every row (a name or a tick they show changed).
    void repaintRows();

    // Whether two texts are the same, at once when they share their data (as
    // the texts of a record copied for an edit do until one of them changes).
    static bool sameText(const QString &a, const QString &b)
    {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }
    static bool sameText(const std::optional<QString> &a, const std::optional<QString> &b)
    {
        return a.has_value() == b.has_value() && (!a || sameText(*a, *b));
    }

protected:
    // The drawing widget, made at the first drawing.
    virtual QWidget *makeRow() const = 0;
    // Shows the record of `row` in the drawing widget.
    virtual void showRow(QWidget *drawn, int row) const = 0;
    virtual QString rowText(int row) const = 0;

    // Puts the rows in place, the records' ids in the order shown. The same
    // ids in the same order repaint only the rows for which `changed` holds;
    // anything else starts the view over.
    void setRows(QList<QUuid> ids, const std::function<bool(int row)> &changed);
    // Repaints one row.
    void repaintRow(int row);

    // The positions of the records that `keep`, latest date first, records of
    // one date in stored order.
    template <typename Record, typename Keep>
    static QList<int> newestFirst(const QList<Record> &records, Keep keep)
    {
        QList<int> order;
        order.reserve(records.size());
        for (int i = 0; i < records.size(); ++i) {
            if (keep(records.at(i)))
                order.append(i);
        }
        std::stable_sort(order.begin(), order.end(), [&records](int a, int b) {
            return records.at(b).date.seconds < records.at(a).date.seconds;
        });
        return order;
    }

    // Shows `records` in `order` (their positions in `records`), keeping the
    // records and order shown in `shown` and `shownOrder`: rows whose record
    // is not `same` as the one shown before repaint, or all with `allChanged`.
    template <typename Record, typename Same>
    void showRecords(QList<Record> &shown, QList<int> &shownOrder, const QList<Record> &records, QList<int> order,
                     Same same, bool allChanged)
    {
        // An untouched list in the same order: nothing to do.
        if (!allChanged && shown.constData() == records.constData() && shown.size() == records.size()
            && shownOrder == order)
            return;
        QList<QUuid> ids;
        ids.reserve(order.size());
        for (int at : order)
            ids.append(records.at(at).id);
        const QList<Record> before = std::exchange(shown, records);
        const QList<int> beforeOrder = std::exchange(shownOrder, std::move(order));
        setRows(std::move(ids), [&](int row) {
            return allChanged || !same(before.at(beforeOrder.at(row)), shown.at(shownOrder.at(row)));
        });
    }

private:
    QList<QUuid> m_ids;
    mutable std::unique_ptr<QWidget> m_drawn;
    mutable int m_rowHeight = -1;
};
