#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class KRStore;

// The screenshot mode ("--kr-snapshot" FOLDER) that start-up asks after the
// child modes and before "--selftest": it fills a store of its own in FOLDER
// with a first week of a side business, draws every screen of the main window
// (and the help viewer and the job editor) into numbered PNG files, writes the
// four sample PDFs beside them and prints one line per file. It never touches
// the user's data file, opens nothing, and puts the theme and zoom
// preferences back on every path. The screens and editors are the ones
// registered with ScreenHost and EditorHost (AppViews::install()).
namespace KRSnapshot {

inline const QString snapshotSwitch = QStringLiteral("--kr-snapshot");
// The mode's own data file inside the output folder.
inline const QString sampleFileName = QStringLiteral("snapshot-sample.json");

// The folder after the first "--kr-snapshot"; none when there is no such
// switch or it is the last argument.
std::optional<QString> folderArgument(const QStringList &arguments);

// Runs the mode when the arguments (program path first) ask for it and gives
// its status: 0, or 1 when the sample data failed or a file could not be
// drawn or written. None otherwise, and nothing is made or changed. Creates
// the QApplication when none exists (offscreen without a display).
std::optional<int> handle(const QStringList &arguments);

// The mode itself, into `folder` (made with its parents when missing).
int run(const QString &folder);

// The shot names in the order they are taken: 25 of the main window, the help
// viewer and the job editor.
QStringList shotNames();

// Fills an empty store through its public operations with the sample
// business: a calendar of "pressure-washing" and "window-washing" whose day 7
// is `today`, five clients, seven jobs, two invoices (1001 unpaid, 1002
// paid), four expenses, five trips, the tasks of days 1 to 6 ticked but the
// last two of day 6, and a note on day 4. Throws the first error a store
// operation throws; what was saved before stays.
void sample(KRStore &store, const QDate &today = QDate::currentDate());

} // namespace KRSnapshot
