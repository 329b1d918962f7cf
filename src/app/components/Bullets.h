#pragma once

#include "KRColors.h"
#include "QLText.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

// A bulleted list: one row per text, in order (equal texts are separate rows),
// 6 points apart. Each row is the bullet symbol and, 8 points after it, the
// text wrapped onto as many lines as the width allows, the bullet sitting on
// the text's first line. The default bullet is a small dot (5 points) in the
// theme's accent colour (unless another role is given); any other symbol is
// drawn at 11 points.
class Bullets : public QWidget
{
    Q_OBJECT

public:
    explicit Bullets(const QStringList &items, const QString &symbol = defaultSymbol(),
                     KRColors::Role color = KRColors::Role::accentSymbol, QWidget *parent = nullptr);

    static QString defaultSymbol();
    QStringList items() const { return m_items; }
    QString symbol() const { return m_symbol; }
    // The bullets' colour now, from the current theme.
    QColor bulletColor() const;

    // The side of the bullet drawn for `symbol`.
    static qreal symbolSide(const QString &symbol);
    static QFont textFont();
    // Where the texts begin, from the left edge.
    qreal textLeft() const;
    // Row `index`'s bullet and text boxes when the list is `width` wide.
    struct Row {
        QRectF bullet;
        QRectF text;
    };
    QList<Row> rows(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_items;
    QString m_symbol;
    KRColors::Role m_color;
    // The items' texts, each keeping its line breaks per width.
    std::vector<QLText::Paragraph> m_texts;
};
