// The self-test's look section run in this program over the registered
// screens: its report, what it puts back, and the planted faults that each
// fail exactly the check meant to catch them.
#include "AppViews.h"
#include "KRMutation.h"
#include "KRRender.h"
#include "KRScroll.h"
#include "KRSelfTestLook.h"
#include "KRSetup.h"
#include "KRShot.h"
#include "KRStore.h"
#include "QLMRHelpTopic.h"
#include "QLMRThemes.h"
#include "QLZoom.h"

#include "collected_run.h"
#include "private_prefs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QStringList soundReport{
    u"== Themes, zoom, Help and screens"_s,
    u"PASS  Six themes: 2 masculine, 2 feminine, black, gray"_s,
    u"PASS  switching the theme changes the app\u2019s colors (6/6)"_s,
    u"PASS  the Command Center draws in every theme (6/6)"_s,
    u"PASS  interface zoom is limited to 85%\u2013200% (got 0.85, 1.3, 2.0)"_s,
    u"PASS  27 Help topics, built into the Help menu"_s,
    u"PASS  every screen\u2019s ? button opens a real Help topic"_s,
    u"PASS  Help search finds mileage, 1040-ES and licenses"_s,
    u"PASS  Help lists every source with its link and date"_s,
    u"PASS  every one of the app\u2019s 25 Help topics has real content"_s,
};

QLMRTheme withFamily(QLMRTheme theme, QLMRTheme::Family family, const QString &id = QString())
{
    theme.family = family;
    if (!id.isEmpty())
        theme.id = id;
    return theme;
}

QLMRHelpTopic topicWithBody(const QString &id, const QString &body)
{
    return QLMRHelpTopic(id, id, body, {});
}

} // namespace

class TestLookSection : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        KRSetup::configure();
        AppViews::install();
    }

    void cleanup()
    {
        KRMutation::setActive({});
        PrivatePrefs::clear();
    }

    void reportsEveryCheckAndPutsTheStoreBack()
    {
        QTemporaryDir folder;
        QTemporaryDir own;
        KRStore kept(own.filePath(u"kept.json"_s));
        KRStore::setShared(&kept);

        Collected out;
        KRSelfTest::lookTests(out.run, folder.path());

        QCOMPARE(out.lines, soundReport);
        QCOMPARE(KRStore::shared(), &kept);
        QVERIFY(!KRRender::snapshotMode);
        // The records it drew over went to its own file, none to the kept store's.
        QVERIFY(QFileInfo(QDir(folder.path()).filePath(u"look.json"_s)).isFile());
        QVERIFY(kept.data().jobs.isEmpty());
        QVERIFY(!QFileInfo::exists(kept.url()));
        // The preferences are left for the runner to restore: the last theme
        // drawn and the last zoom set.
        QCOMPARE(QLMRThemes::currentID(), QLMRThemes::builtIn().last().id);
        QCOMPARE(QLZoom::value(), 1.3);
        KRStore::setShared(nullptr);
    }

    void plantedFaultFailsItsCheck_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::addColumn<int>("failed");
        QTest::newRow("a seventh theme") << u"themes"_s << 1;
        QTest::newRow("a misspelt help id") << u"help-id"_s << 6;
        QTest::newRow("both") << u"themes,help-id"_s << -1;
        QTest::newRow("a fault of another section") << u"banned"_s << 0;
    }

    void plantedFaultFailsItsCheck()
    {
        QFETCH(QString, mutation);
        QFETCH(int, failed);
        KRMutation::setActive(KRMutation::parse(mutation));
        QTemporaryDir folder;
        Collected out;
        KRSelfTest::lookTests(out.run, folder.path());

        const QList<int> expected = failed < 0 ? QList<int>{1, 6} : failed == 0 ? QList<int>{} : QList<int>{failed};
        QCOMPARE(out.failed(), expected);
        // The texts stay those of the sound run.
        QCOMPARE(out.lines.size(), soundReport.size());
        for (int number = 1; number < soundReport.size(); ++number)
            QCOMPARE(out.text(number), soundReport.at(number).mid(6));
    }

    void sixThemes_data()
    {
        QTest::addColumn<QList<QLMRTheme>>("themes");
        QTest::addColumn<bool>("six");
        const QList<QLMRTheme> built = QLMRThemes::builtIn();
        QTest::newRow("the built-in six") << built << true;
        QTest::newRow("a seventh, black") << (QList<QLMRTheme>(built) << withFamily(built.last(), QLMRTheme::Family::black, u"x"_s))
                                          << false;
        QTest::newRow("five") << built.mid(0, 5) << false;
        QList<QLMRTheme> noGray = built;
        noGray.last() = withFamily(noGray.last(), QLMRTheme::Family::black);
        QTest::newRow("no gray") << noGray << false;
        QList<QLMRTheme> threeMasculine = built;
        for (QLMRTheme &theme : threeMasculine) {
            if (theme.family == QLMRTheme::Family::feminine) {
                theme = withFamily(theme, QLMRTheme::Family::masculine);
                break;
            }
        }
        QTest::newRow("three masculine, one feminine") << threeMasculine << false;
        QList<QLMRTheme> extraForGray = built;
        extraForGray.last() = withFamily(extraForGray.last(), QLMRTheme::Family::extra);
        QTest::newRow("an extra in place of gray") << extraForGray << false;
    }

    void sixThemes()
    {
        QFETCH(QList<QLMRTheme>, themes);
        QFETCH(bool, six);
        QCOMPARE(KRSelfTest::sixThemes(themes), six);
    }

    // A page in snapshot mode comes out whole: as wide as asked, as tall as
    // its content, its last row at the bottom, at any scale.
    void rendersTheWholePage_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("one pixel a point") << qreal(1.0);
        QTest::newRow("half scale") << qreal(0.5);
    }

    void rendersTheWholePage()
    {
        QFETCH(qreal, scale);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int i = 0; i < 30; ++i) {
            auto *row = new QWidget;
            row->setFixedHeight(60);
            row->setAutoFillBackground(true);
            row->setPalette(QPalette(i == 29 ? Qt::red : Qt::darkGray));
            column->addWidget(row);
        }
        KRRender::snapshotMode = true;
        KRScroll page(content);
        KRRender::snapshotMode = false;

        const QImage image = KRShot::render(page, 900, scale);
        QCOMPARE(image.size(), QSize(qRound(900 * scale), qRound(1800 * scale)));
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(image.width() / 2, 2), QColor(Qt::darkGray));
        QVERIFY(!page.isVisible());
    }

    void thinTopicsCountCharacters()
    {
        // "é" written as e and a combining accent is one character in two code units.
        const QString accented = u"e\u0301"_s;
        const QList<QLMRHelpTopic> topics{
            topicWithBody(u"short"_s, QString(249, u'x')),
            topicWithBody(u"enough"_s, QString(250, u'x')),
            topicWithBody(u"accents"_s, accented.repeated(249)),
            topicWithBody(u"empty"_s, QString()),
        };
        QCOMPARE(KRSelfTest::thinTopics(topics), (QStringList{u"short"_s, u"accents"_s, u"empty"_s}));
    }
};

QTEST_MAIN(TestLookSection)
#include "tst_look_section.moc"
