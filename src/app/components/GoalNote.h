#pragma once

#include "QLText.h"

#include <QWidget>

// The goal disclaimer: a gold information symbol and, beside it, the goal note
// with the remark that figures are before taxes, wrapping as it needs. The same
// sentence everywhere, whatever the user's goal.
class GoalNote : public QWidget
{
    Q_OBJECT

public:
    explicit GoalNote(QWidget *parent = nullptr);

    // The sentence shown.
    static QString text();
    static QFont textFont();
    static constexpr qreal symbolSide = 13;
    static constexpr qreal spacing = 8;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLText::Paragraph m_text;
};
