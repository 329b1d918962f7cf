#include "KRFileSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's reason for the last failed call, such as "No space left on
// device": Qt's file classes report some of these as "Unknown error".
QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A symbolic link is written through, as QSaveFile does, so the link itself
// stays in place.
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// The permission bits of the regular file at `path`, if there is one.
std::optional<mode_t> permissionsOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_mode & 07777;
}

// What open(2) would give a new file: 0666 less the process's umask. The
// umask is read from /proc, since umask(2) can only read it by changing it,
// for a moment, for every thread of the process. Without /proc the file is
// kept to its owner.
mode_t newFilePermissions()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok && mask <= 0777)
                return 0666 & ~mode_t(mask);
        }
    }
    return 0600;
}

// The temporary files beside `target` are named this prefix and six letters
// or digits (mkostemp's "XXXXXX").
QString temporaryPrefix(const QFileInfo &target)
{
    return QStringLiteral(".") + target.fileName() + u'.';
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Writes `bytes` to a new temporary file beside `target` with the permission
// bits `mode`, syncs it, renames it over `target` and syncs the folder. The
// target holds its old content or the new one in full, never a part. Returns
// the system's reason when a step fails; the temporary file is then removed.
QString replaceWith(const QString &target, const QByteArray &bytes, mode_t mode)
{
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    QByteArray temp = QFile::encodeName(folder + u'/' + temporaryPrefix(info) + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return reason(errno);
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.constData());
        return reason(error);
    };
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return reason(error);
    }
    // rename(2) replaces a file in one step and refuses to replace a folder.
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return reason(error);
    }
    KRFileSaver::syncFolder(folder);
    return {};
}

} // namespace

namespace KRFileSaver {

QString writeAtomically(const QString &path, const QByteArray &bytes)
{
    const QString target = resolvedTarget(path);
    return replaceWith(target, bytes, permissionsOf(target).value_or(newFilePermissions()));
}

QString probeFolder(const QString &path)
{
    const QFileInfo info(resolvedTarget(path));
    QByteArray temp = QFile::encodeName(info.absolutePath() + u'/' + temporaryPrefix(info) + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return reason(errno);
    ::close(fd);
    ::unlink(temp.constData());
    return {};
}

QString copyReplacing(const QString &path, const QString &backupPath)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    const QByteArray bytes = source.readAll();
    if (source.error() != QFile::NoError)
        return source.errorString();
    source.close();
    // The backup holds the same records as the file, so it gets the same
    // permissions and is made as lasting as the file itself.
    return replaceWith(resolvedTarget(backupPath), bytes,
                       permissionsOf(path).value_or(newFilePermissions()));
}

QString linkReplacing(const QString &path, const QString &backupPath)
{
    const QByteArray source = QFile::encodeName(resolvedTarget(path));
    const QFileInfo target(resolvedTarget(backupPath));
    const QString folder = target.absolutePath();
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = temporaryPrefix(target);
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QByteArray temp = QFile::encodeName(folder + u'/' + name);
        if (::link(source.constData(), temp.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            // No link here: another file system, or one without links.
            return copyReplacing(path, backupPath);
        }
        // rename(2) replaces a file in one step and refuses to replace a folder.
        if (::rename(temp.constData(), QFile::encodeName(target.filePath()).constData()) != 0) {
            const int error = errno;
            ::unlink(temp.constData());
            return reason(error);
        }
        // When the backup already was the file itself, the rename left both
        // names in place.
        ::unlink(temp.constData());
        syncFolder(folder);
        return {};
    }
    return reason(EEXIST);
}

QString backupPathFor(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    if (dot > 0 && dot < name.size() - 1)
        name.truncate(dot);
    return path.left(slash + 1) + name + QStringLiteral(".previous.json");
}

bool syncFolder(const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QStringList removeStaleTemporaries(const QString &path)
{
    QStringList removed;
    for (const QString &saved : {resolvedTarget(path), resolvedTarget(backupPathFor(path))}) {
        const QFileInfo target(saved);
        const QString prefix = temporaryPrefix(target);
        const QDir folder(target.absolutePath());
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            const QStringView tail = QStringView(name).mid(prefix.size());
            const bool ours = name.startsWith(prefix) && tail.size() == 6
                && std::all_of(tail.begin(), tail.end(), [](QChar c) {
                       return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
                   });
            if (!ours)
                continue;
            const QString file = folder.filePath(name);
            struct stat info {};
            if (::lstat(QFile::encodeName(file).constData(), &info) == 0 && S_ISREG(info.st_mode)
                && ::unlink(QFile::encodeName(file).constData()) == 0)
                removed.append(file);
        }
    }
    return removed;
}

QString canonicalTarget(const QString &path)
{
    const QFileInfo target(resolvedTarget(path));
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return target.absoluteFilePath();
    return folder + u'/' + target.fileName();
}

QString moveWithoutReplacing(const QString &path, const QString &newPath)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(newPath);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // A file system that cannot rename without replacing still refuses
        // to link a name that is taken.
        if (errno != EINVAL && errno != ENOSYS)
            return reason(errno);
        if (::link(from.constData(), to.constData()) != 0)
            return reason(errno);
        if (::unlink(from.constData()) != 0) {
            const int error = errno;
            ::unlink(to.constData());
            return reason(error);
        }
    }
    syncFolder(QFileInfo(newPath).absolutePath());
    return {};
}

} // namespace KRFileSaver
