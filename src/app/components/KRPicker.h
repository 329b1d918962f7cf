#pragma once

#include <QComboBox>
#include <QVariant>

#include <functional>

class QStandardItemModel;

// A pop-up picker bound to an optional value: the entry "—" for none, then
// entries (and disabled section headers) over a model. It writes the bound
// value only when the user activates an entry; refilling the entries, or a
// bound value that matches no entry (shown as no selection), never changes it.
// Like every control that holds a value, it turns with the wheel only once
// the user has put the keyboard in it (QLWheelRule). A name too long for it
// ends in "…" and shows whole in the tooltip.
class KRPicker : public QComboBox
{
    Q_OBJECT

public:
    // The role that holds an entry's value; none (an invalid variant) for "—".
    static constexpr int valueRole = Qt::UserRole + 1;
    // The text of the entry for none.
    static QString noneTitle();

    explicit KRPicker(QWidget *parent = nullptr);

    // The bound value; an invalid variant for none.
    QVariant boundValue() const { return m_value; }
    // Shows `value` (no entry selected when none matches); reports nothing.
    void setBoundValue(const QVariant &value);

    // Whether entry `row` is a section header (shown, never chosen).
    bool isHeader(int row) const;
    // The text as drawn at the picker's width: the current entry's title, or
    // its start and "…" when the picker is too narrow for it.
    QString shownText() const;

signals:
    // The user chose an entry; boundValue() already holds its value.
    void valueChosen();

protected:
    // Makes the entries anew by `fill` (which adds them after "—"), with this
    // picker's signals blocked, and shows the bound value again.
    void refill(const std::function<void()> &fill);
    void addHeader(const QString &title);
    void addEntry(const QString &title, const QVariant &value);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showBoundValue();
    void updateToolTip();

    QStandardItemModel *m_model;
    QVariant m_value;
};
