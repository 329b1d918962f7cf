#include "QLMRHelpWindow.h"

#include "QLMRAbout.h"
#include "QLMRHelpViewer.h"
#include "QLMRKitHost.h"
#include "QLMRThemeRoot.h"
#include "QLSearchField.h"
#include "QLWindowFrame.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Remembers its place and size (see QLWindowFrame::remember) and never quits
// the application by closing. Escape empties a search that holds text, and
// closes the window when there is none.
class HelpWindow : public QWidget
{
public:
    HelpWindow() : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QLMRHelp::windowGeometryKey);
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAttribute(Qt::WA_QuitOnClose, false);
        setMinimumSize(QLMRHelpViewer::minimumViewerSize);
        QLWindowFrame::remember(this, QLMRHelp::windowGeometryKey);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        auto *viewer = findChild<QLMRHelpViewer *>();
        if (viewer && !viewer->query().isEmpty())
            viewer->searchField()->setText(QString());
        else
            close();
    }
};

QPointer<HelpWindow> &helpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

namespace QLMRHelp {

void show(const QString &topic)
{
    QPointer<HelpWindow> &window = helpWindow();
    if (window.isNull()) {
        window = new HelpWindow;
        QLWindowFrame::place(window, QLMRHelp::windowGeometryKey, QLMRHelp::firstWindowSize);
    }
    window->setWindowTitle(QLMRKitHost::appName() + QStringLiteral(" Help"));
    window->setWindowIcon(QLMRAbout::applicationIcon());

    // A fresh viewer at every opening, and after every theme change.
    QLMRThemeRoot *root = QLMRThemeRoot::fillWindow(window, [topic] { return new QLMRHelpViewer(topic); });
    // Typing searches at once, also after a theme change has made the viewer anew.
    const auto focusSearch = [root] {
        if (auto *viewer = qobject_cast<QLMRHelpViewer *>(root->content()))
            viewer->searchField()->setFocus(Qt::OtherFocusReason);
    };
    focusSearch();
    QObject::connect(root, &QLMRThemeRoot::contentRebuilt, root, focusSearch);

    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *window()
{
    return helpWindow().data();
}

} // namespace QLMRHelp
