#pragma once

#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <optional>

// Keeps a second process from writing the user's data file: the window
// application holds a lock file beside the data file for as long as it runs.
// A lock left by a process that is gone is taken over; one held by a live
// process, here or on another computer sharing the folder, is never stolen,
// however old it is. A lock file that names no owner (cut short as it was
// written, emptied by a copy or sync tool) is taken over once it is older
// than a starting copy needs to write one.
//
// Every save renames the file's previous version to its backup name, so the
// backup name is locked as well: a copy started on the backup name of a file
// that is open (or on a file whose backup name is open, or that shares its
// backup name) is refused, whichever copy came first.
class KRDataLock
{
public:
    enum class Claim {
        held,          // this process holds the lock now
        heldElsewhere, // a live process holds it, or one that cannot be told
                       // gone (on another computer; a young lock file that
                       // names no owner): do not open the file
        notAFile,      // something other than a regular file stands where a
                       // lock file goes: do not open the file
        unavailable,   // no lock file could be made (for example a folder
                       // that cannot be written); nothing else can be told
    };

    // The lock for the data file at `dataPath` and its backup name. The
    // file's folder is made first, so that a first start is locked as well.
    explicit KRDataLock(const QString &dataPath);

    // The file's one name (symbolic links followed, the folder canonical)
    // with ".lock" added, so every way of naming one data file meets the
    // same lock.
    static QString lockPath(const QString &dataPath);
    // The sentence the user reads when another copy has the file open.
    static QString heldElsewhereMessage(const QString &dataPath);

    // A lock file in the way of a start that no live copy on this computer
    // holds: the process and the computer it names, or none.
    struct InTheWay {
        QString lockPath;
        QString host;   // empty: a computer the file does not name
        qint64 pid = 0; // 0: the file names no owner
    };
    // The sentence the user reads when `locks` stand in the way: every one of
    // them with what it names, and, if no copy runs, that deleting exactly
    // those files opens the data.
    static QString inTheWayMessage(const QList<InTheWay> &locks);
    // The same for one lock file that names a process on another computer:
    // nothing here can tell whether it still runs. An empty `host` is told
    // as another computer.
    static QString otherComputerMessage(const QString &lockPath, const QString &host, qint64 pid);
    // The same for one lock file that names no owner and is too young to be
    // taken over.
    static QString unreadableMessage(const QString &lockPath);
    // The sentence the user reads when `lockPath` is no regular file.
    static QString notAFileMessage(const QString &lockPath);

    // How old a lock file that names no owner must be before it is taken
    // over: a starting copy writes its owner at once.
    static constexpr int unreadableGraceSeconds = 60;

    // Looks at every lock file's place before taking any: a FIFO there
    // would block the lock's read of its owner for ever, and a refusal names
    // every lock file in the way and changes nothing. A lock file seen naming
    // no owner, or one that another copy is taking over, is looked at again
    // for a moment: the copy that made it may be writing its owner. Takes
    // both locks or neither.
    Claim claim();
    bool isHeld() const { return m_lock.isLocked(); }
    // The sentence for the user after claim() answered heldElsewhere or
    // notAFile: which of the messages above fits what stands in the way.
    const QString &refusal() const { return m_refusal; }

private:
    // Takes `lock`, or tells why not in m_refusal.
    Claim hold(QLockFile &lock);

    QString m_dataPath;
    // The data file's lock path, then the backup name's unless both lead
    // to one file.
    QStringList m_lockPaths;
    QLockFile m_lock;
    std::optional<QLockFile> m_backupLock;
    QString m_refusal;
};
