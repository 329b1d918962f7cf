#include "QLMRAbout.h"

#include "QLMRAboutView.h"
#include "QLMRKitHost.h"
#include "QLMRThemeRoot.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace {

QStringList &storedLines()
{
    static QStringList lines;
    return lines;
}

QPointer<QWidget> &aboutWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// The About window: fixed at 440 wide and as tall as its content needs (at least
// 380), with only a close button; Escape closes it too.
class AboutWindow : public QWidget
{
public:
    AboutWindow()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setObjectName(QStringLiteral("QLMRAboutWindow"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAttribute(Qt::WA_QuitOnClose, false);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(event);
    }
};

void fitAndCentre(QWidget *window, bool centre)
{
    const int width = QLMRAboutView::windowWidth;
    int height = QLMRAboutView::minimumWindowHeight;
    if (QLayout *layout = window->layout()) {
        layout->activate();
        if (layout->hasHeightForWidth())
            height = std::max(height, layout->totalHeightForWidth(width));
        else
            height = std::max(height, layout->totalSizeHint().height());
    }
    window->setFixedSize(width, height);
    if (!centre)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(width / 2, height / 2));
    }
}

} // namespace

namespace QLMRAbout {

QStringList extraLines()
{
    return storedLines();
}

void setExtraLines(const QStringList &lines)
{
    storedLines() = lines;
}

QString versionLine(const QLMRBundle &bundle)
{
    const QString shortVersion =
        QLMRBundle::holdsText(bundle.shortVersion) ? bundle.shortVersion.toString() : QStringLiteral("1.0");
    QString line = QStringLiteral("Version ") + shortVersion;
    if (QLMRBundle::holdsText(bundle.buildNumber))
        line += QStringLiteral(" (") + bundle.buildNumber.toString() + QLatin1Char(')');
    return line;
}

QString version()
{
    return versionLine(QLMRBundle::current());
}

QString copyrightLine(const QDate &today)
{
    return QStringLiteral("\u00A9 ") + QString::number(today.year()) + QStringLiteral(" Quillmere (QLMR)");
}

QString copyrightLine()
{
    return copyrightLine(QDate::currentDate());
}

QIcon applicationIcon()
{
    const QIcon shared = QGuiApplication::windowIcon();
    if (!shared.isNull())
        return shared;
    return QIcon(QStringLiteral(":/kestrovan/icon.png"));
}

void show()
{
    QPointer<QWidget> &window = aboutWindow();
    const bool created = window.isNull();
    if (created)
        window = new AboutWindow;
    window->setWindowTitle(QStringLiteral("About ") + QLMRKitHost::appName());
    window->setWindowIcon(applicationIcon());

    // New content at every call: the current name, lines and theme.
    QLMRThemeRoot::fillWindow(window, [] { return new QLMRAboutView; });
    fitAndCentre(window, created);

    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *window()
{
    return aboutWindow().data();
}

} // namespace QLMRAbout
