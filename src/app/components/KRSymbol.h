#pragma once

#include "KRLabel.h"

#include <QWidget>

// One symbol, drawn square at a given side in a palette colour read at each
// paint (or a fixed one).
class KRSymbol : public QWidget
{
    Q_OBJECT

public:
    KRSymbol(const QString &name, qreal side, KRLabel::Ink ink = KRLabel::symbolInk(), QWidget *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    qreal side() const { return m_side; }
    QColor color() const;
    void setInk(KRLabel::Ink ink);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_side;
    KRLabel::Ink m_ink;
};
