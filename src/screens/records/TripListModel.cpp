#include "TripListModel.h"

#include "ExpensesView.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "RecordRows.h"
#include "RowBox.h"

namespace {

bool identical(const KRTrip &a, const KRTrip &b)
{
    return a.id == b.id && a.date.seconds == b.date.seconds && a.miles == b.miles
        && RecordListModel::sameText(a.purpose, b.purpose);
}

// How a trip row is drawn.
class TripRow : public RowBox
{
public:
    TripRow()
    {
        m_title = new KRLabel(QString(), qlFont(13, QFont::Bold));
        m_date = new KRLabel(QString(), qlFont(11.5), KRLabel::dimInk());
        RecordRows::addBadgeAndColumn(this, QStringLiteral("car.fill"), 28, m_title, m_date);
        m_miles = new KRLabel(QString(), qlFont(13, QFont::Bold));
        addWidget(m_miles);
        m_cost = new KRLabel(QString(), qlFont(14, QFont::ExtraBold));
        m_cost->setAlignment(Qt::AlignRight);
        m_cost->setMinimumWidth(90);
        addWidget(m_cost);
        addWidget(RecordRows::editButton({}));
    }

    void show(const KRTrip &trip, const QString &cost)
    {
        m_title->setText(ExpensesView::title(trip));
        m_date->setText(KRDateText::of(trip.date));
        m_miles->setText(KRMoney::one(trip.miles) + QStringLiteral(" mi"));
        m_cost->setText(cost);
    }

private:
    KRLabel *m_title;
    KRLabel *m_date;
    KRLabel *m_miles;
    KRLabel *m_cost;
};

} // namespace

TripListModel::TripListModel(const KRStore &store, AppModel &model, QObject *parent)
    : RecordListModelOf(model, parent), m_store(store)
{
}

void TripListModel::refresh()
{
    const KRData &doc = m_store.data();
    // The cost of every trip follows the rate.
    const bool rateChanged = doc.settings.mileageRate != m_rate;
    m_rate = doc.settings.mileageRate;
    // Sorted again only when the trips changed.
    show(doc.trips, showing(doc.trips) ? order() : newestFirst(doc.trips, [](const KRTrip &) { return true; }),
         identical, rateChanged);
}

QString TripListModel::costOf(const KRTrip &trip) const
{
    return KRMoney::dollars(KRMoney::carCost(trip.miles, m_rate), true);
}

QWidget *TripListModel::makeRow() const
{
    return new TripRow;
}

void TripListModel::showRow(QWidget *drawn, int row) const
{
    static_cast<TripRow *>(drawn)->show(record(row), costOf(record(row)));
}

QString TripListModel::rowText(int row) const
{
    const KRTrip &shown = record(row);
    return RecordRows::joined({ExpensesView::title(shown), KRDateText::of(shown.date),
                               KRMoney::one(shown.miles) + QStringLiteral(" mi"), costOf(shown)});
}
