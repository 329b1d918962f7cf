// The store's costs against floors measured in the same run, for documents of
// 1,000 and 10,000 jobs (clients, invoices, expenses and trips in proportion):
//   change: one edit, encode, backup and atomic write, against writing the same
//           bytes atomically (temporary file, fsync, rename, folder fsync) and
//           copying the previous file;
//   open:   creating a store on the file, against reading the file and parsing
//           it with QJsonDocument;
//   memory: peak resident memory of a process that opens the 10,000-job store,
//           against one that only reads and parses the file.
#include "KRFileSaver.h"
#include "bench_support.h"
#include "KRStore.h"
#include "KRStoreWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QJsonDocument floorOpen(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("floor open failed");
    return QJsonDocument::fromJson(file.readAll());
}

long peakOfChild(const QString &mode, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong();
}

void run(int jobs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kestrovan.json"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.json"));
    const QString floorBackup = dir.filePath(QStringLiteral("floor.previous.json"));
    const QByteArray initial = KRStoreWriter::write(makeDocument(jobs));
    if (!KRFileSaver::writeAtomically(path, initial).isEmpty())
        qFatal("could not write the document");
    floorWrite(floorPath, initial);

    // Opening.
    std::vector<double> open, openFloor;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        const QJsonDocument doc = floorOpen(path);
        openFloor.push_back(double(t.nsecsElapsed()));
        t.restart();
        const KRStore store(path);
        open.push_back(double(t.nsecsElapsed()));
        if (store.loadError() || store.data().jobs.size() != jobs || doc.isNull())
            qFatal("the document did not open");
    }

    // Changing, interleaved with its floor so both see the same disk.
    KRStore store(path);
    std::vector<double> change, changeFloor;
    for (int i = 0; i < 15; ++i) {
        KRJob job = store.data().jobs.at(i * 7 % jobs);
        job.amount += 1;
        QElapsedTimer t;
        t.start();
        store.save(job);
        change.push_back(double(t.nsecsElapsed()));

        changeFloor.push_back(changeFloorNs(floorPath, floorBackup, KRStoreWriter::write(store.data())));
    }

    const double ms = 1e6;
    std::printf("%6d jobs, file %.1f MB\n", jobs, double(initial.size()) / 1e6);
    std::printf("  change %8.2f ms  floor %8.2f ms  ratio %.2f\n", median(change) / ms,
                median(changeFloor) / ms, median(change) / median(changeFloor));
    std::printf("  open   %8.2f ms  floor %8.2f ms  ratio %.2f\n", median(open) / ms,
                median(openFloor) / ms, median(open) / median(openFloor));
    if (jobs >= 10000) {
        const long opened = peakOfChild(QStringLiteral("--peak-open"), path);
        const long parsed = peakOfChild(QStringLiteral("--peak-parse"), path);
        std::printf("  peak memory %.1f MB  floor %.1f MB  ratio %.2f\n", double(opened) / 1024.0,
                    double(parsed) / 1024.0, parsed > 0 ? double(opened) / double(parsed) : 0.0);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--peak-open") == 0) {
        const KRStore store(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", store.loadError() ? -1 : peakKiB());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--peak-parse") == 0) {
        const QJsonDocument doc = floorOpen(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", doc.isNull() ? -1 : peakKiB());
        return 0;
    }
    run(1000);
    run(10000);
    return 0;
}
