// What the wheel does to Qt's controls that hold a value, in a page that
// scrolls: it scrolls the page past them, and turns them only once the user
// put the keyboard in them, never where the program put it.
#include "private_prefs.h"
#include "wheel_testing.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QMenu>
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
    // The key that opens its pop-up, where the keyboard opens one.
    Qt::Key popupKey = Qt::Key_unknown;
    // Whether a click anywhere on it opens its pop-up.
    bool popsUpOnClick = false;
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
          [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); },
          [](QWidget *control) { return control; },
          Qt::Key_F4,
          true}},
        {u"editable combo box"_s,
         {[] {
              auto *combo = new QComboBox;
              combo->setEditable(true);
              combo->addItems({u"Newest"_s, u"Oldest"_s, u"Highest"_s, u"Lowest"_s});
              combo->setCurrentIndex(1);
              return combo;
          },
          [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); },
          [](QWidget *control) { return static_cast<QWidget *>(static_cast<QComboBox *>(control)->lineEdit()); },
          Qt::Key_F4}},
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

// Closes the pop-up a click or a key opened, as Escape does, and leaves
// `window` active again, as a desktop does (the offscreen platform may leave
// the pop-up's window marked active).
bool closePopups(QWidget *window)
{
    for (int i = 0; QWidget *popup = QApplication::activePopupWidget(); ++i) {
        if (i == 5)
            return false;
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Hides the page's window behind another and brings it back, as a person
// switching windows does: the keyboard goes back where it was.
bool leaveAndComeBack(QWidget *window)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A pop-up menu of the page's, opened and closed over the control.
bool popAMenu(QWidget *window)
{
    QMenu menu;
    menu.addAction(u"Copy"_s);
    menu.popup(window->mapToGlobal(QPoint(20, 20)));
    return QTest::qWaitFor([&menu] { return QApplication::activePopupWidget() == &menu; }) && closePopups(window);
}

// One way the keyboard comes to the control, and whether the wheel then
// turns it: only where the user chose the control.
struct Arrival {
    std::function<void(ScrollingPage &page, QWidget *control, QWidget *over, const Kind &kind)> give;
    bool turns = false;
    // Whether it clicks the control, or opens the control's pop-up.
    bool clicks = false;
    bool opensOwnPopup = false;
    // Whether it is also tried in the zoom host: what a person does reaches
    // the control through the host's scene; Qt's reasons given by the program
    // reach it as given.
    bool inZoomHost = false;
};

const std::map<QString, Arrival> &arrivals()
{
    using Give = decltype(Arrival::give);
    const auto reason = [](Qt::FocusReason why) -> Give {
        return [why](ScrollingPage &, QWidget *control, QWidget *, const Kind &) { control->setFocus(why); };
    };
    const Give program = reason(Qt::OtherFocusReason);
    const Give click = [](ScrollingPage &page, QWidget *, QWidget *over, const Kind &) {
        WheelTesting::click(over);
        QVERIFY(closePopups(page.window()));
    };
    // `first`, then `then` once the control has the keyboard.
    const auto after = [](Give first, Give then) -> Give {
        return [first, then](ScrollingPage &page, QWidget *control, QWidget *over, const Kind &kind) {
            first(page, control, over, kind);
            QTRY_VERIFY(control->hasFocus());
            then(page, control, over, kind);
        };
    };
    const Give ownPopup = [](ScrollingPage &page, QWidget *control, QWidget *, const Kind &kind) {
        QTest::keyClick(control, kind.popupKey);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY(closePopups(page.window()));
    };
    const Give menu = [](ScrollingPage &page, QWidget *, QWidget *, const Kind &) { QVERIFY(popAMenu(page.window())); };
    const Give leave = [](ScrollingPage &page, QWidget *, QWidget *, const Kind &) {
        QVERIFY(leaveAndComeBack(page.window()));
    };
    const Give awayAndBack = [](ScrollingPage &page, QWidget *control, QWidget *, const Kind &) {
        page.elsewhere()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(page.elsewhere()->hasFocus());
        control->setFocus(Qt::OtherFocusReason);
    };
    static const std::map<QString, Arrival> all{
        // Each of Qt's reasons for focus, given straight.
        {u"Mouse reason"_s, {.give = reason(Qt::MouseFocusReason), .turns = true}},
        {u"Tab reason"_s, {.give = reason(Qt::TabFocusReason), .turns = true}},
        {u"Backtab reason"_s, {.give = reason(Qt::BacktabFocusReason), .turns = true}},
        {u"Shortcut reason"_s, {.give = reason(Qt::ShortcutFocusReason), .turns = true}},
        {u"Other reason: the program"_s, {.give = program, .inZoomHost = true}},
        {u"no reason"_s, {.give = reason(Qt::NoFocusReason)}},
        {u"ActiveWindow reason"_s, {.give = reason(Qt::ActiveWindowFocusReason)}},
        {u"Popup reason"_s, {.give = reason(Qt::PopupFocusReason)}},
        {u"MenuBar reason"_s, {.give = reason(Qt::MenuBarFocusReason)}},
        // What a person does, and what follows.
        {u"a click"_s, {.give = click, .turns = true, .clicks = true, .inZoomHost = true}},
        {u"the Tab key"_s,
         {.give = [](ScrollingPage &, QWidget *, QWidget *,
                     const Kind &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
          .turns = true,
          .inZoomHost = true}},
        {u"the program, then a click in it"_s,
         {.give = after(program, click), .turns = true, .clicks = true, .inZoomHost = true}},
        {u"the program, then its own pop-up"_s,
         {.give = after(program, ownPopup), .turns = true, .opensOwnPopup = true}},
        {u"the program, then another pop-up"_s, {.give = after(program, menu)}},
        {u"the program, then the window left and come back to"_s, {.give = after(program, leave)}},
        {u"a click, then the window left and come back to"_s,
         {.give = after(click, leave), .turns = true, .clicks = true}},
        {u"a click, then elsewhere, then back by the program"_s,
         {.give = after(click, awayAndBack), .clicks = true}},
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

    // With the keyboard in the control, the wheel turns it only where the user
    // put the keyboard there; where the program did (a sheet or a page opening
    // on it), the wheel scrolls the page and the keyboard stays in the control.
    void wheelTurnsOnlyWhereTheUserPutTheKeyboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inZoomHost");
        QTest::addColumn<QString>("arrival");
        for (const auto &[name, kind] : kinds()) {
            for (const auto &[way, arrival] : arrivals()) {
                if (arrival.opensOwnPopup && kind.popupKey == Qt::Key_unknown)
                    continue;
                for (const bool inZoomHost : {false, true}) {
                    // The zoom host's scene shows a combo box's list in place of
                    // a pop-up window, and the keyboard leaves the combo box
                    // with the list.
                    if (inZoomHost && (!arrival.inZoomHost || (arrival.clicks && kind.popsUpOnClick)))
                        continue;
                    QTest::addRow("%s in the %s, %s", qPrintable(name), inZoomHost ? "zoom host" : "scroll area",
                                  qPrintable(way))
                        << name << inZoomHost << way;
                }
            }
        }
    }

    void wheelTurnsOnlyWhereTheUserPutTheKeyboard()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inZoomHost);
        QFETCH(QString, arrival);
        const Kind &k = kinds().at(kind);
        const Arrival &a = arrivals().at(arrival);
        QWidget *control = k.make();
        ScrollingPage page(control, inZoomHost ? ScrollingPage::Holder::zoomHost : ScrollingPage::Holder::scrollArea);
        QVERIFY(page.ready());
        QWidget *over = k.wheelOver(control);

        a.give(page, control, over, k);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(control->hasFocus());
        QTRY_COMPARE(page.bar()->value(), 0);
        const QString before = k.value(control);
        const auto [window, at] = WheelTesting::shownAt(over, over->rect().center());
        if (a.turns) {
            WheelTesting::turnAt(window, at, 1);
            QVERIFY(k.value(control) != before);
            QCOMPARE(page.bar()->value(), 0);
        } else {
            WheelTesting::turnAt(window, at, 3);
            QCOMPARE(k.value(control), before);
            QVERIFY(page.bar()->value() > 0);
            WheelTesting::turnAt(window, at, -3);
            QCOMPARE(k.value(control), before);
        }
        QVERIFY(control->hasFocus());
    }

    // A dialog that opens with the keyboard in the control, as a sheet does
    // in its first field: Qt tells the control the keyboard came by Tab while
    // the dialog is still on its way, yet the program put it there. The wheel
    // leaves the control as it was until the user clicks in it.
    void wheelWaitsInADialogOpeningOnTheControl_data()
    {
        QTest::addColumn<QString>("kind");
        for (const auto &[name, kind] : kinds())
            QTest::newRow(qPrintable(name)) << name;
    }

    void wheelWaitsInADialogOpeningOnTheControl()
    {
        QFETCH(QString, kind);
        const Kind &k = kinds().at(kind);
        QDialog dialog;
        auto *form = new QWidget;
        auto *column = new QVBoxLayout(form);
        QWidget *control = k.make();
        column->addWidget(control);
        column->addWidget(new QLineEdit);
        (new QVBoxLayout(&dialog))->addWidget(QLMRThemeRoot::keeping(form));
        control->setFocus(Qt::OtherFocusReason);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_VERIFY(control->hasFocus());

        QWidget *over = k.wheelOver(control);
        const QString before = k.value(control);
        for (const int notches : {3, -3}) {
            WheelTesting::turn(over, notches);
            QCOMPARE(k.value(control), before);
        }
        QVERIFY(control->hasFocus());
        WheelTesting::click(over);
        QVERIFY(closePopups(&dialog));
        const QString clicked = k.value(control);
        WheelTesting::turn(over, 1);
        QVERIFY(k.value(control) != clicked);
    }
};

QTEST_MAIN(TestWheelRule)
#include "tst_wheel_rule.moc"
