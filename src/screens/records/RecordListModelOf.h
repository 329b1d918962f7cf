#pragma once

#include "AppModel.h"
#include "KRSheet.h"
#include "RecordListModel.h"

#include <QList>

#include <utility>

// The rows of one list of records of the kind `Record`: the records of the
// document and the order they are shown in, as of the last refresh, and an
// Edit control that opens the record's editor.
template <typename Record>
class RecordListModelOf : public RecordListModel
{
public:
    // The record `row` shows.
    const Record &record(int row) const { return m_records.at(m_order.at(row)); }

    QStringList controls() const override { return {QStringLiteral("edit")}; }
    void press(int row, const QString &control) override
    {
        if (control == QLatin1String("edit"))
            m_model.setSheet(KRSheet(record(row)));
    }

protected:
    RecordListModelOf(AppModel &model, QObject *parent) : RecordListModel(parent), m_model(model) {}

    // Whether `records` are the very list shown (untouched by the last change).
    bool showing(const QList<Record> &records) const
    {
        return m_records.constData() == records.constData() && m_records.size() == records.size();
    }
    // Shows `records` in `order`; see showRecords.
    template <typename Same>
    void show(const QList<Record> &records, QList<int> order, Same same, bool allChanged = false)
    {
        showRecords(m_records, m_order, records, std::move(order), same, allChanged);
    }
    // The records and the order shown now.
    const QList<Record> &records() const { return m_records; }
    const QList<int> &order() const { return m_order; }

    AppModel &m_model;

private:
    QList<Record> m_records;
    QList<int> m_order;
};
