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
    // Format number; kept as read and written back unchanged.
    qint64 version = 1;
    KRSettings settings;
    QList<KRClient> clients;
    QList<KRJob> jobs;
    QList<KRInvoice> invoices;
    QList<KRExpense> expenses;
    QList<KRTrip> trips;
    std::optional<KRCalendar> calendar;
    bool welcomed = false;

    // Reads the document leniently: a key that is missing, null or of the wrong
    // kind takes its default. The records inside are read strictly, and one
    // record (or a calendar) that fails its rules fails the whole document,
    // so a save can never write over records that were not read. Throws
    // KRJsonError, naming where, for text that is not JSON, a top level that
    // is not an object, or such a record.
    static KRData decode(const QByteArray &bytes);
    static KRData read(const KRJsonElement &value);
    // The same from a value already read.
    static KRData fromJson(const QJsonValue &value);

    friend bool operator==(const KRData &a, const KRData &b);
};
