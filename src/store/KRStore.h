#pragma once

#include "KRCalendar.h"
#include "KRClient.h"
#include "KRData.h"
#include "KRError.h"
#include "KRExpense.h"
#include "KRInstant.h"
#include "KRInvoice.h"
#include "KRJob.h"
#include "KRSettings.h"
#include "KRTotals.h"
#include "KRTrip.h"

#include "KRJobMath.h"
#include "KRLibrary.h"
#include "KRPlan.h"
#include "KRTask.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// The one owner of the user's document. It reads the data file once, when it is
// made; afterwards every edit goes through change(), which edits a copy,
// publishes it (dataChanged), writes the whole file with the previous file kept
// beside it, and puts the old document back if the write fails. A file that
// cannot be read is never written over: the store starts empty and saves under
// a new stamped name in the same folder. Nor is the backup of a missing file:
// it is moved to a stamped name of its own before anything is saved.
//
// Errors: KRError for failed checks and vanished records, KRSaveError for a
// save that could not be completed. Both derive from std::exception, and what()
// gives the sentence shown to the user in UTF-8.
class KRStore : public QObject
{
    Q_OBJECT

public:
    // The money figures of one selection of records.
    using Totals = KRTotals;

    // Asked, name by name, whether a damaged start may save to the path it is
    // given: true when the caller now holds that name for this store (the
    // application locks it against other copies) in place of any it was
    // given before.
    using NameClaim = std::function<bool(const QString &path)>;

    // Loads the file at `url` (a local path). Never fails: a file that cannot be
    // read leaves loadError() set and url() moved to a new stamped file; a
    // missing file beside its backup leaves loadError() telling where the
    // backup was moved; a newer version's file leaves refusal() set.
    explicit KRStore(const QString &url, QObject *parent = nullptr);
    // The same, with the time that stamps a damaged file's replacement given,
    // and what claims the replacement's name.
    KRStore(const QString &url, const QDateTime &startTime, const NameClaim &claimName = {},
            QObject *parent = nullptr);

    // The store that the application (or a command-line mode) put in place.
    static KRStore *shared();
    static void setShared(KRStore *store);

    const KRData &data() const { return m_data; }
    const std::optional<QString> &loadError() const { return m_loadError; }
    // The sentence when the file was not opened at all, as a newer version of
    // the application made it: the store holds the empty document, refuses
    // every change with this sentence, and never writes. The application
    // closes on it.
    const std::optional<QString> &refusal() const { return m_refusal; }
    const QString &url() const { return m_url; }

    // Runs `edit` on a copy of the document; when it succeeds, publishes the copy
    // (dataChanged) and saves. An exception from `edit` leaves everything
    // untouched and is passed on. Any exception after that, from an observer
    // or from the save (KRSaveError), puts the old document back, publishes
    // it again and is passed on. A change started while another one runs (from
    // an editing function or an observer) is refused with KRError::invalid.
    void change(const std::function<void(KRData &)> &edit);
    // 16 lower-case hex digits: the start of the SHA-256 of the compact JSON of
    // the document in memory.
    QString digest() const;

    // "Kestrovan (new yyyy-MM-dd HHmmss).json" in the folder of `url`; from
    // `number` 2 on, "Kestrovan (new yyyy-MM-dd HHmmss) 2.json" and so on.
    static QString damagedReplacementPath(const QString &url, const QDateTime &time, int number = 1);
    // "Kestrovan (backup yyyy-MM-dd HHmmss).json" in the folder of `url`: where
    // the backup of a missing data file is kept, a name no save ever writes.
    static QString backupAsidePath(const QString &url, const QDateTime &time);

    // --- queries (read only, never fail) ---
    const KRSettings &settings() const { return m_data.settings; }
    // The number the next invoice takes: the counter, or past it to the first
    // number no invoice holds.
    qint64 nextInvoiceNumber() const;
    std::optional<KRClient> client(const std::optional<QUuid> &id) const;
    // The client's name, or "—" when there is no such client.
    QString clientName(const std::optional<QUuid> &id) const;
    // The user's own price for the plan, else its planning price.
    double price(const KRPlan &plan) const;
    KRJobMath math(const KRPlan &plan, std::optional<double> goal = std::nullopt) const;
    // Day 1 to 30 of the calendar on which `when` falls, else none.
    std::optional<qint64> calendarDay(KRInstant when = KRInstant::now()) const;

    // --- edits: checks first (KRError::invalid), then one change() ---
    void updateSettings(const KRSettings &settings);
    // No price removes the plan's own price.
    void setPrice(std::optional<double> price, const KRPlan &plan);
    // Failures are dropped.
    void markWelcomed();

    // Adds the record, or replaces the one with its id in place.
    void save(const KRClient &client);
    void save(const KRJob &job);
    void save(const KRInvoice &invoice);
    void save(const KRExpense &expense);
    void save(const KRTrip &trip);
    // Removes the records with the record's id (the JSON keys call this delete).
    void remove(const KRClient &client);
    void remove(const KRJob &job);
    void remove(const KRInvoice &invoice);
    void remove(const KRExpense &expense);
    void remove(const KRTrip &trip);

    void setStatus(KRJobStatus status, const KRJob &job);
    // The invoice takes the next invoice number that no invoice holds, and the
    // counter moves past it.
    KRInvoice createInvoice(const QList<QUuid> &jobIDs, qint64 dueDays = 0,
                            KRInstant date = KRInstant::now());
    void setPaid(bool paid, const KRInvoice &invoice, KRInstant on = KRInstant::now());

    // Looks the plans up in `library` (the application passes KRLibrary::shared()).
    void buildCalendar(const QStringList &planIDs, const QMap<QString, double> &shares,
                       KRInstant start, const KRLibrary &library);
    void toggle(const KRTask &task);
    void setNote(const QString &note, qint64 day);

    // --- money totals (read only, never fail) ---
    // With `all` every record counts; otherwise the records whose plan id equals
    // `planID` (none selects the records tied to no plan).
    Totals totals(const std::optional<QString> &planID, bool all = true) const;
    // Spending per category in category order, categories above 0 only.
    QList<QPair<KRExpenseCategory, double>> expenseTotals() const;
    // Mileage counted as a cost while a trip and a fuel expense both exist.
    bool fuelAndMileageOverlap() const;

signals:
    // Emitted at every assignment of the document.
    void dataChanged();

private:
    void load(const QDateTime &startTime, const NameClaim &claimName);
    // Moves url() to the first stamped name that no file or backup takes
    // and `claimName` grants.
    void moveToReplacement(const QDateTime &startTime, const NameClaim &claimName);
    // With the data file missing, moves its backup out of the way of the
    // saves to come, and tells the user where it went.
    void keepBackupAside(const QDateTime &startTime, const NameClaim &claimName);
    // Where a damaged start's changes go: the new file by name, which no save
    // has made yet, or why none can be made in its folder.
    QString newFileSentence() const;
    // Writes the current document to url(), backing up the file there first.
    // Throws KRSaveError. Called by change() only.
    void save();

    bool m_changing = false;
    // The size of the file last read or written: the next encoding makes
    // room for about as much at once.
    qsizetype m_fileSize = 0;

    KRData m_data;
    std::optional<QString> m_loadError;
    std::optional<QString> m_refusal;
    QString m_url;
};
