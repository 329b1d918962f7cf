// The screenshot mode: the sample business drawn screen by screen into PNG
// files, and its four PDF documents.
#include "KRSnapshot.h"

#include "KRAppObject.h"
#include "KRRunRestore.h"
#include "KRSelfTest.h"
#include "KRShot.h"

#include "AppModel.h"
#include "EditorHost.h"
#include "KRFileSaver.h"
#include "KRLibrary.h"
#include "KRPDF.h"
#include "KRRender.h"
#include "KRSetup.h"
#include "KRSheet.h"
#include "KRStore.h"
#include "KRThemeRoot.h"
#include "MainWindow.h"
#include "Opener.h"
#include "QLMRHelpViewer.h"
#include "QLMRThemes.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>

#include <functional>
#include <memory>

namespace {

const QString cobalt = QStringLiteral("cobalt-gunmetal");

constexpr int mainWidth = 1440;
constexpr int helpWidth = 1000;
constexpr int helpHeight = 760;
constexpr int editorWidth = 600;

// One image of the main window: the theme it is drawn in, the screen, and
// the model fields set before drawing. Fields a row does not set keep what
// the rows before it left.
struct MainShot {
    QString name;
    Screen screen;
    QString theme = cobalt;
    std::function<void(AppModel &, const KRData &)> setup = {};
};

std::function<void(AppModel &, const KRData &)> plan(const std::optional<QString> &id, PlanTab tab = PlanTab::overview)
{
    return [id, tab](AppModel &model, const KRData &) {
        model.setPlanID(id);
        if (id)
            model.setPlanTab(tab);
    };
}

const QList<MainShot> &mainShots()
{
    static const QList<MainShot> table{
        {QStringLiteral("01-command-center"), Screen::dashboard},
        {QStringLiteral("02-plan-library"), Screen::library, cobalt, plan(std::nullopt)},
        {QStringLiteral("03-plan-overview-pressure"), Screen::library, cobalt,
         plan(QStringLiteral("pressure-washing"), PlanTab::overview)},
        {QStringLiteral("04-plan-job-math-pressure"), Screen::library, cobalt,
         plan(QStringLiteral("pressure-washing"), PlanTab::math)},
        {QStringLiteral("05-plan-30-days-windows"), Screen::library, cobalt,
         plan(QStringLiteral("window-washing"), PlanTab::days)},
        {QStringLiteral("06-plan-scripts-detailing"), Screen::library, cobalt,
         plan(QStringLiteral("mobile-detailing"), PlanTab::scripts)},
        {QStringLiteral("07-plan-pricing-handyman"), Screen::library, cobalt,
         plan(QStringLiteral("handyman"), PlanTab::pricing)},
        {QStringLiteral("08-plan-safety-handyman"), Screen::library, cobalt,
         plan(QStringLiteral("handyman"), PlanTab::safety)},
        {QStringLiteral("09-plan-first48-lights"), Screen::library, cobalt,
         plan(QStringLiteral("holiday-lights"), PlanTab::first48)},
        {QStringLiteral("10-plan-sources-delivery"), Screen::library, cobalt,
         plan(QStringLiteral("food-delivery"), PlanTab::sources)},
        {QStringLiteral("11-plan-math-delivery"), Screen::library, cobalt,
         plan(QStringLiteral("food-delivery"), PlanTab::math)},
        {QStringLiteral("12-30-day-plan"), Screen::calendar, cobalt,
         [](AppModel &model, const KRData &) { model.setSelectedDay(3); }},
        {QStringLiteral("13-jobs"), Screen::jobs, cobalt, [](AppModel &model, const KRData &) { model.setJobsTab(0); }},
        {QStringLiteral("14-clients"), Screen::jobs, cobalt, [](AppModel &model, const KRData &) { model.setJobsTab(1); }},
        {QStringLiteral("15-invoices"), Screen::invoices, cobalt,
         [](AppModel &model, const KRData &data) {
             model.setInvoiceID(data.invoices.isEmpty() ? std::nullopt
                                                        : std::optional<QUuid>(data.invoices.first().id));
         }},
        {QStringLiteral("16-expenses"), Screen::expenses, cobalt,
         [](AppModel &model, const KRData &) { model.setExpenseTab(0); }},
        {QStringLiteral("17-mileage"), Screen::expenses, cobalt,
         [](AppModel &model, const KRData &) { model.setExpenseTab(1); }},
        {QStringLiteral("18-money-tax"), Screen::money},
        {QStringLiteral("19-lessons-money-safety"), Screen::lessons, cobalt,
         [](AppModel &model, const KRData &) { model.setLessonID(QStringLiteral("money-safety")); }},
        {QStringLiteral("20-settings"), Screen::settings},
        {QStringLiteral("21-command-center-rose-gold"), Screen::dashboard, QStringLiteral("rose-gold")},
        {QStringLiteral("22-library-candy-red"), Screen::library, QStringLiteral("candy-red-titanium"),
         plan(std::nullopt)},
        {QStringLiteral("23-command-center-midnight-black"), Screen::dashboard, QStringLiteral("midnight-black")},
        {QStringLiteral("24-money-brushed-gray"), Screen::money, QStringLiteral("brushed-gray")},
        {QStringLiteral("25-plan-lavender"), Screen::library, QStringLiteral("lavender-pearl"),
         plan(QStringLiteral("photo-minis"), PlanTab::math)},
    };
    return table;
}

const QString helpShot = QStringLiteral("30-help-job-math");
const QString editorShot = QStringLiteral("32-editor-job");

// One run of the mode: its folder and its count of failed files.
class SnapshotRun
{
public:
    explicit SnapshotRun(QString folder) : m_folder(std::move(folder)) {}

    int failures() const { return m_failures; }

    // Draws `makeContent` inside a fresh theme root at `width` into N.png
    // and prints its line.
    void shot(const QString &name, int width, const KRThemeRoot::Factory &makeContent)
    {
        QByteArray png;
        QSize size;
        try {
            KRThemeRoot root(makeContent);
            const QImage image = KRShot::render(root, width);
            size = image.size();
            QBuffer buffer(&png);
            if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
                png.clear();
        } catch (...) {
            png.clear();
        }
        if (png.isEmpty()) {
            fail(QStringLiteral("could not render ") + name);
            return;
        }
        const QString file = name + QStringLiteral(".png");
        if (write(file, png)) {
            KRSelfTest::printLine(QStringLiteral("wrote %1 %2x%3").arg(file).arg(size.width()).arg(size.height()));
        }
    }

    // The main window on `row`'s screen, in its theme, after its setup. The
    // setup runs again once the window is made, so what a screen chooses on
    // coming on screen (the 30-Day Plan selects today) yields to the row.
    void main(const MainShot &row, AppModel &model, const KRStore &store)
    {
        QLMRThemes::setCurrentID(row.theme);
        model.setScreen(row.screen);
        if (row.setup)
            row.setup(model, store.data());
        shot(row.name, mainWidth, [&row, &model, &store] {
            auto *window = new MainWindow();
            if (row.setup)
                row.setup(model, store.data());
            return window;
        });
    }

    // Writes `bytes` to `file` in the folder, replacing what is there; a
    // failure prints its line and counts.
    bool write(const QString &file, const QByteArray &bytes)
    {
        try {
            KRSelfTest::writeReplacing(bytes, QDir(m_folder).filePath(file));
            return true;
        } catch (const std::exception &error) {
            fail(QStringLiteral("could not write ") + file + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
        return false;
    }

    // A sample document made by `make` (none: not written) as `file`.
    bool document(const QString &file, const std::function<std::optional<QByteArray>()> &make)
    {
        std::optional<QByteArray> bytes;
        try {
            bytes = make();
        } catch (const std::exception &error) {
            fail(QStringLiteral("could not write ") + file + QStringLiteral(": ") + QString::fromUtf8(error.what()));
            return false;
        }
        return !bytes || write(file, *bytes);
    }

private:
    void fail(const QString &line)
    {
        KRSelfTest::printLine(line);
        ++m_failures;
    }

    QString m_folder;
    int m_failures = 0;
};

// The four sample documents; prints "wrote sample PDFs" when none failed.
void documents(SnapshotRun &run, const KRStore &store)
{
    const KRLibrary &library = KRLibrary::shared();
    const KRData &data = store.data();
    bool written = true;
    if (!data.invoices.isEmpty()) {
        const KRInvoice invoice = data.invoices.first();
        written &= run.document(QStringLiteral("40-invoice.pdf"),
                                [&] { return std::optional(KRPDF::invoice(invoice, store)); });
    }
    written &= run.document(QStringLiteral("41-money-report.pdf"),
                            [&] { return std::optional(KRPDF::report(store, library)); });
    written &= run.document(QStringLiteral("42-30-day-plan.pdf"), [&] { return KRPDF::calendar(store, library); });
    if (const std::optional<KRPlan> washing = library.plan(QStringLiteral("pressure-washing"))) {
        written &= run.document(QStringLiteral("43-plan-sheet-pressure-washing.pdf"),
                                [&] { return std::optional(KRPDF::plan(*washing, store, library)); });
    }
    if (written)
        KRSelfTest::printLine(QStringLiteral("wrote sample PDFs"));
}

} // namespace

namespace KRSnapshot {

std::optional<QString> folderArgument(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(snapshotSwitch);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(at + 1);
}

QStringList shotNames()
{
    QStringList names;
    for (const MainShot &row : mainShots())
        names.append(row.name);
    return names << helpShot << editorShot;
}

std::optional<int> handle(const QStringList &arguments)
{
    const std::optional<QString> folder = folderArgument(arguments);
    if (!folder)
        return std::nullopt;
    const std::unique_ptr<QApplication> application = KRAppObject::gui();
    return run(*folder);
}

int run(const QString &folder)
{
    // Without the folder the first save fails, and the run ends there.
    QDir().mkpath(folder);
    KRRender::snapshotMode = true;
    Opener::replace([](const QUrl &) {});
    KRSetup::configure();

    // Puts the theme and zoom preferences back however the run ends.
    const KRRunRestore restore;

    // Each run starts from an empty document. The backup goes too: the store
    // would set a backup without its file aside under a new name every run.
    const QDir dir(folder);
    const QString dataFile = dir.filePath(sampleFileName);
    QFile::remove(dataFile);
    QFile::remove(KRFileSaver::backupPathFor(dataFile));

    KRStore store(dataFile);
    KRStore::setShared(&store);
    struct Unshare {
        ~Unshare() { KRStore::setShared(nullptr); }
    } unshare;

    try {
        sample(store);
    } catch (const std::exception &error) {
        KRSelfTest::printLine(QStringLiteral("sample data failed: ") + QString::fromUtf8(error.what()));
        return 1;
    }

    // The sample file as the program opens it: its saved plan picked.
    AppModel &model = *AppModel::shared();
    model.pickSavedPlans(store.data().calendar);
    SnapshotRun shots(folder);
    for (const MainShot &row : mainShots())
        shots.main(row, model, store);

    QLMRThemes::setCurrentID(cobalt);
    shots.shot(helpShot, helpWidth, [] {
        auto *viewer = new QLMRHelpViewer(QStringLiteral("job-math"));
        viewer->setFixedHeight(helpHeight);
        return viewer;
    });

    if (!store.data().jobs.isEmpty()) {
        const KRJob job = store.data().jobs.first();
        // The editor keeps its sheet's width, centred in the image.
        shots.shot(editorShot, editorWidth, [job] {
            auto *frame = new QWidget;
            auto *row = new QHBoxLayout(frame);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new EditorHost(KRSheet(job)), 0, Qt::AlignHCenter | Qt::AlignTop);
            return frame;
        });
    }

    documents(shots, store);
    return shots.failures() != 0 ? 1 : 0;
}

} // namespace KRSnapshot
