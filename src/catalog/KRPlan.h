#pragma once

#include "KRCategory.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>

// Catalogue records of one plan. All are plain values, made by decoding a
// catalogue file (fromJson, strict: every key required, exact JSON kinds, errors
// name the key path) or directly from all fields in declaration order.
// fromJson takes the value holding the record and the path of that value from
// the top of the file, and throws KRJsonError.

struct KRNeeds {
    QString vehicle;
    QString computer;
    QString tools;
    QString license;

    static KRNeeds fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRNeeds &a, const KRNeeds &b);
};

struct KRStartupItem {
    QString name;
    double low = 0;
    double high = 0;

    static KRStartupItem fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRStartupItem &a, const KRStartupItem &b);
};

struct KRStartup {
    double low = 0;
    double high = 0;
    double planning = 0;
    QList<KRStartupItem> items;
    QString basis;

    static KRStartup fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRStartup &a, const KRStartup &b);
};

struct KRPrice {
    double low = 0;
    double high = 0;
    double planning = 0;
    QString basis;
    QStringList sources;

    static KRPrice fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRPrice &a, const KRPrice &b);
};

struct KRPriceRow {
    QString item;
    QString price; // shown as written, never parsed

    static KRPriceRow fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRPriceRow &a, const KRPriceRow &b);
};

struct KRScripts {
    QString doorHanger;
    QString social;
    QString text;
    QString email;

    static KRScripts fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRScripts &a, const KRScripts &b);
};

struct KRPhases {
    QStringList setup;
    QStringList launch;
    QStringList work;
    QStringList push;

    static KRPhases fromJson(const QJsonValue &value, const QString &path = QString());
    friend bool operator==(const KRPhases &a, const KRPhases &b);
};

// One plan. Its identity is `id`: two plans are equal, and hash alike, exactly
// when their ids are equal, whatever the other fields hold.
struct KRPlan {
    QString id;
    QString title;
    QString shortName; // JSON key "short"
    QString category;  // raw text as written; see categoryValue()
    QString icon;
    QString season;
    QString taxType;   // "self-employed", "employee" or "personal-sale"
    QString summary;
    QStringList suits;
    KRNeeds needs;
    KRStartup startup;
    QString unit;
    KRPrice price;
    double hoursPerUnit = 0;
    double suppliesPerUnit = 0;
    double milesPerUnit = 0;
    double feePercent = 0; // 13 means 13 percent of the price
    double feeFixed = 0;
    QList<KRPriceRow> pricing;
    KRScripts scripts;
    QStringList redFlags;
    QStringList legal;
    QStringList first48;
    KRPhases phases;
    QStringList sources;

    static KRPlan fromJson(const QJsonValue &value, const QString &path = QString());
    // A plans file: an array of plan objects; one bad plan fails the whole list.
    static QList<KRPlan> listFromJson(const QJsonValue &value, const QString &path = QString());

    // The plan's group; a category naming no group counts as service.
    KRCategory categoryValue() const;
    // A paycheck job with an employer: taxType is exactly "employee".
    bool isEmployee() const;
    // Who pays for a unit of work: an employer (a paycheck job), a gig app
    // that pays after taking its cut (the plan's price is that pay), or else
    // the user's own customers.
    enum class Payer { customers, app, employer };
    Payer payer() const;
    // price.sources then sources, each id once, in first-seen order.
    QStringList allSourceIDs() const;

    friend bool operator==(const KRPlan &a, const KRPlan &b);
};

std::size_t qHash(const KRNeeds &value, std::size_t seed = 0);
std::size_t qHash(const KRStartupItem &value, std::size_t seed = 0);
std::size_t qHash(const KRStartup &value, std::size_t seed = 0);
std::size_t qHash(const KRPrice &value, std::size_t seed = 0);
std::size_t qHash(const KRPriceRow &value, std::size_t seed = 0);
std::size_t qHash(const KRScripts &value, std::size_t seed = 0);
std::size_t qHash(const KRPhases &value, std::size_t seed = 0);
std::size_t qHash(const KRPlan &value, std::size_t seed = 0);
