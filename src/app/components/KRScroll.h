#pragma once

#include <QWidget>

class QScrollArea;

// The scroll container of every page: a scroll area over the content, with
// scroll bars as needed along the chosen axes and the backdrop showing through.
// While KRRender::snapshotMode is on when it is made, it holds the bare content
// at its full height instead, so an image shows the whole page.
// Tab stops at the scroll area itself (its keys then scroll it), and a ring
// shows while it is there.
class KRScroll : public QWidget
{
    Q_OBJECT

public:
    explicit KRScroll(QWidget *content, Qt::Orientations axes = Qt::Vertical, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    // The scroll area; none in snapshot mode.
    QScrollArea *scrollArea() const { return m_area; }

private:
    QWidget *m_content;
    QScrollArea *m_area = nullptr;
};
