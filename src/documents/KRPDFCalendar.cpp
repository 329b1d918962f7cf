#include "KRPDF.h"
#include "KRPDFWriter.h"

#include "KRDateText.h"
#include "KRInfo.h"
#include "KRLibrary.h"
#include "KRStore.h"

std::optional<QByteArray> KRPDF::calendar(const KRStore &store, const KRLibrary &library)
{
    const std::optional<KRCalendar> &calendar = store.data().calendar;
    if (!calendar)
        return std::nullopt;
    const QColor grey = KRPDFWriter::darkGrey();

    KRPDFWriter w;
    w.setFooter(footerLine());

    // Plans the catalogue no longer knows drop out of the title line only.
    QStringList titles;
    for (const QString &id : calendar->planIDs) {
        if (const std::optional<KRPlan> plan = library.plan(id))
            titles.append(plan->title);
    }
    w.text(QStringLiteral("30-day action plan"), {.size = 22, .bold = true, .after = 2});
    w.text(titles.join(QStringLiteral(" + ")), {.size = 12, .bold = true, .after = 2});
    w.text(KRInfo::goalNote, {.size = 9.5, .color = grey, .after = 8});

    const QDateTime start = calendar->start.toDateTime();
    for (qsizetype i = 0; i < calendar->days.size(); ++i) {
        // Calendar days in local time, so the time of day survives clock changes.
        QDateTime date = start.addDays(i);
        if (!date.isValid())
            date = start;
        w.heading(QStringLiteral("Day ") + QString::number(i + 1) + QString::fromUtf8(" — ")
                      + KRDateText::of(date),
                  12.5);
        for (const KRTask &task : calendar->days[i]) {
            const QString tick = calendar->done.contains(task.id) ? QString::fromUtf8("☑\uFE0E")
                                                                  : QString::fromUtf8("☐");
            w.text(tick + QLatin1Char(' ') + task.text, {.size = 10, .after = 2});
        }
        const QString note = calendar->notes.value(QString::number(i + 1));
        if (!note.isEmpty())
            w.text(QStringLiteral("Note: ") + note, {.size = 9.5, .color = grey, .after = 2});
    }
    return w.finish();
}

QString KRPDF::calendarFileName()
{
    return QStringLiteral("30-day action plan.pdf");
}
