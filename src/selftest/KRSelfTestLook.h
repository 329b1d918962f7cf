#pragma once

#include "KRTestRun.h"

#include <QList>
#include <QString>
#include <QStringList>

struct QLMRHelpTopic;
struct QLMRTheme;

// The self-test section over what the user sees: the six themes and their
// families, that a theme change reaches the colours the views paint with, the
// Command Center drawn in every theme, the zoom limits, and a Help that is
// complete, reachable from every screen, searchable and substantial.
namespace KRSelfTest {

inline const QString lookTitle = QStringLiteral("Themes, zoom, Help and screens");

// Themes, zoom, Help and screens. Draws the Command Center (the screen host's
// view of the dashboard, so the screens must be registered) over a store of
// its own, "look.json" inside `folder`, and puts the shared store back; it
// leaves the theme and zoom preferences changed for the runner to restore.
void lookTests(KRTestRun &run, const QString &folder);

// Exactly six themes: two of the masculine family, two of the feminine, at
// least one black and at least one gray.
bool sixThemes(const QList<QLMRTheme> &themes);

// The ids, in order, of the topics whose body has fewer than 250 characters
// (user-perceived characters, so an accented letter counts once).
QStringList thinTopics(const QList<QLMRHelpTopic> &topics);

} // namespace KRSelfTest
