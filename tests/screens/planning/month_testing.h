#pragma once

// What the Command Center's and the 30-Day Plan's tests share: calendars built
// at a start relative to today, documents with many records, the kit's
// look installed, and images of a page at a width, theme and zoom.

#include "KRLibrary.h"
#include "KRRender.h"
#include "KRStore.h"
#include "KRThemeRoot.h"
#include "QLMRThemes.h"
#include "renders.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

namespace MonthTesting {

using namespace Qt::StringLiterals;

// Noon of the local day `days` from today (negative: in the past).
inline KRInstant dayFromToday(qint64 days)
{
    return KRInstant::fromDateTime(QDateTime(QDate::currentDate().addDays(days), QTime(12, 0)));
}

// Builds the calendar of `planIDs` so that today is day `today` (outside 1 to
// 30 puts today before or after it).
inline void buildWithToday(KRStore &store, const QStringList &planIDs, qint64 today,
                           const QMap<QString, double> &shares = {})
{
    store.buildCalendar(planIDs, shares, dayFromToday(1 - today), KRLibrary::shared());
}

// A year of records: paid, done and scheduled jobs, expenses and trips.
inline void fillMany(KRData &data)
{
    const QStringList plans = {u"pressure-washing"_s, u"pet-care"_s, u"lawn-leaf"_s};
    for (int i = 0; i < 300; ++i) {
        KRJob job;
        job.title = u"Job %1"_s.arg(i);
        job.amount = 40 + (i % 17) * 12.5;
        job.hours = 1 + (i % 4);
        job.status = i % 3 == 0 ? KRJobStatus::paid : (i % 3 == 1 ? KRJobStatus::done : KRJobStatus::scheduled);
        job.planID = plans.at(i % 3);
        data.jobs.append(job);
    }
    for (int i = 0; i < 120; ++i) {
        KRExpense expense;
        expense.amount = 5 + (i % 9) * 3.25;
        expense.vendor = u"Vendor %1"_s.arg(i);
        data.expenses.append(expense);
    }
    for (int i = 0; i < 80; ++i) {
        KRTrip trip;
        trip.miles = 3 + (i % 11) * 1.5;
        trip.purpose = u"Trip %1"_s.arg(i);
        data.trips.append(trip);
    }
}

// The page made by `make` in `theme`, laid out `width` points wide at its full
// height and drawn magnified by `zoom`, as the zoom host draws it.
inline QImage render(const std::function<QWidget *()> &make, const QString &theme, int width, qreal zoom)
{
    QLMRThemes::setCurrentID(theme);
    KRRender::snapshotMode = true;
    std::unique_ptr<QWidget> root(KRThemeRoot::keeping(make()));
    KRRender::snapshotMode = false;
    const int base = int(width / zoom);
    root->resize(base, 400);
    root->show();
    QCoreApplication::processEvents();
    root->resize(base, root->hasHeightForWidth() ? root->heightForWidth(base) : root->sizeHint().height());
    QCoreApplication::processEvents();
    QImage image(QSize(int(root->width() * zoom), int(root->height() * zoom)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    root->render(&painter);
    painter.end();
    return image;
}

} // namespace MonthTesting
