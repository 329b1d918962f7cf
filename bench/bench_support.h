#pragma once

// What the benchmarks share: the documents they open and change, and the
// figures they take of a run.
#include "KRData.h"
#include "KRFileSaver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Peak resident memory of this process in KiB (VmHWM).
inline long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The floor of a change: the same bytes written as plainly as durability allows.
inline void floorWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".floor";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()
        || ::fsync(fd) != 0 || ::close(fd) != 0
        || ::rename(temp.constData(), target.constData()) != 0)
        qFatal("floor write failed");
    KRFileSaver::syncFolder(QFileInfo(path).absolutePath());
}

// The floor of the backup: the previous file copied beside it.
inline void floorCopy(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("floor copy failed");
    const QByteArray bytes = in.readAll();
    const QByteArray target = QFile::encodeName(to);
    const QByteArray temp = target + ".floor";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()
        || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
        qFatal("floor copy failed");
}

// The store's write floor, in nanoseconds: the backup copy and the durable
// write of `bytes` to `path`, with `path`'s previous bytes copied beside it.
inline double changeFloorNs(const QString &path, const QString &backup, const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    floorCopy(path, backup);
    floorWrite(path, bytes);
    return double(t.nsecsElapsed());
}

// A user's records at `jobs` jobs, with clients, invoices, expenses and trips
// in proportion.
inline KRData makeDocument(int jobs)
{
    KRData d;
    d.settings.yourName = QStringLiteral("Sam Rivera");
    d.settings.business = QStringLiteral("Rivera Exterior Care");
    for (int i = 0; i < jobs / 5; ++i) {
        KRClient c;
        c.name = QStringLiteral("Client %1").arg(i);
        c.phone = QStringLiteral("555-01%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        c.email = QStringLiteral("client%1@example.com").arg(i);
        c.address = QStringLiteral("%1 Maple Street, Springfield").arg(i);
        c.source = QStringLiteral("door hanger");
        d.clients.append(c);
    }
    for (int i = 0; i < jobs; ++i) {
        KRJob j;
        j.date = KRInstant{788918400.0 + i * 3700.25};
        j.planID = QStringLiteral("pressure-washing");
        j.clientID = d.clients.at(i % d.clients.size()).id;
        j.title = QStringLiteral("Driveway and walkway wash #%1").arg(i);
        j.amount = 150 + (i % 17) * 12.5;
        j.hours = 2.5;
        j.status = static_cast<KRJobStatus>(i % 4);
        j.notes = QStringLiteral("Bring the surface cleaner; gate code 4411.");
        d.jobs.append(j);
    }
    for (int i = 0; i < jobs / 10; ++i) {
        KRInvoice inv;
        inv.number = 1001 + i;
        inv.clientID = d.jobs.at(2 * i).clientID;
        inv.jobIDs = {d.jobs.at(2 * i).id, d.jobs.at(2 * i + 1).id};
        for (int k = 0; k < 2; ++k) {
            KRInvoiceLine line;
            line.desc = d.jobs.at(2 * i + k).title;
            line.rate = d.jobs.at(2 * i + k).amount;
            inv.lines.append(line);
        }
        inv.notes = d.settings.invoiceTerms;
        d.invoices.append(inv);
    }
    for (int i = 0; i < jobs / 2; ++i) {
        KRExpense e;
        e.category = allExpenseCategories().at(i % 10);
        e.amount = 12.34 + i % 50;
        e.vendor = QStringLiteral("Hardware store");
        e.note = QStringLiteral("Degreaser and nozzles");
        e.planID = QStringLiteral("pressure-washing");
        d.expenses.append(e);
        KRTrip t;
        t.miles = 7.5 + i % 30;
        t.purpose = QStringLiteral("To the job site");
        d.trips.append(t);
    }
    d.settings.nextInvoiceNumber = 1001 + jobs / 10;
    return d;
}
