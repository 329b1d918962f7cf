#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

// A column of rows of one height, `spacing` apart, that makes the row widgets
// only where the column can be seen: a long list (thousands of jobs, expenses
// or trips) then costs a screenful of widgets, made again as the page
// scrolls. A short list, and every list while it is not on screen, is made
// whole at once, so a grab or a test sees every row.
class LazyRows : public QWidget
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(int index)>;

    // Up to this many rows are always made at once.
    static constexpr int eagerCount = 200;

    LazyRows(int count, Factory factory, int spacing = 8, QWidget *parent = nullptr);

    int count() const { return m_count; }
    // The height of one row (the first row's size hint).
    int rowHeight() const { return m_rowHeight; }
    // The row widgets made now, by index.
    const QHash<int, QWidget *> &madeRows() const { return m_rows; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *make(int index);
    void place(int index, QWidget *row);
    // Makes the rows that can be seen, and drops those far from view.
    void follow();

    int m_count;
    Factory m_factory;
    int m_spacing;
    int m_rowHeight = 0;
    bool m_lazy;
    bool m_following = false;
    QHash<int, QWidget *> m_rows;
};
