#include "KRStore.h"

#include "KRFileSaver.h"
#include "KRInfo.h"
#include "KRJson.h"
#include "KRLibrary.h"
#include "KRLimits.h"
#include "KRMoney.h"
#include "KROrdering.h"
#include "KRPlanner.h"
#include "KRRecordCompare.h"
#include "KRStoreWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

KRStore *g_shared = nullptr;

void returnFreeMemory()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

// Both ends inclusive. A NaN fails every comparison, an infinity every bound.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

// At least `low` and below `high`.
bool fromBelow(double value, double low, double high)
{
    return value >= low && value < high;
}

// Above `low` and below `high`.
bool between(double value, double low, double high)
{
    return value > low && value < high;
}

// Spaces (every Unicode space separator) and tabs off both ends; line breaks stay.
QString trimmedSpaces(const QString &text)
{
    return KRText::trimmed(text, KRText::Spaces::unicode);
}

// Adds `record` or replaces the first one with its id in place.
template <typename Record>
void upsert(QList<Record> &list, const Record &record)
{
    for (Record &existing : list) {
        if (existing.id == record.id) {
            existing = record;
            return;
        }
    }
    list.append(record);
}

template <typename Record>
void removeById(QList<Record> &list, const QUuid &id)
{
    list.removeIf([&](const Record &r) { return r.id == id; });
}

template <typename Record>
bool selected(const Record &record, const std::optional<QString> &planID, bool all)
{
    return all || KRRecordCompare::equal(record.planID, planID);
}

} // namespace

// --- creating and loading ---------------------------------------------------

KRStore::KRStore(const QString &url, QObject *parent)
    : KRStore(url, QDateTime::currentDateTime(), {}, parent)
{
}

KRStore::KRStore(const QString &url, const QDateTime &startTime, const NameClaim &claimName,
                 QObject *parent)
    : QObject(parent), m_url(url)
{
    load(startTime, claimName);
}

KRStore *KRStore::shared()
{
    return g_shared;
}

void KRStore::setShared(KRStore *store)
{
    g_shared = store;
}

namespace {

// "Kestrovan (<what> yyyy-MM-dd HHmmss).json" in the folder of `url`, with
// " <number>" before ".json" from 2 on.
QString stampedPath(const QString &url, const QString &what, const QDateTime &time, int number = 1)
{
    // QDateTime::toString with a pattern writes ASCII digits whatever the locale.
    const QString stamp = time.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QString count = number > 1 ? u' ' + QString::number(number) : QString();
    return QDir(QFileInfo(url).path()).filePath(QStringLiteral("Kestrovan (") + what + u' ' + stamp
                                               + u')' + count + QStringLiteral(".json"));
}

// Whether anything, a dangling link too, stands where `info` points.
bool taken(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

} // namespace

QString KRStore::damagedReplacementPath(const QString &url, const QDateTime &time, int number)
{
    return stampedPath(url, QStringLiteral("new"), time, number);
}

QString KRStore::backupAsidePath(const QString &url, const QDateTime &time)
{
    return stampedPath(url, QStringLiteral("backup"), time);
}

void KRStore::load(const QDateTime &startTime, const NameClaim &claimName)
{
    const QFileInfo info(m_url);
    // A folder that cannot be made is reported by the first save.
    QDir().mkpath(info.absolutePath());
    if (!taken(info)) {
        keepBackupAside(startTime, claimName);
        return;
    }

    QString reason;
    try {
        {
            const QByteArray bytes = KRJson::readFile(m_url);
            m_data = KRData::decode(bytes);
            m_fileSize = bytes.size();
        }
        // The text and its parse are gone; the allocator keeps what they
        // took for later, several times a large file's size: give it back.
        if (m_fileSize > (1 << 20))
            returnFreeMemory();
        return;
    } catch (const KRNewerFileError &error) {
        // Nothing of it is kept, and nothing is ever saved: the application
        // closes.
        m_data = KRData();
        m_refusal = QStringLiteral("The data file ") + info.absoluteFilePath()
            + QStringLiteral(" was made by a newer version of ") + KRInfo::appName
            + QStringLiteral(" (file version ") + error.version()
            + QStringLiteral("), so this copy will close without changing it. "
                             "Please open it with that version or a later one.");
        return;
    } catch (const KRJsonError &error) {
        reason = error.errorDescription();
    }

    // The unreadable file is never touched again: later saves go to a new file.
    m_data = KRData();
    moveToReplacement(startTime, claimName);
    m_loadError = QStringLiteral("Your saved data could not be read (") + reason
        + QStringLiteral("). It was left untouched at ") + info.absoluteFilePath() + QStringLiteral(". ")
        + newFileSentence();
}

QString KRStore::newFileSentence() const
{
    const QString name = u'\u201C' + QFileInfo(m_url).fileName() + u'\u201D';
    const QString failure = KRFileSaver::probeFolder(m_url);
    if (failure.isEmpty())
        return QStringLiteral("Your changes will be saved in a new file next to it, ") + name + u'.';
    return QStringLiteral("Your changes cannot be saved there: the new file ") + name
        + QStringLiteral(" cannot be made in that folder (") + failure + QStringLiteral(").");
}

void KRStore::moveToReplacement(const QDateTime &startTime, const NameClaim &claimName)
{
    // A name already on disk belongs to an earlier start, or to the file just
    // found damaged; its backup name, to a file moved or removed since. Either
    // would be written over. A name another copy holds is that copy's new
    // file. The search ends: a folder holds only so many files, and only so
    // many copies run.
    for (int number = 1;; ++number) {
        const QString candidate = damagedReplacementPath(m_url, startTime, number);
        const auto isFree = [&candidate] {
            return !taken(QFileInfo(candidate)) && !taken(QFileInfo(KRFileSaver::backupPathFor(candidate)));
        };
        // Looked at again once claimed: a copy that started on this name
        // made it under its own claim.
        if (isFree() && (!claimName || (claimName(candidate) && isFree()))) {
            m_url = candidate;
            return;
        }
    }
}

void KRStore::keepBackupAside(const QDateTime &startTime, const NameClaim &claimName)
{
    // The second save would copy the new file over this backup, which may
    // hold the only copy of the user's records.
    const QString backup = KRFileSaver::backupPathFor(m_url);
    if (!QFileInfo(backup).isFile())
        return;
    const QString dataPath = QFileInfo(m_url).absoluteFilePath();
    const QString aside = backupAsidePath(m_url, startTime);
    const QString failure = KRFileSaver::moveWithoutReplacing(backup, aside);
    if (failure.isEmpty()) {
        m_loadError = QStringLiteral("Your saved data could not be found at ") + dataPath
            + QStringLiteral(". Its backup was kept untouched at ") + QFileInfo(aside).absoluteFilePath()
            + QStringLiteral(". A new, empty file was started in its place.");
        return;
    }
    // The backup stays where it is, and the saves go to a file whose backup
    // has another name.
    m_loadError = QStringLiteral("Your saved data could not be found at ") + dataPath
        + QStringLiteral(", and its backup could not be set aside (") + failure
        + QStringLiteral("). The backup was left untouched at ") + QFileInfo(backup).absoluteFilePath()
        + QStringLiteral(". ");
    moveToReplacement(startTime, claimName);
    *m_loadError += newFileSentence();
}

// --- changing and saving ----------------------------------------------------

void KRStore::change(const std::function<void(KRData &)> &edit)
{
    // A change made while another is published would be written over by the
    // outer one, or put back with it: neither is what its caller asked for.
    if (m_changing) {
        throw KRError::invalid(
            QStringLiteral("A change can\u2019t start while another change is being saved."));
    }
    // A file this version cannot keep whole is never written.
    if (m_refusal)
        throw KRError::invalid(*m_refusal);
    const QScopedValueRollback<bool> busy(m_changing, true);
    KRData copy = m_data;
    edit(copy);
    KRData old = std::exchange(m_data, std::move(copy));
    try {
        emit dataChanged();
        save();
    } catch (...) {
        // Screens go back to showing what is on disk. The first failure is
        // the one passed on; an observer failing again on the way back must
        // not replace it.
        m_data = std::move(old);
        try {
            emit dataChanged();
        } catch (...) {
        }
        throw;
    }
}

void KRStore::save()
{
    QByteArray bytes;
    try {
        bytes = KRStoreWriter::write(m_data, KRStoreWriter::Format::pretty, m_fileSize);
    } catch (const KRJsonError &error) {
        throw KRSaveError(QStringLiteral("This change could not be saved (") + error.errorDescription()
                          + QStringLiteral("). Your data was left as it was."));
    }

    const QFileInfo info(m_url);
    if (info.exists() && !info.isDir()) {
        // A backup that cannot be made does not stop the save. The file is
        // only ever replaced, never written in place, so a link to it keeps
        // the previous version whole.
        KRFileSaver::linkReplacing(m_url, KRFileSaver::backupPathFor(m_url));
    }

    const QString failure = KRFileSaver::writeAtomically(m_url, bytes);
    if (!failure.isEmpty()) {
        throw KRSaveError(QStringLiteral("This change could not be saved to ")
                          + info.absoluteFilePath() + QStringLiteral(" (") + failure
                          + QStringLiteral("). Your data was left as it was."));
    }
    m_fileSize = bytes.size();
}

QString KRStore::digest() const
{
    QByteArray bytes;
    try {
        bytes = KRStoreWriter::write(m_data, KRStoreWriter::Format::compact);
    } catch (const KRJsonError &) {
        bytes.clear();
    }
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(16));
}

// --- queries ----------------------------------------------------------------

std::optional<KRClient> KRStore::client(const std::optional<QUuid> &id) const
{
    if (!id)
        return std::nullopt;
    for (const KRClient &c : m_data.clients) {
        if (c.id == *id)
            return c;
    }
    return std::nullopt;
}

QString KRStore::clientName(const std::optional<QUuid> &id) const
{
    const std::optional<KRClient> c = client(id);
    return c ? c->name : QStringLiteral("\u2014");
}

double KRStore::price(const KRPlan &plan) const
{
    const auto &overrides = m_data.settings.priceOverrides;
    const auto it = overrides.constFind(plan.id);
    return it != overrides.constEnd() ? it.value() : plan.price.planning;
}

KRJobMath KRStore::math(const KRPlan &plan, std::optional<double> goal) const
{
    return KRJobMath(plan, goal.value_or(m_data.settings.goal), price(plan),
                     m_data.settings.mileageRate);
}

std::optional<qint64> KRStore::calendarDay(KRInstant when) const
{
    if (!m_data.calendar)
        return std::nullopt;
    return KRPlanner::dayNumber(m_data.calendar->start.seconds, when.seconds);
}

// --- edits ------------------------------------------------------------------

void KRStore::updateSettings(const KRSettings &settings)
{
    if (!within(settings.goal, 1, 1'000'000))
        throw KRError::invalid(QStringLiteral("Please enter a goal between $1 and $1,000,000."));
    if (!within(settings.taxRate, 0, 0.6))
        throw KRError::invalid(QStringLiteral("Please enter a tax set-aside between 0% and 60%."));
    if (!within(settings.mileageRate, 0, 5))
        throw KRError::invalid(
            QStringLiteral("Please enter a mileage rate between $0 and $5 per mile."));
    change([&](KRData &d) { d.settings = settings; });
}

void KRStore::setPrice(std::optional<double> price, const KRPlan &plan)
{
    // A value that is not a number fails the first check.
    if (price && !(*price > 0))
        throw KRError::invalid(QStringLiteral("Please enter a price above $0."));
    if (price && !(*price < KRLimits::price))
        throw KRError::invalid(QStringLiteral("Please enter a price below $100,000."));
    change([&](KRData &d) {
        if (price)
            d.settings.priceOverrides.insert(plan.id, *price);
        else
            d.settings.priceOverrides.remove(plan.id);
    });
}

void KRStore::markWelcomed()
{
    try {
        change([](KRData &d) { d.welcomed = true; });
    } catch (const std::exception &) {
        // The welcome card simply shows again next time.
    }
}

void KRStore::save(const KRClient &client)
{
    if (trimmedSpaces(client.name).isEmpty())
        throw KRError::invalid(QStringLiteral("Please enter the client\u2019s name."));
    change([&](KRData &d) { upsert(d.clients, client); });
}

void KRStore::save(const KRJob &job)
{
    if (trimmedSpaces(job.title).isEmpty())
        throw KRError::invalid(QStringLiteral("Please describe the job."));
    if (!(job.amount >= 0))
        throw KRError::invalid(QStringLiteral("Please enter an amount of $0 or more."));
    if (!(job.amount < KRLimits::amount))
        throw KRError::invalid(QStringLiteral("Please enter an amount below $1,000,000."));
    if (!fromBelow(job.hours, 0, KRLimits::hours))
        throw KRError::invalid(QStringLiteral("Please enter hours between 0 and 1,000."));
    change([&](KRData &d) { upsert(d.jobs, job); });
}

void KRStore::save(const KRInvoice &invoice)
{
    if (invoice.lines.isEmpty())
        throw KRError::invalid(QStringLiteral("An invoice needs at least one line."));
    for (const KRInvoiceLine &line : invoice.lines) {
        if (!(line.qty >= 0 && line.rate >= 0))
            throw KRError::invalid(QStringLiteral("Quantities and rates can\u2019t be negative."));
        if (!(line.qty < KRLimits::amount && line.rate < KRLimits::amount))
            throw KRError::invalid(QStringLiteral("Quantities and rates must be below 1,000,000."));
    }
    change([&](KRData &d) { upsert(d.invoices, invoice); });
}

void KRStore::save(const KRExpense &expense)
{
    if (!(expense.amount > 0))
        throw KRError::invalid(QStringLiteral("Please enter an amount above $0."));
    if (!(expense.amount < KRLimits::amount))
        throw KRError::invalid(QStringLiteral("Please enter an amount below $1,000,000."));
    change([&](KRData &d) { upsert(d.expenses, expense); });
}

void KRStore::save(const KRTrip &trip)
{
    if (!between(trip.miles, 0, KRLimits::miles))
        throw KRError::invalid(QStringLiteral("Please enter miles between 0 and 5,000."));
    change([&](KRData &d) { upsert(d.trips, trip); });
}

void KRStore::remove(const KRClient &client)
{
    const QUuid id = client.id;
    change([&](KRData &d) {
        removeById(d.clients, id);
        for (KRJob &job : d.jobs) {
            if (job.clientID == id)
                job.clientID.reset();
        }
    });
}

void KRStore::remove(const KRJob &job)
{
    change([&](KRData &d) { removeById(d.jobs, job.id); });
}

void KRStore::remove(const KRInvoice &invoice)
{
    const QUuid id = invoice.id;
    change([&](KRData &d) {
        removeById(d.invoices, id);
        for (KRJob &job : d.jobs) {
            if (job.invoiceID == id)
                job.invoiceID.reset();
        }
    });
}

void KRStore::remove(const KRExpense &expense)
{
    change([&](KRData &d) { removeById(d.expenses, expense.id); });
}

void KRStore::remove(const KRTrip &trip)
{
    change([&](KRData &d) { removeById(d.trips, trip.id); });
}

void KRStore::setStatus(KRJobStatus status, const KRJob &job)
{
    change([&](KRData &d) {
        for (KRJob &j : d.jobs) {
            if (j.id == job.id) {
                j.status = status;
                return;
            }
        }
        throw KRError::notFound();
    });
}

qint64 KRStore::nextInvoiceNumber() const
{
    // A number an invoice already holds (the counter set back in Settings, or
    // missing from the file) is passed over: no two invoices share a number.
    QSet<qint64> used;
    used.reserve(m_data.invoices.size());
    for (const KRInvoice &invoice : m_data.invoices)
        used.insert(invoice.number);
    qint64 number = m_data.settings.nextInvoiceNumber;
    while (used.contains(number) && number < std::numeric_limits<qint64>::max())
        ++number;
    return number;
}

KRInvoice KRStore::createInvoice(const QList<QUuid> &jobIDs, qint64 dueDays, KRInstant date)
{
    const QSet<QUuid> wanted(jobIDs.cbegin(), jobIDs.cend());
    QList<KRJob> chosen;
    for (const KRJob &job : m_data.jobs) {
        if (wanted.contains(job.id))
            chosen.append(job);
    }
    if (chosen.isEmpty())
        throw KRError::invalid(QStringLiteral("Choose at least one job for the invoice."));
    const std::optional<QUuid> clientID = chosen.first().clientID;
    for (const KRJob &job : chosen) {
        if (job.clientID != clientID)
            throw KRError::invalid(
                QStringLiteral("All jobs on one invoice must be for the same client."));
    }
    const qint64 number = nextInvoiceNumber();
    // The counter cannot rise past the largest number, and must never wrap to
    // one already used.
    if (number == std::numeric_limits<qint64>::max())
        throw KRError::invalid(QStringLiteral(
            "The next invoice number is too large. Please lower it in Settings."));

    KRInvoice invoice;
    invoice.number = number;
    invoice.clientID = clientID;
    invoice.date = date;
    invoice.dueDate = date;
    const QDateTime local = date.toDateTime();
    // Far beyond any date the calendar can form, Qt's day arithmetic wraps round
    // to a wrong but valid date; such a span keeps the invoice date.
    constexpr qint64 maxDueDays = 100'000'000;
    if (local.isValid() && dueDays >= -maxDueDays && dueDays <= maxDueDays) {
        // Calendar days in local time, keeping the time of day across a
        // daylight-saving change; the fraction of the second is kept too.
        const QDateTime due = local.addDays(dueDays);
        if (due.isValid())
            invoice.dueDate.seconds =
                date.seconds + double(local.msecsTo(due)) / 1000.0;
    }
    for (const KRJob &job : KROrdering::dateOrder(chosen)) {
        KRInvoiceLine line;
        line.desc = job.title;
        line.qty = 1;
        line.rate = job.amount;
        invoice.lines.append(line);
    }
    bool allPaid = true;
    for (const KRJob &job : chosen) {
        invoice.jobIDs.append(job.id);
        allPaid = allPaid && job.status == KRJobStatus::paid;
    }
    invoice.notes = m_data.settings.invoiceTerms;
    invoice.paid = allPaid;

    change([&](KRData &d) {
        d.invoices.append(invoice);
        d.settings.nextInvoiceNumber = number + 1;
        const QSet<QUuid> billed(invoice.jobIDs.cbegin(), invoice.jobIDs.cend());
        for (KRJob &job : d.jobs) {
            if (billed.contains(job.id))
                job.invoiceID = invoice.id;
        }
    });
    return invoice;
}

void KRStore::setPaid(bool paid, const KRInvoice &invoice, KRInstant on)
{
    change([&](KRData &d) {
        auto it = std::find_if(d.invoices.begin(), d.invoices.end(),
                               [&](const KRInvoice &i) { return i.id == invoice.id; });
        if (it == d.invoices.end())
            throw KRError::notFound();
        it->paid = paid;
        if (paid)
            it->paidDate = on;
        else
            it->paidDate.reset();
        const QSet<QUuid> billed(it->jobIDs.cbegin(), it->jobIDs.cend());
        for (KRJob &job : d.jobs) {
            if (billed.contains(job.id))
                job.status = paid ? KRJobStatus::paid : KRJobStatus::done;
        }
    });
}

void KRStore::buildCalendar(const QStringList &planIDs, const QMap<QString, double> &shares,
                            KRInstant start, const KRLibrary &library)
{
    QList<KRPlan> plans;
    QStringList ids;
    for (const QString &id : planIDs) {
        const std::optional<KRPlan> plan = library.plan(id);
        if (!plan)
            continue;
        // A plan named twice counts once, so one tick never ticks two tasks.
        const bool repeated = std::any_of(ids.cbegin(), ids.cend(), [&](const QString &seen) {
            return KRText::equal(seen, plan->id);
        });
        if (repeated)
            continue;
        plans.append(*plan);
        ids.append(plan->id);
    }
    if (plans.isEmpty() || plans.size() > 3)
        throw KRError::invalid(QStringLiteral("Choose 1, 2 or 3 plans."));

    const QMap<QString, double> normalized = KRPlanner::normalized(shares, ids);
    const QList<QList<KRTask>> days = KRPlanner::build(
        plans, normalized, m_data.settings.goal, [this](const KRPlan &p) { return price(p); },
        m_data.settings.mileageRate);

    const KRInstant dayStart{KRPlanner::startOfDay(start.seconds)};

    change([&](KRData &d) {
        KRCalendar calendar;
        calendar.planIDs = ids;
        calendar.shares = normalized;
        calendar.start = dayStart;
        calendar.days = days;
        if (d.calendar) {
            QSet<QString> taskIDs;
            for (const QList<KRTask> &day : days) {
                for (const KRTask &task : day)
                    taskIDs.insert(task.id);
            }
            for (const QString &id : std::as_const(d.calendar->done)) {
                if (taskIDs.contains(id))
                    calendar.done.insert(id);
            }
            calendar.notes = d.calendar->notes;
        }
        d.calendar = calendar;
    });
}

void KRStore::toggle(const KRTask &task)
{
    change([&](KRData &d) {
        if (!d.calendar)
            throw KRError::notFound();
        if (!d.calendar->done.remove(task.id))
            d.calendar->done.insert(task.id);
    });
}

void KRStore::setNote(const QString &note, qint64 day)
{
    change([&](KRData &d) {
        if (!d.calendar)
            throw KRError::notFound();
        const QString key = QString::number(day);
        if (note.isEmpty())
            d.calendar->notes.remove(key);
        else
            d.calendar->notes.insert(key, note);
    });
}

// --- money totals -----------------------------------------------------------

KRStore::Totals KRStore::totals(const std::optional<QString> &planID, bool all) const
{
    const KRSettings &s = m_data.settings;
    double revenue = 0, unpaid = 0, booked = 0, hours = 0;
    qint64 paidCount = 0;
    for (const KRJob &job : m_data.jobs) {
        if (!selected(job, planID, all))
            continue;
        switch (job.status) {
        case KRJobStatus::quoted:
            break;
        case KRJobStatus::scheduled:
            booked += job.amount;
            break;
        case KRJobStatus::done:
            unpaid += job.amount;
            hours += job.hours;
            break;
        case KRJobStatus::paid:
            revenue += job.amount;
            hours += job.hours;
            ++paidCount;
            break;
        }
    }
    double entries = 0;
    for (const KRExpense &expense : m_data.expenses) {
        if (selected(expense, planID, all))
            entries += expense.amount;
    }
    double miles = 0;
    for (const KRTrip &trip : m_data.trips) {
        if (selected(trip, planID, all))
            miles += trip.miles;
    }

    Totals t;
    t.revenue = KRMoney::cents(revenue);
    t.unpaid = KRMoney::cents(unpaid);
    t.booked = KRMoney::cents(booked);
    t.hours = hours;
    t.jobsPaid = paidCount;
    t.expenseEntries = KRMoney::cents(entries);
    t.miles = miles;
    t.mileageCost = s.countMileageAsCost ? KRMoney::carCost(miles, s.mileageRate) : 0;
    t.profit = KRMoney::profit(t.revenue, t.expenses());
    t.taxSetAside = KRMoney::taxSetAside(t.profit, s.taxRate);
    t.seTax = KRMoney::selfEmploymentTax(t.profit);
    return t;
}

QList<QPair<KRExpenseCategory, double>> KRStore::expenseTotals() const
{
    QList<QPair<KRExpenseCategory, double>> out;
    for (KRExpenseCategory category : allExpenseCategories()) {
        double sum = 0;
        for (const KRExpense &expense : m_data.expenses) {
            if (expense.category == category)
                sum += expense.amount;
        }
        const double amount = KRMoney::cents(sum);
        if (amount > 0)
            out.append({category, amount});
    }
    return out;
}

bool KRStore::fuelAndMileageOverlap() const
{
    if (!m_data.settings.countMileageAsCost)
        return false;
    if (m_data.trips.isEmpty())
        return false;
    return std::any_of(m_data.expenses.cbegin(), m_data.expenses.cend(),
                       [](const KRExpense &e) { return e.category == KRExpenseCategory::fuel; });
}
