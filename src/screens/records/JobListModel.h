#pragma once

#include "ClientNames.h"
#include "KRJob.h"
#include "RecordListModelOf.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

class KRStore;
class QMenu;

// The rows of the jobs list: the document's jobs of the filter's status (all
// without one), newest first, jobs of one date in stored order, each drawn as
// a JobRow. A row's tick is handed to the screen (onTick); its status menu
// changes the stored job; Edit opens the job editor.
class JobListModel : public RecordListModelOf<KRJob>
{
    Q_OBJECT

public:
    JobListModel(KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's jobs through `filter`, each ticked when its id is in
    // `ticked` (the screen's own set, read when a row is drawn).
    void refresh(const std::optional<KRJobStatus> &filter, const QSet<QUuid> &ticked);
    // Repaints the row of the job `id`, whose tick changed.
    void tickChanged(const QUuid &id);

    // The status menu of `row`: one item per status in order, the job's own
    // checked; choosing one sets it on the stored job.
    QMenu *statusMenu(int row, QWidget *parent) const;

    // Called with a job's id when its tick is pressed.
    std::function<void(const QUuid &)> onTick;

    QStringList controls() const override;
    void press(int row, const QString &control) override;
    QMenu *menu(int row, const QString &control, QWidget *parent) const override;

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    QString detailsOf(const KRJob &job) const;

    KRStore &m_store;
    const QSet<QUuid> *m_ticked = nullptr;
    std::optional<KRJobStatus> m_filter;
    ClientNames m_names;
    mutable QHash<QString, std::optional<QString>> m_planNames;
};
