#include "KRMoney.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double notNumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double referenceOffset = 978307200.0;

double instantOf(const QDateTime &when)
{
    return double(when.toMSecsSinceEpoch()) / 1000.0 - referenceOffset;
}

// True when the C library now writes a decimal comma.
bool cLocaleUsesComma()
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    return QByteArray(buffer).contains(',');
}

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cents_data();
    void cents();
    void irsRateByLocalDay();
    void taxSetAside_data();
    void taxSetAside();
    void selfEmploymentTax_data();
    void selfEmploymentTax();
    void smallFormulas();
    void dollars_data();
    void dollars();
    void whole_data();
    void whole();
    void one_data();
    void one();
    void percent_data();
    void percent();
    void rate_data();
    void rate();
    void textsIgnoreDefaultQtLocale();
};

void TestMoney::initTestCase()
{
    // Every text below is checked under a comma-decimal locale, set both for
    // the C library and for Qt's default locale. Some machines lack the
    // German locale; then a comparable comma locale is tried.
    const char *candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"};
    bool comma = false;
    for (const char *name : candidates) {
        if (std::setlocale(LC_ALL, name) && cLocaleUsesComma()) {
            comma = true;
            break;
        }
    }
    if (!comma)
        qInfo("No comma-decimal C locale installed; checking under Qt's German locale only.");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QLocale().decimalPoint(), u","_s);
}

void TestMoney::cents_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("expected");
    QTest::newRow("exact half up") << 0.125 << 0.13;
    QTest::newRow("exact half negative") << -0.125 << -0.13;
    QTest::newRow("2.675 is exactly 267.5 cents") << 2.675 << 2.68;
    QTest::newRow("1.005 lies just below the half") << 1.005 << 1.00;
    QTest::newRow("whole") << 5000.0 << 5000.0;
    QTest::newRow("tiny") << 0.004 << 0.0;
    QTest::newRow("third") << 1666.6666666 << 1666.67;
}

void TestMoney::cents()
{
    QFETCH(double, amount);
    QFETCH(double, expected);
    QCOMPARE(KRMoney::cents(amount), expected);
}

void TestMoney::irsRateByLocalDay()
{
    const QTime lastMinute(23, 59, 59, 999);
    const QDateTime lastOfJune(QDate(2026, 6, 30), lastMinute);
    const QDateTime firstOfJuly(QDate(2026, 7, 1), QTime(0, 0));
    QCOMPARE(KRMoney::irsRate(instantOf(lastOfJune)), 0.725);
    QCOMPARE(KRMoney::irsRate(instantOf(firstOfJuly)), 0.76);
    // Half a millisecond before midnight is still June.
    QCOMPARE(KRMoney::irsRate(instantOf(firstOfJuly) - 0.0005), 0.725);
    QCOMPARE(KRMoney::irsRate(instantOf(QDateTime(QDate(2026, 1, 1), QTime(0, 0)))), 0.725);
    QCOMPARE(KRMoney::irsRate(instantOf(QDateTime(QDate(2025, 12, 31), lastMinute))), 0.76);
    QCOMPARE(KRMoney::irsRate(instantOf(QDateTime(QDate(2025, 3, 1), QTime(12, 0)))), 0.76);
    QCOMPARE(KRMoney::irsRate(instantOf(QDateTime(QDate(2027, 3, 1), QTime(12, 0)))), 0.76);
    QCOMPARE(KRMoney::irsRate(notNumber), 0.76);
    QCOMPARE(KRMoney::irsRate(1e300), 0.76);
}

void TestMoney::taxSetAside_data()
{
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("expected");
    QTest::newRow("28% of 1,000") << 1000.0 << 0.28 << 280.0;
    QTest::newRow("25% of 1,234.56") << 1234.56 << 0.25 << 308.64;
    QTest::newRow("30% of 3,500") << 3500.0 << 0.30 << 1050.0;
    QTest::newRow("loss") << -400.0 << 0.28 << 0.0;
    QTest::newRow("profit not a number") << notNumber << 0.28 << 0.0;
    QTest::newRow("negative share") << 1000.0 << -0.1 << 0.0;
    QTest::newRow("share 1.5") << 1000.0 << 1.5 << 1000.0;
    QTest::newRow("share 2") << 100.0 << 2.0 << 100.0;
    QTest::newRow("share not a number") << 100.0 << notNumber << 100.0;
}

void TestMoney::taxSetAside()
{
    QFETCH(double, profit);
    QFETCH(double, rate);
    QFETCH(double, expected);
    QCOMPARE(KRMoney::taxSetAside(profit, rate), expected);
}

void TestMoney::selfEmploymentTax_data()
{
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("expected");
    QTest::newRow("1,000") << 1000.0 << 141.30;
    // Net earnings of 400 x 0.9235 = 369.40 lie below the threshold.
    QTest::newRow("400 owes nothing") << 400.0 << 0.0;
    QTest::newRow("433.14 is the first cent that owes") << 433.14 << 61.20;
    QTest::newRow("433.13 still owes nothing") << 433.13 << 0.0;
    QTest::newRow("399.99") << 399.99 << 0.0;
    QTest::newRow("loss") << -5000.0 << 0.0;
    QTest::newRow("not a number") << notNumber << 0.0;
}

void TestMoney::selfEmploymentTax()
{
    QFETCH(double, profit);
    QFETCH(double, expected);
    QCOMPARE(KRMoney::selfEmploymentTax(profit), expected);
}

void TestMoney::smallFormulas()
{
    QCOMPARE(KRMoney::profit(1000.005, 0), 1000.01);
    QCOMPARE(KRMoney::profit(100, 250.5), -150.5);
    QCOMPARE(KRMoney::carCost(12, 0.76), 9.12);
    QCOMPARE(KRMoney::gasOnlyCost(100, 4.284, 25), 17.14);
    QCOMPARE(KRMoney::gasOnlyCost(100, 4.284, 0), 0.0);
    QCOMPARE(KRMoney::gasOnlyCost(100, 4.284, -3), 0.0);
    QCOMPARE(KRMoney::gasOnlyCost(100, 4.284, notNumber), 0.0);
}

void TestMoney::dollars_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("forceCents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 5000.0 << false << u"$5,000"_s;
    QTest::newRow("whole with cents") << 5000.0 << true << u"$5,000.00"_s;
    QTest::newRow("cents") << 215.25 << false << u"$215.25"_s;
    QTest::newRow("half dollar") << 1234.5 << false << u"$1,234.50"_s;
    QTest::newRow("negative") << -400.0 << false << u"-$400"_s;
    QTest::newRow("negative cents") << -1234.5 << false << u"-$1,234.50"_s;
    QTest::newRow("twelve") << 12.0 << false << u"$12"_s;
    QTest::newRow("twelve forced") << 12.0 << true << u"$12.00"_s;
    QTest::newRow("twelve fifty") << 12.5 << false << u"$12.50"_s;
    QTest::newRow("third of 5,000") << 5000.0 / 3 << false << u"$1,666.67"_s;
    QTest::newRow("zero") << 0.0 << false << u"$0"_s;
    QTest::newRow("negative zero") << -0.0 << false << u"$0"_s;
    QTest::newRow("below a thousand") << 999.0 << false << u"$999"_s;
    QTest::newRow("a million") << 1234567.0 << false << u"$1,234,567"_s;
    // Two decimals round the exact binary value with ties to even:
    // 0.125 is exact, so it goes down to the even 0.12; 0.375 up to 0.38.
    QTest::newRow("tie to even down") << 0.125 << false << u"$0.12"_s;
    QTest::newRow("tie to even up") << 0.375 << false << u"$0.38"_s;
    QTest::newRow("2.675 lies below the half") << 2.675 << false << u"$2.67"_s;
    QTest::newRow("rounds up to a thousand") << 999.999 << false << u"$1,000.00"_s;
    QTest::newRow("not a number") << notNumber << false << u"\u2014"_s;
    QTest::newRow("infinity") << infinity << true << u"\u2014"_s;
    QTest::newRow("huge") << 1e21 << false << u"$1,000,000,000,000,000,000,000"_s;
}

void TestMoney::dollars()
{
    QFETCH(double, amount);
    QFETCH(bool, forceCents);
    QFETCH(QString, expected);
    QCOMPARE(KRMoney::dollars(amount, forceCents), expected);
}

void TestMoney::whole_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half up") << 1234.5 << u"1,235"_s;
    QTest::newRow("down") << 17.49 << u"17"_s;
    QTest::newRow("negative half") << -2.5 << u"-3"_s;
    QTest::newRow("0.5") << 0.5 << u"1"_s;
    QTest::newRow("-0.5") << -0.5 << u"-1"_s;
    QTest::newRow("small negative") << -0.4 << u"0"_s;
    QTest::newRow("millions") << 1234567.0 << u"1,234,567"_s;
    QTest::newRow("hundreds") << 100.0 << u"100"_s;
    QTest::newRow("not a number") << notNumber << u"\u2014"_s;
    QTest::newRow("minus infinity") << -infinity << u"\u2014"_s;
}

void TestMoney::whole()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(KRMoney::whole(number), expected);
}

void TestMoney::one_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("17.5") << 17.5 << u"17.5"_s;
    QTest::newRow("30.19") << 30.19 << u"30.2"_s;
    QTest::newRow("ties to even") << 0.25 << u"0.2"_s;
    QTest::newRow("0.35 lies below the half") << 0.35 << u"0.3"_s;
    QTest::newRow("unit pace") << 175.0 / 30 << u"5.8"_s;
    QTest::newRow("no grouping") << 12345.67 << u"12345.7"_s;
    QTest::newRow("negative") << -1.25 << u"-1.2"_s;
    QTest::newRow("whole") << 3.0 << u"3.0"_s;
    QTest::newRow("not a number") << notNumber << u"\u2014"_s;
    QTest::newRow("infinity") << infinity << u"\u2014"_s;
}

void TestMoney::one()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(KRMoney::one(number), expected);
}

void TestMoney::percent_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.28") << 0.28 << u"28%"_s;
    QTest::newRow("0.275 rounds away") << 0.275 << u"28%"_s;
    QTest::newRow("1.5") << 1.5 << u"150%"_s;
    QTest::newRow("zero") << 0.0 << u"0%"_s;
    QTest::newRow("half a percent") << 0.005 << u"1%"_s;
    QTest::newRow("negative") << -0.125 << u"-13%"_s;
    QTest::newRow("no grouping") << 123.45 << u"12345%"_s;
    QTest::newRow("not a number") << notNumber << u"\u2014"_s;
    QTest::newRow("infinity") << infinity << u"\u2014"_s;
    QTest::newRow("the largest share shown") << 1e13 << u"1000000000000000%"_s;
    QTest::newRow("past 64 bits") << 1e28 << u"1000000000000000019884624838656%"_s;
    QTest::newRow("2^63 is past 64 bits") << 92233720368547758.08 << u"9223372036854775808%"_s;
}

void TestMoney::percent()
{
    QFETCH(double, fraction);
    QFETCH(QString, expected);
    QCOMPARE(KRMoney::percent(fraction), expected);
    // A share of the settings is the same, but for one with no sensible whole
    // percent, which a hand-edited file may hold.
    QCOMPARE(KRMoney::sharePercent(fraction), std::fabs(fraction) > 1e13 ? u"\u2014"_s : expected);
}

void TestMoney::rate_data()
{
    QTest::addColumn<double>("perMile");
    QTest::addColumn<QString>("text");
    // The 2026 rate of 72.5 cents is just below 0.725 as a double; shown with
    // two decimals it would read "0.72" beside a cost worked at 0.725.
    QTest::newRow("first half of 2026") << 0.725 << QStringLiteral("0.725");
    QTest::newRow("second half of 2026") << 0.76 << QStringLiteral("0.76");
    QTest::newRow("tenths") << 0.7 << QStringLiteral("0.70");
    QTest::newRow("a third decimal") << 0.655 << QStringLiteral("0.655");
    QTest::newRow("a fourth decimal rounds") << 0.7251 << QStringLiteral("0.725");
    QTest::newRow("nothing") << 0.0 << QStringLiteral("0.00");
    QTest::newRow("whole dollars") << 2.0 << QStringLiteral("2.00");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("\u2014");
}

void TestMoney::rate()
{
    QFETCH(double, perMile);
    QFETCH(QString, text);
    QCOMPARE(KRMoney::rate(perMile), text);
}

void TestMoney::textsIgnoreDefaultQtLocale()
{
    // Qt's own number formatting follows the default locale; ours must not.
    QCOMPARE(QLocale().toString(1.5, 'f', 1), u"1,5"_s);
    QCOMPARE(KRMoney::one(1.5), u"1.5"_s);
    QCOMPARE(KRMoney::dollars(1234.5), u"$1,234.50"_s);
    QCOMPARE(KRMoney::whole(1234567), u"1,234,567"_s);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
