#pragma once

#include <QString>
#include <QUuid>

#include <functional>

// A destructive action waiting for the user's confirmation. Every request gets
// a new id when it is made, so two requests with the same texts are still two
// requests and an alert can tell whether the one it shows is still pending.
class KRConfirm
{
public:
    using Action = std::function<void()>;

    // `title` heads the alert, `message` explains, `button` names the
    // destructive button whose press runs `action`.
    KRConfirm(QString title, QString message, QString button, Action action);

    const QUuid &id() const { return m_id; }
    const QString &title() const { return m_title; }
    const QString &message() const { return m_message; }
    const QString &button() const { return m_button; }
    const Action &action() const { return m_action; }

    // A record's title as a question quotes it: one that runs past
    // `longestTitle` characters is cut there and ends in an ellipsis, so the
    // question stays a few lines long.
    static QString quoted(const QString &title);
    static constexpr qsizetype longestTitle = 80;

    // Same request: same id.
    friend bool operator==(const KRConfirm &a, const KRConfirm &b) { return a.m_id == b.m_id; }

private:
    QUuid m_id;
    QString m_title;
    QString m_message;
    QString m_button;
    Action m_action;
};
