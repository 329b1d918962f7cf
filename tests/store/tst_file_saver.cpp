// The permission bits KRFileSaver gives the files it writes: a new file gets
// 0666 less the umask, an existing one keeps its own, and the process's umask
// is left as it was. The backup made without copying: a link to the file
// where one can be made, a copy where not, and never a temporary name left.
#include "KRFileSaver.h"

#include "store_testing.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct stat statOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

int modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Sets the umask for one test and puts the old one back.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_old;
};

} // namespace

class TestFileSaver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void newFileFollowsTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("077") << 077 << 0600;
        QTest::newRow("002") << 02 << 0664;
        QTest::newRow("027") << 027 << 0640;
    }

    void newFileFollowsTheUmask()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        const Umask scoped{mode_t(mask)};
        const QString path = m_dir.filePath(u"new-%1.json"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
        QCOMPARE(KRFileSaver::writeAtomically(path, "{}"), QString());
        QCOMPARE(modeOf(path), mode);
        // Writing left the umask as it was.
        QCOMPARE(int(::umask(mode_t(mask))), mask);
    }

    void existingFileKeepsItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group may read") << 0640;
        QTest::newRow("others may read, not the group") << 0604;
        QTest::newRow("group may write") << 0664;
    }

    void existingFileKeepsItsMode()
    {
        QFETCH(int, mode);
        const Umask scoped{022};
        const QString path = m_dir.filePath(u"kept-%1.json"_s.arg(mode, 0, 8));
        QCOMPARE(KRFileSaver::writeAtomically(path, "old"), QString());
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        QCOMPARE(KRFileSaver::writeAtomically(path, "new"), QString());
        QCOMPARE(StoreTesting::readFile(path), QByteArray("new"));
        QCOMPARE(modeOf(path), mode);
        QCOMPARE(int(::umask(022)), 022);
    }

    void backupWithoutCopying_data()
    {
        QTest::addColumn<QString>("kind");    // what stands at the backup's path before
        QTest::addColumn<bool>("linked");     // the backup is then the file itself
        QTest::addColumn<QString>("failure"); // empty: a backup was made
        QTest::newRow("nothing") << u"none"_s << true << QString();
        QTest::newRow("an older backup") << u"file"_s << true << QString();
        QTest::newRow("the file itself already") << u"same"_s << true << QString();
        QTest::newRow("a link to another file system") << u"elsewhere"_s << false << QString();
        QTest::newRow("a folder") << u"folder"_s << false << u"Is a directory"_s;
    }

    void backupWithoutCopying()
    {
        QFETCH(QString, kind);
        QFETCH(bool, linked);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Kestrovan.json"_s);
        const QString backup = KRFileSaver::backupPathFor(path);
        QCOMPARE(KRFileSaver::writeAtomically(path, "saved"), QString());
        QTemporaryDir shm(u"/dev/shm/kestrovan-XXXXXX"_s);
        if (kind == u"file"_s) {
            QCOMPARE(KRFileSaver::writeAtomically(backup, "older"), QString());
        } else if (kind == u"same"_s) {
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0);
        } else if (kind == u"elsewhere"_s) {
            if (!shm.isValid() || statOf(shm.path()).st_dev == statOf(dir.path()).st_dev)
                QSKIP("Needs a second file system at /dev/shm.");
            QVERIFY(QFile::link(shm.filePath(u"backup.json"_s), backup));
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir(dir.path()).mkdir(u"Kestrovan.previous.json"_s));
        }

        QCOMPARE(KRFileSaver::linkReplacing(path, backup), failure);
        if (failure.isEmpty()) {
            QCOMPARE(StoreTesting::readFile(backup), QByteArray("saved"));
            QCOMPARE(statOf(backup).st_ino == statOf(path).st_ino, linked);
            // The next save replaces the file and leaves the backup whole.
            QCOMPARE(KRFileSaver::writeAtomically(path, "next"), QString());
            QCOMPARE(StoreTesting::readFile(backup), QByteArray("saved"));
            QCOMPARE(StoreTesting::readFile(path), QByteArray("next"));
        } else {
            QVERIFY(QFileInfo(backup).isDir());
        }
        if (kind == u"elsewhere"_s)
            QVERIFY(QFileInfo(backup).isSymLink());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(u".Kestrovan"_s),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileSaver)
#include "tst_file_saver.moc"
