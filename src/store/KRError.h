#pragma once

#include "KRJson.h"

#include <QByteArray>
#include <QString>

#include <exception>

// The store's error: either a check that failed, carrying the sentence the user
// is shown unchanged, or a record that vanished between the screen and the edit.
class KRError : public std::exception
{
public:
    enum class Kind { Invalid, NotFound };

    static KRError invalid(const QString &message);
    static KRError notFound();

    Kind kind() const { return m_kind; }
    // The sentence shown to the user: the message of `invalid`, or
    // "That record no longer exists." for `notFound`.
    QString errorDescription() const;
    // The same sentence in UTF-8, so a caller catching std::exception shows it too.
    const char *what() const noexcept override { return m_utf8.constData(); }

    friend bool operator==(const KRError &a, const KRError &b);

private:
    KRError(Kind kind, const QString &message);

    Kind m_kind;
    QString m_message;
    QByteArray m_utf8;
};

// A save that could not be completed (the document could not be encoded, or the
// file could not be written). Carries the sentence shown to the user.
class KRSaveError : public std::exception
{
public:
    explicit KRSaveError(const QString &message);

    QString errorDescription() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A data file whose version is above the one this application writes. Its
// records may hold what this version would drop at the next save, so it is
// not opened at all. A KRJsonError too, naming the key "version", so any
// reader that only knows those still refuses the file.
class KRNewerFileError : public KRJsonError
{
public:
    // `version` is the file's version as written in a message ("2", "1.5").
    explicit KRNewerFileError(const QString &version);

    QString version() const { return m_version; }

private:
    QString m_version;
};
