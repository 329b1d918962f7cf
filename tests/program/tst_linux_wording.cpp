// What the user reads names the keys and the file manager of Linux: no text
// of the program (its string literals, help topics and shipped catalogue)
// names the Mac's command, option or shift symbols, or the Finder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The string literals of a C++ source, comments left out, escapes as written.
QStringList literals(const QString &source)
{
    QStringList found;
    qsizetype i = 0;
    const qsizetype n = source.size();
    while (i < n) {
        const QChar c = source.at(i);
        if (c == u'/' && i + 1 < n && source.at(i + 1) == u'/') {
            i = source.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (c == u'/' && i + 1 < n && source.at(i + 1) == u'*') {
            i = source.indexOf(u"*/"_s, i + 2);
            if (i < 0)
                break;
            i += 2;
        } else if (c == u'"' || c == u'\'') {
            QString text;
            ++i;
            while (i < n && source.at(i) != c) {
                if (source.at(i) == u'\\' && i + 1 < n)
                    text += source.at(i++);
                text += source.at(i++);
            }
            ++i;
            if (c == u'"')
                found.append(text);
        } else {
            ++i;
        }
    }
    return found;
}

// The Mac's names where a Linux user reads Ctrl, Shift, Alt and the file
// manager. "License Finder" is the name of a web site, not the Mac's.
const QRegularExpression &macWords()
{
    static const QRegularExpression words(
        u"\\x{2318}|\\x{2325}|\\x{21E7}|\\\\u2318|\\\\u2325|\\\\u21E7|\\bCmd\\b|(?<!License )\\bFinder\\b"_s);
    return words;
}

} // namespace

class TestLinuxWording : public QObject
{
    Q_OBJECT

private slots:
    void nothingTheUserReadsNamesTheMac_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &folder : {u"src"_s, u"data"_s}) {
            QDirIterator files(QStringLiteral(KR_SOURCE_DIR) + u'/' + folder,
                               {u"*.cpp"_s, u"*.h"_s, u"*.txt"_s, u"*.json"_s}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (path.endsWith(u"CMakeLists.txt"_s))
                    continue;
                QTest::newRow(qPrintable(QDir(QStringLiteral(KR_SOURCE_DIR)).relativeFilePath(path))) << path;
            }
        }
    }

    void nothingTheUserReadsNamesTheMac()
    {
        QFETCH(QString, file);
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(source.readAll());
        const QStringList texts = file.endsWith(u".cpp"_s) || file.endsWith(u".h"_s) ? literals(content)
                                                                                       : QStringList{content};
        for (const QString &text : texts) {
            const QRegularExpressionMatch match = macWords().match(text);
            QVERIFY2(!match.hasMatch(), qPrintable(u"\u201C"_s + text.left(200) + u"\u201D names "_s
                                                   + match.captured()));
        }
    }

    // The scan itself finds what it is for, and passes a comment by.
    void theScanFindsTheMac()
    {
        const QString source = u"// (\u2318N) in a comment is no one's to read\n"
                               u"auto a = QStringLiteral(\"No jobs yet. Click New Job (\u2318N).\");\n"
                               u"auto b = u\"Show in Finder\"_s; /* \"Finder\" */ auto c = u\"License Finder\"_s;\n"
                               u"auto d = u\"(\\u2318+ / \\u2318\\u2212)\"_s; auto e = '\"';\n"_s;
        const QStringList found = literals(source);
        QCOMPARE(found.size(), 4);
        QStringList named;
        for (const QString &text : found) {
            if (macWords().match(text).hasMatch())
                named.append(text);
        }
        QCOMPARE(named, QStringList({u"No jobs yet. Click New Job (⌘N)."_s, u"Show in Finder"_s,
                                     u"(\\u2318+ / \\u2318\\u2212)"_s}));
    }
};

QTEST_GUILESS_MAIN(TestLinuxWording)
#include "tst_linux_wording.moc"
