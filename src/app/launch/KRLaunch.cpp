#include "KRLaunch.h"

#include "AppModel.h"
#include "KRAlert.h"
#include "KRFileSaver.h"
#include "KRInfo.h"
#include "Opener.h"
#include "KRLibrary.h"
#include "KRSetup.h"
#include "KRStore.h"
#include "KRWindowScene.h"
#include "QLMRAbout.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Watches the main window's close events; see KRLaunch::quitWhenClosed.
class QuitWhenClosed : public QObject
{
public:
    explicit QuitWhenClosed(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Close) {
            // The window decides after this filter whether it closes; look
            // once it has.
            QTimer::singleShot(0, this, [this] {
                if (m_window && !m_window->isVisible()) {
                    QApplication::closeAllWindows();
                    QCoreApplication::quit();
                }
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

KRLaunch::KRLaunch(WindowFactory makeWindow, QString serverName)
    : m_makeWindow(makeWindow ? std::move(makeWindow) : WindowFactory(KRWindowScene::create)),
      m_instance(std::move(serverName))
{
}

KRLaunch::~KRLaunch()
{
    delete m_window.data();
    if (m_store && KRStore::shared() == m_store.get())
        KRStore::setShared(nullptr);
}

KRLaunch::Outcome KRLaunch::start()
{
    const QString dataPath = KRInfo::dataURL();

    m_lock = std::make_unique<KRDataLock>(dataPath);
    const KRDataLock::Claim claim = m_lock->claim();
    if (claim == KRDataLock::Claim::heldElsewhere || claim == KRDataLock::Claim::notAFile) {
        m_refusal = m_lock->refusal();
        return Outcome::refused;
    }
    // With the lock ours no other copy is saving: a temporary file of a save
    // is left over from one that was cut short.
    if (claim == KRDataLock::Claim::held)
        KRFileSaver::removeStaleTemporaries(dataPath);
    m_instance.listen();

    KRSetup::configure();
    m_store = std::make_unique<KRStore>(dataPath, QDateTime::currentDateTime(), [this](const QString &path) {
        m_replacementLock.reset();
        auto lock = std::make_unique<KRDataLock>(path);
        // A lock that cannot be made at all is no other copy's; the first
        // save tells what is wrong with the folder.
        const KRDataLock::Claim answer = lock->claim();
        if (answer != KRDataLock::Claim::held && answer != KRDataLock::Claim::unavailable)
            return false;
        m_replacementLock = std::move(lock);
        return true;
    });
    // A newer version's file is closed on, as a held lock is.
    if (m_store->refusal()) {
        m_refusal = *m_store->refusal();
        m_store.reset();
        return Outcome::refused;
    }
    KRStore::setShared(m_store.get());
    // The saved 30-day plan is the picked one from the first screen on.
    AppModel::shared()->pickSavedPlans(m_store->data().calendar);

    // The catalogue was loaded while the kit was configured.
    if (const std::optional<QString> message =
            startupMessage(m_store->loadError(), KRLibrary::shared().loadProblems())) {
        QTimer::singleShot(0, AppModel::shared(),
                           [text = *message] { AppModel::shared()->setMessage(text); });
    }

    Opener::replace(Opener::desktop());

    m_window = m_makeWindow();
    quitWhenClosed(m_window);
    QObject::connect(&m_instance, &KRSingleInstance::activationRequested, m_window,
                     [window = m_window] { bringToFront(window); });
    m_window->show();
    return Outcome::running;
}

int KRLaunch::run(int &argc, char **argv)
{
    // A second copy needs no display: it only passes the request on.
    if (KRSingleInstance::activateRunningCopy())
        return 0;

    QApplication application(argc, argv);
    QApplication::setWindowIcon(QLMRAbout::applicationIcon());
    // Ties the window to the installed desktop entry (its name and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrovan"));
    KRLaunch launch;
    if (launch.start() == Outcome::refused) {
        std::unique_ptr<KRAlert> box(KRAlert::message(launch.refusal(), nullptr));
        QObject::connect(box.get(), &QDialog::finished, &application, &QCoreApplication::quit);
        box->open();
        application.exec();
        return 1;
    }
    return application.exec();
}

QString KRLaunch::catalogueProblemsHeading()
{
    return QStringLiteral("Some built-in plan data could not be loaded. Please reinstall the app.");
}

std::optional<QString> KRLaunch::startupMessage(const std::optional<QString> &loadError,
                                                const QStringList &catalogueProblems)
{
    std::optional<QString> catalogue;
    if (!catalogueProblems.isEmpty())
        catalogue = catalogueProblemsHeading() + u'\n' + catalogueProblems.join(u'\n');
    if (loadError && catalogue)
        return *loadError + QStringLiteral("\n\n") + *catalogue;
    return loadError ? loadError : catalogue;
}

void KRLaunch::quitWhenClosed(QWidget *window)
{
    window->installEventFilter(new QuitWhenClosed(window));
}

void KRLaunch::bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
