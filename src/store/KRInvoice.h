#pragma once

#include "KRInstant.h"
#include "KRJson.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One billed line of an invoice.
struct KRInvoiceLine {
    QUuid id = QUuid::createUuid();
    QString desc;
    double qty = 1;
    double rate = 0;

    // qty times rate in whole cents, halves away from zero.
    double total() const;

    static KRInvoiceLine read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRInvoiceLine fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRInvoiceLine &a, const KRInvoiceLine &b);
};

// One invoice; `jobIDs` names the jobs it bills.
struct KRInvoice {
    QUuid id = QUuid::createUuid();
    qint64 number = 0;
    std::optional<QUuid> clientID;
    KRInstant date = KRInstant::now();
    KRInstant dueDate = date;
    QList<KRInvoiceLine> lines;
    QList<QUuid> jobIDs;
    QString notes;
    bool paid = false;
    std::optional<KRInstant> paidDate;

    // The lines' totals (each already in cents) added in order, then rounded to cents.
    double total() const;

    // Strict, down to every line; throws KRJsonError.
    static KRInvoice read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRInvoice fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRInvoice &a, const KRInvoice &b);
};

size_t qHash(const KRInvoiceLine &line, size_t seed = 0);
size_t qHash(const KRInvoice &invoice, size_t seed = 0);
