#pragma once

#include "QLMRTheme.h"

#include <QAbstractButton>
#include <QMargins>

// The kit's button: a capsule with a grey (or, when prominent, accent) gradient,
// a thin rim and a soft shadow, with an optional symbol before its title. The
// whole capsule takes clicks; the button is drawn at 0.75 opacity while held
// down and at disabledOpacity while disabled, and shows a focus ring when
// reached with the keyboard.
class QLChromeButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit QLChromeButton(const QString &text = QString(), QWidget *parent = nullptr);
    QLChromeButton(const QString &text, bool prominent, bool compact, QWidget *parent = nullptr);

    bool isProminent() const { return m_prominent; }
    void setProminent(bool prominent);
    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);
    // Drawn red with a white label: the button of an action that destroys
    // (Delete in a confirmation). It wins over prominent.
    bool isDestructive() const { return m_destructive; }
    void setDestructive(bool destructive);
    static QColor destructiveColor();
    // A symbol name drawn before the title; empty for none.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &name);

    static constexpr qreal disabledOpacity = 0.4;

    // The label's font: 11 when compact, else 12.5, bold.
    QFont labelFont() const;
    // Padding around the label: 12 by 5 when compact, else 16 by 8.
    QMargins padding() const;
    // Room left around the capsule for its shadow.
    static QMargins shadowMargins();
    // The capsule inside the widget.
    QRectF capsuleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QSizeF labelSize() const;
    void paintButton(QPainter &painter, const QLKitTheme &theme) const;

    bool m_prominent = false;
    bool m_compact = false;
    bool m_destructive = false;
    QString m_symbol;
};
