#pragma once

#include "KRAlert.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

class AppModel;
class QWidget;

// Shows the model's three kinds of modal state over the main window, each
// while its field holds a value, and clears the field when the user closes
// what was shown:
// - sheet: a window-modal dialog holding an EditorHost inside its own theme
//   root (a theme change recolours it and keeps what was typed), replaced when
//   the sheet's id changes;
// - confirm: the application's alert (KRAlert) with the request's title and
//   message, Cancel and its destructive button, which runs the action once,
//   through the model's run wrapper;
// - message: the alert titled with the application's name, the text unchanged
//   (also an empty one) and "OK".
// Everything is opened with open(), never exec(). An alert sits on the open
// sheet when there is one, else on the window. Closing something clears its field
// only while the field still holds what it showed, so a sheet replaced by
// another is never cleared by the old one closing. State set before the window
// is shown appears once it is. Texts are plain text.
//
// Made by the top-level window and owned by it, outside the theme root, so a
// theme change never closes a sheet or an alert.
class ModalPresenter : public QObject
{
    Q_OBJECT

public:
    ModalPresenter(AppModel *model, QWidget *window);

    // What is open now; null when nothing of that kind is.
    QDialog *sheetDialog() const { return m_sheet; }
    KRAlert *confirmBox() const { return m_confirm; }
    KRAlert *messageBox() const { return m_message; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present();
    void presentSheet();
    void presentConfirm();
    void presentMessage();
    // The open sheet, else the window.
    QWidget *top() const;
    // Once nothing of ours is left open over it, activates top(), so that
    // the keyboard (and the menus' keys) work there again.
    void returnFocus();
    bool showing() const;

    void sheetClosed(QDialog *dialog, const QString &id);
    void confirmClosed(KRAlert *box, const QUuid &id);
    void messageClosed(KRAlert *box);

    AppModel *m_model;
    QWidget *m_window;
    QPointer<QDialog> m_sheet;
    QString m_sheetID;
    QPointer<KRAlert> m_confirm;
    QUuid m_confirmID;
    QPointer<KRAlert> m_message;
    // Counts every setting of the message; the box knows the one it shows.
    quint64 m_messageSerial = 0;
    quint64 m_shownSerial = 0;
};
