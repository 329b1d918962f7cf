#include "ModalPresenter.h"

#include "AppModel.h"
#include "EditorHost.h"
#include "KRAlert.h"
#include "KRInfo.h"
#include "KRThemeRoot.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Closes the current dialog of a kind without its closing counting as the
// user's answer: the pointer is dropped first, so the dialog's finished
// handler finds it no longer current.
template <typename Dialog>
void dismiss(QPointer<Dialog> &current)
{
    Dialog *old = current;
    current = nullptr;
    if (!old)
        return;
    old->done(QDialog::Rejected);
    old->deleteLater();
}

// Whether `dialog`, which just closed, was the current one of its kind; if
// so it stops being current and goes. A dismissed dialog was not.
template <typename Dialog>
bool release(QPointer<Dialog> &current, Dialog *dialog)
{
    if (current != dialog)
        return false;
    current = nullptr;
    dialog->deleteLater();
    return true;
}

} // namespace

ModalPresenter::ModalPresenter(AppModel *model, QWidget *window)
    : QObject(window), m_model(model), m_window(window)
{
    connect(model, &AppModel::sheetChanged, this, [this] {
        presentSheet();
        // A box open before the sheet moves onto it, and back when it goes.
        presentConfirm();
        presentMessage();
    });
    connect(model, &AppModel::confirmChanged, this, &ModalPresenter::presentConfirm);
    connect(model, &AppModel::messageChanged, this, [this] {
        ++m_messageSerial;
        presentMessage();
    });
    window->installEventFilter(this);
    if (window->isVisible())
        QTimer::singleShot(0, this, &ModalPresenter::present);
}

bool ModalPresenter::eventFilter(QObject *watched, QEvent *event)
{
    // What was set before the window was shown appears once it is.
    if (watched == m_window && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &ModalPresenter::present);
    return false;
}

bool ModalPresenter::showing() const
{
    return m_window->isVisible();
}

QWidget *ModalPresenter::top() const
{
    if (m_sheet && m_sheet->isVisible())
        return m_sheet;
    return m_window;
}

void ModalPresenter::returnFocus()
{
    // Without this, a desktop without a window manager (or one that does not
    // follow dialogs) leaves no window active, and the menus' keys go nowhere.
    if (!showing() || (m_confirm && m_confirm->isVisible()) || (m_message && m_message->isVisible()))
        return;
    top()->activateWindow();
}

void ModalPresenter::present()
{
    presentSheet();
    presentConfirm();
    presentMessage();
}

void ModalPresenter::presentSheet()
{
    if (!showing())
        return;
    const std::optional<KRSheet> &sheet = m_model->sheet();
    if (sheet && m_sheet && m_sheetID == sheet->id())
        return;
    dismiss(m_sheet);
    if (!sheet) {
        returnFocus();
        return;
    }

    auto *dialog = new QDialog(m_window);
    dialog->setWindowTitle(KRInfo::appName);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As tall as the editor's form, never resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(KRThemeRoot::keeping(new EditorHost(*sheet)));
    const QString id = sheet->id();
    m_sheet = dialog;
    m_sheetID = id;
    connect(dialog, &QDialog::finished, this, [this, dialog, id] { sheetClosed(dialog, id); });
    dialog->open();
}

void ModalPresenter::sheetClosed(QDialog *dialog, const QString &id)
{
    if (!release(m_sheet, dialog))
        return;
    returnFocus();
    if (m_model->sheet() && m_model->sheet()->id() == id)
        m_model->setSheet(std::nullopt);
    else {
        presentConfirm();
        presentMessage();
    }
}

void ModalPresenter::presentConfirm()
{
    if (!showing())
        return;
    const std::optional<KRConfirm> &confirm = m_model->confirm();
    if (confirm && m_confirm && m_confirmID == confirm->id() && m_confirm->parentWidget() == top())
        return;
    dismiss(m_confirm);
    if (!confirm) {
        returnFocus();
        return;
    }

    KRAlert *box = KRAlert::confirmation(confirm->title(), confirm->message(), confirm->button(), top());
    const QUuid id = confirm->id();
    m_confirm = box;
    m_confirmID = id;
    connect(box, &QDialog::finished, this, [this, box, id] { confirmClosed(box, id); });
    box->open();
}

void ModalPresenter::confirmClosed(KRAlert *box, const QUuid &id)
{
    if (!release(m_confirm, box))
        return;
    returnFocus();
    const bool confirmed = box->accepted();
    if (!m_model->confirm() || m_model->confirm()->id() != id)
        return;
    // Taken before the field is cleared; cleared before the action runs, so an
    // action that asks again is not undone.
    const KRConfirm::Action action = m_model->confirm()->action();
    m_model->setConfirm(std::nullopt);
    if (confirmed && action)
        m_model->run(action);
}

void ModalPresenter::presentMessage()
{
    if (!showing())
        return;
    const std::optional<QString> &message = m_model->message();
    if (message && m_message && m_message->parentWidget() == top()) {
        m_message->setText(*message);
        m_shownSerial = m_messageSerial;
        return;
    }
    dismiss(m_message);
    if (!message) {
        returnFocus();
        return;
    }

    KRAlert *box = KRAlert::message(*message, top());
    m_message = box;
    m_shownSerial = m_messageSerial;
    connect(box, &QDialog::finished, this, [this, box] { messageClosed(box); });
    box->open();
}

void ModalPresenter::messageClosed(KRAlert *box)
{
    if (!release(m_message, box))
        return;
    returnFocus();
    if (m_shownSerial == m_messageSerial && m_model->message())
        m_model->setMessage(std::nullopt);
}
