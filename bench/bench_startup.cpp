// Start-up: the time from starting a process to the first painted frame of its
// main window, and that process's peak resident memory by then, for
//   app:   the window application's own start-up (one copy per user, the data
//          file's lock, the kit, the catalogue, the store, the window with its
//          menus, zoom host and first screen), on an empty data file and on one
//          of 10,000 jobs;
//   floor: an empty QMainWindow of the same size, started and painted the same
//          way in the same run.
// The 10,000-job start is also held against the floor plus three times the
// store's open floor (reading the file and parsing it with QJsonDocument).
//
// Every start is a new process of this program on the offscreen platform with
// a 1920 by 1200 screen, with preferences, runtime folder and data file of its
// own; each reports on standard output once its first frame is painted.
#include "KRFileSaver.h"
#include "KRLaunch.h"
#include "KRSetup.h"
#include "KRStoreWriter.h"
#include "KRWindowScene.h"
#include "AppViews.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Once anything inside a top-level main window has painted, the rest of that
// frame (the other widgets and the flush to the screen) finishes in the same
// turn of the event loop; the next turn reports and ends the process.
class FirstFrame : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && qobject_cast<QMainWindow *>(widget->window())) {
                m_seen = true;
                const QSize size = widget->window()->size();
                QTimer::singleShot(0, [size] {
                    std::printf("painted %d %d %ld\n", size.width(), size.height(), peakKiB());
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

// Runs as each application object is made, before anything is shown.
void watchFirstFrame()
{
    qApp->installEventFilter(new FirstFrame);
}

struct Start {
    double ms = 0;
    long peakKiB = 0;
    QSize size;
};

// One start of this program in `mode` on a copy of `data` in a folder of its own.
Start startOnce(const QString &mode, const QString &data)
{
    QTemporaryDir dir;
    for (const char *name : {"config", "runtime", "data"})
        QDir(dir.path()).mkpath(QString::fromLatin1(name));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString dataFile = dir.filePath(QStringLiteral("data/Kestrovan.json"));
    if (!QFile::copy(data, dataFile))
        qFatal("could not copy the data file");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("KR_DATA_PATH"), dataFile);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + QDir(QCoreApplication::applicationDirPath())
                                                              .filePath(QStringLiteral("bench-screen.json")));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));

    QProcess child;
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForReadyRead(60000))
        qFatal("a start did not paint");
    Start start;
    start.ms = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words.at(0) != "painted")
        qFatal("a start reported nothing");
    start.size = QSize(words.at(1).toInt(), words.at(2).toInt());
    start.peakKiB = words.at(3).toLong();
    return start;
}

double openFloorMs(const QString &path)
{
    std::vector<double> runs;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || QJsonDocument::fromJson(file.readAll()).isNull())
            qFatal("floor open failed");
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(runs);
}

void run()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.json"));
    const QString large = dir.filePath(QStringLiteral("jobs-10000.json"));
    if (!KRFileSaver::writeAtomically(empty, KRStoreWriter::write(KRData())).isEmpty()
        || !KRFileSaver::writeAtomically(large, KRStoreWriter::write(makeDocument(10000))).isEmpty())
        qFatal("could not write the documents");

    // Interleaved, so that all three see the same machine; the first round
    // warms the disk cache and is not counted.
    std::vector<double> floorMs, emptyMs, largeMs;
    Start floor, app, appLarge;
    for (int i = 0; i < 10; ++i) {
        floor = startOnce(QStringLiteral("--empty-window"), empty);
        app = startOnce(QStringLiteral("--app"), empty);
        appLarge = startOnce(QStringLiteral("--app"), large);
        if (i == 0)
            continue;
        floorMs.push_back(floor.ms);
        emptyMs.push_back(app.ms);
        largeMs.push_back(appLarge.ms);
    }
    if (app.size != floor.size || appLarge.size != floor.size)
        qFatal("the windows differ in size");
    const double openFloor = openFloorMs(large);
    const double f = median(floorMs);
    const double e = median(emptyMs);
    const double l = median(largeMs);

    std::printf("window %dx%d, median of %zu starts to the first painted frame\n", floor.size.width(),
                floor.size.height(), floorMs.size());
    std::printf("  empty file    %8.1f ms  floor %8.1f ms  ratio %.2f (target 1.5)\n", e, f, e / f);
    std::printf("  10,000 jobs   %8.1f ms  floor %8.1f ms + 3 x open floor %.1f ms  ratio %.2f (target 1.0)\n", l,
                f, openFloor, l / (f + 3 * openFloor));
    std::printf("  peak memory, empty file   %6.1f MB  floor %6.1f MB  ratio %.2f\n", double(app.peakKiB) / 1024.0,
                double(floor.peakKiB) / 1024.0, double(app.peakKiB) / double(floor.peakKiB));
    std::printf("  peak memory, 10,000 jobs  %6.1f MB  floor %6.1f MB  ratio %.2f\n",
                double(appLarge.peakKiB) / 1024.0, double(floor.peakKiB) / 1024.0,
                double(appLarge.peakKiB) / double(floor.peakKiB));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--app") == 0) {
        // What main() does for the window application.
        qAddPreRoutine(watchFirstFrame);
        KRSetup::setIdentity();
        AppViews::install();
        return KRLaunch::run(argc, argv);
    }
    if (argc == 2 && std::strcmp(argv[1], "--empty-window") == 0) {
        qAddPreRoutine(watchFirstFrame);
        QApplication app(argc, argv);
        QMainWindow window;
        window.resize(KRWindowScene::firstSize);
        window.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    // A document to start on by hand, for a profiler: --write JOBS PATH.
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        const QByteArray bytes = KRStoreWriter::write(makeDocument(std::atoi(argv[2])));
        return KRFileSaver::writeAtomically(QString::fromLocal8Bit(argv[3]), bytes).isEmpty() ? 0 : 1;
    }
    run();
    return 0;
}
