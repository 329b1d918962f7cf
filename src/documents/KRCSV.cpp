#include "KRCSV.h"

#include "KRError.h"
#include "KRFileSaver.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KROrdering.h"
#include "KRStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The plan's title, or nothing for no plan id or an id the catalogue lacks.
QString planTitle(const KRLibrary &library, const std::optional<QString> &planID)
{
    if (!planID)
        return QString();
    const std::optional<KRPlan> plan = library.plan(*planID);
    return plan ? plan->title : QString();
}

// Unlike KRStore::clientName, a missing client is an empty cell, not a dash.
QString clientCell(const KRStore &store, const std::optional<QUuid> &clientID)
{
    const std::optional<KRClient> client = store.client(clientID);
    return client ? client->name : QString();
}

QString invoiceNumberCell(const KRData &data, const std::optional<QUuid> &invoiceID)
{
    if (!invoiceID)
        return QString();
    for (const KRInvoice &invoice : data.invoices) {
        if (invoice.id == *invoiceID)
            return QString::number(invoice.number);
    }
    return QString();
}

QString fourDigits(int number)
{
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The platform's reason as the end of a sentence.
QString reasonText(QString reason)
{
    if (reason.isEmpty())
        reason = QStringLiteral("Unknown error");
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return reason;
}

[[noreturn]] void fail(const QString &message)
{
    throw KRSaveError(message);
}

QString quoted(const QString &name)
{
    return QChar(0x201C) + name + QChar(0x201D);
}

void makeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), ec);
    if (!ec && !QFileInfo(folder).isDir())
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        fail(QStringLiteral("The folder %1 couldn\u2019t be created in %2: %3")
                 .arg(quoted(info.fileName()), quoted(info.absolutePath()),
                      reasonText(QString::fromLocal8Bit(ec.message()))));
    }
    // Makes the new folder's own entry last, like the files written into it.
    KRFileSaver::syncFolder(info.absolutePath());
}

} // namespace

namespace KRCSV {

QString field(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                             || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

QString table(const QStringList &header, const QList<QStringList> &rows)
{
    const auto line = [](const QStringList &cells) {
        QString out;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            out += field(cells.at(i));
        }
        return out + QStringLiteral("\r\n");
    };
    QString text = line(header);
    for (const QStringList &row : rows)
        text += line(row);
    return text;
}

QString day(KRInstant date)
{
    // The calendar day holds the whole millisecond the instant falls in, so a
    // moment just before midnight stays on its own day.
    const double ms = std::floor(date.seconds * 1000.0) + double(KRInstant::referenceUnixSeconds) * 1000.0;
    if (!std::isfinite(ms) || std::fabs(ms) > 8.0e15)
        return QString();
    const QDate local = QDateTime::fromMSecsSinceEpoch(qint64(ms)).date();
    if (!local.isValid())
        return QString();
    // Years before 1 are written as years of their era (1 BC is 0001).
    const int year = local.year() > 0 ? local.year() : 1 - local.year();
    return fourDigits(year) + QLatin1Char('-') + twoDigits(local.month()) + QLatin1Char('-')
           + twoDigits(local.day());
}

QString num(double value)
{
    // A figure of settings read as they stand can overflow; "inf" or "nan"
    // in a cell would read as a word, or as a number, in a spreadsheet.
    if (!std::isfinite(value))
        return QString();
    return KRMoney::fixed(value, 2);
}

QString jobs(const KRStore &store, const KRLibrary &library)
{
    const KRData &data = store.data();
    QList<QStringList> rows;
    for (const KRJob &job : KROrdering::dateOrder(data.jobs)) {
        rows.append({day(job.date), job.title, planTitle(library, job.planID), clientCell(store, job.clientID),
                     title(job.status), num(job.amount), num(job.hours),
                     invoiceNumberCell(data, job.invoiceID), job.notes});
    }
    return table({QStringLiteral("Date"), QStringLiteral("Job"), QStringLiteral("Plan"),
                  QStringLiteral("Client"), QStringLiteral("Status"), QStringLiteral("Amount"),
                  QStringLiteral("Hours"), QStringLiteral("Invoice"), QStringLiteral("Notes")},
                 rows);
}

QString clients(const KRStore &store)
{
    QList<QStringList> rows;
    for (const KRClient &client : KROrdering::clientOrder(store.data().clients)) {
        rows.append({client.name, client.phone, client.email, client.address, client.source,
                     client.notes, day(client.created)});
    }
    return table({QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral("Email"),
                  QStringLiteral("Address"), QStringLiteral("Found you by"), QStringLiteral("Notes"),
                  QStringLiteral("Added")},
                 rows);
}

QString invoices(const KRStore &store)
{
    QList<QStringList> rows;
    for (const KRInvoice &invoice : KROrdering::numberOrder(store.data().invoices)) {
        rows.append({QString::number(invoice.number), day(invoice.date), day(invoice.dueDate),
                     clientCell(store, invoice.clientID), num(invoice.total()),
                     invoice.paid ? QStringLiteral("Yes") : QStringLiteral("No"),
                     invoice.paidDate ? day(*invoice.paidDate) : QString()});
    }
    return table({QStringLiteral("Number"), QStringLiteral("Date"), QStringLiteral("Due"),
                  QStringLiteral("Client"), QStringLiteral("Total"), QStringLiteral("Paid"),
                  QStringLiteral("Paid on")},
                 rows);
}

QString expenses(const KRStore &store, const KRLibrary &library)
{
    QList<QStringList> rows;
    for (const KRExpense &expense : KROrdering::dateOrder(store.data().expenses)) {
        rows.append({day(expense.date), title(expense.category), num(expense.amount), expense.vendor,
                     expense.note, planTitle(library, expense.planID)});
    }
    return table({QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Amount"),
                  QStringLiteral("Vendor"), QStringLiteral("Note"), QStringLiteral("Plan")},
                 rows);
}

QString mileage(const KRStore &store, const KRLibrary &library)
{
    const double rate = store.data().settings.mileageRate;
    QList<QStringList> rows;
    // The cost is listed whether or not mileage counts as a cost in the totals.
    for (const KRTrip &trip : KROrdering::dateOrder(store.data().trips)) {
        rows.append({day(trip.date), num(trip.miles), trip.purpose, planTitle(library, trip.planID),
                     num(KRMoney::carCost(trip.miles, rate))});
    }
    return table({QStringLiteral("Date"), QStringLiteral("Miles"), QStringLiteral("Purpose"),
                  QStringLiteral("Plan"), QStringLiteral("Cost at ") + KRMoney::rate(rate) + QStringLiteral("/mile")},
                 rows);
}

QString summary(const KRStore &store)
{
    const KRSettings &settings = store.data().settings;
    const KRStore::Totals t = store.totals(std::nullopt, true);
    const QList<QStringList> rows = {
        {QStringLiteral("Goal (a goal, not a promise)"), num(settings.goal)},
        {QStringLiteral("Revenue (paid jobs)"), num(t.revenue)},
        {QStringLiteral("Done but unpaid"), num(t.unpaid)},
        {QStringLiteral("Booked (scheduled)"), num(t.booked)},
        {QStringLiteral("Expenses entered"), num(t.expenseEntries)},
        {QStringLiteral("Business miles"), num(t.miles)},
        {QStringLiteral("Mileage cost (") + KRMoney::rate(settings.mileageRate) + QStringLiteral("/mile)"),
         num(t.mileageCost)},
        {QStringLiteral("Total expenses"), num(t.expenses())},
        {QStringLiteral("Profit (revenue minus expenses)"), num(t.profit)},
        {QStringLiteral("Tax set-aside at ") + KRMoney::percent(settings.taxRate), num(t.taxSetAside)},
        {QStringLiteral("Self-employment tax estimate (15.3% \u00D7 92.35%)"), num(t.seTax)},
    };
    return table({QStringLiteral("Item"), QStringLiteral("Amount")}, rows);
}

const QStringList &fileNames()
{
    static const QStringList names = {
        QStringLiteral("jobs.csv"),     QStringLiteral("clients.csv"), QStringLiteral("invoices.csv"),
        QStringLiteral("expenses.csv"), QStringLiteral("mileage.csv"), QStringLiteral("summary.csv"),
    };
    return names;
}

QString folderName(const QDate &date)
{
    return QStringLiteral("Kestrovan export ") + fourDigits(date.year()) + QLatin1Char('-')
           + twoDigits(date.month()) + QLatin1Char('-') + twoDigits(date.day());
}

QStringList exportAll(const KRStore &store, const KRLibrary &library, const QString &folder)
{
    makeFolder(folder);

    // Every text is built before the first write, all from the same document.
    const QStringList texts = {jobs(store, library),     clients(store),
                               invoices(store),          expenses(store, library),
                               mileage(store, library), summary(store)};

    const QDir dir(folder);
    QStringList written;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString name = fileNames().at(i);
        const QString path = dir.absoluteFilePath(name);
        // QString::toUtf8 writes no byte-order mark.
        const QString reason = KRFileSaver::writeAtomically(path, texts.at(i).toUtf8());
        if (!reason.isEmpty()) {
            fail(QStringLiteral("The file %1 couldn\u2019t be saved in the folder %2: %3")
                     .arg(quoted(name), quoted(QFileInfo(dir.absolutePath()).fileName()), reasonText(reason)));
        }
        written.append(path);
    }
    return written;
}

} // namespace KRCSV
