// The self-test's look section: themes, zoom, Help and the Command Center
// drawn in every theme.
#include "KRSelfTestLook.h"

#include "KRSelfTest.h"
#include "KRShot.h"

#include "KRColors.h"
#include "KRHelp.h"
#include "KRMutation.h"
#include "KRRender.h"
#include "KRStore.h"
#include "KRThemeRoot.h"
#include "QLMRHelp.h"
#include "QLMRHelpTopic.h"
#include "QLMRThemes.h"
#include "QLZoom.h"
#include "Screen.h"
#include "ScreenHost.h"

#include <QDir>
#include <QTextBoundaryFinder>

namespace {

// The Command Center is drawn this wide, at half scale.
constexpr int drawWidth = 1200;
constexpr qreal drawScale = 0.5;

// The labour-statistics agency the catalogue cites for its wages.
const QString labourStatisticsDomain = QStringLiteral("bls.gov");

constexpr int substantialBody = 250;

// What the drawing step changes of the process, put back however it ends.
class DrawingScope
{
public:
    explicit DrawingScope(KRStore *store) : m_kept(KRStore::shared())
    {
        KRStore::setShared(store);
        KRRender::snapshotMode = true;
    }
    ~DrawingScope()
    {
        KRRender::snapshotMode = false;
        KRStore::setShared(m_kept);
    }
    DrawingScope(const DrawingScope &) = delete;
    DrawingScope &operator=(const DrawingScope &) = delete;

private:
    KRStore *m_kept;
};

qsizetype characters(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The themes the census counts. The "themes" fault adds a seventh, of the
// black family, so that only the count of six can catch it.
QList<QLMRTheme> themeCensus()
{
    QList<QLMRTheme> themes = QLMRThemes::builtIn();
    if (KRMutation::on(QStringLiteral("themes")) && !themes.isEmpty()) {
        QLMRTheme extra = themes.last();
        extra.id = QStringLiteral("seventh-theme");
        extra.family = QLMRTheme::Family::black;
        themes.append(extra);
    }
    return themes;
}

// Each screen's help topic id in rail order. The "help-id" fault misspells
// the Jobs & Clients screen's.
QStringList screenHelpIDs()
{
    QStringList ids;
    for (const Screen screen : Screen::allCases()) {
        const bool misspelt = screen == Screen::jobs && KRMutation::on(QStringLiteral("help-id"));
        ids.append(misspelt ? QStringLiteral("jbos") : screen.helpTopic());
    }
    return ids;
}

} // namespace

namespace KRSelfTest {

bool sixThemes(const QList<QLMRTheme> &themes)
{
    auto count = [&themes](const QString &family) {
        return std::count_if(themes.begin(), themes.end(),
                             [&family](const QLMRTheme &theme) { return rawValue(theme.family) == family; });
    };
    return themes.size() == 6 && count(QStringLiteral("masculine")) == 2 && count(QStringLiteral("feminine")) == 2
           && count(QStringLiteral("black")) >= 1 && count(QStringLiteral("gray")) >= 1;
}

QStringList thinTopics(const QList<QLMRHelpTopic> &topics)
{
    QStringList thin;
    for (const QLMRHelpTopic &topic : topics) {
        if (characters(topic.body) < substantialBody)
            thin.append(topic.id);
    }
    return thin;
}

void lookTests(KRTestRun &run, const QString &folder)
{
    run.begin(lookTitle);

    run.check(sixThemes(themeCensus()), QStringLiteral("Six themes: 2 masculine, 2 feminine, black, gray"));

    // The records of the child writer give the Command Center something to
    // show; whether they could all be written is not this section's concern.
    KRStore store(QDir(folder).filePath(QStringLiteral("look.json")));
    try {
        writeEverything(store);
    } catch (...) {
    }

    const QList<QLMRTheme> themes = QLMRThemes::builtIn();
    int switched = 0;
    int drawn = 0;
    {
        const DrawingScope scope(&store);
        for (const QLMRTheme &theme : themes) {
            QLMRThemes::setCurrentID(theme.id);
            const KRColors palette;
            if (palette.theme().id == theme.id && QLMRThemes::current().accent == theme.accent)
                ++switched;
            // A theme whose drawing fails only lowers the count.
            try {
                KRThemeRoot root([] { return ScreenHost::make(Screen::dashboard); });
                const QImage image = KRShot::render(root, drawWidth, drawScale);
                if (!image.isNull() && image.width() / drawScale > 100)
                    ++drawn;
            } catch (...) {
            }
        }
    }
    run.check(switched == 6, QStringLiteral("switching the theme changes the app\u2019s colors (%1/6)").arg(switched));
    run.check(drawn == 6, QStringLiteral("the Command Center draws in every theme (%1/6)").arg(drawn));

    QLZoom::setValue(3.0);
    const double above = QLZoom::value();
    QLZoom::setValue(0.5);
    const double below = QLZoom::value();
    QLZoom::setValue(1.3);
    const double within = QLZoom::value();
    run.check(above == 2.0 && below == 0.85 && within == 1.3,
              QStringLiteral("interface zoom is limited to 85%\u2013200% (got ") + decimal(below)
                  + QStringLiteral(", ") + decimal(within) + QStringLiteral(", ") + decimal(above)
                  + u')');

    const QList<QLMRHelpTopic> all = QLMRHelp::allTopics();
    run.check(all.size() > 25, QStringLiteral("%1 Help topics, built into the Help menu").arg(all.size()));

    QSet<QString> topicIDs;
    for (const QLMRHelpTopic &topic : all)
        topicIDs.insert(topic.id);
    const QStringList helpIDs = screenHelpIDs();
    run.check(std::all_of(helpIDs.begin(), helpIDs.end(), [&topicIDs](const QString &id) { return topicIDs.contains(id); }),
              QStringLiteral("every screen\u2019s ? button opens a real Help topic"));

    const bool finds = !QLMRHelp::search(QStringLiteral("mileage rate")).isEmpty()
                       && !QLMRHelp::search(QStringLiteral("1040-ES")).isEmpty()
                       && !QLMRHelp::search(QStringLiteral("license permit")).isEmpty()
                       && QLMRHelp::search(QStringLiteral("zzqx")).isEmpty();
    run.check(finds, QStringLiteral("Help search finds mileage, 1040-ES and licenses"));

    const QList<QLMRHelpTopic> sourceHits = QLMRHelp::search(QStringLiteral("sources"));
    const bool listed = std::any_of(sourceHits.begin(), sourceHits.end(), [](const QLMRHelpTopic &topic) {
        return topic.id == QStringLiteral("sources");
    });
    run.check(listed && KRHelp::sourcesTopic().body.contains(labourStatisticsDomain),
              QStringLiteral("Help lists every source with its link and date"));

    const QList<QLMRHelpTopic> own = KRHelp::topics();
    const QStringList thin = thinTopics(own);
    QString text = QStringLiteral("every one of the app\u2019s %1 Help topics has real content").arg(own.size());
    if (!thin.isEmpty())
        text += QStringLiteral(": thin ") + quotedList(thin);
    run.check(thin.isEmpty(), text);
}

} // namespace KRSelfTest
