#pragma once

#include "KRExpense.h"
#include "RecordListModelOf.h"

class KRStore;

// The rows of the expense list: every expense, newest first, expenses of one
// date in stored order, each with Edit, which opens the expense editor.
class ExpenseListModel : public RecordListModelOf<KRExpense>
{
    Q_OBJECT

public:
    ExpenseListModel(const KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's expenses as they are now.
    void refresh();

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    const KRStore &m_store;
};
