#pragma once

#include "KRJson.h"
#include "KRMoney.h"

#include <QJsonValue>
#include <QMap>
#include <QString>

// The user's goal and money assumptions, the details printed in scripts and
// invoices, the invoice terms and numbering, and the user's own price per plan.
struct KRSettings {
    double goal = 5000;
    double taxRate = KRMoney::defaultSetAside;
    double mileageRate = KRMoney::defaultMileageRate;
    double gasPrice = KRMoney::defaultGasPrice;
    double mpg = KRMoney::defaultMPG;
    bool countMileageAsCost = true;
    QString yourName;
    QString business;
    QString phone;
    QString email;
    QString area;
    QString address;
    QString invoiceTerms = QStringLiteral("Payment due on receipt. Thank you for your business!");
    qint64 nextInvoiceNumber = 1001;
    // Price per unit keyed by plan id.
    QMap<QString, double> priceOverrides;

    // Lenient: every key is taken on its own and a value that cannot be used
    // keeps its default, but for the price map, which is read whole: one that
    // is not an object, or holds anything but numbers, fails. Throws
    // KRJsonError for that and when `value` is not an object.
    static KRSettings read(const KRJsonElement &value, const KRJsonPath &path = QStringLiteral("settings"));
    // The same from a value already read.
    static KRSettings fromJson(const QJsonValue &value, const KRJsonPath &path = QStringLiteral("settings"));

    friend bool operator==(const KRSettings &a, const KRSettings &b);
};
