#include "KRDataLock.h"

#include "KRFileSaver.h"
#include "KRInfo.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdlib>

#include <fcntl.h>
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

// The owner a lock file names, read by the rules QLockFile writes and reads
// it by; none when it names none (empty, cut short, not text) or cannot be
// read. The file is opened without following a link and without waiting on
// anything that is no regular file: its place was looked at before, but
// something else may stand there by now.
std::optional<Owner> ownerOf(const QString &lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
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
    ::close(fd);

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
    if (pidLine.isEmpty() || owner.pid <= 0)
        return std::nullopt;
    return owner;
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
    return guard.tryLock(0) && !ownerOf(path) && typeAt(path) == S_IFREG && pastTheGrace(path)
        && lock.removeStaleLockFile();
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

QString KRDataLock::otherComputerMessage(const QString &lockPath, const QString &host, qint64 pid)
{
    const QString computer = host.isEmpty()
        ? QStringLiteral("another computer")
        : QStringLiteral("the computer \u201c") + host + QStringLiteral("\u201d");
    return QStringLiteral("The lock file ") + QDir::toNativeSeparators(lockPath)
        + QStringLiteral(" says your data is open in process ") + QString::number(pid)
        + QStringLiteral(" on ") + computer + QStringLiteral(", so this copy of ") + KRInfo::appName
        + QStringLiteral(" will close without changing anything. If no copy of ") + KRInfo::appName
        + QStringLiteral(" runs on that computer, delete that one file and start again to open your data.");
}

QString KRDataLock::unreadableMessage(const QString &lockPath)
{
    return QStringLiteral("The lock file ") + QDir::toNativeSeparators(lockPath)
        + QStringLiteral(" does not say which copy of ") + KRInfo::appName
        + QStringLiteral(" has your data open, so this copy will close without changing anything. "
                         "If no other copy of ")
        + KRInfo::appName
        + QStringLiteral(" is running, delete that one file and start again to open your data.");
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
    // Qt has already taken over the lock of a process gone from this
    // computer. A lock file that vanishes while it is read, or is taken over
    // here, is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (lock.isLocked() || lock.tryLock(0))
            return Claim::held;
        if (lock.error() != QLockFile::LockFailedError)
            return Claim::unavailable;
        if (const std::optional<Owner> owner = ownerOf(path)) {
            m_refusal = onThisComputer(*owner) ? heldElsewhereMessage(m_dataPath)
                                               : otherComputerMessage(path, owner->host, owner->pid);
            return Claim::heldElsewhere;
        }
        if (takeOverOwnerless(lock) || typeAt(path) == 0)
            continue;
        m_refusal = unreadableMessage(path);
        return Claim::heldElsewhere;
    }
    // Other copies keep taking the lock just before this one.
    m_refusal = heldElsewhereMessage(m_dataPath);
    return Claim::heldElsewhere;
}
