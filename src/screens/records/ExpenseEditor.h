#pragma once

#include "KRExpense.h"
#include "RecordEditor.h"

class KRLabel;

// The sheet of one business cost. While the category is fuel and business
// miles count as a cost, it warns that the mileage rate already pays for gas;
// the warning never stops the save.
class ExpenseEditor : public RecordEditorOf<KRExpense>
{
    Q_OBJECT

public:
    ExpenseEditor(const KRExpense &item, KRStore &store, QWidget *parent = nullptr);

    static QString fuelWarning();
    KRLabel *warningView() const { return m_warning; }

protected:
    QString currentTitle() const override;
    KRConfirm deleteConfirmation() const override;
    void refreshLines() override;

private:
    KRLabel *m_warning;
};
