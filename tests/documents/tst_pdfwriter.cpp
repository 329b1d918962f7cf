#include "KRDateText.h"
#include "KRInstant.h"
#include "KRPDF.h"
#include "KRPDFWriter.h"
#include "tst_pdf_support.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QTextLayout>
#include <QLocale>
#include <QRawFont>
#include <QTest>

namespace {

constexpr double W = KRPDFWriter::contentWidth;
const QString footerText = QStringLiteral("Footer of this test");

bool isWhite(QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; }
bool isShade(QRgb p) { return qAbs(qGray(p) - 237) <= 3; }

// Pixel of a rendered page at a point given in top-down points.
QRgb pixelAt(const QImage &page, double scale, double x, double y)
{
    return page.pixel(int(x * scale), int(y * scale));
}

QString numberedLines(int count, const QString &prefix)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(prefix + QString::number(i).rightJustified(3, QLatin1Char('0')));
    return lines.join(QLatin1Char('\n'));
}

QString words(int characters)
{
    static const QStringList pool = {QStringLiteral("garden"), QStringLiteral("fence"),
                                     QStringLiteral("office"), QStringLiteral("flyer"),
                                     QStringLiteral("window"), QStringLiteral("estimate")};
    QString out;
    for (int i = 0; out.size() < characters; ++i) {
        if (!out.isEmpty())
            out.append(QLatin1Char(' '));
        out.append(pool[i % pool.size()]);
    }
    return out.left(characters);
}

} // namespace

class TestPdfWriter : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void freshWriterIsOneLetterPage_data();
    void freshWriterIsOneLetterPage();
    void blockBreaksOnlyPastBottomLimit_data();
    void blockBreaksOnlyPastBottomLimit();
    void headingKeepsFourPointsAboveUnlessAtTop();
    void ruleBreaksAndDrawsOnTopOfItsBand_data();
    void ruleBreaksAndDrawsOnTopOfItsBand();
    void rowColumnsFollowWidthsWithDefaultForMissing();
    void rowAlignment_data();
    void rowAlignment();
    void shadedRowBand_data();
    void shadedRowBand();
    void spaceNeverStartsAPage();
    void footerOnEveryPageOnlyWhenSet();
    void tallTextBlockSplitsAtLineBoundaries_data();
    void tallTextBlockSplitsAtLineBoundaries();
    void tallRowCellSplitsWithoutLosingText();
    void blocksDoNotOverlapAndStayInsideMargins();
    void fontCarriesEveryPrintedCharacter();
    void textReadsBackExactlyWithOneEmbeddedFamily();
    void measuresOnThePdfDevice();
    void finishIsFinal();
    void unusualTextsDrawWithoutHarm_data();
    void unusualTextsDrawWithoutHarm();
    void dateTextMediumStyle_data();
    void dateTextMediumStyle();
    void footerLineNamesProductAndMaker();
};

void TestPdfWriter::freshWriterIsOneLetterPage_data()
{
    QTest::addColumn<bool>("withFooter");
    QTest::newRow("no footer") << false;
    QTest::newRow("footer") << true;
}

void TestPdfWriter::freshWriterIsOneLetterPage()
{
    QFETCH(bool, withFooter);
    KRPDFWriter w;
    if (withFooter)
        w.setFooter(footerText);
    QCOMPARE(w.y(), 54.0);
    QCOMPARE(w.pages(), 1);
    const QByteArray bytes = w.finish();
    QVERIFY(bytes.startsWith("%PDF-"));
    PdfReadBack pdf(bytes);
    QVERIFY(pdf.ok());
    QCOMPARE(pdf.pageCount(), 1);
    QCOMPARE(pdf.pageSize(0), QSizeF(612, 792));
    if (!withFooter) {
        // A blank page. (Not read as text: Qt 6.4's reader leaks on a page
        // without text.)
        const QImage page = pdf.render(0, 1);
        int marked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                marked += isWhite(page.pixel(x, y)) ? 0 : 1;
        QCOMPARE(marked, 0);
    } else {
        QVERIFY(pdf.text(0).contains(footerText));
        // The footer box: x 54, top 756, 14 high.
        const QRectF at = pdf.find(0, footerText);
        QVERIFY2(at.left() >= 53 && at.left() < 57, qPrintable(QString::number(at.left())));
        QVERIFY2(at.top() >= 756 && at.bottom() <= 770,
                 qPrintable(QStringLiteral("%1..%2").arg(at.top()).arg(at.bottom())));
    }
}

void TestPdfWriter::blockBreaksOnlyPastBottomLimit_data()
{
    QTest::addColumn<double>("over");
    QTest::addColumn<bool>("breaks");
    QTest::newRow("bottom exactly on the limit") << 0.0 << false;
    QTest::newRow("half a point over") << 0.5 << true;
    QTest::newRow("one point over") << 1.0 << true;
}

void TestPdfWriter::blockBreaksOnlyPastBottomLimit()
{
    QFETCH(double, over);
    QFETCH(bool, breaks);
    const QString block = QStringLiteral("Two lines of text.\nThe second line.");
    KRPDFWriter w;
    w.setFooter(footerText);
    w.text(QStringLiteral("First block"));
    const double h = w.measure(block, 10.5, false, W);
    w.setY(728 - h + over);
    w.text(block);
    QCOMPARE(w.pages(), breaks ? 2 : 1);
    QCOMPARE(w.y(), breaks ? 54 + h + 6 : 728 + over + 6);

    PdfReadBack pdf(w.finish());
    QCOMPARE(pdf.pageCount(), breaks ? 2 : 1);
    const int page = breaks ? 1 : 0;
    const QRectF at = pdf.find(page, QStringLiteral("The second line."));
    QVERIFY(!at.isNull());
    QVERIFY2(at.bottom() <= (breaks ? 54 + h : 728.0), qPrintable(QString::number(at.bottom())));
    // The page left behind is closed with its footer.
    for (int p = 0; p < pdf.pageCount(); ++p)
        QVERIFY(pdf.text(p).contains(footerText));
}

void TestPdfWriter::headingKeepsFourPointsAboveUnlessAtTop()
{
    KRPDFWriter w;
    const double h = w.measure(QStringLiteral("Pricing sheet"), 15, true, W);
    w.setY(100);
    w.heading(QStringLiteral("Pricing sheet"));
    QCOMPARE(w.y(), 100 + 4 + h + 4);

    // Fits only without the 4 points above: breaks, and starts at 54.
    w.setY(728 - h - 2);
    w.heading(QStringLiteral("Scripts"));
    QCOMPARE(w.pages(), 2);
    QCOMPARE(w.y(), 54 + h + 4);
    PdfReadBack pdf(w.finish());
    const QRectF at = pdf.find(1, QStringLiteral("Scripts"));
    QVERIFY(at.top() >= 54 && at.top() < 60);
}

void TestPdfWriter::ruleBreaksAndDrawsOnTopOfItsBand_data()
{
    QTest::addColumn<double>("startY");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("lineY");
    QTest::newRow("fits") << 722.0 << 1 << 722.0;
    QTest::newRow("breaks") << 722.5 << 2 << 54.0;
}

void TestPdfWriter::ruleBreaksAndDrawsOnTopOfItsBand()
{
    QFETCH(double, startY);
    QFETCH(int, pages);
    QFETCH(double, lineY);
    KRPDFWriter w;
    w.setY(startY);
    w.rule();
    QCOMPARE(w.pages(), pages);
    QCOMPARE(w.y(), lineY + 6);

    PdfReadBack pdf(w.finish());
    constexpr double scale = 4;
    const QImage page = pdf.render(pages - 1, scale);
    QVERIFY(!isWhite(pixelAt(page, scale, 300, lineY)));
    QVERIFY(!isWhite(pixelAt(page, scale, 55, lineY)));
    QVERIFY(!isWhite(pixelAt(page, scale, 557, lineY)));
    QVERIFY(isWhite(pixelAt(page, scale, 52, lineY)));
    QVERIFY(isWhite(pixelAt(page, scale, 560, lineY)));
    QVERIFY(isWhite(pixelAt(page, scale, 300, lineY - 1.5)));
    QVERIFY(isWhite(pixelAt(page, scale, 300, lineY + 1.5)));
    // Light grey, not black.
    QVERIFY(qGray(pixelAt(page, scale, 300, lineY)) > 100);
}

void TestPdfWriter::rowColumnsFollowWidthsWithDefaultForMissing()
{
    KRPDFWriter w;
    w.setY(200);
    w.row({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
           QStringLiteral("Delta")},
          {0.25, 0.25, 0.25}, {.rightAlignFrom = 3});
    PdfReadBack pdf(w.finish());
    // Columns start at 54, 180, 306 and 432; the fourth is 0.2 × 504 = 100.8
    // wide and right-aligned, ending 6 inside its edge at 526.8.
    QVERIFY(qAbs(pdf.find(0, QStringLiteral("Alpha")).left() - 54) < 1.5);
    QVERIFY(qAbs(pdf.find(0, QStringLiteral("Beta")).left() - 180) < 1.5);
    QVERIFY(qAbs(pdf.find(0, QStringLiteral("Gamma")).left() - 306) < 1.5);
    const QRectF delta = pdf.find(0, QStringLiteral("Delta"));
    QVERIFY2(qAbs(delta.right() - 526.8) < 1.5, qPrintable(QString::number(delta.right())));
    QVERIFY(delta.top() >= 200 && delta.top() < 206);
}

void TestPdfWriter::rowAlignment_data()
{
    QTest::addColumn<int>("rightAlignFrom");
    QTest::addColumn<QList<bool>>("rightAligned");
    QTest::newRow("default leaves all left") << 99 << QList<bool>{false, false, false};
    QTest::newRow("1 right-aligns all but the first") << 1 << QList<bool>{false, true, true};
    QTest::newRow("0 right-aligns all") << 0 << QList<bool>{true, true, true};
}

void TestPdfWriter::rowAlignment()
{
    QFETCH(int, rightAlignFrom);
    QFETCH(QList<bool>, rightAligned);
    const QStringList cells = {QStringLiteral("Mowing"), QStringLiteral("Qty"),
                               QStringLiteral("$65.00")};
    const QList<double> widths = {0.5, 0.25, 0.25};
    KRPDFWriter w;
    w.row(cells, widths, {.rightAlignFrom = rightAlignFrom});
    PdfReadBack pdf(w.finish());
    double x = 54;
    for (int i = 0; i < cells.size(); ++i) {
        const double width = 504 * widths[i];
        const QRectF at = pdf.find(0, cells[i]);
        if (rightAligned[i])
            QVERIFY2(qAbs(at.right() - (x + width - 6)) < 1.5, qPrintable(cells[i]));
        else
            QVERIFY2(qAbs(at.left() - x) < 1.5, qPrintable(cells[i]));
        x += width;
    }
}

void TestPdfWriter::shadedRowBand_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("header row") << QStringList{QStringLiteral("Plan"), QStringLiteral("Revenue")};
    QTest::newRow("row without cells") << QStringList{};
}

void TestPdfWriter::shadedRowBand()
{
    QFETCH(QStringList, cells);
    KRPDFWriter w;
    const double R = cells.isEmpty() ? 0 : w.measure(cells[0], 10, true, 504 * 0.5 - 6);
    const double y = 300;
    w.setY(y);
    w.row(cells, {0.5, 0.5}, {.bold = true, .rightAlignFrom = 1, .shade = true});
    QCOMPARE(w.y(), y + R + 4);

    PdfReadBack pdf(w.finish());
    constexpr double scale = 4;
    const QImage page = pdf.render(0, scale);
    // x 51 to 561, top-down y − 2 to y + R + 3.
    QVERIFY(isShade(pixelAt(page, scale, 51.5, y - 1.5)));
    QVERIFY(isShade(pixelAt(page, scale, 560.5, y + R + 2.5)));
    QVERIFY(isWhite(pixelAt(page, scale, 50.5, y)));
    QVERIFY(isWhite(pixelAt(page, scale, 561.5, y)));
    QVERIFY(isWhite(pixelAt(page, scale, 300, y - 2.5)));
    QVERIFY(isWhite(pixelAt(page, scale, 300, y + R + 3.5)));
}

void TestPdfWriter::spaceNeverStartsAPage()
{
    KRPDFWriter w;
    w.space(700);
    w.space(400);
    QCOMPARE(w.pages(), 1);
    QCOMPARE(w.y(), 1154.0);
    // The next block's own test moves it.
    w.text(QStringLiteral("After the spaces"));
    QCOMPARE(w.pages(), 2);
    PdfReadBack pdf(w.finish());
    QVERIFY(pdf.text(1).contains(QStringLiteral("After the spaces")));
}

void TestPdfWriter::footerOnEveryPageOnlyWhenSet()
{
    for (const bool withFooter : {true, false}) {
        KRPDFWriter w;
        if (withFooter)
            w.setFooter(footerText);
        for (int i = 0; i < 120; ++i)
            w.text(QStringLiteral("Task %1").arg(i));
        QVERIFY(w.pages() >= 3);
        PdfReadBack pdf(w.finish());
        QCOMPARE(pdf.pageCount(), w.pages());
        for (int p = 0; p < pdf.pageCount(); ++p)
            QCOMPARE(pdf.text(p).contains(footerText), withFooter);
    }
    // An empty footer counts as set and takes nothing from the text.
    KRPDFWriter empty;
    empty.setFooter(QString());
    QVERIFY(empty.footer().has_value());
}

void TestPdfWriter::tallTextBlockSplitsAtLineBoundaries_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("block");
    QTest::newRow("lines, on a fresh page") << QString() << numberedLines(150, QStringLiteral("Note line "));
    QTest::newRow("lines, after other text")
        << QStringLiteral("Day 4 — Jan 8, 2026") << numberedLines(150, QStringLiteral("Note line "));
    QTest::newRow("5,000-character paragraph") << QStringLiteral("Notes") << words(5000);
    QTest::newRow("20,000-character paragraph") << QString() << words(20000);
}

void TestPdfWriter::tallTextBlockSplitsAtLineBoundaries()
{
    QFETCH(QString, before);
    QFETCH(QString, block);
    KRPDFWriter w;
    w.setFooter(footerText);
    if (!before.isEmpty())
        w.text(before);
    const double h = w.measure(block, 10, false, W);
    const bool tall = h > 728 - 54;
    w.text(block, {.size = 10});
    w.text(QStringLiteral("After the block"));
    const int pages = w.pages();

    PdfReadBack pdf(w.finish());
    QCOMPARE(pdf.pageCount(), pages);
    QString body;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        QString text = pdf.text(p);
        QVERIFY2(!squeezed(text).remove(squeezed(footerText)).isEmpty(),
                 qPrintable(QStringLiteral("page %1 is empty").arg(p + 1)));
        const QRectF at = pdf.find(p, footerText);
        text.remove(footerText);
        body += text;
        // Nothing of the body runs into the bottom reserve or out of the margins.
        const QRectF bounds = pdf.textBounds(p);
        if (!at.isNull())
            QVERIFY(bounds.top() >= 54 - 1);
        QVERIFY(bounds.left() >= 54 - 1 && bounds.right() <= 558 + 1);
    }
    // Every line came through, in order, nothing lost or doubled.
    QCOMPARE(squeezed(body), squeezed(before + block + QStringLiteral("After the block")));
    if (tall && !before.isEmpty()) {
        // A tall block starts on a page of its own, at the top.
        QVERIFY(!pdf.text(0).contains(block.left(12)));
        QVERIFY(pdf.find(1, block.left(12)).top() < 60);
    } else if (tall) {
        QVERIFY(pdf.find(0, block.left(12)).top() < 60);
    }
    // Ends of pages stay above the bottom limit.
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const QString lastLine = pdf.text(p).remove(footerText).trimmed().split(QStringLiteral("\r\n")).last();
        const QRectF at = pdf.find(p, lastLine.trimmed().right(6));
        QVERIFY2(at.bottom() <= 728, qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(at.bottom())));
    }
}

void TestPdfWriter::tallRowCellSplitsWithoutLosingText()
{
    const QString description = words(5000);
    KRPDFWriter w;
    w.row({QStringLiteral("Description"), QStringLiteral("Amount")}, {0.55, 0.45}, {.bold = true, .rightAlignFrom = 1, .shade = true});
    w.row({description, QStringLiteral("$1,234.56")}, {0.55, 0.45}, {.rightAlignFrom = 1});
    w.row({QStringLiteral("Next line"), QStringLiteral("$2.00")}, {0.55, 0.45}, {.rightAlignFrom = 1});
    const int pages = w.pages();
    QVERIFY(pages >= 2);
    PdfReadBack pdf(w.finish());
    const QString all = pdf.allText();
    // The amount stands once, beside the first piece of the description; every
    // word of the description comes back, in order.
    // (The reader may break a page of two uneven columns into one character
    // per line, so compare without white space.)
    QCOMPARE(squeezed(all).count(QStringLiteral("$1,234.56")), 1);
    QVERIFY(squeezed(pdf.text(1)).contains(QStringLiteral("$1,234.56")));
    QCOMPARE(squeezed(all).remove(QStringLiteral("$1,234.56")),
             squeezed(QStringLiteral("Description Amount") + description
                      + QStringLiteral("Next line $2.00")));
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const QRectF bounds = pdf.textBounds(p);
        QVERIFY(bounds.bottom() <= 728);
        QVERIFY(bounds.top() >= 53);
    }
}

void TestPdfWriter::blocksDoNotOverlapAndStayInsideMargins()
{
    // A name of 200 characters without a space, then two paragraphs and a row:
    // each starts below the end of the one before, and none crosses the margins.
    const QString longName = QString(200, QLatin1Char('M'));
    const QString first = QStringLiteral("Firstword ") + words(600) + QStringLiteral(" Lastofone");
    const QString second = QStringLiteral("Secondbegins ") + words(300);
    KRPDFWriter w;
    w.text(longName, {.size = 20, .bold = true});
    w.text(first);
    w.text(second, {.size = 9.5, .color = KRPDFWriter::darkGrey(), .after = 0});
    w.row({QStringLiteral("Rowcell"), QStringLiteral("$5.00")}, {0.7, 0.3}, {.rightAlignFrom = 1});
    PdfReadBack pdf(w.finish());
    QCOMPARE(pdf.pageCount(), 1);
    QCOMPARE(pdf.text(0).count(QLatin1Char('M')), 200);
    const QRectF bounds = pdf.textBounds(0);
    QVERIFY2(bounds.left() >= 53 && bounds.right() <= 559,
             qPrintable(QStringLiteral("%1..%2").arg(bounds.left()).arg(bounds.right())));
    const QRectF lastOfOne = pdf.find(0, QStringLiteral("Lastofone"));
    const QRectF secondBegins = pdf.find(0, QStringLiteral("Secondbegins"));
    const QRectF rowCell = pdf.find(0, QStringLiteral("Rowcell"));
    QVERIFY(pdf.find(0, QStringLiteral("Firstword")).top() > pdf.find(0, QStringLiteral("MMMM")).top());
    QVERIFY(lastOfOne.bottom() < secondBegins.top());
    QVERIFY(secondBegins.bottom() < rowCell.top());
}

void TestPdfWriter::fontCarriesEveryPrintedCharacter()
{
    // Everything the documents print beyond plain ASCII.
    const QString needed = QString::fromUtf8("“”‘’—–−☐☑•→×·…$%#&@");
    for (const bool bold : {false, true}) {
        const QFont font = KRPDFWriter::font(10, bold);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY(raw.isValid());
        for (const QChar c : needed)
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
        for (char16_t c = 0x20; c < 0x7f; ++c)
            QVERIFY(raw.supportsCharacter(QChar(c)));
        // One glyph per letter: no fi, fl or ffi ligature stands in for two or
        // three letters, which a PDF reader would hand back as one character.
        const QString word = QStringLiteral("office fine flyer waffle");
        QTextLayout layout(word, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += run.glyphIndexes().size();
        QCOMPARE(glyphs, word.size());
    }
}

void TestPdfWriter::textReadsBackExactlyWithOneEmbeddedFamily()
{
    const QStringList lines = {
        QString::fromUtf8("Office flyers for the fine fluffy waffle fleet"),
        QString::fromUtf8("“Quoted” ‘single’ — em – en − minus · dot × times → arrow … ellipsis"),
        QString::fromUtf8("☐ First task"),
        QString::fromUtf8("☑\uFE0E Ticked task"),
        QString::fromUtf8("• Red flag"),
    };
    KRPDFWriter w;
    w.setFooter(KRPDF::footerLine());
    w.heading(lines[0]);
    for (const QString &line : lines.mid(1))
        w.text(line, {.size = 10});
    w.row({QStringLiteral("Profit"), QString::fromUtf8("− $12.50")}, {0.7, 0.3}, {.size = 12, .bold = true, .rightAlignFrom = 1});
    const QByteArray bytes = w.finish();
    PdfReadBack pdf(bytes);
    const QString text = pdf.text(0);
    for (QString line : lines) {
        line.remove(QChar(0xFE0E)); // the variation selector draws nothing
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text));
    }
    QVERIFY(text.contains(QString::fromUtf8("− $12.50")));
    QVERIFY(text.contains(KRPDF::footerLine()));
    // Ligatures must not swallow the letters: the words come back spelled out.
    for (const char *word : {"Office", "flyers", "fine", "fluffy", "waffle", "fleet"})
        QVERIFY(text.contains(QLatin1String(word)));

    const QStringList fonts = pdfFontNames(bytes);
    QVERIFY(!fonts.isEmpty());
    for (const QString &name : fonts)
        QVERIFY2(name.contains(QStringLiteral("DejaVuSans")), qPrintable(name));
    QVERIFY(bytes.contains("/FontFile2")); // embedded, not referenced
}

void TestPdfWriter::measuresOnThePdfDevice()
{
    KRPDFWriter w;
    // One line of 10-point text is about 12 points high on a 72-dpi device;
    // screen metrics would make it a third taller.
    const double line10 = w.measure(QStringLiteral("Word"), 10, false, W) - 4;
    QVERIFY2(line10 > 10 && line10 < 14, qPrintable(QString::number(line10)));
    const double line20 = w.measure(QStringLiteral("Word"), 20, false, W) - 4;
    QVERIFY(qAbs(line20 - 2 * line10) <= 2);
    // An empty text has no lines.
    QCOMPARE(w.measure(QString(), 10, false, W), 4.0);
    // Narrower boxes wrap into more lines; a newline starts one.
    const QString text = words(400);
    QVERIFY(w.measure(text, 10, false, 200) > w.measure(text, 10, false, W));
    QCOMPARE(w.measure(QStringLiteral("a\nb"), 10, false, W),
             std::ceil(2 * (w.measure(QStringLiteral("a"), 10, false, W) - 4)) + 4);
    const QString two = QStringLiteral("estimate estimate");
    const double full = w.measure(two, 10, false, W);
    QCOMPARE(full, w.measure(QStringLiteral("estimate"), 10, false, W));
    QVERIFY(w.measure(two, 10, false, 60) > full);
}

void TestPdfWriter::finishIsFinal()
{
    KRPDFWriter w;
    w.text(QStringLiteral("Only page"));
    const QByteArray first = w.finish();
    w.text(QStringLiteral("After finishing"));
    w.rule();
    w.row({QStringLiteral("x")}, {1.0}, {.shade = true});
    QCOMPARE(w.finish(), first);
    PdfReadBack pdf(first);
    QCOMPARE(pdf.pageCount(), 1);
    QVERIFY(!pdf.text(0).contains(QStringLiteral("After")));
}

void TestPdfWriter::unusualTextsDrawWithoutHarm_data()
{
    // Records may hold control characters, a NUL, right-to-left text, emoji and
    // decomposed accents: each still draws, and the text after it is intact.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("new lines and tabs") << QStringLiteral("line one\nline two\r\n\ttabbed\rlast")
                                        << QStringLiteral("lineonelinetwotabbedlast");
    QTest::newRow("control characters") << QStringLiteral("bell\u0007 and nul") + QChar(u'\0') + QStringLiteral(" end")
                                        << QStringLiteral("end");
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD mixed \u202Eoverride\u202C")
                                   << QStringLiteral("mixed");
    QTest::newRow("emoji") << QStringLiteral("emoji \U0001F600 smile") << QStringLiteral("smile");
    QTest::newRow("decomposed accents") << QStringLiteral("cafe\u0301 \u00E9t\u00E9") << QStringLiteral("caf");
    QTest::newRow("many line separators") << QString(60, QChar(0x2028)) + QStringLiteral("after")
                                          << QStringLiteral("after");
}

void TestPdfWriter::unusualTextsDrawWithoutHarm()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    KRPDFWriter w;
    w.text(text);
    w.row({text, text}, {0.5, 0.5}, {.rightAlignFrom = 1});
    w.text(QStringLiteral("Marker"));
    PdfReadBack pdf(w.finish());
    QVERIFY(pdf.ok());
    QCOMPARE(pdf.pageCount(), w.pages());
    const QString all = squeezed(pdf.allText());
    QVERIFY2(all.endsWith(QStringLiteral("Marker")), qPrintable(all));
    QCOMPARE(all.count(readBack), 3);
    // Control characters print nothing, not empty boxes.
    if (text.contains(QChar(7)))
        QVERIFY(all.contains(QStringLiteral("belland")));
}

void TestPdfWriter::dateTextMediumStyle_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("US English") << QStringLiteral("en_US") << QStringLiteral("Jan 5, 2026");
    QTest::newRow("C reads as US English") << QStringLiteral("C") << QStringLiteral("Jan 5, 2026");
    QTest::newRow("British English") << QStringLiteral("en_GB") << QStringLiteral("5 Jan 2026");
}

void TestPdfWriter::dateTextMediumStyle()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(KRDateText::of(QDateTime(QDate(2026, 1, 5), QTime(23, 59))), expected);
    QCOMPARE(KRDateText::of(QDateTime(QDate(2026, 1, 5), QTime(0, 0))), expected);
    // A record's instant is shown on its local calendar day.
    const KRInstant instant = KRInstant::fromDateTime(QDateTime(QDate(2026, 1, 5), QTime(23, 30)));
    QCOMPARE(KRDateText::of(instant), expected);
}

void TestPdfWriter::footerLineNamesProductAndMaker()
{
    const QString footer = KRPDF::footerLine();
    QVERIFY(footer.startsWith(QString::fromUtf8("QLMR Kestrovan · Quillmere · ")));
    QVERIFY(footer.size() > QString::fromUtf8("QLMR Kestrovan · Quillmere · ").size());
}

QTEST_MAIN(TestPdfWriter)
#include "tst_pdfwriter.moc"
