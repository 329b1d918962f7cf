#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct KRInvoice;
class KRLibrary;
struct KRPlan;
class KRStore;

// The PDF documents of the application and what they share. Each document
// function builds its pages in memory and returns the bytes; the caller picks
// the file name and saves them. They read the store and the shared catalogue and
// change nothing. They need a QGuiApplication (fonts).
namespace KRPDF {

// The footer naming the product and its maker, on every page of the report,
// the 30-day plan and the plan sheet (never on an invoice).
QString footerLine();

// The invoice for the user's client: business header, bill-to, lines, total,
// paid stamp and notes. No footer.
QByteArray invoice(const KRInvoice &invoice, const KRStore &store);
// The documents below name plans and sources from `library` (the application
// passes KRLibrary::shared()).

// The money report: revenue against profit, expenses by category, by plan.
QByteArray report(const KRStore &store, const KRLibrary &library);
// The 30-day plan with every day's tasks, ticks and notes; none when the
// document has no calendar.
std::optional<QByteArray> calendar(const KRStore &store, const KRLibrary &library);
// Everything needed to start one plan, with the user's price, goal and details.
QByteArray plan(const KRPlan &plan, const KRStore &store, const KRLibrary &library);

// File names offered when saving.
QString invoiceFileName(const KRInvoice &invoice); // "Invoice 1001.pdf"
QString reportFileName();                          // "Money report.pdf"
QString calendarFileName();                        // "30-day action plan.pdf"
QString planFileName(const KRPlan &plan);          // "<title> – plan sheet.pdf"

} // namespace KRPDF
