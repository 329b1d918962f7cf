#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class KRLabel;
class QHBoxLayout;
class QLChromeButton;
class QVBoxLayout;

// The frame every record editor builds its form in: 560 wide, padded 22, a
// header with the kind's badge and the title, the form (rows 10 apart), and
// the buttons: "Delete…" at the left when the editor can delete, then
// "Cancel" and the save button at the right. The sheet is as tall as its form.
//
// Keys: Escape is Cancel, which closes the sheet (AppModel::closeSheet());
// Return or Enter presses the button that has keyboard focus, and anywhere
// else in the form (a field that uses Return itself, such as a multi-line
// note, keeps it) is Save. Save only runs `onSave`, inside
// AppModel::shared()->run(), so nothing it throws escapes; it never closes the
// sheet itself. An editor's `onSave` saves through the store and closes the
// sheet on success: AppModel::saveAndCloseSheet() does both. An editor's
// `onDelete` calls AppModel::closeSheet() first and then sets the model's
// confirmation, so the question is asked over the main window.
//
// The frame keeps no record: the editor owns its copy and only reads it back
// from the form when saving.
class EditorFrame : public QWidget
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

    // `symbol` is a symbol name shown in the badge. Without `onDelete` there
    // is no delete button.
    EditorFrame(const QString &title, const QString &symbol, Action onSave, Action onDelete = {},
                QWidget *parent = nullptr);

    static constexpr int sheetWidth = 560;
    static QString defaultSaveTitle(); // "Save"

    // Adds one row of the form, below the others.
    void addRow(QWidget *row);
    QVBoxLayout *formLayout() const { return m_form; }
    // The save button's title; "Save" unless changed.
    void setSaveTitle(const QString &title);
    // The heading, for an editor whose title follows its record.
    void setTitle(const QString &title);
    // Puts "Delete…" in place for `onDelete`, or takes it away when empty: an
    // editor offers it only while its record is stored.
    void setDeleteAction(Action onDelete);

    QString title() const { return m_title; }
    QString symbol() const { return m_symbol; }
    QLChromeButton *saveButton() const { return m_save; }
    QLChromeButton *cancelButton() const { return m_cancel; }
    // None when the editor passed no delete action.
    QLChromeButton *deleteButton() const { return m_delete; }

    // What the buttons and keys do.
    void save();
    void cancel();

    // The frame is always sheetWidth wide, so it needs only the height its
    // form takes at that width (rows that wrap at narrower widths would
    // otherwise make the sheet taller than its content).
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The widgets of the form that Tab reaches, in focus-chain order.
    QList<QWidget *> formFields() const;

    QString m_title;
    QString m_symbol;
    Action m_onSave;
    Action m_onDelete;
    QVBoxLayout *m_form = nullptr;
    KRLabel *m_heading = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QLChromeButton *m_delete = nullptr;
    QLChromeButton *m_cancel = nullptr;
    QLChromeButton *m_save = nullptr;
    bool m_ordered = false;
};
