#pragma once

#include "KRTask.h"

#include <QAbstractButton>

class KRLabel;
class KRSymbol;

// One task of the 30-day calendar as a clickable line: the tick, the task's
// text (wrapping, struck through and dimmed once ticked) and the kind label at
// the trailing edge. A click anywhere on the line ticks or unticks the task in
// the shared store through the shared model's run(), so a failure shows as the
// message; the row never changes itself: its parent sets the stored state
// after the store changes.
class TaskRow : public QAbstractButton
{
    Q_OBJECT

public:
    TaskRow(const KRTask &task, bool done, QWidget *parent = nullptr);

    const KRTask &task() const { return m_task; }
    bool isDone() const { return m_done; }
    // Shows the task ticked or not, in place (keeping the focus).
    void setDone(bool done);
    // The short label for a task kind; "CHECK" for any kind it does not know.
    static QString kindLabel(const QString &kind);

    KRSymbol *tick() const { return m_tick; }
    KRLabel *textLabel() const { return m_text; }
    KRLabel *kindView() const { return m_kind; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void toggle();
    void showDone();

    KRTask m_task;
    bool m_done;
    KRSymbol *m_tick;
    KRLabel *m_text;
    KRLabel *m_kind;
};
