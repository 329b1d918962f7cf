#include "AppModel.h"

#include "KRError.h"

#include <exception>

AppModel *AppModel::shared()
{
    static AppModel model;
    return &model;
}

AppModel::AppModel(QObject *parent) : QObject(parent) {}

QString AppModel::picksLimitMessage()
{
    return QStringLiteral(
        "You can combine up to three plans. Remove one on the 30-Day Plan screen first.");
}

QString AppModel::unexpectedErrorMessage()
{
    return QStringLiteral("Something unexpected went wrong, so this action did not finish.");
}

void AppModel::setScreen(Screen screen)
{
    m_screen = screen;
    emit screenChanged();
    emit changed();
}

void AppModel::setPlanID(const std::optional<QString> &planID)
{
    m_planID = planID;
    emit planIDChanged();
    emit changed();
}

void AppModel::setPlanTab(PlanTab tab)
{
    m_planTab = tab;
    emit planTabChanged();
    emit changed();
}

void AppModel::setPicks(const QStringList &picks)
{
    m_picks = picks;
    emit picksChanged();
    emit changed();
}

void AppModel::setSheet(const std::optional<KRSheet> &sheet)
{
    m_sheet = sheet;
    emit sheetChanged();
    emit changed();
}

void AppModel::setMessage(const std::optional<QString> &message)
{
    m_message = message;
    emit messageChanged();
    emit changed();
}

void AppModel::setConfirm(const std::optional<KRConfirm> &confirm)
{
    m_confirm = confirm;
    emit confirmChanged();
    emit changed();
}

void AppModel::setLessonID(const std::optional<QString> &lessonID)
{
    m_lessonID = lessonID;
    emit lessonIDChanged();
    emit changed();
}

void AppModel::setInvoiceID(const std::optional<QUuid> &invoiceID)
{
    m_invoiceID = invoiceID;
    emit invoiceIDChanged();
    emit changed();
}

void AppModel::setSelectedDay(int day)
{
    m_selectedDay = day;
    emit selectedDayChanged();
    emit changed();
}

void AppModel::setExpenseTab(int tab)
{
    m_expenseTab = tab;
    emit expenseTabChanged();
    emit changed();
}

void AppModel::setJobsTab(int tab)
{
    m_jobsTab = tab;
    emit jobsTabChanged();
    emit changed();
}

void AppModel::open(const QString &planID, PlanTab tab)
{
    setScreen(Screen::library);
    setPlanID(planID);
    setPlanTab(tab);
}

bool AppModel::pick(const QString &planID)
{
    if (m_picks.contains(planID))
        return true;
    if (m_picks.size() >= 3) {
        setMessage(picksLimitMessage());
        return false;
    }
    setPicks(m_picks + QStringList{planID});
    return true;
}

void AppModel::pickSavedPlans(const std::optional<KRCalendar> &calendar)
{
    if (calendar && m_picks.isEmpty())
        setPicks(calendar->planIDs);
}

bool AppModel::run(const std::function<void()> &body)
{
    QString failure;
    try {
        body();
        return true;
    } catch (const KRError &error) {
        failure = error.errorDescription();
    } catch (const KRSaveError &error) {
        failure = error.errorDescription();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = unexpectedErrorMessage();
    }
    // A failure without words would show an empty alert.
    if (failure.trimmed().isEmpty())
        failure = unexpectedErrorMessage();
    setMessage(failure);
    return false;
}

void AppModel::closeSheet()
{
    setSheet(std::nullopt);
}

bool AppModel::saveAndCloseSheet(const std::function<void()> &storeCall)
{
    if (!run(storeCall))
        return false;
    closeSheet();
    return true;
}
