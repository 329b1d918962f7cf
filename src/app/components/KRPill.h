#pragma once

#include "KRColors.h"

#include <QColor>
#include <QWidget>

// A small capsule label: its text in dark heavy type on a capsule in the
// colour of the role given. It keeps its own size: the text is never cut short or wrapped, and
// the pill never stretches.
class KRPill : public QWidget
{
    Q_OBJECT

public:
    KRPill(const QString &text, KRColors::Role color, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(KRColors::Role color);
    // The capsule's colour now.
    QColor color() const { return KRColors().color(m_color); }
    static QFont textFont();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    KRColors::Role m_color;
};
