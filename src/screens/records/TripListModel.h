#pragma once

#include "KRTrip.h"
#include "RecordListModelOf.h"

class KRStore;

// The rows of the mileage list: every trip, newest first, trips of one date
// in stored order, each with its miles, its cost at the mileage rate and Edit,
// which opens the trip editor.
class TripListModel : public RecordListModelOf<KRTrip>
{
    Q_OBJECT

public:
    TripListModel(const KRStore &store, AppModel &model, QObject *parent = nullptr);

    // Shows the store's trips and mileage rate as they are now.
    void refresh();

protected:
    QWidget *makeRow() const override;
    void showRow(QWidget *drawn, int row) const override;
    QString rowText(int row) const override;

private:
    QString costOf(const KRTrip &trip) const;

    const KRStore &m_store;
    double m_rate = 0;
};
