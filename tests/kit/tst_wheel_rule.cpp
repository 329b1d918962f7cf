// What the wheel does to Qt's controls that hold a value, in a page that
// scrolls: it scrolls the page past them, and turns them only once the user is
// in them.
#include "private_prefs.h"
#include "wheel_testing.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using WheelTesting::ScrollingPage;

namespace {

// One kind of control: how it is made, what it holds, and the part of it the
// wheel is turned over.
struct Kind {
    std::function<QWidget *()> make;
    std::function<QString(QWidget *)> value;
    std::function<QWidget *(QWidget *)> wheelOver = [](QWidget *control) { return control; };
};

const std::map<QString, Kind> &kinds()
{
    static const std::map<QString, Kind> all{
        {u"slider"_s,
         {[] {
              auto *slider = new QSlider(Qt::Horizontal);
              slider->setRange(0, 100);
              slider->setValue(50);
              slider->setFixedWidth(180);
              return slider;
          },
          [](QWidget *w) { return QString::number(static_cast<QSlider *>(w)->value()); }}},
        {u"date field"_s,
         {[] {
              auto *date = new QDateEdit(QDate(2026, 12, 9));
              date->setCalendarPopup(true);
              return date;
          },
          [](QWidget *w) { return static_cast<QDateEdit *>(w)->date().toString(Qt::ISODate); }}},
        {u"spin box"_s,
         {[] {
              auto *spin = new QSpinBox;
              spin->setRange(0, 100);
              spin->setValue(50);
              return spin;
          },
          [](QWidget *w) { return QString::number(static_cast<QSpinBox *>(w)->value()); }}},
        {u"combo box"_s,
         {[] {
              auto *combo = new QComboBox;
              combo->addItems({u"Newest"_s, u"Oldest"_s, u"Highest"_s, u"Lowest"_s});
              combo->setCurrentIndex(1);
              return combo;
          },
          [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }}},
        {u"calendar's days"_s,
         {[] {
              auto *calendar = new QCalendarWidget;
              calendar->setSelectedDate(QDate(2026, 12, 9));
              return calendar;
          },
          [](QWidget *w) {
              const auto *calendar = static_cast<QCalendarWidget *>(w);
              return calendar->selectedDate().toString(Qt::ISODate) + u" in "_s
                     + QString::number(calendar->monthShown()) + u'/' + QString::number(calendar->yearShown());
          },
          [](QWidget *w) { return static_cast<QWidget *>(w->findChild<QAbstractItemView *>()); }}},
    };
    return all;
}

} // namespace

class TestWheelRule : public QObject
{
    Q_OBJECT

    PrivatePrefs m_prefs;

private slots:
    void initTestCase() { QVERIFY(m_prefs.isPrivate()); }

    // Notches over a control the user is not in scroll the page and leave the
    // control as it was, the keyboard where it was; once the user is in it,
    // the wheel turns it and the page stays.
    void wheelTurnsOnlyTheControlTheUserIsIn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inZoomHost");
        for (const auto &[name, kind] : kinds()) {
            QTest::addRow("%s in a scroll area", qPrintable(name)) << name << false;
            QTest::addRow("%s in the zoom host", qPrintable(name)) << name << true;
        }
    }

    void wheelTurnsOnlyTheControlTheUserIsIn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inZoomHost);
        const Kind &k = kinds().at(kind);
        QWidget *control = k.make();
        ScrollingPage page(control, inZoomHost ? ScrollingPage::Holder::zoomHost : ScrollingPage::Holder::scrollArea);
        QVERIFY(page.ready());
        const QString before = k.value(control);

        QWidget *over = k.wheelOver(control);
        const auto [window, at] = WheelTesting::shownAt(over, over->rect().center());
        WheelTesting::turnAt(window, at, 3);
        QCOMPARE(k.value(control), before);
        QVERIFY(page.elsewhere()->hasFocus());
        QVERIFY(page.bar()->value() > 0);
        WheelTesting::turnAt(window, at, -6); // back up, over it again
        QCOMPARE(k.value(control), before);
        QCOMPARE(page.bar()->value(), 0);
        QVERIFY(page.elsewhere()->hasFocus());

        control->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(control->hasFocus());
        WheelTesting::turn(over, 1);
        QVERIFY(k.value(control) != before);
        QCOMPARE(page.bar()->value(), 0);
    }
};

QTEST_MAIN(TestWheelRule)
#include "tst_wheel_rule.moc"
