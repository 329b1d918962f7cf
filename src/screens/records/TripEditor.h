#pragma once

#include "KRTrip.h"
#include "RecordEditor.h"

class KRLabel;

// The sheet of one business trip, with what its miles cost at the mileage
// rate of the settings (read afresh, never kept with the trip).
class TripEditor : public RecordEditorOf<KRTrip>
{
    Q_OBJECT

public:
    TripEditor(const KRTrip &item, KRStore &store, QWidget *parent = nullptr);

    // "Cost at the IRS rate: 12.5 mi × $0.76 = $9.50".
    static QString costLine(double miles, double rate);
    KRLabel *costView() const { return m_cost; }

protected:
    QString currentTitle() const override;
    KRConfirm deleteConfirmation() const override;
    void refreshLines() override;

private:
    KRLabel *m_cost;
};
