#include "KRDataLock.h"

#include "KRFileSaver.h"
#include "KRInfo.h"

#include <QBuffer>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock file needs its folder, which on a first start nothing has made yet.
const QString &withFolderMade(const QString &dataPath)
{
    QDir().mkpath(QFileInfo(dataPath).absolutePath());
    return dataPath;
}

// The type of what stands at `path` (S_IFREG, S_IFIFO, S_IFLNK...), 0 when
// nothing does. A link is not followed and nothing is opened to tell.
mode_t typeAt(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Something stands at `path` that is no regular file; a symbolic link counts,
// since a lock file is never one.
bool standsInTheWay(const QString &path)
{
    const mode_t type = typeAt(path);
    return type != 0 && type != S_IFREG;
}

// What a lock file says of the process that holds it.
struct Owner {
    qint64 pid = 0;
    QString host;
    QByteArray hostId; // the machine's unique id; empty in older locks
};

// What stands at a lock file's place, seen without taking it.
struct LockLook {
    bool exists = false;
    std::optional<Owner> owner; // none when it names none (empty, cut short, not text) or cannot be read
    bool held = false;          // a live process on this computer holds it
};

// Reads the owner a lock file names by the rules QLockFile writes and reads
// it by. The file is opened without following a link and without waiting on
// anything that is no regular file: its place was looked at before, but
// something else may stand there by now.
LockLook lookAt(const QString &lockPath)
{
    LockLook look;
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        look.exists = errno != ENOENT;
        return look;
    }
    look.exists = true;
    QByteArray bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // The owner's lines come first; a lock file is a few dozen bytes.
        bytes.resize(4096);
        qsizetype size = 0;
        while (size < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
            if (got <= 0)
                break;
            size += got;
        }
        bytes.truncate(size);
    }

    QBuffer text(&bytes);
    text.open(QIODevice::ReadOnly | QIODevice::Text);
    const auto lineOf = [&text] {
        QByteArray read = text.readLine();
        read.chop(1);
        return read;
    };
    const QByteArray pidLine = lineOf();
    Owner owner;
    owner.pid = pidLine.toLongLong();
    lineOf(); // the program's name
    owner.host = QString::fromUtf8(lineOf());
    owner.hostId = lineOf();
    if (!pidLine.isEmpty() && owner.pid > 0) {
        look.owner = owner;
        // QLockFile keeps a file lock on it for as long as its owner runs,
        // taken before the owner was written, so asking disturbs no copy
        // that is making it.
        look.held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    }
    ::close(fd);
    return look;
}

// Whether the owner runs on this computer, judged as QLockFile judges it: by
// the machine's unique id where the lock has one, else by the host name.
bool onThisComputer(const Owner &owner)
{
    if (!owner.hostId.isEmpty()) {
        const QByteArray ours = QSysInfo::machineUniqueId();
        if (!ours.isEmpty())
            return owner.hostId == ours;
    }
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
}

// Whether the file at `path` was last written longer ago than the grace, or
// as long ahead (a clock set wrong): either way no copy is writing it now.
bool pastTheGrace(const QString &path)
{
    const QDateTime written = QFileInfo(path).lastModified();
    return written.isValid()
        && std::abs(written.secsTo(QDateTime::currentDateTime())) > KRDataLock::unreadableGraceSeconds;
}

// Removes a lock file that names no owner once it is past the grace. As Qt
// takes over a dead owner's lock, one copy at a time does it through a second
// lock beside it, and looks again once it holds that one; the removal itself
// fails while any process here still holds the file's own lock.
bool takeOverOwnerless(QLockFile &lock)
{
    const QString path = lock.fileName();
    if (!pastTheGrace(path))
        return false;
    QLockFile guard(path + QStringLiteral(".rmlock"));
    // Qt opens the file to remove it: only ever a regular one.
    return guard.tryLock(0) && !lookAt(path).owner && typeAt(path) == S_IFREG && pastTheGrace(path)
        && lock.removeStaleLockFile();
}

// How a lock file's place stands for a start that wants it.
enum class Standing {
    free,      // nothing there
    takenOver, // left by a copy that is gone from this computer, or naming no
               // owner and past the grace: a start takes it over
    heldHere,  // a live copy on this computer holds it
    foreign,   // names a process on another computer
    ownerless, // names no owner and is too young to be taken over
};

struct Seen {
    QString path;
    Standing standing = Standing::free;
    std::optional<Owner> owner;
};

Seen seenAt(const QString &path)
{
    const LockLook look = lookAt(path);
    Seen seen{path, Standing::free, look.owner};
    if (!look.exists)
        return seen;
    if (!look.owner)
        seen.standing = pastTheGrace(path) ? Standing::takenOver : Standing::ownerless;
    else if (!onThisComputer(*look.owner))
        seen.standing = Standing::foreign;
    else
        seen.standing = look.held ? Standing::heldHere : Standing::takenOver;
    return seen;
}

// How long a start looks again at a lock file naming no owner, and how often:
// a copy writes its owner just after it made the file, and one that takes a
// lock over removes the old file and makes its own. A start waits no longer.
constexpr int settleMs = 1000;
constexpr int lookAgainMs = 20;

// How `paths` stand, looked at again while one of them names no owner and
// is young, until it names one or the moment is over.
QList<Seen> settledAt(const QStringList &paths)
{
    const QDeadlineTimer deadline(settleMs);
    for (;;) {
        QList<Seen> seen;
        for (const QString &path : paths)
            seen.append(seenAt(path));
        const bool settled = std::none_of(seen.cbegin(), seen.cend(), [](const Seen &one) {
            return one.standing == Standing::ownerless;
        });
        if (settled || deadline.hasExpired())
            return seen;
        QThread::msleep(lookAgainMs);
    }
}

// "A", "A and B", "A, B and C".
QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// The sentence that refuses a start seeing `seen`, if anything there is in
// its way: a copy on this computer has the data open, whatever else stands
// there; else every lock file in the way, each with what it names.
std::optional<QString> refusalFor(const QList<Seen> &seen, const QString &dataPath)
{
    QList<KRDataLock::InTheWay> inTheWay;
    for (const Seen &one : seen) {
        if (one.standing == Standing::heldHere)
            return KRDataLock::heldElsewhereMessage(dataPath);
        if (one.standing == Standing::foreign)
            inTheWay.append({one.path, one.owner->host, one.owner->pid});
        else if (one.standing == Standing::ownerless)
            inTheWay.append({one.path});
    }
    if (inTheWay.isEmpty())
        return std::nullopt;
    return KRDataLock::inTheWayMessage(inTheWay);
}

} // namespace

KRDataLock::KRDataLock(const QString &dataPath)
    : m_dataPath(dataPath),
      m_lockPaths{lockPath(withFolderMade(dataPath)), lockPath(KRFileSaver::backupPathFor(dataPath))},
      m_lock(m_lockPaths.first())
{
    // Where Qt cannot see the owner's file lock (some network folders) it
    // would take over a lock older than 30 seconds from a live owner; these
    // locks live as long as the application.
    m_lock.setStaleLockTime(0);
    if (m_lockPaths[1] != m_lockPaths[0]) {
        m_backupLock.emplace(m_lockPaths[1]);
        m_backupLock->setStaleLockTime(0);
    } else {
        m_lockPaths.removeLast();
    }
}

QString KRDataLock::lockPath(const QString &dataPath)
{
    return KRFileSaver::canonicalTarget(dataPath) + QStringLiteral(".lock");
}

QString KRDataLock::heldElsewhereMessage(const QString &dataPath)
{
    return QStringLiteral("The data file ") + QDir::toNativeSeparators(dataPath)
        + QStringLiteral(" is already open in another copy of ") + KRInfo::appName
        + QStringLiteral(", so this copy will close without changing it.");
}

QString KRDataLock::inTheWayMessage(const QList<InTheWay> &locks)
{
    if (locks.isEmpty())
        return QString();
    const QString &app = KRInfo::appName;
    // Files naming one owner (as both of a copy that ran elsewhere do) share
    // one clause.
    QList<QList<InTheWay>> byOwner;
    for (const InTheWay &lock : locks) {
        const auto same = std::find_if(byOwner.begin(), byOwner.end(), [&lock](const QList<InTheWay> &group) {
            return group.first().pid == lock.pid && group.first().host == lock.host;
        });
        if (same == byOwner.end())
            byOwner.append({lock});
        else
            same->append(lock);
    }

    QStringList clauses;
    QStringList computers;
    bool namesNoOwner = false;
    for (const QList<InTheWay> &group : std::as_const(byOwner)) {
        QStringList paths;
        for (const InTheWay &lock : group)
            paths.append(QDir::toNativeSeparators(lock.lockPath));
        const bool several = group.size() > 1;
        QString clause = (several ? QStringLiteral("the lock files ") : QStringLiteral("the lock file ")) + listed(paths);
        const InTheWay &owner = group.first();
        if (owner.pid <= 0) {
            namesNoOwner = true;
            clause += (several ? QStringLiteral(" do not say") : QStringLiteral(" does not say"))
                + QStringLiteral(" which copy of ") + app + QStringLiteral(" has your data open");
        } else {
            if (!computers.contains(owner.host))
                computers.append(owner.host);
            const QString computer = owner.host.isEmpty()
                ? QStringLiteral("another computer")
                : QStringLiteral("the computer \u201c") + owner.host + QStringLiteral("\u201d");
            clause += (several ? QStringLiteral(" say") : QStringLiteral(" says"))
                + QStringLiteral(" your data is open in process ") + QString::number(owner.pid)
                + QStringLiteral(" on ") + computer;
        }
        clauses.append(clause);
    }

    QString text = listed(clauses);
    text[0] = text[0].toUpper();
    // A clause naming no owner has named the program already.
    text += namesNoOwner ? QStringLiteral(", so this copy")
                         : QStringLiteral(", so this copy of ") + app;
    text += QStringLiteral(" will close without changing anything. ");
    const QString there = computers.size() == 1 ? QStringLiteral("that computer") : QStringLiteral("those computers");
    if (computers.isEmpty())
        text += QStringLiteral("If no other copy of ") + app + QStringLiteral(" is running");
    else if (namesNoOwner)
        text += QStringLiteral("If no other copy of ") + app + QStringLiteral(" is running, here or on ") + there;
    else
        text += QStringLiteral("If no copy of ") + app + QStringLiteral(" runs on ") + there;
    const QString files = locks.size() == 1   ? QStringLiteral("that one file")
                        : locks.size() == 2 ? QStringLiteral("those two files")
                                            : QStringLiteral("those files");
    return text + QStringLiteral(", delete ") + files + QStringLiteral(" and start again to open your data.");
}

QString KRDataLock::otherComputerMessage(const QString &lockPath, const QString &host, qint64 pid)
{
    return inTheWayMessage({{lockPath, host, pid}});
}

QString KRDataLock::unreadableMessage(const QString &lockPath)
{
    return inTheWayMessage({{lockPath}});
}

QString KRDataLock::notAFileMessage(const QString &lockPath)
{
    return QStringLiteral("The lock file ") + QDir::toNativeSeparators(lockPath)
        + QStringLiteral(" is not a regular file, so ") + KRInfo::appName
        + QStringLiteral(" will close without changing anything.");
}

KRDataLock::Claim KRDataLock::claim()
{
    if (m_lock.isLocked())
        return Claim::held;
    m_refusal.clear();
    // Qt reads a lock file it finds to judge whether its owner is gone, and
    // takes a stale one over through a second lock file beside it.
    for (const QString &path : std::as_const(m_lockPaths)) {
        for (const QString &place : {path, path + QStringLiteral(".rmlock")}) {
            if (standsInTheWay(place)) {
                m_refusal = notAFileMessage(place);
                return Claim::notAFile;
            }
        }
    }
    // Every lock file in the way is told at once, so that deleting the ones
    // told opens the data.
    if (const std::optional<QString> refusal = refusalFor(settledAt(m_lockPaths), m_dataPath)) {
        m_refusal = *refusal;
        return Claim::heldElsewhere;
    }

    Claim claim = hold(m_lock);
    // A backup name that cannot be locked cannot be saved to either: only a
    // holder stops the start.
    if (claim != Claim::heldElsewhere && m_backupLock && hold(*m_backupLock) == Claim::heldElsewhere)
        claim = Claim::heldElsewhere;
    if (claim == Claim::heldElsewhere && m_lock.isLocked())
        m_lock.unlock();
    return claim;
}

KRDataLock::Claim KRDataLock::hold(QLockFile &lock)
{
    const QString path = lock.fileName();
    // Another copy may take the lock, or be taking it over, between the look
    // and the take: the loser looks again until it sees the winner.
    const QDeadlineTimer deadline(2 * settleMs);
    for (;;) {
        // Qt takes over the lock of a process gone from this computer itself.
        if (lock.isLocked() || lock.tryLock(0))
            return Claim::held;
        if (lock.error() != QLockFile::LockFailedError)
            return Claim::unavailable;
        const Seen seen = settledAt({path}).first();
        if (const std::optional<QString> refusal = refusalFor({seen}, m_dataPath)) {
            m_refusal = *refusal;
            return Claim::heldElsewhere;
        }
        // Gone while it was read: tried at once. Taking an ownerless one
        // over fails while another copy does it through the guard.
        const bool again = seen.standing == Standing::free
            || (seen.standing == Standing::takenOver && !seen.owner && takeOverOwnerless(lock));
        if (again && !deadline.hasExpired())
            continue;
        if (deadline.hasExpired()) {
            // An old file naming no owner that cannot be removed is the
            // user's to delete; else other copies keep taking the lock just
            // before this one, or Qt will not take a gone copy's over.
            const bool ownerless = seen.standing == Standing::takenOver && !seen.owner;
            m_refusal = ownerless ? unreadableMessage(path) : heldElsewhereMessage(m_dataPath);
            return Claim::heldElsewhere;
        }
        QThread::msleep(lookAgainMs);
    }
}
