// The number field of the record editors, read and shown in the user's locale,
// and the date rule of their date pickers.
#include "KRDateText.h"
#include "NumberField.h"
#include "RecordEditor.h"

#include <QApplication>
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
    void init() { QLocale::setDefault(QLocale(u"en_US"_s)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void parsesInTheLocale_data();
    void parsesInTheLocale();
    void showsAtMostItsDecimals_data();
    void showsAtMostItsDecimals();
    void typingChangesTheValueAtOnce();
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
    QCOMPARE(field.value(), 1234.5);
    QCOMPARE(changed.constLast().constFirst().toDouble(), 1234.5);
    // A text that stops reading part-way leaves the last number read.
    QTest::keyClicks(&field, u"x"_s);
    QCOMPARE(field.value(), 1234.5);
    QCOMPARE(field.text(), u"1.234,5x"_s);
}

void TestNumberField::leavingPutsBackWhatDoesNotRead_data()
{
    QTest::addColumn<QString>("typed");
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
    QTRY_COMPARE(field->text(), u"42.5"_s);
    QCOMPARE(field->value(), 42.5);
    QVERIFY(changed.isEmpty());
}

void TestNumberField::leavingShowsTheValueItKeeps()
{
    NumberField field(0, 2);
    QSignalSpy changed(&field, &NumberField::valueChanged);
    field.selectAll();
    QTest::keyClicks(&field, u"12.345"_s);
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
    QCOMPARE(field.text(), u"1,234.5"_s);
    QCOMPARE(field.value(), 1234.5);
}

void TestNumberField::untouchedFieldKeepsStoredDecimals()
{
    // A value from the file with more decimals than shown is not cut by a
    // save that did not touch the field.
    NumberField field(10.125, 2);
    QSignalSpy changed(&field, &NumberField::valueChanged);
    field.commit();
    QCOMPARE(field.value(), 10.125);
    QVERIFY(changed.isEmpty());
}

void TestNumberField::moneyField()
{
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
    const KRInstant moved = RecordEditor::onDay(KRInstant::fromDateTime(was), day);
    QCOMPARE(moved.toDateTime(), expected);
    QCOMPARE(moved.toDateTime().date(), day);

    // A fraction below the millisecond, as the file may hold, stays.
    KRInstant fine = KRInstant::fromDateTime(was);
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
    QCOMPARE(RecordEditor::dateFormat(german), KRDateText::format(german));
}

int main(int argc, char **argv)
{
    // Dates are tested across the clock changes of one zone.
    qputenv("TZ", "America/New_York");
    tzset();
    QApplication app(argc, argv);
    TestNumberField test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_number_field.moc"
