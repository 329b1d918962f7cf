#pragma once

#include "KRJob.h"
#include "RecordEditor.h"

// The sheet of one job: what was done, when, for which client and plan, for
// how much, in how many hours and in which state of payment. The invoice link
// is not shown and is saved as it came.
class JobEditor : public RecordEditorOf<KRJob>
{
    Q_OBJECT

public:
    JobEditor(const KRJob &item, KRStore &store, QWidget *parent = nullptr);

    static QString clientHint();  // "Add new clients on Jobs & Clients → Clients."
    static QString revenueNote(); // "Only jobs marked Paid count as revenue."

protected:
    QString currentTitle() const override;
    KRConfirm deleteConfirmation() const override;
};
