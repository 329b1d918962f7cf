#include "AdaptiveGrid.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

AdaptiveGrid::AdaptiveGrid(qreal minColumn, std::optional<qreal> maxColumn, qreal spacing, QWidget *parent)
    : QLayout(parent), m_min(minColumn), m_max(maxColumn), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGrid::~AdaptiveGrid()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

AdaptiveGrid::Columns AdaptiveGrid::columnsFor(qreal width, qreal minColumn, std::optional<qreal> maxColumn,
                                               qreal spacing)
{
    Columns columns;
    columns.count = std::max(1, int(std::floor((width + spacing) / (minColumn + spacing))));
    columns.width = (width - spacing * (columns.count - 1)) / columns.count;
    if (maxColumn)
        columns.width = std::min(columns.width, *maxColumn);
    columns.width = std::max<qreal>(columns.width, 1);
    return columns;
}

void AdaptiveGrid::setStretchRows(bool stretch)
{
    m_stretchRows = stretch;
    invalidate();
}

void AdaptiveGrid::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int AdaptiveGrid::count() const
{
    return int(m_items.size());
}

QLayoutItem *AdaptiveGrid::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *AdaptiveGrid::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations AdaptiveGrid::expandingDirections() const
{
    return Qt::Horizontal;
}

int AdaptiveGrid::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize AdaptiveGrid::sizeHint() const
{
    const int width = int(std::ceil(m_min));
    return QSize(width, heightForWidth(width));
}

QSize AdaptiveGrid::minimumSize() const
{
    return QSize(int(std::ceil(m_min)), 0);
}

void AdaptiveGrid::invalidate()
{
    m_heights.clear();
    QLayout::invalidate();
}

QList<int> AdaptiveGrid::heightsAt(const QList<QLayoutItem *> &shown, int cell) const
{
    const auto found = m_heights.constFind(cell);
    if (found != m_heights.constEnd() && found->size() == shown.size())
        return *found;
    QList<int> heights;
    heights.reserve(shown.size());
    for (QLayoutItem *item : shown)
        heights.append(item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height());
    m_heights.insert(cell, heights);
    return heights;
}

void AdaptiveGrid::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AdaptiveGrid::arrange(const QRect &rect, bool apply) const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    if (shown.isEmpty())
        return 0;
    const Columns columns = columnsFor(rect.width(), m_min, m_max, m_spacing);
    const int perRow = std::min<int>(columns.count, int(shown.size()));
    const qreal used = columns.width * columns.count + m_spacing * (columns.count - 1);
    const qreal left = rect.left() + std::max<qreal>(0, (rect.width() - used) / 2);
    const int cell = int(std::floor(columns.width));
    // A copy: placing an item may invalidate the layout, and the cache with it.
    const QList<int> heights = heightsAt(shown, cell);
    qreal y = rect.top();
    for (int first = 0; first < shown.size(); first += perRow) {
        const int last = std::min<int>(first + perRow, int(shown.size()));
        int rowHeight = 0;
        for (int i = first; i < last; ++i)
            rowHeight = std::max(rowHeight, heights.at(i));
        if (apply) {
            for (int i = first; i < last; ++i) {
                const int h = m_stretchRows ? rowHeight : heights.at(i);
                const qreal x = left + (i - first) * (columns.width + m_spacing);
                shown.at(i)->setGeometry(
                    QRect(int(std::round(x)), int(std::round(y)), cell, h));
            }
        }
        y += rowHeight + m_spacing;
    }
    return int(std::ceil(y - m_spacing - rect.top()));
}
