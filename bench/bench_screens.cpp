// The window's screens at 10 and 10,000 jobs (100,000 as an extra row), with
// clients, invoices, expenses and trips in proportion, on the real main
// window of the window application, offscreen:
//   switch:  for each screen, the time from choosing it to its first whole
//            frame (the old page gone, the new one made, laid out and
//            painted), against the floor of switching to an empty page of the
//            same window;
//   change:  on the Jobs screen, one status change: the store's part (the
//            edit, its encoding and the save) timed apart from the screen's
//            (the rebuild and the repaint that follow), and the whole held
//            against the store's write floor (the previous file copied
//            beside it, the new bytes written durably);
//   memory:  the peak resident memory of the window process after all of
//            that, against a process that only opens the same store.
// Every size runs in a process of its own, with preferences, runtime folder
// and data file of its own, so each peak is its own.
#include "AppModel.h"
#include "AppViews.h"
#include "KRFileSaver.h"
#include "KRLaunch.h"
#include "KRSetup.h"
#include "KRStore.h"
#include "KRStoreWriter.h"
#include "ScreenHost.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int samples = 7;

// Counts the paints of one window, so a figure is known to include one.
class Paints : public QObject
{
public:
    explicit Paints(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window)
                ++m_count;
        }
        return false;
    }

private:
    QWidget *m_window;
    int m_count = 0;
};

Paints *g_paints = nullptr;

// Everything queued by a change runs, as the event loop would run it: the
// deferred rebuilds, the layouts, the old page's deletion and the paint of
// what changed.
void settle(bool mustPaint = true)
{
    const int before = g_paints->count();
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (mustPaint && g_paints->count() == before)
        qFatal("nothing was painted on %s", qPrintable(AppModel::shared()->screen().rawValue()));
}

// Milliseconds from choosing `target` to its painted frame, coming from an
// empty page. With `empty`, `target` shows an empty page itself: the floor.
double switchTo(Screen target, bool empty)
{
    AppModel &model = *AppModel::shared();
    // The empty page comes first, for a screen that is neither the one shown
    // nor the target.
    Screen pad = Screen::settings;
    for (Screen candidate : {Screen::settings, Screen::lessons, Screen::calendar}) {
        if (!(candidate == target) && !(candidate == model.screen())) {
            pad = candidate;
            break;
        }
    }
    ScreenHost::setFactory(pad, [pad] { return ScreenHost::standIn(pad); });
    if (empty)
        ScreenHost::setFactory(target, [target] { return ScreenHost::standIn(target); });
    model.setScreen(pad);
    settle();
    QElapsedTimer clock;
    clock.start();
    model.setScreen(target);
    settle();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    AppViews::install();
    return ms;
}

// One child: the window on the data file of KR_DATA_PATH. With `only`, for a
// profiler, it switches to that screen `times` times, or with "change" makes
// `times` status changes on the Jobs screen, and does nothing else.
int runWindow(int argc, char **argv, const QString &only = QString(), int times = 0)
{
    // The offscreen platform's notes about window hints are no figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication application(argc, argv);
    KRSetup::setIdentity();
    AppViews::install();
    KRLaunch launch;
    if (launch.start() != KRLaunch::Outcome::running)
        qFatal("the window did not start");
    QWidget *window = launch.window();
    Paints paints(window);
    g_paints = &paints;
    settle(false);
    // Idle for a moment, as a window shown to a user is before the first
    // click: what waits for a pause (the backdrop's image) is made.
    QEventLoop idle;
    QTimer::singleShot(600, &idle, &QEventLoop::quit);
    idle.exec();
    KRStore &store = *launch.store();
    if (!only.isEmpty() && only != QLatin1String("change")) {
        const std::optional<Screen> screen = Screen::fromRawValue(only);
        if (!screen)
            qFatal("no such screen");
        for (int i = 0; i < times; ++i)
            switchTo(*screen, false);
        return 0;
    }

    std::vector<double> floor;
    for (int i = 0; i < (only.isEmpty() ? samples : 0); ++i)
        floor.push_back(switchTo(Screen::jobs, true));
    if (only.isEmpty())
        std::printf("floor %.3f\n", median(floor));
    for (Screen screen : only.isEmpty() ? Screen::allCases() : QList<Screen>()) {
        std::vector<double> runs;
        for (int i = 0; i < samples; ++i)
            runs.push_back(switchTo(screen, false));
        std::printf("switch %s %.3f\n", qPrintable(screen.rawValue()), median(runs));
    }

    // One status change on the Jobs screen, to the newest job (the first row).
    AppModel::shared()->setScreen(Screen::jobs);
    settle();
    const QString floorPath = QFileInfo(store.url()).dir().filePath(QStringLiteral("floor.json"));
    const QString floorBackup = QFileInfo(store.url()).dir().filePath(QStringLiteral("floor.previous.json"));
    if (!KRFileSaver::writeAtomically(floorPath, KRStoreWriter::write(store.data())).isEmpty())
        qFatal("could not write the floor's file");
    qsizetype newest = 0;
    for (qsizetype i = 1; i < store.data().jobs.size(); ++i) {
        if (store.data().jobs.at(i).date.seconds > store.data().jobs.at(newest).date.seconds)
            newest = i;
    }
    std::vector<double> saves, screens, writeFloor;
    for (int i = 0; i < (only.isEmpty() ? samples : times); ++i) {
        const KRJob job = store.data().jobs.at(newest);
        const KRJobStatus next = allJobStatuses().at((std::size_t(job.status) + 1) % allJobStatuses().size());
        QElapsedTimer clock;
        clock.start();
        AppModel::shared()->run([&] { store.setStatus(next, job); });
        const qint64 saved = clock.nsecsElapsed();
        settle();
        saves.push_back(double(saved) / 1e6);
        screens.push_back(double(clock.nsecsElapsed() - saved) / 1e6);
        if (only.isEmpty())
            writeFloor.push_back(changeFloorNs(floorPath, floorBackup, KRStoreWriter::write(store.data())) / 1e6);
    }
    if (!only.isEmpty())
        return 0;
    std::printf("save %.3f\n", median(saves));
    std::printf("rebuild %.3f\n", median(screens));
    std::printf("writefloor %.3f\n", median(writeFloor));
    std::printf("peak %ld\n", peakKiB());
    std::fflush(stdout);
    return 0;
}

struct Figures {
    std::map<QString, double> values;
    long peakKiB = 0;
};

QProcessEnvironment environmentIn(const QTemporaryDir &dir, const QString &dataFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("KR_DATA_PATH"), dataFile);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + QDir(QCoreApplication::applicationDirPath())
                                                              .filePath(QStringLiteral("bench-screen.json")));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    return env;
}

QList<QByteArray> runChild(const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("a child failed");
    return child.readAllStandardOutput().trimmed().split('\n');
}

Figures measure(int jobs)
{
    QTemporaryDir dir;
    for (const char *name : {"config", "runtime", "data", "share"})
        QDir(dir.path()).mkpath(QString::fromLatin1(name));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString dataFile = dir.filePath(QStringLiteral("data/Kestrovan.json"));
    if (!KRFileSaver::writeAtomically(dataFile, KRStoreWriter::write(makeDocument(jobs))).isEmpty())
        qFatal("could not write the document");
    const QProcessEnvironment env = environmentIn(dir, dataFile);

    Figures figures;
    for (const QByteArray &line : runChild({QStringLiteral("--window")}, env)) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2 && words.at(0) == "peak")
            figures.peakKiB = words.at(1).toLong();
        else if (words.size() == 2)
            figures.values[QString::fromLatin1(words.at(0))] = words.at(1).toDouble();
        else if (words.size() == 3)
            figures.values[QString::fromLatin1(words.at(0) + ' ' + words.at(1))] = words.at(2).toDouble();
    }
    const QList<QByteArray> store = runChild({QStringLiteral("--store"), dataFile}, env);
    figures.values[QStringLiteral("storepeak")] = store.value(0).toDouble();
    return figures;
}

void report(int jobs, const Figures &f)
{
    const auto value = [&](const QString &key) {
        const auto it = f.values.find(key);
        return it == f.values.end() ? -1.0 : it->second;
    };
    const double floor = value(QStringLiteral("floor"));
    std::printf("%d jobs\n", jobs);
    std::printf("  switch to an empty page (floor) %8.1f ms\n", floor);
    for (Screen screen : Screen::allCases()) {
        const double ms = value(QStringLiteral("switch ") + screen.rawValue());
        std::printf("  switch to %-10s %8.1f ms  %5.2f x floor  %4.1f frames (target 3)\n",
                    qPrintable(screen.rawValue()), ms, ms / floor, ms / (1000.0 / 60));
    }
    const double rebuild = value(QStringLiteral("rebuild"));
    const double save = value(QStringLiteral("save"));
    const double writeFloor = value(QStringLiteral("writefloor"));
    std::printf("  status change: rebuild and repaint %6.1f ms  %4.2f frames (target 1)\n", rebuild,
                rebuild / (1000.0 / 60));
    std::printf("  status change: save %6.1f ms, with the screen %6.1f ms  write floor %6.1f ms  ratio %.2f "
                "(target 1.5)\n",
                save, save + rebuild, writeFloor, (save + rebuild) / writeFloor);
    const double storePeak = value(QStringLiteral("storepeak"));
    std::printf("  peak memory %6.1f MB  store alone %6.1f MB  ratio %.2f (target 2)\n", double(f.peakKiB) / 1024,
                storePeak / 1024, double(f.peakKiB) / storePeak);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--window") == 0)
        return runWindow(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0)
        return runWindow(argc, argv, QString::fromLatin1(argv[2]), std::atoi(argv[3]));
    // A document to start on by hand, for a profiler: --write JOBS PATH.
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        QCoreApplication app(argc, argv);
        const QByteArray bytes = KRStoreWriter::write(makeDocument(std::atoi(argv[2])));
        return KRFileSaver::writeAtomically(QString::fromLocal8Bit(argv[3]), bytes).isEmpty() ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--store") == 0) {
        QCoreApplication app(argc, argv);
        const KRStore store(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", store.loadError() ? -1 : peakKiB());
        return 0;
    }
    QCoreApplication app(argc, argv);
    std::printf("median of %d; frames of 1/60 s\n", samples);
    for (int jobs : {10, 10000, 100000})
        report(jobs, measure(jobs));
    return 0;
}
