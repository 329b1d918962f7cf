#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

// Where a top-level window goes and how its place is kept: remembered in the
// preferences (through Prefs) under a key of its own, and put back only where
// the user can still reach it.
namespace QLWindowFrame {

// `size` centred in `area`; a frame larger than the area keeps its top-left
// corner (the title bar) on it.
QRect centred(const QSize &size, const QRect &area);

// The top edge of a window frame, where the title bar is.
QRect grip(const QRect &frame);

// The screen whose available area holds most of `rect`; none when no screen
// holds any of it.
QScreen *screenHolding(const QRect &rect);

// Whether enough of the title bar lies on a screen for the user to drag it.
bool reachable(const QRect &frame);

// How a window is placed when nothing usable is remembered.
enum class FirstSize {
    asGiven,       // `firstSize` even when the screen is smaller
    fittedToScreen // `firstSize` no larger than the screen's available area
};

// `firstSize` for a window on a screen whose available area is `area`: as
// given, or bounded by the area, and in both cases never below `minimum`.
QSize firstSizeFor(QSize firstSize, const QRect &area, QSize minimum, FirstSize rule);

// Puts `window` where the frame remembered under `key` was, when one is and
// its title bar is still on a screen, made no larger than that screen (and no
// smaller than the window's minimum). Otherwise gives it `firstSize` by
// `rule`, centred on the primary screen. Answers whether the remembered frame
// was used.
bool place(QWidget *window, const QString &key, QSize firstSize, FirstSize rule = FirstSize::asGiven);

// Remembers `window`'s frame under `key` a moment after each move or resize
// while it is shown, at once when it is hidden (but not when it is hidden by
// being deleted, which a window of a class derived from QWidget tells), and
// at quit when a move is still waiting. Works through an event filter that
// `window` owns.
void remember(QWidget *window, const QString &key);

} // namespace QLWindowFrame
