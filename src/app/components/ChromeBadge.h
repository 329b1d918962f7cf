#pragma once

#include "KRColors.h"

#include <QColor>
#include <QWidget>

class QPainter;

// A round badge holding a symbol: a glossy disc in a tint (the colour of a
// role, the theme's accent unless another is given), a light-to-dark rim, the symbol in white, and a
// soft glow of the tint around it that takes no room in the layout.
class ChromeBadge : public QWidget
{
    Q_OBJECT

public:
    explicit ChromeBadge(const QString &symbol, qreal size = 36, KRColors::Role color = KRColors::Role::accentFill,
                         QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    qreal diameter() const { return m_size; }
    // The tint now, from the current theme.
    QColor tint() const;
    // The side of the symbol in a badge of `size`.
    static qreal symbolSide(qreal size) { return 0.42 * size; }

    // The badge without its glow, in `tint`, filling (0, 0, size, size).
    static void paintBadge(QPainter &painter, const QString &symbol, qreal size, const QColor &tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    qreal m_size;
    KRColors::Role m_tint;
};
