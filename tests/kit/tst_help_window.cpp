// The help viewer, the one Help window and the Help menu, on the application's
// own topics and on small fixtures. Renders go to the build folder's renders/kit.
#include "KRHelp.h"
#include "KRInfo.h"
#include "Opener.h"
#include "Prefs.h"
#include "QLContrast.h"
#include "QLLicCredit.h"
#include "QLMRHelp.h"
#include "QLMRHelpCommands.h"
#include "QLMRHelpViewer.h"
#include "QLMRHelpWindow.h"
#include "QLMRKit.h"
#include "QLMRKitHost.h"
#include "QLMRThemeRoot.h"
#include "QLMRThemes.h"
#include "QLSearchField.h"
#include "QLText.h"

#include "kit_testing.h"
#include "private_prefs.h"
#include "renders.h"
#include "wheel_testing.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

QLMRHelpTopic topic(const QString &id, const QString &title, const QString &body = u"Text."_s)
{
    return QLMRHelpTopic(id, title, body, {});
}

QStringList ids(const QList<QLMRHelpTopic> &topics)
{
    QStringList list;
    for (const QLMRHelpTopic &each : topics)
        list.append(each.id);
    return list;
}

QStringList allIDs()
{
    return ids(QLMRHelp::allTopics());
}

QString titleOf(const QString &id)
{
    for (const QLMRHelpTopic &each : QLMRHelp::allTopics()) {
        if (each.id == id)
            return each.title;
    }
    return QString();
}

QAbstractButton *rowFor(const QLMRHelpViewer &viewer, const QString &id)
{
    const qsizetype at = viewer.rowIDs().indexOf(id);
    return at < 0 ? nullptr : viewer.rows().at(at);
}

// The viewer that the Help window shows now.
QLMRHelpViewer *windowViewer()
{
    QWidget *window = QLMRHelp::window();
    if (!window)
        return nullptr;
    const QList<QLMRHelpViewer *> viewers = window->findChildren<QLMRHelpViewer *>();
    for (QLMRHelpViewer *viewer : viewers) {
        if (viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

// The place and size stored for the Help window.
QRect storedGeometry()
{
    QWidget probe;
    if (!probe.restoreGeometry(Prefs::shared().value(QLMRHelp::windowGeometryKey).toByteArray()))
        return QRect();
    return probe.geometry();
}

int helpWindows()
{
    int count = 0;
    for (const QWidget *top : QApplication::topLevelWidgets())
        count += top->objectName() == QLMRHelp::windowGeometryKey ? 1 : 0;
    return count;
}

// A widget painted over black.
QImage overBlack(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Lets posted layout work finish, as the event loop does before a frame.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What a document holds after its first block: one letter per block (H heading,
// B bullet, P paragraph) and the block's text, joined with "|".
QString outline(const QTextDocument &document)
{
    QStringList parts;
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
        const bool bullet = block.blockFormat().textIndent() < 0;
        QTextCursor at(block);
        at.movePosition(QTextCursor::EndOfBlock);
        const QFont font = at.charFormat().font();
        const bool heading = font.weight() == QFont::Bold;
        parts.append((bullet ? u"B:"_s : heading ? u"H:"_s : u"P:"_s) + block.text());
    }
    return parts.join(u'|');
}


} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefs.isPrivate());
        QLMRKit::install(KRInfo::appName, KRHelp::topics());
        QCOMPARE(QLMRHelp::allTopics().size(), 27);
    }
    void init()
    {
        PrivatePrefs::clear();
        QLMRKit::install(KRInfo::appName, KRHelp::topics());
    }

    void shownTopicRule_data();
    void shownTopicRule();
    void initialTopicStaysWhileNothingMatches();
    void clickedTopicStaysWhileTyping();
    void withoutInitialTopicTheFirstResultShows();
    void blocks_data();
    void blocks();
    void bulletsHangUnderTheirText();
    void shortcutsStayWholeOnALine();
    void topicTextIsPlainAndCopyable();
    void longWordsWrapInsideThePanels();
    void wheelOverTheTextScrollsThePage();
    void nothingIsCutShort_data();
    void nothingIsCutShort();
    void windowIsOneAndStartsAfresh();
    void escapeClearsTheSearchThenCloses_data();
    void escapeClearsTheSearchThenCloses();
    void windowRemembersItsFrame();
    void windowPlacement_data();
    void windowPlacement();
    void themeChangeStartsAfresh();
    void helpMenu();
    void helpMenuShortcuts();
    void rendersInThemes();
    void cleanupTestCase();
};

void TestHelpWindow::shownTopicRule_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("shown"); // empty: none

    const QStringList none;
    QTest::newRow("nothing wanted: first result") << QString() << QString() << QStringList{u"b"_s, u"c"_s} << u"b"_s;
    QTest::newRow("initial, though not listed") << QString() << u"c"_s << QStringList{u"a"_s, u"b"_s} << u"c"_s;
    QTest::newRow("clicked over initial") << u"a"_s << u"c"_s << QStringList{u"b"_s} << u"a"_s;
    QTest::newRow("clicked, nothing matches") << u"a"_s << QString() << none << u"a"_s;
    QTest::newRow("initial, nothing matches") << QString() << u"b"_s << none << u"b"_s;
    QTest::newRow("unknown initial: first result") << QString() << u"zz"_s << QStringList{u"c"_s, u"a"_s} << u"c"_s;
    QTest::newRow("unknown id, nothing matches") << QString() << u"zz"_s << none << QString();
    QTest::newRow("nothing at all") << QString() << QString() << none << QString();
}

void TestHelpWindow::shownTopicRule()
{
    QFETCH(QString, selected);
    QFETCH(QString, initial);
    QFETCH(QStringList, results);
    QFETCH(QString, shown);
    const QList<QLMRHelpTopic> all{topic(u"a"_s, u"A"_s), topic(u"b"_s, u"B"_s), topic(u"c"_s, u"C"_s)};
    QList<QLMRHelpTopic> listed;
    for (const QString &id : results)
        listed.append(all.at(id.at(0).unicode() - u'a'));
    const std::optional<QLMRHelpTopic> got = QLMRHelpViewer::shownTopic(all, listed, selected, initial);
    QCOMPARE(got ? got->id : QString(), shown);
}

void TestHelpWindow::initialTopicStaysWhileNothingMatches()
{
    QLMRHelpViewer viewer(u"plan-tabs"_s);
    viewer.resize(860, 600);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(viewer.rowIDs(), allIDs());
    QCOMPARE(viewer.highlightedID(), u"plan-tabs"_s);
    QCOMPARE(viewer.note(), QString());

    QTest::keyClicks(viewer.searchField()->lineEdit(), u"zzqx"_s);
    QCOMPARE(viewer.query(), u"zzqx"_s);
    QVERIFY(viewer.rows().isEmpty());
    QCOMPARE(viewer.note(), u"Nothing found for \"zzqx\"."_s);
    QVERIFY(viewer.shownTopic());
    QCOMPARE(viewer.shownTopic()->id, u"plan-tabs"_s);
    QVERIFY(viewer.topicText()->isVisible());
    QVERIFY(viewer.topicText()->toPlainText().startsWith(titleOf(u"plan-tabs"_s) + u'\n'));

    // Clearing the search lists everything again, the shown topic highlighted.
    QTest::mouseClick(viewer.searchField()->clearButton(), Qt::LeftButton);
    QCOMPARE(viewer.rowIDs(), allIDs());
    QCOMPARE(viewer.note(), QString());
    QCOMPARE(viewer.highlightedID(), u"plan-tabs"_s);
}

void TestHelpWindow::clickedTopicStaysWhileTyping()
{
    QLMRHelpViewer viewer;
    viewer.resize(860, 600);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(viewer.shownTopic()->id, u"start"_s);
    QCOMPARE(viewer.highlightedID(), u"start"_s);

    // A click in the row's padding, left of its title, still picks it.
    QAbstractButton *jobs = rowFor(viewer, u"jobs"_s);
    QVERIFY(jobs);
    QTest::mouseClick(jobs, Qt::LeftButton, {}, QPoint(3, jobs->height() - 2));
    QCOMPARE(viewer.selected(), u"jobs"_s);
    QCOMPARE(viewer.shownTopic()->id, u"jobs"_s);
    QCOMPARE(viewer.highlightedID(), u"jobs"_s);
    QVERIFY(viewer.topicText()->toPlainText().startsWith(titleOf(u"jobs"_s)));
    // The search box keeps the keyboard.
    QVERIFY(!jobs->hasFocus());

    // The highlighted row is drawn on the accent as white labels need it, the
    // others on nothing.
    const QLKitTheme t = QLMRKitHost::theme();
    const QImage picked = overBlack(*jobs);
    const QPoint corner(5, jobs->height() / 2);
    const QColor expected = QLContrast::over(
        QColor::fromRgbF(t.accentFill.redF(), t.accentFill.greenF(), t.accentFill.blueF(),
                         float(QLContrast::labelFillOpacity)),
        Qt::black);
    QVERIFY(colourDistance(picked.pixel(corner), expected.rgb()) <= 3);
    QAbstractButton *start = rowFor(viewer, u"start"_s);
    QCOMPARE(overBlack(*start).pixel(corner), qRgb(0, 0, 0));

    // Typing afterwards keeps the clicked topic, no longer listed, unhighlighted.
    QTest::keyClicks(viewer.searchField()->lineEdit(), u"mileage rate"_s);
    QVERIFY(!viewer.rows().isEmpty());
    QVERIFY(!viewer.rowIDs().contains(u"jobs"_s));
    QCOMPARE(viewer.shownTopic()->id, u"jobs"_s);
    QCOMPARE(viewer.highlightedID(), QString());
    QVERIFY(viewer.topicText()->toPlainText().startsWith(titleOf(u"jobs"_s)));

    // Back to a query that lists it: highlighted again.
    viewer.searchField()->setText(u"invoice"_s);
    QVERIFY(viewer.rowIDs().contains(u"jobs"_s));
    QCOMPARE(viewer.highlightedID(), u"jobs"_s);
}

void TestHelpWindow::withoutInitialTopicTheFirstResultShows()
{
    QLMRHelpViewer viewer;
    viewer.searchField()->setText(u"mileage"_s);
    const QList<QLMRHelpTopic> first = QLMRHelp::search(u"mileage"_s);
    QVERIFY(first.size() > 1);
    QCOMPARE(viewer.rowIDs(), ids(first));
    QCOMPARE(viewer.shownTopic()->id, first.first().id);
    QCOMPARE(viewer.highlightedID(), first.first().id);

    const QList<QLMRHelpTopic> second = QLMRHelp::search(u"theme zoom"_s);
    QVERIFY(!second.isEmpty() && second.first().id != first.first().id);
    viewer.searchField()->setText(u"theme zoom"_s);
    QCOMPARE(viewer.shownTopic()->id, second.first().id);
    QVERIFY(viewer.topicText()->toPlainText().startsWith(second.first().title));

    // Nothing matches and nothing is wanted: the page is empty.
    viewer.searchField()->setText(u"zzqx"_s);
    QVERIFY(!viewer.shownTopic());
    QCOMPARE(viewer.topicText()->toPlainText(), QString());
    QVERIFY(viewer.topicText()->isHidden());
    QVERIFY(viewer.credit()->isHidden());

    // An id that no topic has shows the first topic.
    QLMRHelpViewer unknown(u"no-such-topic"_s);
    QCOMPARE(unknown.shownTopic()->id, u"start"_s);
    QCOMPARE(unknown.highlightedID(), u"start"_s);
}

void TestHelpWindow::blocks_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outline");
    QTest::newRow("three kinds") << u"## Head\nA paragraph.\n\u2022 An item"_s
                                 << u"H:Head|P:A paragraph.|B:\u2022 An item"_s;
    QTest::newRow("indented heading") << u"   \t## Head"_s << u"H:Head"_s;
    QTest::newRow("number signs without a space") << u"##Word"_s << u"P:##Word"_s;
    QTest::newRow("bullet sign without a space") << u"\u2022Word"_s << u"P:\u2022Word"_s;
    QTest::newRow("blank lines add nothing") << u"\n a \n\n \t \nb\n"_s << u"P:a|P:b"_s;
    QTest::newRow("heading beginning with a number")
        << u"## 1. Set your goal (2 minutes)"_s << u"H:1. Set your goal (2 minutes)"_s;
    QTest::newRow("markup stays text") << u"<b>x</b> &amp; <br>"_s << u"P:<b>x</b> &amp; <br>"_s;
}

void TestHelpWindow::blocks()
{
    QFETCH(QString, body);
    QFETCH(QString, outline);
    const QLKitTheme t = QLMRKitHost::theme();
    QTextDocument document;
    QLMRHelpViewer::writeTopic(document, topic(u"t"_s, u"Title"_s, body), t);
    QCOMPARE(document.begin().text(), u"Title"_s);
    QCOMPARE(::outline(document), outline);

    // Fonts and colours: the title 22 heavy, headings 15 bold in the accent (as
    // text draws it) with
    // room above, the rest 13.5 in the text colour, 10 apart.
    const QTextCharFormat title = QTextCursor(document.begin()).charFormat();
    QCOMPARE(title.font().pixelSize(), 22);
    QCOMPARE(title.font().weight(), QFont::ExtraBold);
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QTextCharFormat text = end.charFormat();
        if (block.blockFormat().textIndent() >= 0 && text.font().weight() == QFont::Bold) {
            QCOMPARE(text.font().pixelSize(), 15);
            QCOMPARE(text.foreground().color(), t.accentText);
            QCOMPARE(block.blockFormat().topMargin(), 16.0);
        } else {
            QCOMPARE(text.font().pointSizeF(), 13.5 * 72 / 96);
            QCOMPARE(text.foreground().color(), t.text);
            QCOMPARE(block.blockFormat().topMargin(), 10.0);
        }
    }
}

void TestHelpWindow::shortcutsStayWholeOnALine()
{
    // Every key combination the topics write (Ctrl++, Ctrl+Shift+/, F1 aside)
    // stands on one line at any width of the page.
    static const QRegularExpression shortcut(
        u"\\b(?:Ctrl|Shift|Alt|Meta)(?:\\+(?:Ctrl|Shift|Alt|Meta))*\\+(?:\\w+|\\S)"_s);
    const QLKitTheme t = QLMRKitHost::theme();
    // The shipped topics, and a sentence as Settings writes one.
    QList<QLMRHelpTopic> topics = QLMRHelp::allTopics();
    topics.append(topic(u"zoom"_s, u"Zoom"_s,
                        u"Interface zoom 85%\u2013200%: View \u2192 Zoom In / Zoom Out (Ctrl++ / Ctrl+-)."_s));
    int written = 0;
    int wrapped = 0;
    for (const QLMRHelpTopic &each : topics) {
        if (!each.body.contains(u"Ctrl+"_s))
            continue;
        QTextDocument document;
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document.setDefaultTextOption(option);
        QLMRHelpViewer::writeTopic(document, each, t);
        for (int width = 120; width <= 700; ++width) {
            document.setTextWidth(width);
            // Laid out now, not at the first paint.
            QVERIFY(document.size().width() > 0);
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                const QString shown = block.text();
                const QString plain = QLText::withoutJoiners(shown);
                written += int(plain.count(u"Ctrl+"_s));
                const QTextLayout *layout = block.layout();
                wrapped += layout->lineCount() > 1 ? 1 : 0;
                for (int line = 1; line < layout->lineCount(); ++line) {
                    const int start = layout->lineAt(line).textStart();
                    // Where the line starts in the text as written.
                    const int plainAt = int(QLText::withoutJoiners(shown.left(start)).size());
                    for (auto found = shortcut.globalMatch(plain); found.hasNext();) {
                        const QRegularExpressionMatch match = found.next();
                        QVERIFY2(plainAt <= match.capturedStart() || plainAt >= match.capturedEnd(),
                                 qPrintable(u"%1 at %2 in %3"_s.arg(match.captured(), QString::number(width),
                                                                     each.id)));
                    }
                }
            }
        }
    }
    QVERIFY(written > 0 && wrapped > 0);
}

void TestHelpWindow::bulletsHangUnderTheirText()
{
    const QLKitTheme t = QLMRKitHost::theme();
    QTextDocument document;
    document.setDocumentMargin(0);
    QLMRHelpViewer::writeTopic(
        document,
        topic(u"t"_s, u"Title"_s,
              u"\u2022 An item long enough to wrap onto a second and a third line in a narrow column"_s),
        t);
    document.setTextWidth(220);
    QVERIFY(document.size().height() > 0); // lays the text out
    const QTextBlock bullet = document.begin().next();
    QCOMPARE(bullet.text().left(2), u"\u2022 "_s);
    QTextLayout *layout = bullet.layout();
    QVERIFY(layout->lineCount() >= 3);
    // The sign is in the accent colour; the text starts 8 after it, and every
    // wrapped line starts where the text does.
    QCOMPARE(QTextCursor(bullet).charFormat().foreground().color(), t.accentText);
    const QTextLine first = layout->lineAt(0);
    const qreal sign = first.cursorToX(0);

    const qreal text = first.cursorToX(2);
    QFont signFont = QTextCursor(bullet).charFormat().font();
    signFont.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal signWidth = QFontMetricsF(signFont).horizontalAdvance(u"\u2022"_s);
    QVERIFY2(std::abs(text - sign - signWidth - 8) < 0.6, qPrintable(QString::number(text - sign - signWidth)));
    for (int i = 1; i < layout->lineCount(); ++i)
        QVERIFY2(std::abs(layout->lineAt(i).cursorToX(layout->lineAt(i).textStart()) - text) < 0.6,
                 qPrintable(QString::number(i)));
}

void TestHelpWindow::topicTextIsPlainAndCopyable()
{
    OpenRecorder recorder;
    const QString title = u"Tags <i>t</i> & co"_s;
    QLMRHelp::setTopics({topic(u"tags"_s, title,
                               u"Shows <b>x</b> literally\n\u2022 <a href=\"https://x.test\">link</a>\n"
                               "## <h1>big</h1>"_s)});
    QLMRHelpViewer viewer(u"tags"_s);
    viewer.resize(860, 600);
    viewer.show();
    viewer.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));

    QTextEdit *text = viewer.topicText();
    QCOMPARE(text->toPlainText(),
             title + u"\nShows <b>x</b> literally\n\u2022 <a href=\"https://x.test\">link</a>\n<h1>big</h1>"_s);
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isAnchor());
    }
    QCOMPARE(rowFor(viewer, u"tags"_s)->accessibleName(), title);
    QVERIFY(rowFor(viewer, u"tags"_s)->text().isEmpty()); // no mnemonic made of "& "

    // The typed query shows as typed, too.
    viewer.searchField()->setText(u"<b>q</b>"_s);
    QCOMPARE(viewer.note(), u"Nothing found for \"<b>q</b>\"."_s);

    // Selected with the mouse or keyboard and copied with Ctrl+C; clicking the
    // text opens nothing.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(text->hasFocus());
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text->toPlainText());
    QVERIFY(recorder.opened.isEmpty());
    QVERIFY(text->isReadOnly());
    QTest::keyClicks(text, u"typed"_s);
    QVERIFY(!text->toPlainText().contains(u"typed"_s));
}

void TestHelpWindow::longWordsWrapInsideThePanels()
{
    const QString address = u"https://www.example.gov/businesses/small-businesses-self-employed/"_s
                            u"standard-mileage-rates-for-business-use-of-a-vehicle-in-the-current-year"_s;
    QLMRHelp::setTopics({topic(u"long"_s, u"Sources"_s, u"\u2022 IRS \u2014 Standard mileage rates. "_s + address)});
    QLMRHelpViewer viewer(u"long"_s);
    viewer.resize(QLMRHelpViewer::minimumViewerSize);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTextEdit *text = viewer.topicText();
    QTRY_VERIFY(text->width() > 0);
    // No line runs past the page, and the page past its panel.
    QVERIFY2(text->document()->size().width() <= text->viewport()->width() + 0.5,
             qPrintable(QString::number(text->document()->size().width())));
    QVERIFY(viewer.topicScroll()->widget()->width() <= viewer.topicScroll()->viewport()->width());
    // The text is as tall as its lines: nothing hidden below it.
    QCOMPARE(text->height(), int(std::ceil(text->document()->size().height())));
    QVERIFY(text->verticalScrollBar()->maximum() == 0);

    // A long query without spaces wraps in the note instead of widening the list.
    const QString query(120, u'q');
    viewer.searchField()->setText(query);
    QCOMPARE(viewer.note(), u"Nothing found for \""_s + query + u"\"."_s);
    QCoreApplication::processEvents();
    QScrollArea *list = viewer.listScroll();
    QTRY_VERIFY(list->widget()->width() <= list->viewport()->width());
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

void TestHelpWindow::wheelOverTheTextScrollsThePage()
{
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines.append(u"Paragraph "_s + QString::number(i) + u" of a long topic."_s);
    QLMRHelp::setTopics({topic(u"long"_s, u"Long"_s, lines.join(u'\n'))});
    QLMRHelpViewer viewer(u"long"_s);
    viewer.resize(QLMRHelpViewer::minimumViewerSize);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QScrollBar *bar = viewer.topicScroll()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    WheelTesting::turn(viewer.topicText()->viewport(), 1);
    QVERIFY(bar->value() > 0);

    // A new topic starts at its top.
    QLMRHelp::setTopics({topic(u"long"_s, u"Long"_s, lines.join(u'\n')), topic(u"other"_s, u"Other"_s)});
    viewer.searchField()->setText(u"x"_s); // the list is remade from the new topics
    viewer.searchField()->setText(QString());
    QTest::mouseClick(rowFor(viewer, u"other"_s), Qt::LeftButton);
    QCOMPARE(viewer.shownTopic()->id, u"other"_s);
    QCOMPARE(bar->value(), 0);
}

void TestHelpWindow::nothingIsCutShort_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plan tabs, first size") << u"plan-tabs"_s << QSize(860, 600);
    QTest::newRow("plan tabs, smallest") << u"plan-tabs"_s << QLMRHelpViewer::minimumViewerSize;
    QTest::newRow("sources, smallest") << u"sources"_s << QLMRHelpViewer::minimumViewerSize;
    QTest::newRow("sources, wide") << u"sources"_s << QSize(1400, 900);
    QTest::newRow("look, tall") << u"look"_s << QSize(700, 1400);
}

void TestHelpWindow::nothingIsCutShort()
{
    QFETCH(QString, topic);
    QFETCH(QSize, size);
    QLMRHelpViewer viewer(topic);
    viewer.resize(size);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCoreApplication::processEvents();
    // Every row is as tall as its wrapped title needs, whether or not the list
    // needs a scroll bar; so is the topic's text.
    for (QAbstractButton *row : viewer.rows())
        QVERIFY2(row->height() >= row->heightForWidth(row->width()), qPrintable(row->accessibleName()));
    QTextEdit *text = viewer.topicText();
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    QVERIFY(text->height() >= std::ceil(text->document()->size().height()));
    QVERIFY(viewer.credit()->geometry().bottom() < viewer.topicScroll()->widget()->height());
}

void TestHelpWindow::windowIsOneAndStartsAfresh()
{
    QVERIFY(!QLMRHelp::window());
    QLMRHelp::show(u"plan-tabs"_s);
    QWidget *window = QLMRHelp::window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->windowTitle(), u"QLMR Kestrovan Help"_s);
    QCOMPARE(window->size(), QSize(860, 600));
    QCOMPARE(window->minimumSize(), QSize(680, 440));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->testAttribute(Qt::WA_QuitOnClose) == false);
    // Centred on the screen (its top edge kept on it when the screen is smaller).
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.width() >= 860 && area.height() >= 600)
        QVERIFY(std::abs(window->geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(area.contains(window->geometry().topLeft()));

    QLMRHelpViewer *viewer = windowViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->shownTopic()->id, u"plan-tabs"_s);
    QCOMPARE(viewer->highlightedID(), u"plan-tabs"_s);
    QCOMPARE(QApplication::focusWidget(), viewer->searchField()->lineEdit());
    QCOMPARE(viewer->size(), window->size());

    // Type and click, then open help again: the same window, a fresh viewer.
    QTest::keyClicks(viewer->searchField()->lineEdit(), u"invoice"_s);
    QTest::mouseClick(viewer->rows().last(), Qt::LeftButton);
    QVERIFY(viewer->shownTopic()->id != u"plan-tabs"_s);
    QPointer<QLMRHelpViewer> old = viewer;
    QLMRHelp::show(u"plan-tabs"_s);
    QCOMPARE(QLMRHelp::window(), window);
    viewer = windowViewer();
    QVERIFY(viewer && viewer != old);
    QCOMPARE(viewer->query(), QString());
    QCOMPARE(viewer->selected(), QString());
    QCOMPARE(viewer->rowIDs(), allIDs());
    QCOMPARE(viewer->highlightedID(), u"plan-tabs"_s);
    QTRY_VERIFY(old.isNull());
    QCOMPARE(helpWindows(), 1);

    // Closed and opened at an unknown id, or at none: the first topic.
    window->close();
    QVERIFY(!window->isVisible());
    QLMRHelp::show(u"no-such-topic"_s);
    QVERIFY(window->isVisible());
    QCOMPARE(windowViewer()->shownTopic()->id, u"start"_s);
    QLMRHelp::show();
    QCOMPARE(windowViewer()->initialTopic(), QString());
    QCOMPARE(windowViewer()->highlightedID(), u"start"_s);
    QCOMPARE(helpWindows(), 1);

    // Minimised, then opened again: back on the screen.
    window->showMinimized();
    QLMRHelp::show(u"jobs"_s);
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
    QVERIFY(window->isVisible());

    // A later name shows at the next opening.
    QLMRKitHost::setAppName(u"Tool"_s);
    QLMRHelp::show();
    QCOMPARE(window->windowTitle(), u"Tool Help"_s);
    QLMRKitHost::setAppName(KRInfo::appName);
}

void TestHelpWindow::escapeClearsTheSearchThenCloses_data()
{
    QTest::addColumn<int>("tabs");
    // From the search box, and from the topic list a Tab further on.
    QTest::newRow("in the search box") << 0;
    QTest::newRow("on a topic") << 1;
}

// As Linux dialogs do: Escape first empties a search that holds text, the
// window staying open at its topic, then closes the window.
void TestHelpWindow::escapeClearsTheSearchThenCloses()
{
    QFETCH(int, tabs);
    QLMRHelp::show(u"jobs"_s);
    QWidget *window = QLMRHelp::window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QLMRHelpViewer *viewer = windowViewer();
    QTest::keyClicks(viewer->searchField()->lineEdit(), u"mileage"_s);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab goes from the search box to the first topic of the list.
    QCOMPARE(QApplication::focusWidget(),
             tabs ? static_cast<QWidget *>(viewer->rows().first()) : viewer->searchField()->lineEdit());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QCOMPARE(viewer->query(), QString());
    QCOMPARE(viewer->rowIDs(), allIDs());
    QCOMPARE(viewer->shownTopic()->id, u"jobs"_s);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void TestHelpWindow::windowRemembersItsFrame()
{
    QLMRHelp::show();
    QWidget *window = QLMRHelp::window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect moved(area.left() + 30, area.top() + 40, 700, 480);
    window->setGeometry(moved);
    QCOMPARE(window->geometry(), moved);
    window->close();
    QVERIFY(Prefs::shared().contains(QLMRHelp::windowGeometryKey));

    // Closed and opened again: where it was left.
    QLMRHelp::show(u"jobs"_s);
    QCOMPARE(window->geometry(), moved);

    // Moved while open, then the process ends without closing it: the new place
    // is stored a moment later all the same.
    const QRect later(area.left() + 10, area.top() + 20, 720, 500);
    window->setGeometry(later);
    QTRY_COMPARE(storedGeometry(), later);

    // After a restart (a new window): the stored place and size.
    delete window;
    QVERIFY(!QLMRHelp::window());
    QLMRHelp::show();
    window = QLMRHelp::window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->geometry(), later);
}

void TestHelpWindow::windowPlacement_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("fresh"); // placed as on a first run

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto saved = [](const QRect &geometry) {
        QWidget probe;
        probe.setGeometry(geometry);
        return QVariant(probe.saveGeometry());
    };
    QTest::newRow("nothing stored") << QVariant() << true;
    QTest::newRow("hand-edited text") << QVariant(u"wide and tall"_s) << true;
    QTest::newRow("damaged bytes") << QVariant(QByteArray("\x01\xd9\xd0\xcb garbage", 12)) << true;
    QTest::newRow("a number") << QVariant(42) << true;
    QTest::newRow("off every screen") << saved(QRect(area.right() + 4000, area.bottom() + 3000, 700, 500)) << false;
    QTest::newRow("title bar above the screen") << saved(QRect(area.left() + 20, area.top() - 480, 700, 500)) << false;
    QTest::newRow("larger than the screen") << saved(QRect(area.topLeft(), area.size() + QSize(900, 700))) << false;
    QTest::newRow("on the screen") << saved(QRect(area.left() + 5, area.top() + 6, 690, 450)) << false;
}

void TestHelpWindow::windowPlacement()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, fresh);
    delete QLMRHelp::window();
    if (stored.isValid()) {
        QSettings settings;
        settings.setValue(QLMRHelp::windowGeometryKey, stored);
    }
    QLMRHelp::show();
    QWidget *window = QLMRHelp::window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (fresh)
        QCOMPARE(window->size(), QSize(860, 600));
    // The title bar is on the screen, and the window no larger than it allows.
    QVERIFY(area.contains(window->geometry().topLeft()));
    QVERIFY(window->width() <= std::max(area.width(), 860));
    QVERIFY(window->height() <= std::max(area.height(), 600));
    QVERIFY(window->width() >= 680 && window->height() >= 440);
}

void TestHelpWindow::themeChangeStartsAfresh()
{
    Prefs::shared().setValue(QLMRThemes::key, u"cobalt-gunmetal"_s);
    QLMRHelp::show(u"plan-tabs"_s);
    QWidget *window = QLMRHelp::window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QPointer<QLMRHelpViewer> before = windowViewer();
    QTest::keyClicks(before->searchField()->lineEdit(), u"tax"_s);
    QTest::mouseClick(before->rows().first(), Qt::LeftButton);
    QVERIFY(before->selected() != QString());

    Prefs::shared().setValue(QLMRThemes::key, u"candy-red-titanium"_s);
    QTRY_VERIFY(before.isNull());
    QLMRHelpViewer *after = windowViewer();
    QVERIFY(after);
    QCOMPARE(QLMRHelp::window(), window);
    QCOMPARE(after->query(), QString());
    QCOMPARE(after->selected(), QString());
    QCOMPARE(after->shownTopic()->id, u"plan-tabs"_s);
    QCOMPARE(after->highlightedID(), u"plan-tabs"_s);
    QCOMPARE(QApplication::focusWidget(), after->searchField()->lineEdit());

    // The page's text is in the new colours.
    const QLKitTheme t = QLMRKitHost::theme();
    QTextCursor title(after->topicText()->document()->begin());
    QCOMPARE(title.charFormat().foreground().color(), t.text);

    // A viewer outside the window's root follows a theme change at its next paint.
    QLMRHelpViewer bare(u"look"_s);
    bare.resize(860, 600);
    bare.grab();
    Prefs::shared().setValue(QLMRThemes::key, u"rose-gold"_s);
    bare.grab();
    const QColor rose = QLMRKitHost::theme().accentText;
    QTRY_COMPARE(QTextCursor(bare.topicText()->document()->begin().next()).charFormat().foreground().color(), rose);
}

void TestHelpWindow::helpMenu()
{
    OpenRecorder recorder;
    QLMRHelpCommands commands;
    QMenu menu;
    commands.addTo(&menu);
    const QList<QAction *> items = menu.actions();
    const QList<QLMRHelpTopic> all = QLMRHelp::allTopics();
    QCOMPARE(items.size(), 1 + 1 + 27 + 1 + 1);
    QCOMPARE(items.first(), commands.help());
    QCOMPARE(commands.help()->text(), u"QLMR Kestrovan Help"_s);
    QVERIFY(items.at(1)->isSeparator());
    QCOMPARE(commands.topicActions().size(), 27);
    for (int i = 0; i < 27; ++i) {
        QCOMPARE(items.at(2 + i), commands.topicActions().at(i));
        QCOMPARE(items.at(2 + i)->text(), all.at(i).title);
    }
    QCOMPARE(commands.topicActions().at(25)->text(), u"Themes and interface zoom"_s);
    QCOMPARE(commands.topicActions().at(26)->text(), u"About Quillmere"_s);
    QVERIFY(items.at(29)->isSeparator());
    QCOMPARE(items.last(), commands.website());
    QCOMPARE(commands.website()->text(), u"Quillmere Website"_s);

    commands.website()->trigger();
    QCOMPARE(recorder.opened, QList<QUrl>{QLMRKitHost::creditURL()});

    // Every topic item opens the one window at its own topic.
    for (int i = 0; i < 27; ++i) {
        commands.topicActions().at(i)->trigger();
        QVERIFY(QLMRHelp::window()->isVisible());
        QCOMPARE(windowViewer()->shownTopic()->id, all.at(i).id);
        QCOMPARE(windowViewer()->highlightedID(), all.at(i).id);
    }
    // Opened at the last topic, its row is scrolled into view.
    QLMRHelpViewer *last = windowViewer();
    QAbstractButton *row = rowFor(*last, all.last().id);
    QTRY_VERIFY(last->listScroll()->verticalScrollBar()->value() > 0);
    const QRect seen = last->listScroll()->viewport()->rect();
    QVERIFY(seen.contains(QRect(row->mapTo(last->listScroll()->viewport(), QPoint()), row->size())));
    commands.help()->trigger();
    QCOMPARE(windowViewer()->initialTopic(), QString());
    QCOMPARE(windowViewer()->shownTopic()->id, u"start"_s);
    QCOMPARE(helpWindows(), 1);

    // Ampersands in titles and names are shown, not taken for shortcut marks.
    QLMRHelp::setTopics({topic(u"jobs"_s, u"Jobs & Clients"_s)});
    QLMRKitHost::setAppName(u"Tom & Jerry"_s);
    QLMRHelpCommands marked;
    QCOMPARE(marked.topicActions().first()->text(), u"Jobs && Clients"_s);
    QCOMPARE(marked.help()->text(), u"Tom && Jerry Help"_s);
    QLMRKitHost::setAppName(KRInfo::appName);
}

void TestHelpWindow::helpMenuShortcuts()
{
    QLMRHelpCommands commands;
    QCOMPARE(commands.help()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::Key_F1)}));
    // As in the menu bar of the main window.
    QWidget main;
    main.addAction(commands.help());
    main.resize(300, 200);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    if (QLMRHelp::window())
        QLMRHelp::window()->close();

    QTest::keyClick(&main, Qt::Key_Question, Qt::ControlModifier);
    QVERIFY(QLMRHelp::window() && QLMRHelp::window()->isVisible());
    QLMRHelp::window()->close();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_F1);
    QVERIFY(QLMRHelp::window()->isVisible());

    // From inside the Help window too: back to the first topic, search emptied.
    QWidget *window = QLMRHelp::window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QLMRHelpViewer *viewer = windowViewer();
    QTest::keyClicks(viewer->searchField()->lineEdit(), u"tax"_s);
    QTest::keyClick(viewer->searchField()->lineEdit(), Qt::Key_F1);
    QTRY_VERIFY(windowViewer() != viewer);
    QCOMPARE(windowViewer()->query(), QString());
}

void TestHelpWindow::rendersInThemes()
{
    const QString dir = renderFolder(u"kit"_s);
    delete QLMRHelp::window();
    for (const QLMRTheme &theme : QLMRThemes::builtIn()) {
        Prefs::shared().setValue(QLMRThemes::key, theme.id);
        QLMRHelp::show(u"plan-tabs"_s);
        QWidget *window = QLMRHelp::window();
        window->resize(860, 600);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(windowViewer() && windowViewer()->size() == QSize(860, 600));
        settle();
        QVERIFY(window->grab().save(dir + u"/help-"_s + theme.id + u".png"_s));
    }

    // The states worth a look: the note, a picked topic no longer listed, the
    // sources with their long addresses at the smallest size.
    Prefs::shared().setValue(QLMRThemes::key, u"cobalt-gunmetal"_s);
    QLMRHelp::show(u"plan-tabs"_s);
    QTRY_VERIFY(windowViewer());
    windowViewer()->searchField()->setText(u"zzqx"_s);
    settle();
    QVERIFY(QLMRHelp::window()->grab().save(dir + u"/help-nothing-found.png"_s));
    QLMRHelp::show(u"sources"_s);
    QLMRHelp::window()->resize(QLMRHelpViewer::minimumViewerSize);
    QTRY_VERIFY(windowViewer() && windowViewer()->size() == QLMRHelpViewer::minimumViewerSize);
    windowViewer()->searchField()->setText(u"mileage"_s);
    settle();
    QVERIFY(QLMRHelp::window()->grab().save(dir + u"/help-sources-smallest.png"_s));
    // A short topic, down to the credit under it, in a lighter theme.
    Prefs::shared().setValue(QLMRThemes::key, u"rose-gold"_s);
    QLMRHelp::show(u"look"_s);
    QLMRHelp::window()->resize(860, 600);
    QTRY_VERIFY(windowViewer() && windowViewer()->size() == QSize(860, 600));
    settle();
    QVERIFY(QLMRHelp::window()->grab().save(dir + u"/help-look-rose-gold.png"_s));
}

void TestHelpWindow::cleanupTestCase()
{
    delete QLMRHelp::window();
}

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
