#pragma once

#include "KRTestRun.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

class KRStore;

// The program's windowless modes that start-up asks first: the child writer and
// reader of the relaunch check, and the built-in self-test. Every line goes to
// standard output; nothing is written to standard error.
namespace KRSelfTest {

// ---- start-up entries ----

// The child writer ("--kr-child-write" PATH) or reader ("--kr-child-read" PATH)
// when the arguments (program path first) ask for one: runs it to its end and
// gives its status (writer 0 or 4, reader 0 or 3). None otherwise. A switch
// that ends the list is ignored; with both switches the writer wins. Creates a
// QCoreApplication when none exists, never a GUI one.
std::optional<int> handleChild(const QStringList &arguments);

// The whole self-test in a fresh temporary folder: 0 when every check passed,
// else 1. Creates the QApplication (offscreen when there is no display).
int run();

// ---- the child modes ----

// Fills `store` through store operations with the fixed sample set; throws the
// first error one of them throws and performs no later step.
void writeEverything(KRStore &store);
int childWrite(const QString &path);
int childRead(const QString &path);

// The lines of the child protocol.
QString digestLine(const KRStore &store);
QString countsLine(const KRStore &store);
QString settingsLine(const KRStore &store);
QString totalsLine(const KRStore &store);

// A number as the child lines write it: the shortest decimal text that reads
// back to the same double, always with a fraction ("4200.0", "0.27", "-1.0"),
// never in exponent form and never through a locale.
QString decimal(double value);

// ---- children of the relaunch check ----

struct ChildResult {
    int status = 0;
    QString output; // standard output; empty when it was not valid UTF-8
};

// Statuses of our own for a child that could not run its course.
inline constexpr int statusTimedOut = 97;  // killed after the time limit
inline constexpr int statusNoStart = 98;   // could not be started
inline constexpr int statusNoProgram = 99; // the program's own path is unknown

// A child that has not finished by then is killed.
inline constexpr int childTimeoutMs = 60000;

// This program started again with exactly `arguments` (no shell), standard
// error discarded; its status and standard output.
ChildResult runChild(const QStringList &arguments);
// The same for any program, with the time limit given.
ChildResult runProgram(const QString &program, const QStringList &arguments,
                       int timeoutMs = childTimeoutMs);

// The first non-empty line of `output` that starts with `key` and "|".
std::optional<QString> findLine(const QString &output, const QString &key);

// ---- the run ----

// One entry of the section table. Sections that need no folder ignore it.
struct Section {
    int number = 0; // place in the run order
    QString title;
    std::function<void(KRTestRun &, const QString &folder)> body;
};

// The sections built so far, in run order.
const QList<Section> &sections();

// Runs each section inside its own guard: an exception that escapes a section
// becomes one FAIL line and the next section runs.
void runSections(KRTestRun &run, const QList<Section> &sections, const QString &folder);
// Runs one step under the same guard; false when it threw.
bool guarded(KRTestRun &run, const QString &label, const std::function<void()> &step);

// "QLMR Kestrovan self-test — " and the time in UTC, with the mutation tail
// when `mutation` is not empty.
QString headerLine(const QString &mutation, const QDateTime &now);
// "ALL n CHECKS PASSED" or "f FAILED, p passed".
QString summaryLine(const KRTestRun &run);

// The folder the run's own folder goes in: TMPDIR when it names an existing
// folder by an absolute path, else /tmp; empty when neither exists.
QString temporaryBase();

// Whether `value` is present, a number, and within `tolerance` of `expected`
// (inclusive).
bool near(std::optional<double> value, double expected, double tolerance = 0.005);

// ---- pieces the sections share ----

// ["a", "b"]: each item in straight double quotes, separated by ", ".
QString quotedList(const QStringList &items);

// Writes `bytes` to `path` with a plain write, replacing a file that is there;
// throws std::runtime_error with the file system's reason.
void writeReplacing(const QByteArray &bytes, const QString &path);

// The sentence an error carries, as a check line shows it.
QString describe(const std::exception &error);

// Whether `step` is refused with exactly `message`: it throws KRError whose
// sentence is that message. Any other outcome (no error, another sentence,
// another kind of error) is no such refusal.
bool refusedWith(const std::function<void()> &step, const QString &message);

// ---- sections ----

// Data survives a real relaunch (two separate processes).
void relaunchTests(KRTestRun &run, const QString &folder);
// Damaged data file: never overwritten.
void safetyTests(KRTestRun &run, const QString &folder);

// ---- output ----

// Writes `line` and a line feed to standard output in UTF-8, then flushes.
void printLine(const QString &line);
// A Qt message handler that drops every message, so Qt's own warnings never
// reach standard error in a command-line mode.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace KRSelfTest
