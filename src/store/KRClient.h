#pragma once

#include "KRInstant.h"
#include "KRJson.h"

#include <QJsonValue>
#include <QString>
#include <QUuid>

// One client the user works for; jobs and invoices refer to it by id.
struct KRClient {
    QUuid id = QUuid::createUuid();
    QString name;
    QString phone;
    QString email;
    QString address;
    // How the client found the user, in the user's words.
    QString source;
    QString notes;
    KRInstant created = KRInstant::now();

    // Strict: every key present, not null and of its kind; throws KRJsonError.
    static KRClient read(const KRJsonElement &value, const KRJsonPath &path);
    // The same from a value already read.
    static KRClient fromJson(const QJsonValue &value, const KRJsonPath &path);

    friend bool operator==(const KRClient &a, const KRClient &b);
};

size_t qHash(const KRClient &client, size_t seed = 0);
