#pragma once

#include "KRCalendar.h"
#include "KRClient.h"
#include "KRExpense.h"
#include "KRInvoice.h"
#include "KRJob.h"
#include "KRSettings.h"
#include "KRTrip.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>

#include <optional>

// Everything the user enters, as one value: the saved document. Lists keep the
// order in which records were added.
struct KRData {
    // The format this application writes; a file of a higher one is not read.
    static constexpr qint64 currentVersion = 1;

    // Format number; kept as read and written back unchanged.
    qint64 version = currentVersion;
    KRSettings settings;
    QList<KRClient> clients;
    QList<KRJob> jobs;
    QList<KRInvoice> invoices;
    QList<KRExpense> expenses;
    QList<KRTrip> trips;
    std::optional<KRCalendar> calendar;
    bool welcomed = false;

    // Reads the document whole or not at all, so a save can never write over
    // records that were not read. A key that is missing or null takes its
    // default, and so does a version or welcomed flag of the wrong kind. A
    // list, the settings or the calendar of the wrong kind fails, as does a
    // record (or a calendar) that fails its rules, holds a figure no editor
    // takes, or shares its id with an earlier record of its list. Throws
    // KRNewerFileError, before reading anything else, for a version above
    // currentVersion, and KRJsonError, naming where, for text that is not
    // JSON, a top level that is not an object, or such a fault.
    static KRData decode(const QByteArray &bytes);
    static KRData read(const KRJsonElement &value);
    // The same from a value already read.
    static KRData fromJson(const QJsonValue &value);

    friend bool operator==(const KRData &a, const KRData &b);
};
