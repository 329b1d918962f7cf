#pragma once

#include "KRLabel.h"

// A web address shown as a one-line link (cut with an ellipsis when the room
// is short) that reports a click; what the click opens is the owner's choice.
class LinkText : public KRLabel
{
    Q_OBJECT

public:
    explicit LinkText(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};
