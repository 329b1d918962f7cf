#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLineEdit;

// The kit's search box: a sunken capsule holding a magnifier, a frameless text
// field showing the prompt while empty, and, only while there is text, a clear
// button ("Clear search") that empties it. It takes the font of its parent.
// The capsule shows the focus ring while the keyboard has brought the focus
// to the field.
class QLSearchField : public QWidget
{
    Q_OBJECT

public:
    explicit QLSearchField(const QString &prompt = QString(), QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString prompt() const;
    void setPrompt(const QString &prompt);

    QLineEdit *lineEdit() const { return m_edit; }
    QAbstractButton *clearButton() const { return m_clear; }

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTheme();

    QLineEdit *m_edit;
    QAbstractButton *m_clear;
};
