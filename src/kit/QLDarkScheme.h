#pragma once

#include "QLMRTheme.h"

#include <QColor>
#include <QPalette>

// Every window is dark, whatever the theme: the kit's style (Fusion, with scroll
// bars, combo boxes, sliders and focus frames in the kit's look) with a dark
// palette made from the kit's colours, so the controls Qt draws itself (line
// edits, combo boxes, date edits, message boxes, file dialogs) match the theme.
namespace QLDarkScheme {

// The colour of links: one blue, made lighter in a theme whose panels are too
// light for it to reach the text ratio on them (see QLContrast).
QColor linkColor(const QLKitTheme &theme);
// In the current theme.
QColor linkColor();

// The palette for these colours.
QPalette palette(const QLKitTheme &theme);

// Puts the kit's style and the palette of QLMRKitHost::theme() on the
// application; does nothing when both are already in place. Theme roots call it
// when they are made and after every theme change. Needs a QApplication.
void apply();

} // namespace QLDarkScheme
