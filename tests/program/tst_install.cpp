// Installing: `cmake --install` into a fresh prefix puts the program, its
// catalogue, the desktop entry and the icon where a Linux desktop looks for
// them, and the installed program, with no build folder beside it, passes its
// own self-test.
#include "program_testing.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every file below `folder`, as paths relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The keys of a desktop entry's "[Desktop Entry]" group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]"_s;
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString installed(const QString &path) const { return m_prefix.filePath(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(KR_CMAKE_COMMAND),
                      {u"--install"_s, QStringLiteral(KR_BINARY_DIR), u"--prefix"_s, m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
    }

    void programAndCatalogue()
    {
        const QFileInfo program(installed(u"bin/kestrovan"_s));
        QVERIFY(program.isFile());
        QVERIFY(program.isExecutable());
        // The catalogue is under share/, whole, and not beside the program.
        QVERIFY(!QFileInfo::exists(installed(u"bin/data"_s)));
        const QStringList shipped = filesBelow(QStringLiteral(KR_SOURCE_DIR "/data"));
        QVERIFY(shipped.contains(u"sources.json"_s));
        QCOMPARE(filesBelow(installed(u"share/kestrovan/data"_s)), shipped);
    }

    void desktopEntryAndIcon()
    {
        const QString entry = installed(u"share/applications/kestrovan.desktop"_s);
        const QMap<QString, QString> keys = desktopEntry(entry);
        QCOMPARE(keys.value(u"Type"_s), u"Application"_s);
        QCOMPARE(keys.value(u"Name"_s), u"QLMR Kestrovan"_s);
        QCOMPARE(keys.value(u"Terminal"_s), u"false"_s);
        // It starts the installed program by its name, found on the PATH.
        QCOMPARE(keys.value(u"Exec"_s), u"kestrovan"_s);
        QVERIFY(QFileInfo(installed(u"bin/"_s + keys.value(u"Exec"_s))).isExecutable());
        // The icon it names is in the icon theme every desktop falls back to.
        const QString icon = keys.value(u"Icon"_s);
        QCOMPARE(icon, u"kestrovan"_s);
        const QImage png(installed(u"share/icons/hicolor/512x512/apps/"_s + icon + u".png"_s));
        QCOMPARE(png.size(), QSize(512, 512));
        QVERIFY(png.hasAlphaChannel());
        QFile svg(installed(u"share/icons/hicolor/scalable/apps/"_s + icon + u".svg"_s));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
        // The window says which entry it belongs to by the same class name.
        QCOMPARE(keys.value(u"StartupWMClass"_s), u"Kestrovan"_s);

        const QString validate = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        if (validate.isEmpty())
            QSKIP("desktop-file-validate (Debian desktop-file-utils) is not installed.");
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {entry});
        QVERIFY(check.waitForFinished(30000));
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }

    void installedProgramPassesItsSelfTest()
    {
        programtesting::Sandbox sandbox;
        QVERIFY(sandbox.isValid());
        QProcess process;
        process.setProcessEnvironment(sandbox.environment());
        // Started from elsewhere, so nothing of the build folder is at hand.
        process.setWorkingDirectory(sandbox.path(u"home"_s));
        process.start(installed(u"bin/kestrovan"_s), {u"--selftest"_s});
        QVERIFY(process.waitForFinished(300000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(out));
        QVERIFY(!out.contains(u"\nFAIL"_s));
        QVERIFY(out.contains(u"CHECKS PASSED"_s));
        // It never wrote beside the user's data file.
        QVERIFY(!QFileInfo::exists(sandbox.dataFile()));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
