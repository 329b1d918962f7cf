// The one way dates are written for the user: the locale's medium style with
// the whole year, on the local calendar day, the C locale as US English.
#include "KRDateText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::C)); }

    void inEachLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("written");
        QTest::newRow("US English") << u"en_US"_s << u"Dec 5, 2026"_s;
        QTest::newRow("C reads as US English") << u"C"_s << u"Dec 5, 2026"_s;
        QTest::newRow("British English") << u"en_GB"_s << u"5 Dec 2026"_s;
        QTest::newRow("German: not the builder's old fixed \"Dez. 5, 2026\"") << u"de_DE"_s << u"5. Dez. 2026"_s;
        QTest::newRow("French") << u"fr_FR"_s << u"5 d\u00E9c. 2026"_s;
    }

    void inEachLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, written);
        QLocale::setDefault(QLocale(locale));
        const QDate day(2026, 12, 5);
        QCOMPARE(KRDateText::of(day), written);
        // A moment is written on its local day, late or early.
        QCOMPARE(KRDateText::of(QDateTime(day, QTime(23, 59))), written);
        QCOMPARE(KRDateText::of(KRInstant::fromDateTime(QDateTime(day, QTime(0, 0)))), written);
        // A date field with the pattern shows the same text.
        QCOMPARE(KRDateText::locale().toString(day, KRDateText::format()), written);
    }

    // Whatever the locale: the year in full, no weekday.
    void everyLocaleWritesTheWholeYear()
    {
        const QDate day(2031, 1, 2);
        QStringList failed;
        for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                              QLocale::AnyTerritory)) {
            const QString pattern = KRDateText::format(locale);
            const QString shown = locale.toString(day, pattern);
            if (!pattern.contains(u"yyyy"_s) || pattern.contains(u"dddd"_s)
                || !shown.contains(locale.toString(2031).remove(locale.groupSeparator())))
                failed.append(locale.name() + u": "_s + pattern);
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.mid(0, 10).join(u"; "_s)));
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_date_text.moc"
