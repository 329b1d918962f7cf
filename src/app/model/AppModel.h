#pragma once

#include "KRCalendar.h"
#include "KRConfirm.h"
#include "KRSheet.h"
#include "PlanTab.h"
#include "Screen.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// Where the user is: the visible screen, the open plan and its tab, the plans
// picked for the builder, the open editor sheet, the one message, the pending
// confirmation and a few remembered selections. Nothing here is saved; every
// launch starts from the initial values.
//
// Every setter emits its field's signal and then changed(), also when the new
// value equals the old one: listeners are idempotent, and a message set twice
// must be shown twice. Main thread only.
class AppModel final : public QObject
{
    Q_OBJECT

public:
    // The process's one model, made on first use and kept until the process ends.
    static AppModel *shared();

    // A model with the initial values; the application uses shared(), tests
    // make their own.
    explicit AppModel(QObject *parent = nullptr);

    // The sentence pick() gives when three plans are already picked.
    static QString picksLimitMessage();
    // Shown by run() for a failure that carries no sentence of its own.
    static QString unexpectedErrorMessage();

    Screen screen() const { return m_screen; }
    void setScreen(Screen screen);
    // The plan open on the Plan Library screen; none shows the grid.
    const std::optional<QString> &planID() const { return m_planID; }
    void setPlanID(const std::optional<QString> &planID);
    PlanTab planTab() const { return m_planTab; }
    void setPlanTab(PlanTab tab);
    // Plan ids picked for the builder, in the order picked.
    const QStringList &picks() const { return m_picks; }
    void setPicks(const QStringList &picks);
    const std::optional<KRSheet> &sheet() const { return m_sheet; }
    void setSheet(const std::optional<KRSheet> &sheet);
    const std::optional<QString> &message() const { return m_message; }
    void setMessage(const std::optional<QString> &message);
    const std::optional<KRConfirm> &confirm() const { return m_confirm; }
    void setConfirm(const std::optional<KRConfirm> &confirm);
    const std::optional<QString> &lessonID() const { return m_lessonID; }
    void setLessonID(const std::optional<QString> &lessonID);
    const std::optional<QUuid> &invoiceID() const { return m_invoiceID; }
    void setInvoiceID(const std::optional<QUuid> &invoiceID);
    // The calendar day (1 to 30) shown by the 30-Day Plan's day detail.
    int selectedDay() const { return m_selectedDay; }
    void setSelectedDay(int day);
    // 0 expenses, 1 mileage.
    int expenseTab() const { return m_expenseTab; }
    void setExpenseTab(int tab);
    // 0 jobs, 1 clients.
    int jobsTab() const { return m_jobsTab; }
    void setJobsTab(int tab);

    // Shows a plan's page: sets screen (library), then planID, then planTab.
    // Whether the plan exists is the Plan Library's concern.
    void open(const QString &planID, PlanTab tab = PlanTab::overview);
    // Adds a plan to the picks; answers whether it is among them afterwards. A
    // plan already picked changes nothing; a fourth is refused with
    // picksLimitMessage() as the message.
    bool pick(const QString &planID);
    // While no plan is picked, the plans of a saved calendar become the picks,
    // so a restarted program sees them picked on every screen. Done once the
    // data file is open, and again by the 30-Day Plan screen for a user who
    // emptied the builder; picks already made are left alone.
    void pickSavedPlans(const std::optional<KRCalendar> &calendar);
    // Calls `body` once. Answers true when it returned; otherwise puts the
    // error's sentence into message and answers false. Catches everything, so
    // an action run through here never lets an exception reach Qt. A success
    // leaves an earlier message alone.
    bool run(const std::function<void()> &body);

    // Closes the open editor sheet: the sheet becomes none, and the window's
    // presenter dismisses it with the editor and its unsaved copy of the record.
    void closeSheet();
    // What every editor's Save does: runs `storeCall` through run() and closes
    // the sheet only when it succeeded. A refused or failed save leaves the
    // sheet open with the user's input, and run() has put the reason into the
    // message. Answers whether it saved.
    bool saveAndCloseSheet(const std::function<void()> &storeCall);

signals:
    void screenChanged();
    void planIDChanged();
    void planTabChanged();
    void picksChanged();
    void sheetChanged();
    void messageChanged();
    void confirmChanged();
    void lessonIDChanged();
    void invoiceIDChanged();
    void selectedDayChanged();
    void expenseTabChanged();
    void jobsTabChanged();
    // After every field signal.
    void changed();

private:
    Screen m_screen = Screen::dashboard;
    std::optional<QString> m_planID;
    PlanTab m_planTab = PlanTab::overview;
    QStringList m_picks;
    std::optional<KRSheet> m_sheet;
    std::optional<QString> m_message;
    std::optional<KRConfirm> m_confirm;
    std::optional<QString> m_lessonID;
    std::optional<QUuid> m_invoiceID;
    int m_selectedDay = 1;
    int m_expenseTab = 0;
    int m_jobsTab = 0;
};
