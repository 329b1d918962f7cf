#pragma once

// What the tests of the screens and the window share: a store of their own
// set as the application's, an editor sheet opened over the window, a
// document with many realistic records, and the renders of a screen in two
// themes at two zooms for a person to look at.

#include "AppModel.h"
#include "FilePanels.h"
#include "KRRender.h"
#include "KRSetup.h"
#include "KRSheet.h"
#include "KRStore.h"
#include "KRThemeRoot.h"
#include "ModalPresenter.h"
#include "QLMRThemes.h"
#include "QLZoom.h"
#include "QLZoomHost.h"
#include "StatTile.h"

#include "private_prefs.h"
#include "renders.h"
#include "store_testing.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

namespace ScreenTesting {

using namespace Qt::StringLiterals;

// Lets posted rebuilds and deletions run.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What every screen test holds: private preferences, a fresh store set as the
// application's and a model of its own for each test function, and no file
// panel. A test class derives from it and calls these from its initTestCase,
// init and cleanup slots.
class Fixture
{
protected:
    PrivatePrefs m_prefs;
    StoreTesting::StoreFolder m_folder;
    std::unique_ptr<KRStore> m_store;
    std::unique_ptr<AppModel> m_model;

    // Sets the kit up as the program does and runs `install` (the screens or
    // editors a test shows); answers whether the preferences are private.
    bool setUpProgram(const std::function<void()> &install = {})
    {
        KRSetup::configure();
        if (install)
            install();
        return m_prefs.isPrivate();
    }

    // The store starts empty, or with what `fill` puts in it.
    void setUp(const std::function<void(KRData &)> &fill = {})
    {
        QLocale::setDefault(QLocale(u"en_US"_s));
        m_store = fill ? m_folder.storeWith(fill) : m_folder.freshStore();
        KRStore::setShared(m_store.get());
        m_model = std::make_unique<AppModel>();
        FilePanels::replace({});
    }

    void tearDown()
    {
        settle();
        KRStore::setShared(nullptr);
        m_model.reset();
        m_store.reset();
        FilePanels::replace({});
    }
};

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The window as a person sees it: its content, with each open dialog drawn
// centred over the one below it, as the desktop places window-modal dialogs.
inline QImage composite(QWidget *window, const QList<QWidget *> &dialogs)
{
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    QRect below = window->rect();
    for (QWidget *dialog : dialogs) {
        const QPixmap shot = dialog->grab();
        QRect placed(QPoint(), shot.size() / shot.devicePixelRatio());
        placed.moveCenter(below.center());
        painter.fillRect(placed.adjusted(-2, 2, 2, 8), QColor(0, 0, 0, 90));
        painter.drawPixmap(placed.topLeft(), shot);
        painter.setPen(QColor(255, 255, 255, 60));
        painter.drawRect(placed.adjusted(0, 0, -1, -1));
        below = placed;
    }
    return image;
}

// Opens `sheet` through AppModel::shared(), as a command does, and answers
// the dialog the window's `presenter` shows it in, once it is on screen (none
// when it never shows).
inline QDialog *openSheet(ModalPresenter *presenter, const KRSheet &sheet)
{
    AppModel::shared()->setSheet(sheet);
    QDialog *dialog = presenter->sheetDialog();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// Each statistic tile of `view` as "Caption=value".
inline QStringList tileValues(QWidget *view)
{
    QStringList values;
    for (const StatTile *tile : view->findChildren<StatTile *>())
        values.append(tile->caption() + u'=' + tile->value());
    return values;
}

// A busy document: clients with and without details, jobs of every status
// over two months (some invoiced, one of a client since deleted, one of a
// plan the catalogue lacks), invoices paid and unpaid, expenses and trips.
inline void fillBusy(KRData &data)
{
    const QStringList names = {u"Maple Street HOA"_s, u"Alvarez family"_s, u"delta Dental (front office)"_s,
                               u"Jordan Whitfield-Okonkwo, property manager for three buildings"_s,
                               u"Bea's Bakery"_s, u"Nguyen"_s};
    for (qsizetype i = 0; i < names.size(); ++i) {
        KRClient client;
        client.name = names.at(i);
        if (i % 2 == 0)
            client.phone = u"(555) 01%1-22%2"_s.arg(i).arg(i + 3);
        if (i % 3 != 2)
            client.email = u"contact%1@example.com"_s.arg(i);
        if (i != 5)
            client.source = i % 2 ? u"Nextdoor"_s : u"door hanger"_s;
        data.clients.append(client);
    }
    const QStringList plans = {u"pressure-washing"_s, u"lawn-leaf"_s, u"no-such-plan"_s};
    const QStringList titles = {u"Driveway + walk"_s, u"Leaf clean-up, front and back"_s, u"Gutter clean-out"_s,
                                u"Patio and steps, with the long side path behind the garage and the shed"_s,
                                u"Fence wash"_s};
    for (int i = 0; i < 36; ++i) {
        KRJob job;
        job.title = titles.at(i % titles.size());
        job.date = StoreTesting::localInstant(2026, 10 + i / 20, 1 + i % 20, 9 + i % 8);
        job.clientID = i % 7 == 6 ? std::optional<QUuid>(QUuid::createUuid()) : data.clients.at(i % 6).id;
        if (i % 5 != 4)
            job.planID = plans.at(i % 3);
        job.amount = 45 + 17.25 * (i % 11) + (i % 5 == 0 ? 1200 : 0);
        job.hours = 0.5 + 0.25 * (i % 9);
        job.status = allJobStatuses().at(std::size_t(i % 4));
        data.jobs.append(job);
    }
    for (int n = 0; n < 4; ++n) {
        KRInvoice invoice;
        invoice.number = 1001 + n;
        invoice.clientID = n == 3 ? std::nullopt : std::optional<QUuid>(data.clients.at(n).id);
        invoice.date = StoreTesting::localInstant(2026, 10, 24 + n);
        invoice.dueDate = StoreTesting::localInstant(2026, 11, 7 + n);
        for (int l = 0; l <= n; ++l) {
            KRInvoiceLine line;
            line.desc = titles.at(l);
            line.qty = 1 + l;
            line.rate = 60 + 15.5 * l;
            invoice.lines.append(line);
        }
        invoice.paid = n % 2 == 1;
        if (n == 1)
            invoice.paidDate = StoreTesting::localInstant(2026, 11, 2);
        data.jobs[n].invoiceID = invoice.id;
        invoice.jobIDs = {data.jobs.at(n).id};
        data.invoices.append(invoice);
    }
    const QStringList vendors = {u"Home Depot"_s, QString(), u"Shell"_s, u"Mint Mobile"_s,
                                 u"County clerk, business licence window"_s};
    for (int i = 0; i < 14; ++i) {
        KRExpense expense;
        expense.date = StoreTesting::localInstant(2026, 10 + i / 8, 2 + 3 * (i % 8));
        expense.category = allExpenseCategories().at(std::size_t(i % 10));
        expense.amount = 8.99 + 23.5 * (i % 6);
        expense.vendor = vendors.at(i % vendors.size());
        if (i % 3 == 0)
            expense.note = u"Receipt in the glovebox"_s;
        if (i % 4 == 1)
            expense.planID = u"pressure-washing"_s;
        data.expenses.append(expense);
    }
    const QStringList purposes = {u"Jobs on Elm St + supply store"_s, QString(), u"Dump run"_s};
    for (int i = 0; i < 9; ++i) {
        KRTrip trip;
        trip.date = StoreTesting::localInstant(2026, 11, 1 + 2 * i);
        trip.miles = 3.5 + 6.25 * (i % 5);
        trip.purpose = purposes.at(i % purposes.size());
        data.trips.append(trip);
    }
    data.settings.nextInvoiceNumber = 1005;
    data.settings.business = u"Spotless Driveways"_s;
    data.settings.yourName = u"Sam Rivera"_s;
}

// `make` drawn in the default theme and rose gold: at zoom 1.0 at the page's
// whole height, and at zoom 1.25 in a window of 1100 by 800. The images go to
// renders/screens as <name>-<theme>-<zoom>.png.
inline bool render(const QString &name, const std::function<QWidget *()> &make)
{
    const QString folder = renderFolder(u"screens"_s);
    bool ok = true;
    for (const QString &theme : {QLMRThemes::defaultID(), u"rose-gold"_s}) {
        QLMRThemes::setCurrentID(theme);
        {
            KRRender::snapshotMode = true;
            QLZoom::setValue(1.0);
            std::unique_ptr<QWidget> root(KRThemeRoot::keeping(make()));
            root->resize(1100, 800);
            root->show();
            ok = ok && QTest::qWaitForWindowExposed(root.get());
            QCoreApplication::processEvents();
            const int needed = root->hasHeightForWidth() ? root->heightForWidth(1100) : root->sizeHint().height();
            root->resize(1100, std::max(800, needed));
            QCoreApplication::processEvents();
            ok = ok && root->grab().save(folder + u'/' + name + u'-' + theme + u"-100.png"_s);
            // No wrapped text is squeezed below the height it needs.
            for (const QWidget *view : root->findChildren<QWidget *>()) {
                if (!view->isVisible() || !view->hasHeightForWidth() || view->inherits("QAbstractScrollArea")
                    || view->inherits("KRScroll"))
                    continue;
                if (view->height() < view->heightForWidth(view->width())) {
                    qWarning("%s squeezed: %d < %d", view->metaObject()->className(), view->height(),
                             view->heightForWidth(view->width()));
                    ok = false;
                }
            }
            KRRender::snapshotMode = false;
        }
        {
            QLZoom::setValue(1.25);
            std::unique_ptr<QWidget> root(KRThemeRoot::keeping(new QLZoomHost(make(), QSize(600, 400))));
            root->resize(1100, 800);
            root->show();
            ok = ok && QTest::qWaitForWindowExposed(root.get());
            QCoreApplication::processEvents();
            ok = ok && root->grab().save(folder + u'/' + name + u'-' + theme + u"-125.png"_s);
            QLZoom::setValue(1.0);
        }
    }
    QLMRThemes::setCurrentID(QLMRThemes::defaultID());
    return ok;
}

} // namespace ScreenTesting
