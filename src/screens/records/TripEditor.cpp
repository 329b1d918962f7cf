#include "TripEditor.h"

#include "KRDateText.h"
#include "KRLabel.h"
#include "KRMoney.h"
#include "KRStore.h"
#include "NumberField.h"
#include "QLFonts.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

TripEditor::TripEditor(const KRTrip &item, KRStore &store, QWidget *parent)
    : RecordEditorOf<KRTrip>(item, store, u"car.fill"_s, parent)
{
    addField(u"Date"_s, dateField(u"date"_s, [this]() -> KRInstant & { return m_item.date; }));
    auto *miles = new NumberField(m_item.miles, 1);
    miles->setPlaceholderText(u"0"_s);
    miles->setFixedWidth(100);
    addField(u"Miles"_s, numberField(miles, u"miles"_s, [this]() -> double & { return m_item.miles; }));
    addField(u"Purpose"_s, textField(u"purpose"_s, u"e.g. Jobs on Elm St + supply store"_s,
                                     [this]() -> QString & { return m_item.purpose; }));
    addField(u"Plan"_s, planField(u"planID"_s, [this]() -> std::optional<QString> & { return m_item.planID; }));

    m_cost = new KRLabel(QString(), qlFont(12, QFont::DemiBold), KRLabel::dimInk());
    m_cost->setWraps(true);
    addRow(m_cost);
    refresh();
}

QString TripEditor::costLine(double miles, double rate)
{
    // The miles as typed so far, which may hold a decimal more than the field
    // keeps, so the line works out as written.
    return u"Cost at the IRS rate: "_s + KRMoney::factor(miles, 1, 2) + u" mi \u00D7 $"_s + KRMoney::rate(rate)
        + u" = "_s + KRMoney::dollars(KRMoney::carCost(miles, rate), true);
}

QString TripEditor::currentTitle() const
{
    return isNew() ? u"Log business miles"_s : u"Edit trip"_s;
}

void TripEditor::refreshLines()
{
    m_cost->setText(costLine(m_item.miles, store().settings().mileageRate));
}

KRConfirm TripEditor::deleteConfirmation() const
{
    return KRConfirm(u"Delete this trip?"_s, KRMoney::one(m_item.miles) + u" miles on "_s + KRDateText::of(m_item.date),
                     u"Delete"_s, deleteAction(m_item));
}
