#include "TodayTasksCard.h"

#include "AppModel.h"
#include "KRLabel.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "TaskRow.h"

#include <QPointer>

TodayTasksCard::TodayTasksCard(KRStore *store, AppModel *model, QWidget *parent)
    : KRCard(QStringLiteral("Today’s tasks"), QStringLiteral("checklist"), 16, parent)
{
    setObjectName(QStringLiteral("today"));
    const std::optional<KRCalendar> &calendar = store->data().calendar;
    const std::optional<qint64> day = calendar ? store->calendarDay() : std::nullopt;
    const bool running = day && *day <= calendar->days.size();
    QPointer<AppModel> target(model);
    if (!running) {
        auto *text = new KRLabel(notRunningText(), qlFont(12.5), KRLabel::dimInk());
        text->setWraps(true);
        addWidget(text);
        auto *go = new QLChromeButton(QStringLiteral("Go to 30-Day Plan"), false, true);
        go->setObjectName(QStringLiteral("goToCalendar"));
        go->setSymbol(QStringLiteral("calendar"));
        connect(go, &QAbstractButton::clicked, this, [target] {
            if (target)
                target->setScreen(Screen::calendar);
        });
        addWidget(go, 0, Qt::AlignLeft);
        return;
    }
    const QList<KRTask> &tasks = calendar->days.at(*day - 1);
    qsizetype ticked = 0;
    for (const KRTask &task : tasks)
        ticked += calendar->done.contains(task.id) ? 1 : 0;
    auto *header = new KRLabel(headerText(*day, ticked, tasks.size()), qlFont(12, QFont::DemiBold), KRLabel::dimInk());
    header->setObjectName(QStringLiteral("todayHeader"));
    addWidget(header);
    for (const KRTask &task : tasks)
        addWidget(new TaskRow(task, calendar->done.contains(task.id)));
    auto *open = new QLChromeButton(QStringLiteral("Open the 30-day calendar"), false, true);
    open->setObjectName(QStringLiteral("openCalendar"));
    open->setSymbol(QStringLiteral("calendar"));
    const qint64 today = *day;
    connect(open, &QAbstractButton::clicked, this, [target, today] {
        if (!target)
            return;
        target->setSelectedDay(int(today));
        target->setScreen(Screen::calendar);
    });
    addWidget(open, 0, Qt::AlignLeft);
}

QString TodayTasksCard::notRunningText()
{
    return QStringLiteral("Your daily tasks appear here once your 30-day plan is built and running.");
}

QString TodayTasksCard::headerText(qint64 day, qsizetype done, qsizetype total)
{
    return QStringLiteral("Day %1 · %2 of %3 done").arg(day).arg(done).arg(total);
}
