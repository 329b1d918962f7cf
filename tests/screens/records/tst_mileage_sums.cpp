// Where a screen writes business miles times the mileage rate, the sum holds
// as written: the Expenses & Mileage miles tile, the Money screen's mileage
// line and the trip editor's cost line, at both of the year's rates.
#include "ExpensesView.h"
#include "KRCard.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "MoneyView.h"
#include "RecordScreenFactories.h"
#include "StatTile.h"
#include "TripEditor.h"

#include "product_testing.h"
#include "screen_testing.h"

#include <QTest>

using namespace Qt::StringLiterals;
using ProductTesting::wrongProduct;
using ProductTesting::wrongSum;

// Each data row sets one mileage rate, saves a set of trips and then checks three screens. Every
// mismatch is gathered into one list, so a single failing row reports all of its screens at once
// instead of stopping at the first.
class TestMileageSums : public QObject, ScreenTesting::Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(setUpProgram(RecordScreenFactories::install)); }
    // QTest runs init and cleanup around every data row, so each row starts from setUp's state and
    // no trips carry over from an earlier row.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void sumsHold_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QList<double>>("trips");
        // The four trip sets are crossed with the two rates below, giving eight rows named like
        // "whole miles at" followed by the rate printed to three decimals.
        const QList<std::pair<const char *, QList<double>>> trips{
            {"one trip of 23.6 mi", {23.6}},
            {"a first week's trips", {14.2, 6.5, 11.0, 9.4, 12.8}},
            {"whole miles", {12, 20}},
            {"over a thousand", {1234.5, 0.3}},
        };
        for (const double rate : {KRMoney::irsRate2026H1, KRMoney::irsRate2026H2}) {
            for (const auto &[name, miles] : trips)
                QTest::addRow("%s at %.3f", name, rate) << rate << miles;
        }
    }

    void sumsHold()
    {
        QFETCH(double, rate);
        QFETCH(QList<double>, trips);
        KRSettings settings = m_store->settings();
        settings.mileageRate = rate;
        // Counting mileage as a cost is what puts a Mileage line on the Money screen; without it
        // that card shows no mileage line and the lookup below fails.
        settings.countMileageAsCost = true;
        m_store->updateSettings(settings);
        for (const double miles : trips)
            m_store->save(KRTrip{.miles = miles});
        // Each check appends either a message or an empty string; the empty ones are dropped
        // before the final verdict.
        QStringList wrong;

        ExpensesView expenses(*m_store, *m_model);
        // QList::value gives nullptr when there are fewer than two tiles, so the QVERIFY fails
        // cleanly rather than crashing, and the caption check confirms the right tile was taken.
        const StatTile *tile = expenses.findChildren<StatTile *>().value(1);
        QVERIFY(tile);
        QCOMPARE(tile->caption(), u"Business miles"_s);
        // The tile's value joined with the note's left side gives the written product, and the
        // right side gives its written result.
        const QStringList note = tile->note().split(u" = "_s);
        QCOMPARE(note.size(), 2);
        wrong.append(wrongProduct(tile->value() + u' ' + note.at(0), note.at(1)));

        MoneyView money(*m_store, *m_model);
        QStringList lines;
        for (const KRLabel *label : money.findChild<KRCard *>(u"byCategory"_s)->findChildren<KRLabel *>())
            lines.append(label->text());
        // Its label, then its amount.
        const qsizetype at = lines.indexOf(QRegularExpression(u"Mileage \\(.*\\)"_s));
        QVERIFY(at >= 0 && at + 1 < lines.size());
        // mid(9) drops the nine characters "Mileage (" and chopped(1) drops the ")": "Mileage (25
        // mi × $0.76)" becomes "25 mi × $0.76", which is checked against the next line, "$19.00".
        wrong.append(wrongProduct(lines.at(at).mid(9).chopped(1), lines.at(at + 1)));

        // Each saved trip gets its own editor, whose cost line writes out a sum that wrongSum
        // checks.
        for (const KRTrip &trip : m_store->data().trips)
            wrong.append(wrongSum(TripEditor(trip, *m_store).costView()->text()));

        wrong.removeAll(QString());
        // All the messages are joined into one failure text, so every broken screen in the row is
        // named.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    }
};

QTEST_MAIN(TestMileageSums)
#include "tst_mileage_sums.moc"
