#include "RecordListModel.h"

#include <QLayout>
#include <QWidget>

RecordListModel::RecordListModel(QObject *parent) : QAbstractListModel(parent) {}

RecordListModel::~RecordListModel() = default;

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rowText(index.row());
    return {};
}

QMenu *RecordListModel::menu(int, const QString &, QWidget *) const
{
    return nullptr;
}

QUuid RecordListModel::idAt(int row) const
{
    return m_ids.value(row);
}

int RecordListModel::rowOf(const QUuid &id) const
{
    return int(m_ids.indexOf(id));
}

QWidget *RecordListModel::drawnRow(int row, int width) const
{
    if (!m_drawn) {
        m_drawn.reset(makeRow());
        // Drawn into the list's painter, never shown as a window of its own.
        m_drawn->setAttribute(Qt::WA_DontShowOnScreen);
        m_drawn->ensurePolished();
    }
    showRow(m_drawn.get(), row);
    const int height = m_drawn->sizeHint().height();
    if (m_drawn->size() != QSize(width, height))
        m_drawn->resize(width, height);
    if (QLayout *layout = m_drawn->layout())
        layout->activate();
    return m_drawn.get();
}

int RecordListModel::rowHeight() const
{
    if (m_rowHeight < 0 && !m_ids.isEmpty())
        m_rowHeight = drawnRow(0, 600)->sizeHint().height();
    return std::max(m_rowHeight, 0);
}

void RecordListModel::setRows(QList<QUuid> ids, const std::function<bool(int row)> &changed)
{
    if (ids != m_ids) {
        beginResetModel();
        m_ids = std::move(ids);
        endResetModel();
        return;
    }
    // One signal per run of changed rows.
    int first = -1;
    for (int row = 0; row <= int(m_ids.size()); ++row) {
        const bool differs = row < m_ids.size() && changed(row);
        if (differs && first < 0)
            first = row;
        if (!differs && first >= 0) {
            emit dataChanged(index(first), index(row - 1));
            first = -1;
        }
    }
}

void RecordListModel::repaintRows()
{
    if (!m_ids.isEmpty())
        emit dataChanged(index(0), index(int(m_ids.size()) - 1));
}

void RecordListModel::repaintRow(int row)
{
    if (row >= 0 && row < m_ids.size())
        emit dataChanged(index(row), index(row));
}
