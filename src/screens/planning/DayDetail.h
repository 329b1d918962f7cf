#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class KRCard;
class KRLabel;
class TaskRow;
struct KRCalendar;
class KRStore;
class QLChromeButton;
class QPlainTextEdit;

// The selected day of the built calendar: its date, its tasks as task rows
// and an editor for the day's note with Save note. Shown only while the
// calendar has a list for the selected day. The note being typed is this
// view's own: it is loaded when the view is made and whenever another day is
// selected (dropping an unsaved edit), and written only by Save note; a
// refresh after a store change keeps it. A refresh that finds the same day
// with the same tasks redraws the card in place, so the focus and the page's
// place stay.
class DayDetail : public QWidget
{
    Q_OBJECT

public:
    DayDetail(KRStore *store, AppModel *model, QWidget *parent = nullptr);

    // Makes the card again from the store and the model.
    void refresh();

    QPlainTextEdit *noteField() const { return m_note; }
    QLChromeButton *saveButton() const { return m_save; }
    KRCard *card() const { return m_card; }
    // The day whose note the editor was last loaded from.
    int loadedDay() const { return m_loadedDay; }

    static constexpr int width = 380;

private:
    static QString dateText(const KRCalendar &calendar, int day);
    void loadNote(int day);
    void saveNote();

    KRStore *m_store;
    QPointer<AppModel> m_model;
    QPlainTextEdit *m_note;
    QLChromeButton *m_save;
    KRCard *m_card = nullptr;
    int m_cardDay = 0;
    KRLabel *m_date = nullptr;
    QList<TaskRow *> m_rows;
    int m_loadedDay = 0;
};
