#pragma once

#include "KRDataLock.h"
#include "KRSingleInstance.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class KRStore;

// The window application's start-up, once the command-line modes have
// declined: one copy per user, one writer per data file, the kit, the store,
// the start-up message and the main window. It owns what it made and puts
// KRStore::shared() back to none when it goes.
class KRLaunch
{
public:
    enum class Outcome {
        running, // the window is shown; run the event loop
        refused, // another process has the data file open, its lock
                 // cannot be judged, or a newer version made it; see
                 // refusal()
    };

    using WindowFactory = std::function<QWidget *()>;

    // `makeWindow` makes the main window, not yet shown; KRWindowScene::create
    // by default.
    explicit KRLaunch(WindowFactory makeWindow = {},
                      QString serverName = KRSingleInstance::serverName());
    ~KRLaunch();

    KRLaunch(const KRLaunch &) = delete;
    KRLaunch &operator=(const KRLaunch &) = delete;

    // Needs the QApplication. In order: claims the data file's lock and its
    // backup name's (a holder, or a lock's place taken by something that is
    // no regular file, refuses the start before anything is read) and,
    // holding them, removes the temporary files of saves cut short, listens
    // for later copies (a failure is no reason to stop), configures the kit
    // (which loads the catalogue), creates the store on KRInfo::dataURL()
    // (a damaged or missing file's new file is locked the same way, and
    // takes another name while another copy holds it; a newer version's
    // file refuses the start), queues the start-up
    // message for the first turn of the event loop, installs the opener,
    // and shows the window.
    Outcome start();

    // The sentence for the user when start() refused.
    const QString &refusal() const { return m_refusal; }
    KRStore *store() const { return m_store.get(); }
    QWidget *window() const { return m_window; }
    KRSingleInstance &instance() { return m_instance; }

    // The whole window application for main(): hands over to a running copy
    // of this user before touching the window system (status 0), else makes
    // the QApplication, starts, and runs until the main window closes. A
    // refused start shows its sentence and ends with status 1.
    static int run(int &argc, char **argv);

    // The text the user reads once the window is up, if any: the store's
    // sentence about a damaged data file, the catalogue's problems under their
    // heading, or both, the store's first and a blank line between, so that
    // neither hides the other.
    static std::optional<QString> startupMessage(const std::optional<QString> &loadError,
                                                 const QStringList &catalogueProblems);
    static QString catalogueProblemsHeading();

    // Closing `window` ends the application and closes its other windows
    // (Help, About) with it. A close the window refuses changes nothing.
    static void quitWhenClosed(QWidget *window);
    // Shows, un-minimises, raises and activates `window`.
    static void bringToFront(QWidget *window);

private:
    WindowFactory m_makeWindow;
    KRSingleInstance m_instance;
    std::unique_ptr<KRDataLock> m_lock;
    // The new file's, when the store saves under another name.
    std::unique_ptr<KRDataLock> m_replacementLock;
    std::unique_ptr<KRStore> m_store;
    QPointer<QWidget> m_window;
    QString m_refusal;
};
