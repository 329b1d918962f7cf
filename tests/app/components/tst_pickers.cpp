// The plan and client pickers: their entries, their order, and that they write
// the bound id only when the user picks an entry.
#include "ClientPicker.h"
#include "KRStore.h"
#include "KRStoreWriter.h"
#include "PlanPicker.h"

#include "../catalog/catalog_testing.h"
#include "private_prefs.h"
#include "wheel_testing.h"

#include <QAbstractItemView>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every entry's text, with headers marked "[...]".
QStringList entries(const KRPicker &picker)
{
    QStringList out;
    for (int row = 0; row < picker.count(); ++row)
        out << (picker.isHeader(row) ? u"["_s + picker.itemText(row) + u"]"_s : picker.itemText(row));
    return out;
}

QJsonObject plan(const QString &id, const QString &title, const QString &category)
{
    QJsonObject object = CatalogTesting::with(CatalogTesting::planObject(), u"id"_s, id);
    object = CatalogTesting::with(object, u"title"_s, title);
    return CatalogTesting::with(object, u"category"_s, category);
}

// Picks the entry at `row` as a user does: through the open list.
void choose(KRPicker &picker, int row)
{
    picker.showPopup();
    QAbstractItemView *view = picker.view();
    const QRect item = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

} // namespace

class TestPickers : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_prefs.isPrivate()); }
    void planEntriesBySection();
    void choosingAPlanWritesItsID();
    void unmatchedPlanIsKept();
    void wheelTurnsOnlyAFocusedPicker();
    void clientOrder_data();
    void clientOrder();
    void clientPickerFollowsTheStore();
    void clientPickerWithoutStore();
};

void TestPickers::planEntriesBySection()
{
    // Skills and Selling have no plan; "Yard" is no category and counts as service.
    QTemporaryDir dir;
    CatalogTesting::writeFile(dir.path(), u"sources.json"_s,
                              CatalogTesting::readBytes(CatalogTesting::fixturePath(u"catalog/sources.json"_s)));
    CatalogTesting::writeFile(dir.path(), u"plans-a.json"_s,
                              CatalogTesting::json(QJsonArray{plan(u"snow"_s, u"Snow shovelling"_s, u"Seasonal"_s),
                                                              plan(u"wash"_s, u"Pressure washing"_s, u"Service"_s),
                                                              plan(u"deliver"_s, u"Food delivery"_s, u"Gig"_s)}));
    CatalogTesting::writeFile(dir.path(), u"plans-b.json"_s,
                              CatalogTesting::json(QJsonArray{plan(u"yard"_s, u"Yard care"_s, u"Yard"_s),
                                                              plan(u"dogs"_s, u"Dog walking"_s, u"service"_s),
                                                              plan(u"clean"_s, u"House cleaning"_s, u"Service"_s)}));
    const KRLibrary library(dir.path());
    QCOMPARE(library.plans().size(), 6);

    PlanPicker picker(std::nullopt, library);
    QCOMPARE(entries(picker), (QStringList{u"—"_s, u"[Service businesses]"_s, u"Pressure washing"_s,
                                           u"Yard care"_s, u"Dog walking"_s, u"House cleaning"_s, u"[Selling]"_s,
                                           u"[Skills]"_s, u"[Gig apps]"_s, u"Food delivery"_s, u"[Seasonal]"_s,
                                           u"Snow shovelling"_s}));
    // Headers can be seen, never chosen.
    for (int row = 0; row < picker.count(); ++row) {
        const Qt::ItemFlags flags = picker.model()->flags(picker.model()->index(row, 0));
        QCOMPARE(bool(flags & Qt::ItemIsEnabled), !picker.isHeader(row));
    }
    // No plan bound: the "—" entry is the one shown.
    QCOMPARE(picker.currentIndex(), 0);
    QCOMPARE(picker.planID(), std::nullopt);

    // An empty catalogue still has all five sections.
    PlanPicker empty(std::nullopt, KRLibrary(std::nullopt));
    QCOMPARE(entries(empty), (QStringList{u"—"_s, u"[Service businesses]"_s, u"[Selling]"_s, u"[Skills]"_s,
                                          u"[Gig apps]"_s, u"[Seasonal]"_s}));
}

void TestPickers::choosingAPlanWritesItsID()
{
    const KRLibrary library(CatalogTesting::fixturePath(u"catalog"_s));
    QVERIFY(library.plans().size() >= 2);
    const KRPlan second = library.plans().at(1);
    PlanPicker picker(library.plans().at(0).id, library);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy written(&picker, &PlanPicker::planIDChanged);
    QCOMPARE(picker.itemText(picker.currentIndex()), library.plans().at(0).title);

    // Showing another bound id is not a user's choice: nothing is written.
    picker.setPlanID(second.id);
    QCOMPARE(picker.itemText(picker.currentIndex()), second.title);
    QCOMPARE(written.count(), 0);

    // The user picks the first plan: its id (not its title) is written, once.
    const int first = picker.findText(library.plans().at(0).title);
    choose(picker, first);
    QCOMPARE(written.count(), 1);
    QCOMPARE(picker.planID(), library.plans().at(0).id);

    // Picking "—" goes back to no plan.
    choose(picker, 0);
    QCOMPARE(written.count(), 2);
    QCOMPARE(picker.planID(), std::nullopt);

    // The keyboard skips the headers: Down from "—" lands on the first plan.
    picker.setFocus();
    QTest::keyClick(&picker, Qt::Key_Down);
    QCOMPARE(written.count(), 3);
    QVERIFY(picker.planID().has_value());
    QVERIFY(!picker.isHeader(picker.currentIndex()));
}

void TestPickers::unmatchedPlanIsKept()
{
    const KRLibrary library(CatalogTesting::fixturePath(u"catalog"_s));
    PlanPicker picker(u"retired-plan"_s, library);
    QSignalSpy written(&picker, &PlanPicker::planIDChanged);
    // Shown as no selection, and never repaired or cleared.
    QCOMPARE(picker.currentIndex(), -1);
    QCOMPARE(picker.planID(), u"retired-plan"_s);
    picker.setPlanID(u"another-gone"_s);
    QCOMPARE(picker.currentIndex(), -1);
    QCOMPARE(picker.planID(), u"another-gone"_s);
    QCOMPARE(written.count(), 0);
}

void TestPickers::wheelTurnsOnlyAFocusedPicker()
{
    const KRLibrary library(CatalogTesting::fixturePath(u"catalog"_s));
    auto *picker = new PlanPicker(std::nullopt, library);
    WheelTesting::ScrollingPage page(picker, WheelTesting::ScrollingPage::Holder::scrollArea);
    QVERIFY(page.ready());
    QSignalSpy written(picker, &PlanPicker::planIDChanged);
    // Scrolling a form past the picker changes nothing and scrolls the form ...
    WheelTesting::turn(picker, 2);
    QCOMPARE(written.count(), 0);
    QCOMPARE(picker->planID(), std::nullopt);
    QVERIFY(page.elsewhere()->hasFocus());
    QVERIFY(page.bar()->value() > 0);
    // ... once the user is in it (Tab from the field above), the wheel picks.
    page.bar()->setValue(0);
    QTest::keyClick(page.elsewhere(), Qt::Key_Tab);
    QTRY_VERIFY(picker->hasFocus());
    WheelTesting::turn(picker, 1);
    QCOMPARE(written.count(), 1);
    QVERIFY(picker->planID().has_value());
}

void TestPickers::clientOrder_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("equal lower-cased names keep the stored order")
        << QStringList{u"Bravo"_s, u"Alpha"_s, u"alpha"_s} << QStringList{u"Alpha"_s, u"alpha"_s, u"Bravo"_s};
    QTest::newRow("the other stored order")
        << QStringList{u"Bravo"_s, u"alpha"_s, u"Alpha"_s} << QStringList{u"alpha"_s, u"Alpha"_s, u"Bravo"_s};
    QTest::newRow("an empty name comes first")
        << QStringList{u"Maple HOA"_s, QString(), u"Cafe"_s} << QStringList{QString(), u"Cafe"_s, u"Maple HOA"_s};
    // Code points, not a language's collation: é (U+00E9) sorts after z.
    QTest::newRow("code-point order") << QStringList{u"éclair bakery"_s, u"Zed"_s, u"eagle"_s}
                                      << QStringList{u"eagle"_s, u"Zed"_s, u"éclair bakery"_s};
    // Composed and decomposed é are one name, so the stored order decides.
    QTest::newRow("canonically equal names")
        << QStringList{u"E\u0301lise"_s, u"\u00c9lise"_s, u"Dora"_s}
        << QStringList{u"Dora"_s, u"E\u0301lise"_s, u"\u00c9lise"_s};
}

void TestPickers::clientOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, offered);
    // Written as a file, as a hand-edited one may be: the editor refuses an
    // empty name, the file does not.
    KRData data;
    for (const QString &name : stored)
        data.clients.append(KRClient{.name = name});
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + u".json"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(KRStoreWriter::write(data));
    file.close();
    KRStore store(path);
    QVERIFY(!store.loadError());
    ClientPicker picker(std::nullopt, &store);
    QCOMPARE(entries(picker), QStringList{u"—"_s} + offered);
    // The store's own list keeps its order.
    QStringList kept;
    for (const KRClient &each : store.data().clients)
        kept << each.name;
    QCOMPARE(kept, stored);
}

void TestPickers::clientPickerFollowsTheStore()
{
    KRStore store(m_dir.filePath(u"follow.json"_s));
    const KRClient maple{.name = u"Maple HOA"_s};
    const KRClient cafe{.name = u"Bright Cafe"_s};
    store.save(maple);
    store.save(cafe);
    ClientPicker picker(maple.id, &store);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy written(&picker, &ClientPicker::clientIDChanged);
    QCOMPARE(picker.itemText(picker.currentIndex()), u"Maple HOA"_s);

    // A new client appears at its place in the order; the choice stays.
    store.save(KRClient{.name = u"Alvarez family"_s});
    QCOMPARE(entries(picker), (QStringList{u"—"_s, u"Alvarez family"_s, u"Bright Cafe"_s, u"Maple HOA"_s}));
    QCOMPARE(picker.itemText(picker.currentIndex()), u"Maple HOA"_s);
    QCOMPARE(picker.clientID(), maple.id);

    // A renamed client shows its new name.
    KRClient renamed = maple;
    renamed.name = u"Maple Street HOA"_s;
    store.save(renamed);
    QCOMPARE(picker.itemText(picker.currentIndex()), u"Maple Street HOA"_s);

    // The bound client is deleted: no entry is shown, and the id is kept.
    store.remove(renamed);
    QCOMPARE(picker.currentIndex(), -1);
    QCOMPARE(picker.clientID(), maple.id);
    QCOMPARE(written.count(), 0);

    // Choosing a client writes its id.
    choose(picker, picker.findText(u"Bright Cafe"_s));
    QCOMPARE(written.count(), 1);
    QCOMPARE(picker.clientID(), cafe.id);
}

void TestPickers::clientPickerWithoutStore()
{
    ClientPicker picker(std::nullopt, nullptr);
    QCOMPARE(entries(picker), QStringList{u"—"_s});
    QCOMPARE(picker.currentIndex(), 0);
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
