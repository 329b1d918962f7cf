// The number fields of the record editors and Settings, read and shown in the
// user's locale, and the date rule of the editors' date pickers.
#include "KRDateText.h"
#include "NumberField.h"
#include "RecordEditor.h"
#include "WholeNumberField.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;

class TestNumberField : public QObject
{
    Q_OBJECT

private slots:
    // Several tests switch the default locale; resetting it before each one keeps the next test
    // from inheriting it, and the C locale is put back at the end.
    void init() { QLocale::setDefault(QLocale(u"en_US"_s)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void parsesInTheLocale_data();
    void parsesInTheLocale();
    void showsAtMostItsDecimals_data();
    void showsAtMostItsDecimals();
    void typingChangesTheValueAtOnce();
    void takesOnlyWhatReadsWhole_data();
    void takesOnlyWhatReadsWhole();
    void refusesCharactersItCannotRead_data();
    void refusesCharactersItCannotRead();
    void wholeNumbers_data();
    void wholeNumbers();
    void leavingPutsBackWhatDoesNotRead_data();
    void leavingPutsBackWhatDoesNotRead();
    void leavingShowsTheValueItKeeps();
    void untouchedFieldKeepsStoredDecimals();
    void moneyField();
    void dateKeepsItsTimeOfDay_data();
    void dateKeepsItsTimeOfDay();
    void dateFormatHasTheWholeYear();
};

void TestNumberField::parsesInTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("number");
    // The grouping must sit where the locale puts it: "1,2,3" is refused, and so is the other
    // locale's layout. Surrounding blanks are allowed.
    QTest::newRow("en grouped") << u"en_US"_s << u"1,234.50"_s << true << 1234.5;
    QTest::newRow("en plain") << u"en_US"_s << u"1234.5"_s << true << 1234.5;
    QTest::newRow("en spaces") << u"en_US"_s << u"  12.5 "_s << true << 12.5;
    QTest::newRow("en negative") << u"en_US"_s << u"-3"_s << true << -3.0;
    QTest::newRow("en German text") << u"en_US"_s << u"1.234,50"_s << false << 0.0;
    QTest::newRow("en misplaced group") << u"en_US"_s << u"1,2,3"_s << false << 0.0;
    QTest::newRow("de grouped") << u"de_DE"_s << u"1.234,50"_s << true << 1234.5;
    QTest::newRow("de plain") << u"de_DE"_s << u"12,5"_s << true << 12.5;
    QTest::newRow("de English text") << u"de_DE"_s << u"1,234.50"_s << false << 0.0;
    for (const QString &locale : {u"en_US"_s, u"de_DE"_s}) {
        // Non-finite words, blank text, overflow such as 1e400 and a currency sign are refused in
        // both locales.
        for (const QString &text : {u"nan"_s, u"NaN"_s, u"inf"_s, u"-inf"_s, u"infinity"_s, u""_s, u"   "_s,
                                    u"abc"_s, u"1e400"_s, u"$5"_s})
            QTest::addRow("%s %s", qPrintable(locale), qPrintable(text)) << locale << text << false << 0.0;
    }
}

void TestNumberField::parsesInTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, number);
    const std::optional<double> read = NumberField::parse(text, QLocale(locale));
    QCOMPARE(read.has_value(), reads);
    if (reads)
        QCOMPARE(*read, number);
}

void TestNumberField::showsAtMostItsDecimals_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    // Decimals are shown up to the digit count with trailing zeros dropped. 9.999 rounds to 10,
    // and −0.001 rounds to "0" with no sign.
    QTest::newRow("whole") << u"en_US"_s << 12.0 << 2 << u"12"_s;
    QTest::newRow("one decimal") << u"en_US"_s << 12.5 << 2 << u"12.5"_s;
    QTest::newRow("grouped") << u"en_US"_s << 1234.5 << 2 << u"1,234.5"_s;
    QTest::newRow("rounded to two") << u"en_US"_s << 1234.567 << 2 << u"1,234.57"_s;
    QTest::newRow("rounded to whole") << u"en_US"_s << 9.999 << 2 << u"10"_s;
    QTest::newRow("zero") << u"en_US"_s << 0.0 << 2 << u"0"_s;
    QTest::newRow("tiny negative") << u"en_US"_s << -0.001 << 2 << u"0"_s;
    QTest::newRow("negative") << u"en_US"_s << -42.1 << 2 << u"-42.1"_s;
    QTest::newRow("miles") << u"en_US"_s << 12.34 << 1 << u"12.3"_s;
    QTest::newRow("miles whole") << u"en_US"_s << 12.0 << 1 << u"12"_s;
    // A digit count of −1 keeps every decimal the value has in these rows, as 1.125 shows.
    QTest::newRow("quantity") << u"en_US"_s << 1.125 << -1 << u"1.125"_s;
    QTest::newRow("de grouped") << u"de_DE"_s << 1234.5 << 2 << u"1.234,5"_s;
    QTest::newRow("de two") << u"de_DE"_s << 0.25 << 2 << u"0,25"_s;
    QTest::newRow("de quantity") << u"de_DE"_s << 1.5 << -1 << u"1,5"_s;
    QTest::newRow("not a number") << u"en_US"_s << std::nan("") << 2 << u""_s;
}

void TestNumberField::showsAtMostItsDecimals()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(NumberField::format(value, digits, QLocale(locale)), text);
    // The field takes no locale, so the default is set to the row's locale, and the shown text
    // must parse back in it.
    QLocale::setDefault(QLocale(locale));
    NumberField field(value, digits);
    QCOMPARE(field.text(), text);
    if (!text.isEmpty())
        QVERIFY(NumberField::parse(text).has_value());
}

void TestNumberField::typingChangesTheValueAtOnce()
{
    QLocale::setDefault(QLocale(u"de_DE"_s));
    NumberField field(0, 2);
    QSignalSpy changed(&field, &NumberField::valueChanged);
    field.selectAll();
    QTest::keyClicks(&field, u"1.234,5"_s);
    // The value and the signal follow each keystroke without a commit.
    QCOMPARE(field.value(), 1234.5);
    QCOMPARE(changed.constLast().constFirst().toDouble(), 1234.5);
    // A text that stops reading part-way takes the value back to what it was
    // before the edit began, not to the last number read.
    QTest::keyClicks(&field, u"."_s);
    QCOMPARE(field.text(), u"1.234,5."_s);
    // "1.234,5." no longer reads, so the value returns to 0, the value before the edit began, not
    // the 1234.5 read a moment ago.
    QCOMPARE(field.value(), 0.0);
    QCOMPARE(changed.constLast().constFirst().toDouble(), 0.0);
    QTest::keyClick(&field, Qt::Key_Backspace);
    // Removing the stray point makes the text read again, and the value returns to 1234.5.
    QCOMPARE(field.value(), 1234.5);
}

// Typed over a field holding 5 and left: the value while typing, the text
// then shown, and whether the entry was taken.
void TestNumberField::takesOnlyWhatReadsWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("taken");
    // A point is the German group separator: "0.76" reads as nothing.
    QTest::newRow("de rate 0.76") << u"de_DE"_s << 3 << u"0.76"_s << 5.0 << u"5"_s << false;
    QTest::newRow("de rate 0,76") << u"de_DE"_s << 3 << u"0,76"_s << 0.76 << u"0,76"_s << true;
    QTest::newRow("de goal 7500.5") << u"de_DE"_s << 2 << u"7500.5"_s << 5.0 << u"5"_s << false;
    QTest::newRow("de goal 7.500,5") << u"de_DE"_s << 2 << u"7.500,5"_s << 7500.5 << u"7.500,5"_s << true;
    QTest::newRow("de miles 12.5") << u"de_DE"_s << 1 << u"12.5"_s << 5.0 << u"5"_s << false;
    QTest::newRow("de miles 12,5") << u"de_DE"_s << 1 << u"12,5"_s << 12.5 << u"12,5"_s << true;
    // "1,0000" puts its group separator in the wrong place and is refused, while "10,000" reads as
    // ten thousand.
    QTest::newRow("en 1,0000") << u"en_US"_s << 2 << u"1,0000"_s << 5.0 << u"5"_s << false;
    QTest::newRow("en 10,000") << u"en_US"_s << 2 << u"10,000"_s << 10000.0 << u"10,000"_s << true;
    QTest::newRow("en two points") << u"en_US"_s << 2 << u"1.2.3"_s << 5.0 << u"5"_s << false;
    QTest::newRow("en only a sign") << u"en_US"_s << 2 << u"-"_s << 5.0 << u"5"_s << false;
    // An exponent is read and then shown in grouped form, so 1.5e3 becomes 1,500.
    QTest::newRow("en exponent") << u"en_US"_s << 2 << u"1.5e3"_s << 1500.0 << u"1,500"_s << true;
    QTest::newRow("en quantity") << u"en_US"_s << -1 << u"1.125"_s << 1.125 << u"1.125"_s << true;
    // In German the point is a group separator, so "1.5" is a misplaced group and is refused.
    QTest::newRow("de quantity") << u"de_DE"_s << -1 << u"1.5"_s << 5.0 << u"5"_s << false;
    // With one digit shown, 12.34 is kept as 12.3, the value the user sees.
    QTest::newRow("en rounded to what is shown") << u"en_US"_s << 1 << u"12.34"_s << 12.3 << u"12.3"_s << true;
}

void TestNumberField::takesOnlyWhatReadsWhole()
{
    QFETCH(QString, locale);
    QFETCH(int, digits);
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(bool, taken);
    QLocale::setDefault(QLocale(locale));
    NumberField field(5, digits);
    field.selectAll();
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.text(), typed);
    // commit settles the text: an accepted entry is reformatted, a refused one puts back the old
    // value.
    field.commit();
    QCOMPARE(field.text(), shown);
    QCOMPARE(field.value(), value);
    QCOMPARE(field.refused().has_value(), !taken);
    if (!taken) {
        QCOMPARE(*field.refused(), typed);
        // The user can see that it was not taken, and why.
        QVERIFY(field.toolTip().contains(u'\u201C' + typed + u'\u201D'));
        QCOMPARE(field.toolTip(), field.refusalMessage());
        QImage marked(field.size(), QImage::Format_ARGB32);
        marked.fill(Qt::transparent);
        field.render(&marked);
        field.selectAll();
        QTest::keyClicks(&field, u"7"_s);
        // Typing readable text clears the refusal and its tooltip at once, before any commit.
        QVERIFY(!field.refused());
        QVERIFY(field.toolTip().isEmpty());
        field.commit();
        QImage plain(field.size(), QImage::Format_ARGB32);
        plain.fill(Qt::transparent);
        // The plain image is drawn with the same text as the marked one, so the two differ only by
        // the refusal mark.
        field.setText(shown);
        field.render(&plain);
        QVERIFY(marked != plain);
        QCOMPARE(field.value(), 7.0);
    }
}

void TestNumberField::refusesCharactersItCannotRead_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Letters are dropped as typed, except "e", which an exponent needs: "Drive" keeps only "e",
    // and "inf" keeps nothing.
    QTest::newRow("letters") << u"en_US"_s << u"Drive"_s << u"e"_s;
    QTest::newRow("dollar sign") << u"en_US"_s << u"$12.50"_s << u"12.50"_s;
    QTest::newRow("words for infinity") << u"en_US"_s << u"inf"_s << QString();
    QTest::newRow("German text") << u"de_DE"_s << u"1.234,50 kr"_s << u"1.234,50 "_s;
    // A leading minus sign is kept.
    QTest::newRow("negative") << u"de_DE"_s << u"-3,5"_s << u"-3,5"_s;
}

void TestNumberField::refusesCharactersItCannotRead()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLocale::setDefault(QLocale(locale));
    NumberField field(0, 2);
    // The field starts showing "0", so it is emptied before typing.
    field.clear();
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.text(), kept);
}

void TestNumberField::wholeNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text"); // what the field holds while typing
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << u"en_US"_s << u"2002"_s << u"2002"_s << qint64(2002) << true;
    QTest::newRow("German") << u"de_DE"_s << u"2002"_s << u"2002"_s << qint64(2002) << true;
    // The largest qint64 is accepted; one more is refused, and the value stays at 1001.
    QTest::newRow("largest") << u"en_US"_s << u"9223372036854775807"_s << u"9223372036854775807"_s
                             << qint64(9223372036854775807) << true;
    QTest::newRow("past 64 bits") << u"en_US"_s << u"9223372036854775808"_s << u"9223372036854775808"_s
                                   << qint64(1001) << false;
    // No decimal point and no grouping: neither is part of a whole number here.
    QTest::newRow("decimal point") << u"en_US"_s << u"1001.5"_s << u"10015"_s << qint64(10015) << true;
    QTest::newRow("German grouping") << u"de_DE"_s << u"1.001"_s << u"1001"_s << qint64(1001) << true;
    QTest::newRow("grouped") << u"en_US"_s << u"1,001"_s << u"1001"_s << qint64(1001) << true;
    QTest::newRow("letters") << u"en_US"_s << u"ten"_s << u"1001"_s << qint64(1001) << true;
    // A sign on its own stays in the field but is refused on commit.
    QTest::newRow("sign alone") << u"en_US"_s << u"-"_s << u"-"_s << qint64(1001) << false;
}

void TestNumberField::wholeNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QFETCH(bool, taken);
    QLocale::setDefault(QLocale(locale));
    WholeNumberField field(1001);
    QCOMPARE(field.text(), u"1001"_s);
    QSignalSpy changed(&field, &WholeNumberField::valueChanged);
    field.selectAll();
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.text(), text);
    field.commit();
    QCOMPARE(field.value(), value);
    // After commit the field shows the formatted value it kept, whether the entry was taken or
    // not.
    QCOMPARE(field.text(), WholeNumberField::format(value));
    QCOMPARE(field.refused().has_value(), !taken);
    // What was last reported is the value kept.
    if (!changed.isEmpty())
        QCOMPARE(changed.constLast().constFirst().value<qint64>(), value);
    if (!taken)
        QVERIFY(field.refusalMessage().contains(u"whole number"_s));
}

void TestNumberField::leavingPutsBackWhatDoesNotRead_data()
{
    QTest::addColumn<QString>("typed");
    // The mode says how the field is left: 0 moves focus away, 1 presses Return, and 2 calls
    // commit.
    QTest::addColumn<int>("how");
    QTest::newRow("cleared, focus out") << u""_s << 0;
    QTest::newRow("cleared, Return") << u""_s << 1;
    QTest::newRow("cleared, commit") << u""_s << 2;
    QTest::newRow("nan") << u"nan"_s << 0;
    QTest::newRow("inf") << u"inf"_s << 1;
    QTest::newRow("-inf") << u"-inf"_s << 2;
    QTest::newRow("letters") << u"twelve"_s << 0;
}

void TestNumberField::leavingPutsBackWhatDoesNotRead()
{
    QFETCH(QString, typed);
    QFETCH(int, how);
    // Focus needs a shown window, and a second field gives focus somewhere to go; it is moved down
    // so the two do not overlap.
    QWidget window;
    auto *field = new NumberField(42.5, 2, &window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    QSignalSpy changed(field, &NumberField::valueChanged);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->value(), 42.5);
    if (how == 0)
        other->setFocus();
    else if (how == 1)
        QTest::keyClick(field, Qt::Key_Return);
    else
        field->commit();
    // Focus leaving is handled through the event loop, so the text is polled until it is put back.
    QTRY_COMPARE(field->text(), u"42.5"_s);
    QCOMPARE(field->value(), 42.5);
    QVERIFY(changed.isEmpty());
    // Not taken, and marked so: also an emptied field.
    QVERIFY(field->refused());
    QVERIFY(!field->toolTip().isEmpty());
}

void TestNumberField::leavingShowsTheValueItKeeps()
{
    NumberField field(0, 2);
    QSignalSpy changed(&field, &NumberField::valueChanged);
    field.selectAll();
    QTest::keyClicks(&field, u"12.345"_s);
    // While typing, the value is the exact 12.345; the rounding to two digits happens only on
    // commit.
    QCOMPARE(field.value(), 12.345);
    field.commit();
    // What is shown is what is kept.
    QCOMPARE(field.text(), u"12.35"_s);
    QCOMPARE(field.value(), 12.35);
    QCOMPARE(changed.constLast().constFirst().toDouble(), 12.35);

    // Typed without grouping, shown with it.
    field.selectAll();
    QTest::keyClicks(&field, u"1234.5"_s);
    field.commit();
    // Text typed without grouping is shown with it once committed.
    QCOMPARE(field.text(), u"1,234.5"_s);
    QCOMPARE(field.value(), 1234.5);
}

void TestNumberField::untouchedFieldKeepsStoredDecimals()
{
    // A value from the file with more decimals than shown is not cut by a
    // save that did not touch the field.
    NumberField field(10.125, 2);
    QSignalSpy changed(&field, &NumberField::valueChanged);
    // A commit with no edit keeps the stored 10.125 and sends no signal.
    field.commit();
    QCOMPARE(field.value(), 10.125);
    QVERIFY(changed.isEmpty());
}

void TestNumberField::moneyField()
{
    // The field is made with no parent, so the unique_ptr owns it. Its width is fixed at 130, and
    // whole dollars show without ".00".
    std::unique_ptr<NumberField> field(money(1250));
    QCOMPARE(field->placeholderText(), u"0.00"_s);
    QCOMPARE(field->width(), 130);
    QCOMPARE(field->minimumWidth(), 130);
    QCOMPARE(field->maximumWidth(), 130);
    QCOMPARE(field->fractionDigits(), 2);
    QCOMPARE(field->text(), u"1,250"_s);
}

void TestNumberField::dateKeepsItsTimeOfDay_data()
{
    QTest::addColumn<QDateTime>("was");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDateTime>("expected");
    // onDay moves an instant to another day while keeping its local time of day, in the zone main
    // sets.
    const QTime afternoon(15, 42, 7, 250);
    QTest::newRow("later day") << QDateTime(QDate(2026, 3, 3), afternoon) << QDate(2026, 3, 20)
                               << QDateTime(QDate(2026, 3, 20), afternoon);
    QTest::newRow("earlier year") << QDateTime(QDate(2026, 3, 3), afternoon) << QDate(2024, 2, 29)
                                  << QDateTime(QDate(2024, 2, 29), afternoon);
    // Across the autumn clock change: the same wall-clock time, not 24-hour steps.
    QTest::newRow("across a clock change") << QDateTime(QDate(2026, 10, 31), QTime(9, 0)) << QDate(2026, 11, 2)
                                           << QDateTime(QDate(2026, 11, 2), QTime(9, 0));
    // 02:30 does not exist on the spring day: it moves on by the hour skipped.
    QTest::newRow("into the spring gap") << QDateTime(QDate(2026, 3, 7), QTime(2, 30)) << QDate(2026, 3, 8)
                                         << QDateTime(QDate(2026, 3, 8), QTime(3, 30));
}

void TestNumberField::dateKeepsItsTimeOfDay()
{
    QFETCH(QDateTime, was);
    QFETCH(QDate, day);
    QFETCH(QDateTime, expected);
    // The result must land on the requested day, even when the time of day had to shift.
    const KRInstant moved = RecordEditor::onDay(KRInstant::fromDateTime(was), day);
    QCOMPARE(moved.toDateTime(), expected);
    QCOMPARE(moved.toDateTime().date(), day);

    // A fraction below the millisecond, as the file may hold, stays.
    KRInstant fine = KRInstant::fromDateTime(was);
    // QDateTime holds only milliseconds, so the fraction is checked on the raw seconds field.
    fine.seconds += 0.0004;
    const KRInstant kept = RecordEditor::onDay(fine, day);
    QCOMPARE(kept.seconds, KRInstant::fromDateTime(expected).seconds + 0.0004);
}

// The editors' date fields show dates as every list and card does, the year
// in full.
void TestNumberField::dateFormatHasTheWholeYear()
{
    QCOMPARE(RecordEditor::dateFormat(QLocale(u"en_US"_s)), u"MMM d, yyyy"_s);
    const QLocale german(u"de_DE"_s);
    QCOMPARE(german.toString(QDate(2026, 3, 3), RecordEditor::dateFormat(german)), u"3. M\u00E4rz 2026"_s);
    // The editors use the same date format as the lists and cards.
    QCOMPARE(RecordEditor::dateFormat(german), KRDateText::format(german));
}

// main is written out so that TZ can be set before QApplication starts.
int main(int argc, char **argv)
{
    // Dates are tested across the clock changes of one zone.
    qputenv("TZ", "America/New_York");
    // tzset makes the C library read the new TZ, so local times follow that zone's clock changes.
    tzset();
    // QApplication is needed because the tests create widgets.
    QApplication app(argc, argv);
    TestNumberField test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_number_field.moc"
