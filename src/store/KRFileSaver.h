#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one way this application puts bytes on disk. Each function returns an empty
// text on success, else the platform's reason, so callers decide what to tell the
// user and nothing here throws.
namespace KRFileSaver {

// Replaces the file at `path` with `bytes` so that, after a crash or power loss,
// the file holds either its old or its new content in full: the bytes go to a
// temporary file in the same folder, which is synced to disk and renamed over
// the file, and then the folder itself is synced so the rename lasts too. The
// file keeps its permissions (a new one gets the usual 0666 less the umask), a
// symbolic link is written through, and a failure gives the system's own
// reason ("No space left on device", "Read-only file system", ...).
QString writeAtomically(const QString &path, const QByteArray &bytes);

// Whether a save could write `path` now: a temporary file is made beside it,
// named as writeAtomically names its own, and removed at once. Empty when it
// could be made, else the system's reason ("Permission denied", "Read-only
// file system"). Permissions alone cannot tell: they do not stop root, and a
// folder can refuse new files whatever they say.
QString probeFolder(const QString &path);

// Makes `backupPath` a copy of the file at `path`, in the same way: written to
// a temporary file that is synced and replaces the old backup in one rename,
// so a backup never goes missing halfway, with the permissions of the file at
// `path`. A folder standing at `backupPath` is never removed (the rename
// simply fails).
QString copyReplacing(const QString &path, const QString &backupPath);

// Makes `backupPath` hold the file now at `path` without copying a byte: a
// hard link to it is made under a temporary name beside the backup and
// renamed over the backup in one step, and the folder is synced. This is a
// whole copy as long as the file is only ever replaced (writeAtomically),
// never written in place, and a backup never goes missing halfway. Where no
// link can be made (another file system, one without links), the file is
// copied as copyReplacing does.
QString linkReplacing(const QString &path, const QString &backupPath);

// "Kestrovan.json" gives "Kestrovan.previous.json"; a name without an extension
// gets ".previous.json" added to the whole name. Same folder.
QString backupPathFor(const QString &path);

// Flushes a folder's entries (renames, new files) to disk. Best effort.
bool syncFolder(const QString &folder);

// Removes what saves of `path` that were cut short (a crash, a kill) left
// behind: the temporary files that writeAtomically and copyReplacing make
// beside the file and its backup, "." + name + "." + six letters or digits
// (".Kestrovan.json.a1B2c3", ".Kestrovan.previous.json.Zz0099"), regular
// files only. Call it only while no other process can be saving `path` (with
// its lock held). Returns the paths removed.
QStringList removeStaleTemporaries(const QString &path);

// The one name of the file that writes to `path` land in: symbolic links to
// the file followed as writeAtomically follows them, then the folder's
// canonical path (no links, no "." or "..") joined with the file's name. Two
// spellings of one data file give the same text. A folder that does not exist
// leaves the path absolute but otherwise as written.
QString canonicalTarget(const QString &path);

// Gives the file at `path` the name `newPath` in one step, unless something
// already stands at `newPath`: nothing is ever replaced. The folder is synced
// afterwards. Empty on success, else the system's reason ("File exists").
QString moveWithoutReplacing(const QString &path, const QString &newPath);

} // namespace KRFileSaver
