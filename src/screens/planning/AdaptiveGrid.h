#pragma once

#include <QHash>
#include <QLayout>
#include <QList>

#include <optional>

// A grid whose number of columns follows its width: as many columns as fit at
// their smallest width, each then as wide as the room allows up to its largest
// width, the columns centred. Items fill the rows left to right in the order
// added; a row is as tall as its tallest item, and each item keeps its own
// height at the top of its row, unless rows are stretched: then every item is
// as tall as its row. Each item is asked its height once per column width
// until the layout is invalidated.
class AdaptiveGrid : public QLayout
{
public:
    AdaptiveGrid(qreal minColumn, std::optional<qreal> maxColumn, qreal spacing, QWidget *parent = nullptr);
    ~AdaptiveGrid() override;

    // The number of columns and their width at `width`.
    struct Columns {
        int count = 1;
        qreal width = 0;
    };
    static Columns columnsFor(qreal width, qreal minColumn, std::optional<qreal> maxColumn, qreal spacing);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    bool stretchesRows() const { return m_stretchRows; }
    void setStretchRows(bool stretch);

private:
    int arrange(const QRect &rect, bool apply) const;

    // The shown items' heights per column width.
    QList<int> heightsAt(const QList<QLayoutItem *> &shown, int cell) const;

    QList<QLayoutItem *> m_items;
    mutable QHash<int, QList<int>> m_heights;
    qreal m_min;
    std::optional<qreal> m_max;
    qreal m_spacing;
    bool m_stretchRows = false;
};
