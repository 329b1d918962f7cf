#include "KRSelfTest.h"
#include "KRSelfTestCatalog.h"
#include "KRSelfTestDocuments.h"
#include "KRSelfTestLook.h"
#include "KRSelfTestPlanning.h"
#include "KRSelfTestRecords.h"

#include "KRAppObject.h"
#include "KRInfo.h"
#include "Opener.h"
#include "KRMutation.h"
#include "KRRunRestore.h"
#include "KRSetup.h"
#include "KRError.h"
#include "KRStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The run's private folder: "kr-selftest-" with a new upper-case UUID in the
// temporary folder; none when it could not be made.
std::optional<QString> makeRunFolder(const QString &base)
{
    const QString folder = QDir(base).filePath(
        QStringLiteral("kr-selftest-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (!QDir().mkdir(folder))
        return std::nullopt;
    return folder;
}

} // namespace

namespace KRSelfTest {

const QList<Section> &sections()
{
    // The run order.
    static const QList<Section> table{
        {1, contentTitle, [](KRTestRun &run, const QString &) { contentTests(run); }},
        {2, mathTitle, [](KRTestRun &run, const QString &) { mathTests(run); }},
        {3, QStringLiteral("Revenue \u2212 expenses = profit"), profitTests},
        {4, taxTitle, [](KRTestRun &run, const QString &) { taxTests(run); }},
        {5, calendarTitle, calendarTests},
        {6, QStringLiteral("Invoices and PDF exports"), invoiceAndPDFTests},
        {7, QStringLiteral("CSV exports"), csvTests},
        {8, QStringLiteral("Data survives a real relaunch (two separate processes)"), relaunchTests},
        {9, QStringLiteral("Damaged data file: never overwritten"), safetyTests},
        {10, wordingTitle, [](KRTestRun &run, const QString &) { wordingTests(run); }},
        {11, lookTitle, lookTests},
    };
    return table;
}

bool guarded(KRTestRun &run, const QString &label, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        run.check(false, label + QStringLiteral(" stopped early: ") + describe(error));
    } catch (...) {
        run.check(false, label + QStringLiteral(" stopped early by an unknown error"));
    }
    return false;
}

void runSections(KRTestRun &run, const QList<Section> &list, const QString &folder)
{
    for (const Section &section : list) {
        guarded(run, QStringLiteral("section \u201c") + section.title + u'\u201d',
                [&] { section.body(run, folder); });
    }
}

QString headerLine(const QString &mutation, const QDateTime &now)
{
    QString line = KRInfo::appName + QStringLiteral(" self-test \u2014 ")
                   + now.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    // The raw text decides, so a list of commas alone still marks the run.
    if (!mutation.isEmpty()) {
        line += QStringLiteral(" \u2014 MUTATION \"") + mutation
                + QStringLiteral("\": failures are EXPECTED");
    }
    return line;
}

QString summaryLine(const KRTestRun &run)
{
    if (run.failed() != 0) {
        return QString::number(run.failed()) + QStringLiteral(" FAILED, ")
               + QString::number(run.passed()) + QStringLiteral(" passed");
    }
    return QStringLiteral("ALL ") + QString::number(run.passed()) + QStringLiteral(" CHECKS PASSED");
}

QString quotedList(const QStringList &items)
{
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += u'"' + items.at(i) + u'"';
    }
    return text + u']';
}

void writeReplacing(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(file.errorString().toStdString());
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error(file.errorString().toStdString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(file.errorString().toStdString());
}

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

bool refusedWith(const std::function<void()> &step, const QString &message)
{
    try {
        step();
    } catch (const KRError &error) {
        return error.kind() == KRError::Kind::Invalid && error.errorDescription() == message;
    } catch (...) {
    }
    return false;
}

QString temporaryBase()
{
    // TMPDIR names a folder that may be missing or relative; the run's files
    // must never land in the folder the program was started from.
    for (const QString &candidate : {qEnvironmentVariable("TMPDIR"), QStringLiteral("/tmp")}) {
        const QFileInfo info(candidate);
        if (info.isAbsolute() && info.isDir())
            return info.absoluteFilePath();
    }
    return QString();
}

bool near(std::optional<double> value, double expected, double tolerance)
{
    if (!value || std::isnan(*value))
        return false;
    return std::fabs(*value - expected) <= tolerance;
}

int run()
{
    const std::unique_ptr<QApplication> application = KRAppObject::gui();

    const QString mutation = qEnvironmentVariable("KR_SELFTEST_MUTATE");
    KRMutation::setActive(KRMutation::parse(mutation));

    // No check may open a browser or a file viewer.
    Opener::replace([](const QUrl &) {});

    KRTestRun results;
    results.print(headerLine(mutation, QDateTime::currentDateTimeUtc()));

    const QString base = temporaryBase();
    const std::optional<QString> made = base.isEmpty() ? std::nullopt : makeRunFolder(base);
    if (!made) {
        results.check(false, base.isEmpty()
                                 ? QStringLiteral("the run needs a temporary folder, and neither TMPDIR nor /tmp is one")
                                 : QStringLiteral("the run\u2019s temporary folder could not be made in ") + base);
        results.print(summaryLine(results));
        return 1;
    }
    const QString folder = *made;
    std::unique_ptr<KRStore> store;
    {
        // Puts the preferences and the folder back however this block is left.
        const KRRunRestore restore(folder);

        guarded(results, QStringLiteral("kit set-up"), [] { KRSetup::configure(); });

        // Views and code that use the shared store never reach the user's file.
        store = std::make_unique<KRStore>(QDir(folder).filePath(QStringLiteral("shared.json")));
        KRStore::setShared(store.get());

        runSections(results, sections(), folder);
        results.print(summaryLine(results));
    }
    KRStore::setShared(nullptr);
    return results.failed() != 0 ? 1 : 0;
}

void printLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace KRSelfTest
