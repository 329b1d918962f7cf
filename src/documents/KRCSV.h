#pragma once

#include "KRInstant.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class KRLibrary;
class KRStore;

// The records as six CSV files for a spreadsheet or an accountant: jobs,
// clients, invoices, expenses, mileage and a money summary. Everything reads
// the store's current document and changes nothing; only exportAll touches
// the disk. Cells are quoted only where the format needs it and otherwise
// written exactly as the user typed them.
namespace KRCSV {

// One cell: quoted when it holds a comma, a double quote, a line feed or a
// carriage return; double quotes doubled. Nothing else changes.
QString field(const QString &text);
// The header line, then the rows, cells joined by ",", every line ended by CR LF.
QString table(const QStringList &header, const QList<QStringList> &rows);
// The local calendar day of the instant as yyyy-MM-dd (ASCII digits, Gregorian);
// empty for an instant no calendar can place.
QString day(KRInstant date);
// "%.2f" in the C locale, whatever the user's locale: 180.00, -400.00; empty
// for a value that is not finite.
QString num(double value);

// The complete text of each file. Plan titles come from `library` (the
// application passes KRLibrary::shared()).
QString jobs(const KRStore &store, const KRLibrary &library);
QString clients(const KRStore &store);
QString invoices(const KRStore &store);
QString expenses(const KRStore &store, const KRLibrary &library);
QString mileage(const KRStore &store, const KRLibrary &library);
QString summary(const KRStore &store);

// "jobs.csv", "clients.csv", "invoices.csv", "expenses.csv", "mileage.csv",
// "summary.csv": the files in the order they are written.
const QStringList &fileNames();

// "Kestrovan export 2026-03-01": the folder the export command makes inside
// the folder the user picks.
QString folderName(const QDate &date = QDate::currentDate());

// Creates `folder` (with missing parents; an existing folder is fine), builds
// all six texts, then writes each file atomically as UTF-8 without a byte-order
// mark, replacing a file of the same name. Returns the six paths in write order.
// Throws KRSaveError with the file system's reason when the folder cannot be
// made (nothing written) or a file cannot be written (files before it stay,
// the failed one keeps its old content, later ones are not written).
QStringList exportAll(const KRStore &store, const KRLibrary &library, const QString &folder);

} // namespace KRCSV
