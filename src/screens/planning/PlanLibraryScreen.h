#pragma once

// Registers the Plan Library screen (the plan grid and the plan pages) with
// the screen host. The window application and the test programs call it
// before the screen is shown; calling it again changes nothing.
namespace PlanLibraryScreen {

void install();

} // namespace PlanLibraryScreen
