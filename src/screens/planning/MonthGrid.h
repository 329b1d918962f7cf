#pragma once

#include "KRCard.h"

#include <QAbstractButton>
#include <QDate>
#include <QPointer>

class AppModel;
class KRStore;

// One day of the month grid: the day number with a seal once every task is
// ticked, its date, a progress bar and the count; filled with the accent when
// selected, outlined in the revenue colour when it is today. A click selects
// the day.
class MonthDayCell : public QAbstractButton
{
    Q_OBJECT

public:
    MonthDayCell(qint64 day, const QDate &date, qsizetype done, qsizetype total, bool selected, bool today,
                 QWidget *parent = nullptr);

    qint64 day() const { return m_day; }
    QDate date() const { return m_date; }
    qsizetype doneCount() const { return m_done; }
    qsizetype total() const { return m_total; }
    bool isSelectedDay() const { return m_selected; }
    bool isToday() const { return m_today; }
    bool hasSeal() const { return m_total > 0 && m_done == m_total; }
    // "3/5 tasks"
    QString countText() const;
    // Another state of the same day, drawn in place (keeping its focus).
    void setState(const QDate &date, qsizetype done, qsizetype total, bool selected, bool today);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    qint64 m_day;
    QDate m_date;
    qsizetype m_done;
    qsizetype m_total;
    bool m_selected;
    bool m_today;
};

// The built calendar as a card of day cells, six to a row, titled with the
// titles of its plans, drawn from the store and the model. After a change
// refresh() redraws its cells in place, so the focus and the page's place stay
// where they are; the 30-Day Plan screen makes it anew only when the calendar
// has other plans or another number of days.
class MonthGrid : public KRCard
{
    Q_OBJECT

public:
    MonthGrid(KRStore *store, AppModel *model, QWidget *parent = nullptr);

    // Redraws the cells from the store and the model; false, changing
    // nothing, when the calendar no longer has this grid's plans and days.
    bool refresh();

    // "Mon Jan 5" in the user's locale.
    static QString shortDate(const QDate &date);
    // The titles of the plans the library knows, joined with " + ".
    static QString titleFor(const QStringList &planIDs);

    QList<MonthDayCell *> cells() const { return m_cells; }

    static constexpr int columns = 6;

private:
    KRStore *m_store;
    QPointer<AppModel> m_model;
    QList<MonthDayCell *> m_cells;
};
