#pragma once

#include "KRLabel.h"

#include <QAbstractButton>

// A bare symbol that takes clicks, with no button chrome of its own, in a
// palette colour read at each paint. Reached with the keyboard it shows a
// focus ring.
class SymbolButton : public QAbstractButton
{
    Q_OBJECT

public:
    SymbolButton(const QString &symbol, qreal side, KRLabel::Ink ink, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    void setInk(KRLabel::Ink ink);
    // The colour the symbol is painted in now.
    QColor color() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    qreal m_side;
    KRLabel::Ink m_ink;
};
