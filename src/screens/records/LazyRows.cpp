/*
 * Lays out a fixed count of rows of one height by hand, asking a factory for each row widget by
 * index and keeping the made rows in a hash keyed by index. The constructor always makes row 0 to
 * learn the row height, then makes the rest at once unless the count exceeds eagerCount. In lazy
 * mode each paint schedules a follow for the next event-loop turn, which makes the rows in or near
 * view and drops the rows far from it. A resize places every made row again at the new width.
 */
#include "LazyRows.h"

#include <QTimer>

#include <algorithm>

LazyRows::LazyRows(int count, Factory factory, int spacing, QWidget *parent)
    : QWidget(parent), m_count(count), m_factory(std::move(factory)), m_spacing(spacing), m_lazy(count > eagerCount)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_count == 0)
        return;
    QWidget *first = make(0);
    // The height is at least 1, so the pitch is never zero. Row 0 was made while m_rowHeight was
    // still 0, so make skipped placing it; it gets its geometry on the first resizeEvent.
    m_rowHeight = std::max(1, first->sizeHint().height());
    if (!m_lazy) {
        for (int i = 1; i < m_count; ++i)
            make(i);
    }
}

QWidget *LazyRows::make(int index)
{
    QWidget *row = m_factory(index);
    row->setParent(this);
    m_rows.insert(index, row);
    if (m_rowHeight > 0)
        place(index, row);
    row->show();
    return row;
}

void LazyRows::place(int index, QWidget *row)
{
    // Example: with height 40 and spacing 8, row 3 sits at y = 3 × 48 = 144.
    row->setGeometry(0, index * (m_rowHeight + m_spacing), width(), m_rowHeight);
}

QSize LazyRows::sizeHint() const
{
    // Example: 3 rows of height 40 spaced 8 apart give 3 × 40 + 2 × 8 = 136.
    const int height = m_count == 0 ? 0 : m_count * m_rowHeight + (m_count - 1) * m_spacing;
    // The width comes from whichever made row the hash yields first, and hash order is arbitrary.
    const int width = m_rows.isEmpty() ? 0 : m_rows.cbegin().value()->sizeHint().width();
    return {width, height};
}

QSize LazyRows::minimumSizeHint() const
{
    const int width = m_rows.isEmpty() ? 0 : m_rows.cbegin().value()->minimumSizeHint().width();
    return {width, sizeHint().height()};
}

void LazyRows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        place(it.key(), it.value());
}

void LazyRows::paintEvent(QPaintEvent *)
{
    // Scrolling moves the page under its viewport and paints what comes into
    // view: the rows for it are made on the next turn, never while painting.
    if (m_lazy && !m_following) {
        // The flag folds many paints before the next turn into a single follow.
        m_following = true;
        QTimer::singleShot(0, this, [this] {
            m_following = false;
            follow();
        });
    }
}

void LazyRows::follow()
{
    const QRect seen = visibleRegion().boundingRect();
    if (seen.isEmpty() || m_rowHeight <= 0)
        return;
    const int pitch = m_rowHeight + m_spacing;
    // A screenful above and below, so that scrolling rarely shows a gap.
    const int margin = std::max(seen.height(), 400);
    // Example: pitch 48, seen top 2000 and height 300 (bottom 2299), margin 400: first = 1600 / 48
    // = 33 and last = 2699 / 48 = 56.
    const int first = std::max(0, (seen.top() - margin) / pitch);
    const int last = std::min(m_count - 1, (seen.bottom() + margin) / pitch);
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        // Rows within 50 of the window are kept, so a short scroll back does not make them again;
        // erase returns the next iterator.
        if (it.key() < first - 50 || it.key() > last + 50) {
            it.value()->deleteLater();
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        if (!m_rows.contains(i))
            make(i);
    }
}
