// The store's lifecycle on disk: loading with and without a file, damaged
// files set aside untouched, the backup, failed writes putting the old document
// back, and the fingerprint.
#include "KRFileSaver.h"
#include "KRJson.h"
#include "KRStore.h"
#include "KRStoreWriter.h"
#include "reference_json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <stdexcept>
#include <limits>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Returns the file's bytes, or the marker text "<missing>" when the file can't be opened, so
// comparing against expected contents fails visibly instead of matching an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Replaces the file's contents with exactly these bytes; QVERIFY and QCOMPARE record a failure if
// the file can't be opened for writing or fewer bytes are written than given.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A tiny tmpfs mounted on a folder for one test and unmounted however the test
// ends. Mounting needs root and a system that allows it; mounted() tells.
class SmallDisk
{
public:
    // Creates the folder first, because mount needs an existing directory, and tries the 64 KiB
    // mount only when the effective user is root; otherwise m_mounted stays false and the calling
    // test skips.
    explicit SmallDisk(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        if (::geteuid() == 0)
            m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                "size=64k,mode=0755") == 0;
    }
    // A lazy detach lets teardown succeed even while a file on the disk is still open; nothing is
    // unmounted if the mount never happened.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // Copying is deleted so exactly one object owns the mount and its destructor unmounts it once.
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Remounts the same tmpfs read-only in place, keeping its files, so later writes fail with the
    // read-only file system error; returns whether the remount worked.
    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_folder.constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    // Writes a filler file until the disk has no room left.
    void fill() const
    {
        QFile filler(QFile::decodeName(m_folder) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        // Writes 512-byte blocks until a write comes back short or a flush fails; on a 64 KiB disk
        // that is at most about 128 blocks, after which the next save meets the disk-full error.
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    // The folder path in the system's file-name encoding, kept ready for the mount and unmount
    // calls.
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

// Each private slot is one test; init runs before every one, and each slot ending in _data
// supplies rows that QFETCH reads in the slot of the same name without the suffix.
class TestStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of a name inside the temporary folder, defaulting to the usual data file name the store
    // tests open.
    QString path(const QString &name = QStringLiteral("Kestrovan.json")) const
    {
        return m_dir.filePath(name);
    }

private slots:
    void init()
    {
        // A fresh folder for every test, so files never leak between them.
        QVERIFY(QDir(m_dir.path()).removeRecursively());
        // removeRecursively deletes the temporary folder itself, so it has to be made again before
        // the test writes into it.
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // KRError equality needs both kind and message to match; messages that differ only in composed
    // and decomposed form compare equal, and what() gives the message as UTF-8 so a curly
    // apostrophe survives the trip through std::exception.
    void errorsCompareByKindAndMessage()
    {
        const KRError a = KRError::invalid(QStringLiteral("Please enter an amount above $0."));
        QVERIFY(a == KRError::invalid(QStringLiteral("Please enter an amount above $0.")));
        QVERIFY(!(a == KRError::invalid(QStringLiteral("Please describe the job."))));
        QVERIFY(!(a == KRError::notFound()));
        QVERIFY(KRError::notFound() == KRError::notFound());
        // Composed and decomposed forms of one text are the same message.
        QVERIFY(KRError::invalid(QStringLiteral("Caf\u00e9")) == KRError::invalid(QStringLiteral("Cafe\u0301")));
        // An invalid error describes itself with the message it was built with, while notFound
        // carries its own fixed sentence.
        QCOMPARE(a.errorDescription(), QStringLiteral("Please enter an amount above $0."));
        QCOMPARE(KRError::notFound().errorDescription(), QStringLiteral("That record no longer exists."));
        QCOMPARE(QString::fromUtf8(KRError::invalid(QStringLiteral("Can\u2019t")).what()),
                 QStringLiteral("Can\u2019t"));
    }

    // Each row traces backupPathFor: the last extension of the file name is replaced by
    // ".previous.json", or the suffix is appended when there is none. For example "/a/x.tar.gz"
    // drops only ".gz" to give "/a/x.tar.previous.json", a name that starts with a dot such as
    // ".kr" counts as having no extension, and a dot in a folder name is ignored.
    void backupPath_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("backup");
        QTest::newRow("data file") << "/a/Kestrovan.json" << "/a/Kestrovan.previous.json";
        QTest::newRow("no extension") << "/a/data" << "/a/data.previous.json";
        QTest::newRow("stamped name")
            << "/a/Kestrovan (new 2026-03-05 070809).json"
            << "/a/Kestrovan (new 2026-03-05 070809).previous.json";
        QTest::newRow("last extension only") << "/a/x.tar.gz" << "/a/x.tar.previous.json";
        QTest::newRow("hidden file") << "/a/.kr" << "/a/.kr.previous.json";
        QTest::newRow("relative") << "Kestrovan.json" << "Kestrovan.previous.json";
        QTest::newRow("dot in folder") << "/a.b/data" << "/a.b/data.previous.json";
    }
    void backupPath()
    {
        QFETCH(QString, file);
        QFETCH(QString, backup);
        QCOMPARE(KRFileSaver::backupPathFor(file), backup);
    }

    // Without a file the store opens empty, reports no error and writes nothing. The first save
    // creates the file with no backup, since nothing stood before it, and the second save keeps
    // the first file's bytes as the backup.
    void noFileThenFirstAndSecondChange()
    {
        KRStore store(path());
        QVERIFY(!store.loadError());
        QCOMPARE(store.url(), path());
        QVERIFY(store.data() == KRData());
        QVERIFY(!QFile::exists(path()));

        // dataChanged fires exactly once per successful save.
        QSignalSpy spy(&store, &KRStore::dataChanged);
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        QCOMPARE(spy.count(), 1);
        QVERIFY(QFile::exists(path()));
        QVERIFY(!QFile::exists(path(QStringLiteral("Kestrovan.previous.json"))));
        const QByteArray first = readFile(path());
        // The file on disk is always byte for byte what KRStoreWriter::write makes of the data in
        // memory.
        QCOMPARE(first, KRStoreWriter::write(store.data()));

        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(readFile(path(QStringLiteral("Kestrovan.previous.json"))), first);
        QCOMPARE(readFile(path()), KRStoreWriter::write(store.data()));

        // A second store on the file sees the same document and fingerprint.
        KRStore again(path());
        QVERIFY(!again.loadError());
        QVERIFY(again.data() == store.data());
        QCOMPARE(again.digest(), store.digest());
    }

    // The constructor makes missing parent folders but still not the file. The first change, here
    // markWelcomed, writes it, and a fresh store on the path sees that change.
    void missingFoldersAreMade()
    {
        const QString nested = m_dir.filePath(QStringLiteral("one/two/Kestrovan.json"));
        KRStore store(nested);
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("one/two"))).isDir());
        QVERIFY(!QFile::exists(nested));
        store.markWelcomed();
        QVERIFY(KRStore(nested).data().welcomed);
    }

    // Absent keys take their defaults, so a file holding only a version and an empty job list
    // equals a default KRData, whose goal is 5000.
    void minimalFileOpens()
    {
        writeFile(path(), R"({"version":1,"jobs":[]})");
        KRStore store(path());
        QVERIFY(!store.loadError());
        QCOMPARE(store.data().settings.goal, 5000.0);
        QVERIFY(store.data() == KRData());
    }

    // Each row is something the strict reader refuses: no JSON at all, no bytes, a top level that
    // is not an object, a record missing a required key, a repeated key, a raw control character
    // inside a string, a number starting with a dot, and an escape JSON does not define.
    void damagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("{ this is not valid json");
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("top-level array") << QByteArray("[{\"version\":1}]");
        QTest::newRow("top-level number") << QByteArray("42");
        // One job lacks "notes": the readable records must not be dropped silently.
        QTest::newRow("list with a bad record") << QByteArray(
            R"({"clients":[{"id":"6B29FC40-CA47-1067-B31D-00DD010662DA","name":"Ann","phone":"",)"
            R"("email":"","address":"","source":"","notes":"","created":0}],)"
            R"("jobs":[{"id":"7B29FC40-CA47-1067-B31D-00DD010662DA","date":0,"title":"Wash",)"
            R"("amount":10,"hours":1,"status":"paid"}]})");
        // A second "jobs" key would otherwise win and the next save drop the jobs.
        QTest::newRow("repeated key") << QByteArray(
            R"({"jobs":[{"id":"7B29FC40-CA47-1067-B31D-00DD010662DA","date":0,"title":"Wash",)"
            R"("amount":10,"hours":1,"status":"paid","notes":""}],"version":1,"jobs":[]})");
        QTest::newRow("raw tab in a text") << QByteArray("{\"settings\":{\"business\":\"A\tB\"}}");
        QTest::newRow("number without a leading digit") << QByteArray(R"({"version":1,"settings":{"goal":.5}})");
        QTest::newRow("unknown escape") << QByteArray(R"({"settings":{"business":"\x41"}})");
    }
    // A damaged file gives a load error, and the store switches to a sibling file stamped with the
    // start date and the time as six digits, 07:08:09 giving 070809. The damaged file keeps its
    // bytes and modification time through two saves.
    void damagedFileIsSetAside()
    {
        QFETCH(QByteArray, bytes);
        writeFile(path(), bytes);
        // The modification time is read before the store opens the file, so any rewrite, even with
        // identical bytes, would be caught.
        const QDateTime before = QFileInfo(path()).lastModified();
        const QDateTime start(QDate(2026, 3, 5), QTime(7, 8, 9));

        KRStore store(path(), start);
        QVERIFY(store.loadError());
        const QString message = *store.loadError();
        QVERIFY2(message.startsWith(QStringLiteral("Your saved data could not be read (")), qPrintable(message));
        // The message gives the damaged file's absolute path and the new file's bare name in curly
        // quotes, so the user can find both.
        QVERIFY2(message.endsWith(QStringLiteral("). It was left untouched at ") + QFileInfo(path()).absoluteFilePath()
                                  + QStringLiteral(". Your changes will be saved in a new file next to it, "
                                                   "\u201CKestrovan (new 2026-03-05 070809).json\u201D.")),
                 qPrintable(message));
        QCOMPARE(store.url(), path(QStringLiteral("Kestrovan (new 2026-03-05 070809).json")));
        QVERIFY(store.data() == KRData());
        // Nothing is written until the user changes something.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        // Two saves are needed: the first creates the new file and the second makes its backup,
        // which must carry the new file's name and not the damaged file's name.
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        QCOMPARE(readFile(path()), bytes);
        QCOMPARE(QFileInfo(path()).lastModified(), before);
        QVERIFY(QFile::exists(store.url()));
        QVERIFY(!QFile::exists(path(QStringLiteral("Kestrovan.previous.json"))));
        QVERIFY(QFile::exists(path(QStringLiteral("Kestrovan (new 2026-03-05 070809).previous.json"))));
        QCOMPARE(KRStore(store.url()).data().jobs.size(), 2);

        // The next start finds the same damaged file and reports it again.
        KRStore next(path(), start.addSecs(60));
        QVERIFY(next.loadError());
        QCOMPARE(next.url(), path(QStringLiteral("Kestrovan (new 2026-03-05 070909).json")));
    }

    void somethingElseThanAFileIsSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The reason is the system's own text: a FIFO is refused as not a regular file, and a
        // folder gives the error text for opening a directory.
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("Not a regular file");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("Is a directory");
    }
    void somethingElseThanAFileIsSetAside()
    {
        // Opening a FIFO for reading would wait for a writer forever.
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkpath(path()));
        const QDateTime start(QDate(2026, 3, 5), QTime(7, 8, 9));
        // Neither kind is opened for its contents or replaced; the store moves to the stamped new
        // name, and a save there succeeds.
        KRStore store(path(), start);
        QVERIFY(store.loadError());
        // The reason sits in the parentheses right after the opening words of the message.
        QVERIFY2(store.loadError()->startsWith(QStringLiteral("Your saved data could not be read (") + reason
                                               + QStringLiteral(")")),
                 qPrintable(*store.loadError()));
        QCOMPARE(store.url(), path(QStringLiteral("Kestrovan (new 2026-03-05 070809).json")));
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        QCOMPARE(KRStore(store.url()).data().jobs.size(), 1);
    }

    void backupWithoutItsFileIsKeptAside_data()
    {
        QTest::addColumn<QString>("taken");  // a file already at the name the backup would move to
        QTest::addColumn<QString>("keptAt"); // where the backup's records are afterwards
        QTest::addColumn<QString>("url");    // the file the store saves to
        QTest::newRow("set aside") << QString() << QStringLiteral("Kestrovan (backup 2026-03-05 070809).json")
                                   << QStringLiteral("Kestrovan.json");
        // Nothing is ever written over: the backup stays, and the store works on a new file.
        QTest::newRow("its new name is taken")
            << QStringLiteral("Kestrovan (backup 2026-03-05 070809).json")
            << QStringLiteral("Kestrovan.previous.json") << QStringLiteral("Kestrovan (new 2026-03-05 070809).json");
    }
    // When the data file is missing and its backup stands, the backup is renamed to a stamped
    // "(backup …)" name, so the next save, which would rotate the new file into the backup's
    // place, can't overwrite it. If that name is taken, nothing is renamed: the backup stays put
    // and the store writes to a stamped "(new …)" file, whose own backup has a different name.
    void backupWithoutItsFileIsKeptAside()
    {
        // The data file went missing; its backup holds the user's last good records.
        QFETCH(QString, taken);
        QFETCH(QString, keptAt);
        QFETCH(QString, url);
        KRData saved;
        // Forty-two numbered jobs make the kept records easy to tell apart from the two jobs saved
        // later.
        for (int i = 1; i <= 42; ++i)
            saved.jobs.append(KRJob{.title = QStringLiteral("Job %1").arg(i), .amount = double(i)});
        const QByteArray backup = KRStoreWriter::write(saved);
        writeFile(path(QStringLiteral("Kestrovan.previous.json")), backup);
        if (!taken.isEmpty())
            writeFile(path(taken), "someone else's");
        const QDateTime start(QDate(2026, 3, 5), QTime(7, 8, 9));

        // The store still opens empty, with a load error that explains where the old records went.
        KRStore store(path(), start);
        QCOMPARE(store.url(), path(url));
        QVERIFY(store.data() == KRData());
        QVERIFY(store.loadError());
        if (taken.isEmpty()) {
            QCOMPARE(*store.loadError(),
                     QStringLiteral("Your saved data could not be found at ") + path()
                         + QStringLiteral(". Its backup was kept untouched at ") + path(keptAt)
                         + QStringLiteral(". A new, empty file was started in its place."));
            QVERIFY(!QFile::exists(path(QStringLiteral("Kestrovan.previous.json"))));
        } else {
            QCOMPARE(*store.loadError(),
                     QStringLiteral("Your saved data could not be found at ") + path()
                         + QStringLiteral(", and its backup could not be set aside (File exists). "
                                          "The backup was left untouched at ")
                         + path(keptAt)
                         + QStringLiteral(". Your changes will be saved in a new file next to it, "
                                          "\u201CKestrovan (new 2026-03-05 070809).json\u201D."));
            QCOMPARE(readFile(path(taken)), QByteArray("someone else's"));
        }
        // In both cases the original backup bytes are intact at keptAt before any save.
        QCOMPARE(readFile(path(keptAt)), backup);

        // Two changes: the first makes the file, the second backs it up.
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        // After two saves the kept backup still has its bytes and its 42 jobs, while the store's
        // own file holds only the two new jobs.
        QCOMPARE(readFile(path(keptAt)), backup);
        QCOMPARE(KRStore(path(keptAt)).data().jobs.size(), 42);
        QCOMPARE(KRStore(store.url()).data().jobs.size(), 2);
    }

    void damagedStampIgnoresTheLocale()
    {
        // The stamp's digits never come from the user's locale settings.
        const QString name = QFileInfo(KRStore::damagedReplacementPath(
                                           QStringLiteral("/x/anything.dat"),
                                           QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))))
                                 .fileName();
        // The new name ignores the damaged file's own name: "anything.dat" still gives the usual
        // base name with the stamp, and 23:59:58 becomes 235958.
        QCOMPARE(name, QStringLiteral("Kestrovan (new 2026-12-31 235958).json"));
    }

    void damagedStartTakesAFreeName_data()
    {
        // Names relative to the folder; the damaged file is "Kestrovan.json"
        // unless `damaged` names another.
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<QStringList>("standing"); // files with records of their own
        QTest::addColumn<QStringList>("links");    // dangling symbolic links
        QTest::addColumn<QStringList>("refused");  // names the claim does not grant
        QTest::addColumn<QString>("url");

        // Candidate names in order: the plain stamped name, then the same name with " 2" and then
        // " 3" before the extension.
        const QString first = u"Kestrovan (new 2026-03-05 070809).json"_s;
        const QString second = u"Kestrovan (new 2026-03-05 070809) 2.json"_s;
        const QString third = u"Kestrovan (new 2026-03-05 070809) 3.json"_s;
        QTest::newRow("the name is free") << QString() << QStringList() << QStringList() << QStringList() << first;
        // An earlier start in the same second that saved.
        QTest::newRow("a file has the name") << QString() << QStringList{first} << QStringList() << QStringList()
                                             << second;
        QTest::newRow("two files have the names")
            << QString() << QStringList{first, second} << QStringList() << QStringList() << third;
        // The file whose name it is was moved away: its backup would be replaced.
        QTest::newRow("a backup has the name")
            << QString() << QStringList{u"Kestrovan (new 2026-03-05 070809).previous.json"_s} << QStringList()
            << QStringList() << second;
        QTest::newRow("a dangling link has the name")
            << QString() << QStringList() << QStringList{first} << QStringList() << second;
        // The damaged file itself is never written.
        QTest::newRow("the damaged file has the name")
            << first << QStringList() << QStringList() << QStringList() << second;
        // Another copy holds the name.
        QTest::newRow("the name is held") << QString() << QStringList() << QStringList() << QStringList{first}
                                          << second;
        QTest::newRow("a file has the name, the next is held")
            << QString() << QStringList{first} << QStringList() << QStringList{second} << third;
    }
    // The store's third argument is a claim function called with each candidate's full path;
    // returning false refuses that name and the store tries the next one. asked records every name
    // offered, so the test can check that no name held by a standing file or a link was offered.
    void damagedStartTakesAFreeName()
    {
        QFETCH(QString, damaged);
        QFETCH(QStringList, standing);
        QFETCH(QStringList, links);
        QFETCH(QStringList, refused);
        QFETCH(QString, url);
        const QString damagedPath = path(damaged.isEmpty() ? u"Kestrovan.json"_s : damaged);
        const QByteArray damagedBytes = "{ this is not valid json";
        // The damaged file may itself sit at the first candidate name, in the row that tests that
        // it is never chosen.
        writeFile(damagedPath, damagedBytes);
        KRData theirs;
        theirs.jobs.append(KRJob{.title = u"Theirs"_s, .amount = 75});
        const QByteArray theirBytes = KRStoreWriter::write(theirs);
        for (const QString &name : standing)
            writeFile(path(name), theirBytes);
        for (const QString &name : links)
            QVERIFY(QFile::link(path(u"gone.json"_s), path(name)));

        QStringList asked;
        // A fixed start time makes the candidate names predictable for every row.
        KRStore store(damagedPath, QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)), [&](const QString &name) {
            asked.append(QFileInfo(name).fileName());
            return !refused.contains(QFileInfo(name).fileName());
        });
        QVERIFY(store.loadError());
        // The chosen file is the first candidate that is free on disk and granted by the claim.
        QCOMPARE(store.url(), path(url));
        // The sentence names the file the user's changes go to.
        QVERIFY2(store.loadError()->endsWith(u". Your changes will be saved in a new file next to it, \u201C"_s + url
                                             + u"\u201D."_s),
                 qPrintable(*store.loadError()));
        // Only names free on disk are claimed, the chosen one last.
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.last(), url);
        for (const QString &name : asked)
            QVERIFY(!standing.contains(name) && !links.contains(name));

        store.save(KRJob{.title = u"Wash"_s, .amount = 150});
        store.save(KRJob{.title = u"Mow"_s, .amount = 80});
        QCOMPARE(KRStore(store.url()).data().jobs.size(), 2);
        // After two saves the damaged file and every standing file are byte for byte the same, and
        // every link still points nowhere, so the store never wrote through one.
        QCOMPARE(readFile(damagedPath), damagedBytes);
        for (const QString &name : standing)
            QCOMPARE(readFile(path(name)), theirBytes);
        for (const QString &name : links)
            QVERIFY(QFileInfo(path(name)).isSymLink() && !QFileInfo::exists(path(name)));
    }

    void noFileCanBeMadeBesideTheDamagedOne_data()
    {
        QTest::addColumn<bool>("backupOnly"); // the data file is missing, its backup stands
        QTest::newRow("a damaged file") << false;
        QTest::newRow("a backup without its file") << true;
    }
    // On a read-only tmpfs no replacement file can be made, so the message says changes can't be
    // saved there instead of promising a new file, and the save throws KRSaveError. With
    // backupOnly the backup can't be renamed either, so it is the file named as left untouched.
    void noFileCanBeMadeBesideTheDamagedOne()
    {
        QFETCH(bool, backupOnly);
        const QString folder = path(u"read-only"_s);
        SmallDisk disk(folder);
        if (!disk.mounted())
            QSKIP("Needs root and permission to mount a tmpfs.");
        const QString file = folder + u"/Kestrovan.json"_s;
        const QString standing = backupOnly ? folder + u"/Kestrovan.previous.json"_s : file;
        const QByteArray bytes = "{ this is not valid json";
        writeFile(standing, bytes);
        // The remount comes only after the file is written, leaving a disk that holds the file but
        // lets nothing change it.
        QVERIFY(disk.makeReadOnly());

        KRStore store(file, QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)));
        QVERIFY(store.loadError());
        // The store still settles on the stamped name, even though the file can't be created.
        QCOMPARE(store.url(), folder + u"/Kestrovan (new 2026-03-05 070809).json"_s);
        // Not "a new file was started": none can be, and the user is told so.
        QVERIFY2(store.loadError()->endsWith(u" was left untouched at "_s + standing
                                             + u". Your changes cannot be saved there: the new file \u201CKestrovan "
                                               "(new 2026-03-05 070809).json\u201D cannot be made in that folder "
                                               "(Read-only file system)."_s),
                 qPrintable(*store.loadError()));
        QVERIFY_THROWS_EXCEPTION(KRSaveError, store.save(KRJob{.title = u"Wash"_s, .amount = 150}));
        QCOMPARE(readFile(standing), bytes);
        // The folder listing shows that neither a new file nor a temporary one was created.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(standing).fileName()});
    }

    void newerVersionIsNeitherOpenedNorChanged_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("told"); // the version as the sentence gives it
        QTest::newRow("2") << QByteArray("2") << u"2"_s;
        QTest::newRow("7") << QByteArray("7") << u"7"_s;
        QTest::newRow("1.5") << QByteArray("1.5") << u"1.5"_s;
        // told is how the version appears in the sentence: 2^64 doesn't fit an integer, so it is
        // read as a double and shown with its shortest digits padded with zeros, and 1.5 also
        // counts as newer.
        QTest::newRow("2^64") << QByteArray("18446744073709551616") << u"18446744073709552000"_s;
    }
    // A file whose version is above this one's gets a refusal instead of a load error. The version
    // is checked before the records, so jobs with unknown or missing keys don't make the file
    // damaged, and the store stays on the same path with empty data.
    void newerVersionIsNeitherOpenedNorChanged()
    {
        QFETCH(QByteArray, version);
        QFETCH(QString, told);
        // Its jobs hold a key this version does not know, and lack some it needs.
        const QByteArray bytes = R"({"version": )" + version
            + R"(, "payments": [{"amount": 50}], "jobs": [{"title": "Wash", "tip": 5}]})";
        writeFile(path(), bytes);

        KRStore store(path(), QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)));
        // The refusal sentence names the file's path and the version as told, and tells the user
        // this copy will close without changing the file.
        QCOMPARE(store.refusal(),
                 std::optional(u"The data file "_s + path() + u" was made by a newer version of QLMR Kestrovan "
                                                              "(file version "_s
                               + told
                               + u"), so this copy will close without changing it. Please open it with that "
                                 "version or a later one."_s));
        QCOMPARE(store.loadError(), std::nullopt);
        QCOMPARE(store.url(), path());
        QVERIFY(store.data() == KRData());

        // Whatever a caller tries, nothing is published or written.
        QSignalSpy spy(&store, &KRStore::dataChanged);
        try {
            store.save(KRClient{.name = u"Ann"_s});
            QFAIL("a change was made");
        } catch (const KRError &error) {
            QCOMPARE(error.errorDescription(), *store.refusal());
        }
        store.markWelcomed();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(readFile(path()), bytes);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Kestrovan.json"_s});
    }

    // An editing function that throws leaves the store as it was: the error reaches the caller as
    // it was thrown, no notice is sent, and the file keeps its bytes and modification time.
    void failingEditTouchesNothing()
    {
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        const QByteArray bytes = readFile(path());
        const QDateTime modified = QFileInfo(path()).lastModified();
        const KRData before = store.data();
        QSignalSpy spy(&store, &KRStore::dataChanged);
        // The pause gives a rewrite time to show up as a newer modification time.
        QTest::qSleep(20);

        try {
            store.change([](KRData &d) {
                d.jobs.clear();
                throw KRError::invalid(QStringLiteral("No."));
            });
            QFAIL("the edit's error was swallowed");
        } catch (const KRError &e) {
            QVERIFY(e == KRError::invalid(QStringLiteral("No.")));
        }
        QCOMPARE(spy.count(), 0);
        QVERIFY(store.data() == before);
        QCOMPARE(readFile(path()), bytes);
        QCOMPARE(QFileInfo(path()).lastModified(), modified);
    }

    // Writing under a path whose folder has become a regular file fails for any user. The store
    // publishes the edited copy and then puts the old document back, so two notices go out and the
    // data ends as it was; the first file, moved away with its folder, still holds one job.
    void failedWritePutsTheOldDocumentBack()
    {
        const QString folder = m_dir.filePath(QStringLiteral("sub"));
        const QString file = folder + QStringLiteral("/Kestrovan.json");
        KRStore store(file);
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        const KRData before = store.data();

        // Root ignores permissions, so the folder becomes a regular file instead.
        QVERIFY(QDir().rename(folder, m_dir.filePath(QStringLiteral("moved"))));
        writeFile(folder, "not a folder");

        QSignalSpy spy(&store, &KRStore::dataChanged);
        // Each failed save throws KRSaveError to the caller instead of failing without a sound.
        QVERIFY_THROWS_EXCEPTION(KRSaveError, store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80}));
        QCOMPARE(spy.count(), 2);
        QVERIFY(store.data() == before);
        QCOMPARE(KRStore(m_dir.filePath(QStringLiteral("moved/Kestrovan.json"))).data().jobs.size(), 1);

        // The failure reaches the caller as a sentence naming the file.
        QString shown;
        try {
            store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        } catch (const std::exception &e) {
            shown = QString::fromUtf8(e.what());
        }
        // The message begins with the absolute path of the file, so the user knows which file
        // wasn't written.
        QVERIFY2(shown.startsWith(QStringLiteral("This change could not be saved to ") + QFileInfo(file).absoluteFilePath()),
                 qPrintable(shown));
        // markWelcomed drops its failure by design.
        store.markWelcomed();
        // The failed write leaves welcomed false in memory as well as on disk.
        QVERIFY(!store.data().welcomed);
    }

    void throwingObserverPutsTheOldDocumentBack_data()
    {
        QTest::addColumn<int>("throwsOnCall"); // 0: every call
        QTest::newRow("first notice only") << 1;
        QTest::newRow("both notices") << 0;
    }
    void throwingObserverPutsTheOldDocumentBack()
    {
        // An observer that fails after the copy is published must not leave an
        // edit in memory that never reached the disk.
        QFETCH(int, throwsOnCall);
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        const KRData before = store.data();
        const QByteArray saved = readFile(path());
        int calls = 0;
        QList<qsizetype> seen;
        // The observer records how many jobs it sees at each notice and throws on the chosen call:
        // the first notice shows the new copy with 2 jobs, the second the restored document with
        // 1.
        const QMetaObject::Connection connection = connect(&store, &KRStore::dataChanged, this, [&] {
            ++calls;
            seen.append(store.data().jobs.size());
            if (throwsOnCall == 0 || calls == throwsOnCall)
                throw std::runtime_error(calls == 1 ? "first" : "again");
        });
        try {
            // Whether or not the second notice also throws, the caller gets the exception from the
            // first one, and the second notice is still sent after the first failed.
            store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
            QFAIL("the observer's failure was swallowed");
        } catch (const std::runtime_error &error) {
            // The first failure is the one the caller sees.
            QCOMPARE(QByteArray(error.what()), QByteArray("first"));
        }
        disconnect(connection);
        QCOMPARE(calls, 2);
        QCOMPARE(seen, QList<qsizetype>({2, 1}));
        // Memory and file are both back to the single job from before the failed save.
        QVERIFY(store.data() == before);
        QCOMPARE(readFile(path()), saved);
        // The store is usable afterwards.
        store.save(KRJob{.title = QStringLiteral("Edge"), .amount = 40});
        // The later save works normally: Wash and Edge give 2 jobs on disk.
        QCOMPARE(KRStore(path()).data().jobs.size(), 2);
    }

    void changeInsideAChangeIsRefused()
    {
        // A change started by an observer of a change, or by an editing
        // function, would be overwritten by the outer change or put back
        // with it: it is refused with a clear message instead.
        const KRError refusal =
            KRError::invalid(QStringLiteral("A change can\u2019t start while another change is being saved."));
        KRStore store(path());
        QList<KRError> refused;
        // The observer tries a save while the outer save is still being carried out; the refusal
        // is caught here so the outer save can complete.
        const QMetaObject::Connection connection = connect(&store, &KRStore::dataChanged, this, [&] {
            try {
                store.save(KRJob{.title = QStringLiteral("From an observer"), .amount = 1});
            } catch (const KRError &error) {
                refused.append(error);
            }
        });
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        disconnect(connection);
        // Exactly one refusal: the outer save's single notice led to one nested attempt, and the
        // outer job was saved.
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused.first() == refusal);
        QCOMPARE(refused.first().errorDescription(), refusal.errorDescription());

        // A save from inside an editing function is refused too, and the refusal leaves change, so
        // the whole outer edit, welcomed included, is dropped.
        try {
            store.change([&](KRData &d) {
                d.welcomed = true;
                store.save(KRJob{.title = QStringLiteral("From an edit"), .amount = 2});
            });
            QFAIL("a change inside an edit was made");
        } catch (const KRError &error) {
            QVERIFY(error == refusal);
        }
        // Reopening shows the disk holds only the outer save's one job and no welcomed flag, and
        // memory matches it.
        const KRStore reopened(path());
        QCOMPARE(reopened.data().jobs.size(), 1);
        QCOMPARE(reopened.data().jobs.first().title, QStringLiteral("Wash"));
        QVERIFY(!reopened.data().welcomed);
        QVERIFY(store.data() == reopened.data());
    }

    void textIsSavedAsValidUnicode()
    {
        // A lone surrogate half is no character: QJsonDocument would write it
        // as an escape that a strict reader refuses, and the next start would
        // set the whole file aside. It is saved as U+FFFD.
        const QChar high(0xD800), low(0xDC01), other(0xD801);
        const QString replacement(QChar(QChar::ReplacementCharacter));
        KRStore store(path());
        KRClient client;
        client.name = QStringLiteral("Ann") + high;
        // The notes start with a lone low half and end with a valid pair, which must survive as
        // the single character U+1F600.
        client.notes = QString(low) + QStringLiteral("x") + QChar(0xD83D) + QChar(0xDE00);
        store.save(client);
        KRSettings settings = store.settings();
        // Both surrogate keys turn into the same text once replaced, so the saved map can keep
        // only one of them.
        settings.priceOverrides = {{QString(high), 10}, {QString(other), 20}, {QStringLiteral("ok"), 30}};
        store.updateSettings(settings);
        store.change([&](KRData &d) {
            KRCalendar calendar;
            // The set of ticks and the map of notes take lone halves as members, keys and values,
            // so each container kind is covered.
            calendar.done = {QString(high), QStringLiteral("a")};
            calendar.notes = {{QStringLiteral("1"), QString(low)}};
            d.calendar = calendar;
        });

        const QByteArray bytes = readFile(path());
        // checkStrict runs the strict reader's rules over the saved bytes; a lone half written as
        // an escape would fail it.
        KRJson::checkStrict(bytes);
        const KRStore reopened(path());
        QVERIFY(!reopened.loadError());
        const KRData &d = reopened.data();
        QCOMPARE(d.clients.first().name, QStringLiteral("Ann") + replacement);
        QCOMPARE(d.clients.first().notes, replacement + QStringLiteral("x\U0001F600"));
        // Two keys that read alike after the change become one key.
        QCOMPARE(d.settings.priceOverrides.keys(), QStringList({QStringLiteral("ok"), replacement}));
        // The test expects the value 20 of the second surrogate key to be the one kept.
        QCOMPARE(d.settings.priceOverrides.value(replacement), 20.0);
        QCOMPARE(d.calendar->done, QSet<QString>({replacement, QStringLiteral("a")}));
        QCOMPARE(d.calendar->notes.value(QStringLiteral("1")), replacement);
        // Saved again, the text no longer changes.
        QCOMPARE(KRStoreWriter::write(d), bytes);
        QCOMPARE(reopened.digest(), store.digest());
    }

    void systemReasonIsShown_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        // Each row pairs a way to make the second save fail with the system's text that must
        // appear in the message.
        QTest::newRow("disk full") << false << QStringLiteral("No space left on device");
        QTest::newRow("read-only file system") << true << QStringLiteral("Read-only file system");
    }
    // Both failures hit the second save on a small tmpfs. The message ends with the system's
    // reason and says the data was left as it was, the store keeps one job, the file keeps its
    // bytes, and no hidden file starting with a dot and the data file's name is left.
    void systemReasonIsShown()
    {
        // The message names what went wrong, never "Unknown error".
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        const QString folder = m_dir.filePath(QStringLiteral("small"));
        SmallDisk disk(folder);
        if (!disk.mounted())
            QSKIP("Needs root and permission to mount a tmpfs.");
        const QString file = folder + QStringLiteral("/Kestrovan.json");
        KRStore store(file);
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        const QByteArray saved = readFile(file);
        if (readOnly)
            QVERIFY(disk.makeReadOnly());
        else
            disk.fill();

        QString shown;
        try {
            store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
            QFAIL("the change was saved");
        } catch (const KRSaveError &error) {
            shown = error.errorDescription();
        }
        QCOMPARE(shown, QStringLiteral("This change could not be saved to ") + file + QStringLiteral(" (")
                            + reason + QStringLiteral("). Your data was left as it was."));
        QCOMPARE(store.data().jobs.size(), 1);
        QCOMPARE(readFile(file), saved);
        // No half-written temporary file is left behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".Kestrovan")),
                 QStringList());
    }

    void backupHasTheFilesPermissions_data()
    {
        QTest::addColumn<int>("mode");
        // Three modes, from readable by all to owner only, so a backup that kept its own default
        // mode would fail at least one row.
        QTest::newRow("readable by all") << 0644;
        QTest::newRow("group may write") << 0664;
        QTest::newRow("owner only") << 0600;
    }
    void backupHasTheFilesPermissions()
    {
        // The backup holds the same records as the file: it must be no more
        // (and no less) readable than the file itself.
        QFETCH(int, mode);
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        // The mode is changed after the first save, so the second save must keep it on the
        // rewritten file and copy it to the backup that save creates.
        QVERIFY(::chmod(QFile::encodeName(path()).constData(), mode_t(mode)) == 0);
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        struct stat file {}, backup {};
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &file), 0);
        QCOMPARE(::stat(QFile::encodeName(path(QStringLiteral("Kestrovan.previous.json"))).constData(), &backup), 0);
        // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
        QCOMPARE(int(file.st_mode & 07777), mode);
        QCOMPARE(int(backup.st_mode & 07777), mode);
    }

    void newFileGetsTheUsualPermissions()
    {
        // With a umask of 022 an ordinary new file ends up 0644; the old mask is put back right
        // after the save so later tests aren't affected.
        const mode_t mask = ::umask(022);
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        ::umask(mask);
        struct stat file {};
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &file), 0);
        QCOMPARE(int(file.st_mode & 07777), 0644);
    }

    void symbolicLinkIsWrittenThrough()
    {
        // A data file kept elsewhere through a link stays where it is.
        const QString real = path(QStringLiteral("real.json"));
        KRStore first(real);
        first.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        QVERIFY(QFile::link(real, path()));
        KRStore store(path());
        // The save goes through the link: the link stays a link, and the target gets both jobs.
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        QVERIFY(QFileInfo(path()).isSymLink());
        QCOMPARE(KRStore(real).data().jobs.size(), 2);
    }

    // Each row tests one rule of what counts as a stale temporary: a leading dot, the data file's
    // or backup's exact name, a dot, then exactly six letters or digits and nothing after. Only
    // regular files qualify, so a folder or a link with a matching name is kept.
    void staleTemporariesAreRemovedAndNothingElse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, folder or link
        QTest::addColumn<bool>("removed");
        QTest::newRow("the file's") << u".Kestrovan.json.a1B2c3"_s << u"file"_s << true;
        QTest::newRow("the backup's") << u".Kestrovan.previous.json.Zz0099"_s << u"file"_s << true;
        QTest::newRow("five characters") << u".Kestrovan.json.a1B2c"_s << u"file"_s << false;
        QTest::newRow("seven characters") << u".Kestrovan.json.a1B2c3d"_s << u"file"_s << false;
        QTest::newRow("a hyphen") << u".Kestrovan.json.a1-2c3"_s << u"file"_s << false;
        QTest::newRow("an extension after") << u".Kestrovan.json.a1B2c3.bak"_s << u"file"_s << false;
        QTest::newRow("no leading dot") << u"Kestrovan.json.a1B2c3"_s << u"file"_s << false;
        QTest::newRow("no dot before") << u".Kestrovan.jsonXa1B2c3"_s << u"file"_s << false;
        QTest::newRow("another file's") << u".Other.json.a1B2c3"_s << u"file"_s << false;
        QTest::newRow("a damaged start's") << u".Kestrovan (new 2026-03-05 070809).json.a1B2c3"_s << u"file"_s
                                           << false;
        QTest::newRow("the lock") << u"Kestrovan.json.lock"_s << u"file"_s << false;
        QTest::newRow("a folder") << u".Kestrovan.json.a1B2c3"_s << u"folder"_s << false;
        QTest::newRow("a link") << u".Kestrovan.json.a1B2c3"_s << u"link"_s << false;
    }
    // Two saves first, so both the data file and its backup exist. removeStaleTemporaries returns
    // the paths it deleted, and it must leave those two and a link's target untouched.
    void staleTemporariesAreRemovedAndNothingElse()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        const QByteArray file = readFile(path());
        const QByteArray backup = readFile(path(QStringLiteral("Kestrovan.previous.json")));
        const QString target = m_dir.filePath(u"elsewhere/keep.json"_s);
        QVERIFY(QDir().mkpath(m_dir.filePath(u"elsewhere"_s)));
        writeFile(target, "kept");
        // The stray entry is made as a file, a folder, or a link to a file elsewhere.
        if (kind == u"file"_s)
            writeFile(path(name), "half a save");
        else if (kind == u"folder"_s)
            QVERIFY(QDir().mkpath(path(name)));
        else
            QVERIFY(QFile::link(target, path(name)));

        const QStringList gone = KRFileSaver::removeStaleTemporaries(path());
        QCOMPARE(gone, removed ? QStringList{path(name)} : QStringList());
        // exists() follows links, so isSymLink is checked as well to tell whether a link itself
        // was removed.
        QCOMPARE(QFileInfo(path(name)).exists() || QFileInfo(path(name)).isSymLink(), !removed);
        QCOMPARE(readFile(path()), file);
        QCOMPARE(readFile(path(QStringLiteral("Kestrovan.previous.json"))), backup);
        QCOMPARE(readFile(target), QByteArray("kept"));
    }

    void staleTemporariesOfALinkedFileAreBesideItsTarget()
    {
        // Saves through a link write their temporary files beside the target.
        QVERIFY(QDir().mkpath(m_dir.filePath(u"real"_s)));
        const QString real = m_dir.filePath(u"real/data.json"_s);
        writeFile(real, "{}");
        // Temporaries of the data file are looked for beside the target, under the target's name,
        // while backup temporaries are beside the link, under the link's name. So the backup-named
        // file beside the target is kept, and the list gives the data file's temporary first.
        QVERIFY(QFile::link(real, path()));
        writeFile(m_dir.filePath(u"real/.data.json.Ab12Cd"_s), "half a save");
        writeFile(m_dir.filePath(u"real/.data.previous.json.Ab12Cd"_s), "not ours: the backup is beside the link");
        writeFile(path(u".Kestrovan.previous.json.Ab12Cd"_s), "half a backup");
        QCOMPARE(KRFileSaver::removeStaleTemporaries(path()),
                 (QStringList{m_dir.filePath(u"real/.data.json.Ab12Cd"_s), path(u".Kestrovan.previous.json.Ab12Cd"_s)}));
        QVERIFY(QFile::exists(m_dir.filePath(u"real/.data.previous.json.Ab12Cd"_s)));
    }

    // A regular file where a parent folder should be is no load error at start. The first save
    // fails with KRSaveError after two notices, publish and restore, and leaves no job in memory.
    void saveBelowARegularFileFailsFromTheStart()
    {
        writeFile(path(QStringLiteral("plain")), "x");
        KRStore store(path(QStringLiteral("plain/Kestrovan.json")));
        QVERIFY(!store.loadError());
        QSignalSpy spy(&store, &KRStore::dataChanged);
        QVERIFY_THROWS_EXCEPTION(KRSaveError, store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 1}));
        QCOMPARE(spy.count(), 2);
        QVERIFY(store.data().jobs.isEmpty());
    }

    // With a file and a backup already in place, a settings change holding an infinite gas price
    // is refused by the writer. The save throws KRSaveError, two notices go out, and the store
    // returns to the earlier data while the file and its backup keep their bytes, so the backup
    // isn't rotated for a write that never happens.
    void numberThatCannotBeWrittenFailsTheSave()
    {
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        const QByteArray file = readFile(path());
        const QByteArray backup = readFile(path(QStringLiteral("Kestrovan.previous.json")));
        const KRData before = store.data();

        // Gas price and fuel economy carry no check; the writer still refuses them.
        KRSettings s = store.settings();
        s.gasPrice = std::numeric_limits<double>::infinity();
        QSignalSpy spy(&store, &KRStore::dataChanged);
        QVERIFY_THROWS_EXCEPTION(KRSaveError, store.updateSettings(s));
        QCOMPARE(spy.count(), 2);
        QVERIFY(store.data() == before);
        QCOMPARE(readFile(path()), file);
        QCOMPARE(readFile(path(QStringLiteral("Kestrovan.previous.json"))), backup);
    }

    // markWelcomed creates the file; an edit that changes nothing still sends one notice and saves
    // again, so the backup taken from the previous file equals the new file.
    void unchangedEditIsStillWritten()
    {
        KRStore store(path());
        store.markWelcomed();
        QSignalSpy spy(&store, &KRStore::dataChanged);
        store.change([](KRData &) {});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(readFile(path(QStringLiteral("Kestrovan.previous.json"))), readFile(path()));
    }

    void backupNeverRemovesAFolder()
    {
        // Something odd where the backup belongs: it survives, and the save goes on.
        const QString backup = path(QStringLiteral("Kestrovan.previous.json"));
        QVERIFY(QDir().mkpath(backup + QStringLiteral("/inside")));
        writeFile(backup + QStringLiteral("/inside/keep.txt"), "keep");
        // The second save would normally move the first file into the backup's place, where the
        // folder with its content stands.
        KRStore store(path());
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 150});
        store.save(KRJob{.title = QStringLiteral("Mow"), .amount = 80});
        QCOMPARE(readFile(backup + QStringLiteral("/inside/keep.txt")), QByteArray("keep"));
        QCOMPARE(KRStore(path()).data().jobs.size(), 2);
        // No temporary copies are left behind beside the data file.
        const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Folders aren't listed with QDir::Files, so only the data file is left: no backup file
        // and no temporary was made beside the folder.
        QCOMPARE(left, QStringList{QStringLiteral("Kestrovan.json")});
    }

    // A fingerprint is 16 lowercase hex characters, taken from the start of a SHA-256 hash,
    // checked on the empty document first.
    void digestIsStableAndShort()
    {
        KRStore store(path());
        const QString empty = store.digest();
        QCOMPARE(empty.size(), 16);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(empty).hasMatch());

        // Ticks are a set: equal documents must give equal fingerprints in two stores.
        store.change([](KRData &d) {
            // Nine ticks in a set may come out in a different order in two stores loading the same
            // file, and the start instant has a fraction that must survive.
            KRCalendar c;
            c.planIDs = {QStringLiteral("a")};
            c.start = KRInstant{788918400.25};
            for (int i = 0; i < 9; ++i)
                c.done.insert(QStringLiteral("a-d1-%1").arg(i));
            c.notes.insert(QStringLiteral("3"), QStringLiteral("Call back"));
            d.calendar = c;
        });
        // 0.1 + 0.2 gives 0.30000000000000004, a double that reads back the same only when written
        // with all its digits.
        store.save(KRJob{.title = QStringLiteral("Wash"), .amount = 0.1 + 0.2});
        QVERIFY(store.digest() != empty);
        // A second and a third store reading the same file must agree with each other and with the
        // writing store.
        const KRStore other(path());
        QCOMPARE(other.digest(), store.digest());
        QCOMPARE(KRStore(path()).digest(), other.digest());

        // The fingerprint is of the compact form, not of the file's bytes.
        const QByteArray compact = KRStoreWriter::write(store.data(), KRStoreWriter::Format::compact);
        // Hashing the compact form with SHA-256 and keeping the first 16 hex digits must give the
        // store's fingerprint exactly.
        QCOMPARE(store.digest(),
                 QString::fromLatin1(QCryptographicHash::hash(compact, QCryptographicHash::Sha256).toHex().left(16)));
    }

    // The store writes the file straight from the records for speed; it must be
    // the document's own file form, byte for byte.
    void fileFormEqualsTheDocumentWriter_data()
    {
        // 0 is an empty document, 1 adds one of each record with default values, and 2 and 3 fill
        // the same records with two different sets of awkward values.
        QTest::addColumn<int>("which");
        QTest::newRow("empty") << 0;
        QTest::newRow("every record, optionals absent") << 1;
        QTest::newRow("every record, optionals present, awkward values") << 2;
        QTest::newRow("whole numbers, large numbers, lone surrogate halves") << 3;
    }
    void fileFormEqualsTheDocumentWriter()
    {
        QFETCH(int, which);
        KRData d;
        if (which >= 1) {
            KRClient c;
            // Quotes, a backslash, a newline, a tab, control characters, accented and emoji text
            // and a slash make the writer take every escape choice it has.
            c.name = QStringLiteral("Ann \"the\" O\u2019Neil\\\n\t\u0001\u007f caf\u00e9 \U0001F600 /");
            d.clients = {c, KRClient()};
            KRJob j;
            j.title = QStringLiteral("Wash");
            j.amount = 0.1 + 0.2;
            j.hours = 2.5;
            KRInvoice inv;
            inv.lines = {KRInvoiceLine(), KRInvoiceLine()};
            inv.jobIDs = {j.id, QUuid::createUuid()};
            KRExpense e;
            KRTrip t;
            t.miles = 12.75;
            // Values at the edges: a tiny negative date, 1e21, both qint64 limits, the smallest
            // subnormal, the largest double and a negative zero, with one optional plan ID present
            // with text and one present but empty.
            if (which == 2) {
                j.planID = QStringLiteral("pressure-washing");
                j.clientID = c.id;
                j.invoiceID = inv.id;
                j.status = KRJobStatus::paid;
                j.date = KRInstant{-1.5e-7};
                inv.clientID = c.id;
                inv.paid = true;
                inv.paidDate = KRInstant{1e21};
                inv.number = std::numeric_limits<qint64>::max();
                inv.lines.first().qty = 5e-324;
                inv.lines.first().rate = std::numeric_limits<double>::max();
                e.planID.emplace(QStringLiteral("x"));
                e.amount = -0.0;
                e.category = KRExpenseCategory::other;
                t.planID.emplace();
                // Keys with a lowercase, a capital and a non-ASCII letter check that both writers
                // put map keys in the same order.
                d.settings.priceOverrides = {{QStringLiteral("b"), 1e-5}, {QStringLiteral("a"), 123456789.125},
                                             {QStringLiteral("\u00e9"), 100}, {QStringLiteral("Z"), 1e16}};
                d.settings.nextInvoiceNumber = std::numeric_limits<qint64>::min();
                d.settings.goal = 1e-300;
                KRCalendar cal;
                cal.planIDs = {QStringLiteral("b"), QStringLiteral("a")};
                cal.shares = {{QStringLiteral("b"), 2.0 / 3}, {QStringLiteral("a"), 1.0 / 3}};
                cal.days = {{}, {KRTask{QStringLiteral("b-d2-1"), 2, QStringLiteral("b"), QStringLiteral("Go"), QStringLiteral("work")}}};
                cal.done = {QStringLiteral("b-d2-1"), QStringLiteral("a"), QStringLiteral("B")};
                cal.notes = {{QStringLiteral("10"), QStringLiteral("x")}, {QStringLiteral("2"), QString()}};
                d.calendar = cal;
                d.version = 7;
                d.welcomed = true;
            }
            if (which == 3) {
                // QJsonValue keeps whole numbers up to 2^53 as integers and writes
                // larger ones with their shortest digits padded with zeros.
                j.amount = 1e6;
                j.hours = 100000;
                j.date = KRInstant{-9007199254740992.0};
                t.miles = -2.5e15;
                inv.lines.first().rate = 123456789012345680000.0;
                inv.lines.first().qty = 9007199254740994.0;
                d.settings.goal = 1e15;
                d.settings.mpg = 3e17;
                d.settings.priceOverrides = {{QStringLiteral("p"), 200000}};
                // A half of a surrogate pair alone is no character: it is saved as U+FFFD.
                const QChar high(0xD83D), low(0xDE00);
                // The name holds a valid pair, then lone halves in both orders, so the replacement
                // rule meets each case.
                d.clients.first().name = QString(high) + QStringLiteral("a") + low + high + low + low;
                e.vendor = QString(high);
                KRCalendar cal;
                cal.done = {QString(low), QStringLiteral("a")};
                cal.notes = {{QString(high), QString(low)}};
                d.calendar = cal;
            }
            d.jobs.append(j);
            d.invoices.append(inv);
            d.expenses.append(e);
            d.trips.append(t);
        }
        // Both writers must agree byte for byte, in the file form and in the compact form the
        // fingerprint is taken from.
        const QByteArray mine = KRStoreWriter::write(d), theirs = ReferenceJson::encode(d);
        QCOMPARE(mine, theirs);
        QCOMPARE(KRStoreWriter::write(d, KRStoreWriter::Format::compact), ReferenceJson::encode(d, false));
    }

    // The NaN sits in the second trip, after a valid one, so the error's path has to give the
    // index of the failing record.
    void writerRefusesNumbersThatCannotBeRead()
    {
        KRData d;
        KRTrip t;
        t.miles = std::numeric_limits<double>::quiet_NaN();
        d.trips = {KRTrip(), t};
        try {
            KRStoreWriter::write(d);
            QFAIL("written");
        } catch (const KRJsonError &e) {
            // The path names the array, the index and the field, "trips[1].miles", so the bad
            // value can be found.
            QCOMPARE(e.path(), QStringLiteral("trips[1].miles"));
        }
    }

    // The shared pointer starts empty and holds whatever setShared was given. It is cleared again
    // before the local store is destroyed, so no later code sees a pointer to it.
    void sharedStoreIsReplaceable()
    {
        QVERIFY(KRStore::shared() == nullptr);
        KRStore store(path());
        KRStore::setShared(&store);
        QCOMPARE(KRStore::shared(), &store);
        KRStore::setShared(nullptr);
    }
};

// Runs every test slot with a Qt application object that has no GUI.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
