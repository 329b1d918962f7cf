/*
 * Registers with the screen host a factory that builds a LibraryView over the shared model.
 */
#include "PlanLibraryScreen.h"

#include "AppModel.h"
#include "LibraryView.h"
#include "ScreenHost.h"

namespace PlanLibraryScreen {

void install()
{
    ScreenHost::setFactory(Screen::library, []() -> QWidget * { return new LibraryView(*AppModel::shared()); });
}

} // namespace PlanLibraryScreen
