#pragma once

#include <QBoxLayout>
#include <QWidget>

// A box of content on a rounded rectangle filled with black at a given
// opacity (none draws no fill), its content laid out in a row or a column
// inside an even padding.
class InsetBox : public QWidget
{
    Q_OBJECT

public:
    InsetBox(QBoxLayout::Direction direction, qreal radius, qreal opacity, int padding, int spacing,
             QWidget *parent = nullptr);

    QBoxLayout *boxLayout() const { return m_layout; }
    qreal radius() const { return m_radius; }
    qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBoxLayout *m_layout;
    qreal m_radius;
    qreal m_opacity;
};
