#pragma once

// Builders of records and whole documents for the record and document tests.

#include "KRData.h"
#include "KRLimits.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

namespace RecordTesting {

// 2026-01-01 00:00:00 UTC.
inline constexpr double newYear2026 = 788918400;

inline QUuid fixedUuid(int n)
{
    return QUuid(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c%1").arg(n, 4, 16, QLatin1Char('0')));
}

// Texts that stress escaping and encoding: quotes, backslashes, control
// characters, new lines, emoji with joiners and flags, right-to-left scripts,
// decomposed accents and a NUL.
inline const QStringList &unusualTexts()
{
    static const QStringList texts = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("She said \"hi\" \\ back"),
        QStringLiteral("line one\nline two\r\n\ttabbed"),
        QStringLiteral("emoji \U0001F600 \U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1FA\U0001F1F8"),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"),
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 mixed \u202Eoverride\u202C"),
        QStringLiteral("cafe\u0301 \u00E9t\u00E9"),
        QStringLiteral("bell\u0007 and nul") + QChar(u'\0') + QStringLiteral(" end"),
        QStringLiteral("\u201Cquotes\u201D \u2013 dash \u2212 minus \u2026"),
        QStringLiteral("</script> & <b>"),
    };
    return texts;
}

// Random documents from a seed. `optionals` 0 leaves every optional value
// absent, 1 fills every one, 2 decides each at random.
class DocumentMaker
{
public:
    DocumentMaker(quint32 seed, int optionals) : m_rng(seed), m_optionals(optionals) {}

    QString text()
    {
        const QStringList &pool = unusualTexts();
        QString out = pool.at(m_rng.bounded(qsizetype(pool.size())));
        if (m_rng.bounded(3) == 0)
            out += pool.at(m_rng.bounded(qsizetype(pool.size())));
        return out;
    }

    double number()
    {
        switch (m_rng.bounded(8)) {
        case 0: return 0;
        case 1: return -0.0;
        case 2: return double(m_rng.bounded(100000)) / 100.0;
        case 3: return m_rng.generateDouble() * 1e6;
        case 4: return -m_rng.generateDouble();
        case 5: return 1e-300 * m_rng.generateDouble();
        case 6: return 1.7976931348623157e308 * m_rng.generateDouble();
        default: return 0.1 + 0.2;
        }
    }

    // A figure of a record as its editor takes it, from 0 up to below `limit`
    // (one of KRLimits), with the awkward forms number() has there too.
    double figure(double limit)
    {
        switch (m_rng.bounded(6)) {
        case 0: return 0;
        case 1: return -0.0;
        case 2: return std::nextafter(limit, 0.0);
        case 3: return m_rng.generateDouble() * limit;
        case 4: return 1e-300 * m_rng.generateDouble();
        default: return 0.1 + 0.2;
        }
    }

    // Sub-second instants around 2026, and some before 2001.
    KRInstant instant()
    {
        if (m_rng.bounded(5) == 0)
            return KRInstant{-m_rng.generateDouble() * 1e9};
        return KRInstant{newYear2026 + m_rng.generateDouble() * 1e7};
    }

    bool present() { return m_optionals == 1 || (m_optionals == 2 && m_rng.bounded(2) == 1); }

    std::optional<QString> maybeText()
    {
        if (!present())
            return std::nullopt;
        return m_rng.bounded(2) ? QStringLiteral("pressure-washing") : text();
    }
    std::optional<QUuid> maybeUuid() { return present() ? std::optional(QUuid::createUuid()) : std::nullopt; }
    std::optional<KRInstant> maybeInstant() { return present() ? std::optional(instant()) : std::nullopt; }

    KRData document()
    {
        KRData d;
        // Never above the version this application reads.
        d.version = m_rng.bounded(3) == 0 ? 1 - qint64(m_rng.bounded(100)) : 1;
        d.welcomed = m_rng.bounded(2);
        KRSettings &s = d.settings;
        s.goal = number();
        s.taxRate = number();
        s.mileageRate = number();
        s.gasPrice = number();
        s.mpg = number();
        s.countMileageAsCost = m_rng.bounded(2);
        s.yourName = text();
        s.business = text();
        s.phone = text();
        s.email = text();
        s.area = text();
        s.address = text();
        s.invoiceTerms = text();
        s.nextInvoiceNumber = qint64(m_rng.generate64());
        for (int i = 0, n = m_rng.bounded(4); i < n; ++i)
            s.priceOverrides.insert(text(), number());

        for (int i = 0, n = m_rng.bounded(4); i < n; ++i) {
            KRClient c;
            c.name = text();
            c.phone = text();
            c.email = text();
            c.address = text();
            c.source = text();
            c.notes = text();
            c.created = instant();
            d.clients.append(c);
        }
        for (int i = 0, n = m_rng.bounded(5); i < n; ++i) {
            KRJob j;
            j.date = instant();
            j.planID = maybeText();
            j.clientID = maybeUuid();
            j.title = text();
            j.amount = figure(KRLimits::amount);
            j.hours = figure(KRLimits::hours);
            j.status = allJobStatuses().at(m_rng.bounded(4));
            j.notes = text();
            j.invoiceID = maybeUuid();
            d.jobs.append(j);
        }
        for (int i = 0, n = m_rng.bounded(4); i < n; ++i) {
            KRInvoice inv;
            inv.number = qint64(m_rng.generate64());
            inv.clientID = maybeUuid();
            inv.date = instant();
            inv.dueDate = instant();
            for (int k = 0, lines = m_rng.bounded(4); k < lines; ++k)
                inv.lines.append(KRInvoiceLine{QUuid::createUuid(), text(), figure(KRLimits::amount),
                                               figure(KRLimits::amount)});
            for (int k = 0, jobs = m_rng.bounded(3); k < jobs; ++k)
                inv.jobIDs.append(QUuid::createUuid());
            inv.notes = text();
            inv.paid = m_rng.bounded(2);
            inv.paidDate = maybeInstant();
            d.invoices.append(inv);
        }
        for (int i = 0, n = m_rng.bounded(4); i < n; ++i) {
            KRExpense e;
            e.date = instant();
            e.category = allExpenseCategories().at(m_rng.bounded(10));
            e.amount = figure(KRLimits::amount);
            e.vendor = text();
            e.note = text();
            e.planID = maybeText();
            d.expenses.append(e);
        }
        for (int i = 0, n = m_rng.bounded(4); i < n; ++i) {
            KRTrip t;
            t.date = instant();
            t.miles = figure(KRLimits::miles);
            t.purpose = text();
            t.planID = maybeText();
            d.trips.append(t);
        }
        if (present()) {
            KRCalendar cal;
            cal.planIDs = {QStringLiteral("pressure-washing"), text()};
            cal.shares.insert(QStringLiteral("pressure-washing"), number());
            cal.start = instant();
            for (int day = 1; day <= 30; ++day) {
                QList<KRTask> tasks;
                for (int k = 0, n = m_rng.bounded(4); k < n; ++k) {
                    const QString id = QStringLiteral("pressure-washing-d%1-%2").arg(day).arg(k);
                    tasks.append(KRTask{id, day, QStringLiteral("pressure-washing"), text(), QStringLiteral("work")});
                    if (m_rng.bounded(3) == 0)
                        cal.done.insert(id);
                }
                cal.days.append(tasks);
                if (m_rng.bounded(4) == 0)
                    cal.notes.insert(QString::number(day), text());
            }
            d.calendar = cal;
        }
        return d;
    }

private:
    QRandomGenerator m_rng;
    int m_optionals;
};

} // namespace RecordTesting
