#pragma once

#include "KRExpense.h"
#include "RecordListModel.h"

#include <QList>

class AppModel;
class KRStore;

// The rows of the expense list: every expense, newest first, expenses of one
// date in stored order, each with Edit, which opens the expense editor.
class ExpenseListModel : public RecordListModel
{
    Q_OBJECT

public:
    ExpenseListModel(const KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's expenses as they are now.
    void refresh();
    const KRExpense &expense(int row) const;

    QStringList controls() const override;
    void press(int row, const QString &control, QWidget *view, const QRect &controlRect) override;

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    const KRStore &m_store;
    AppModel &m_model;
    QList<KRExpense> m_expenses;
    QList<int> m_order;
};
