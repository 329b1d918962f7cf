#pragma once

#include "KRCard.h"
#include "KRInstant.h"

#include <QHash>
#include <QMap>
#include <QPointer>

class AppModel;
class KRLabel;
class KRStore;
class QDateEdit;
class QSlider;

// Where one to three picked plans become the saved 30-day calendar: a row per
// picked plan with what its share of the goal means, a weight slider each when
// there are several, the combined hours a week with their workload level, the
// start date and the Build (or Rebuild) button. The picks live in the model;
// the weights and the start date are this card's own and are saved only as
// part of a built calendar.
class BuilderCard : public KRCard
{
    Q_OBJECT

public:
    BuilderCard(KRStore *store, AppModel *model, QWidget *parent = nullptr);

    // Makes the rows again from the store, the picks and the weights. The
    // start date field is kept, so a date being typed survives. While the
    // picks and whether a calendar exists stay the same, only the figures are
    // redrawn, in place, so the focus stays where it is.
    void refresh();

    // The raw weights set by the sliders (or taken from the saved calendar).
    const QMap<QString, double> &shares() const { return m_shares; }
    // Each pick's share of the goal, as the rows show it and the build uses it.
    QMap<QString, double> normalizedShares() const;
    KRInstant start() const { return m_start; }
    QDateEdit *startField() const { return m_startField; }

    // The slider's range of weights.
    static constexpr double minimumWeight = 0.05;
    static constexpr double maximumWeight = 3.0;
    // Slider positions per unit of weight.
    static constexpr int sliderScale = 1000;

    static QString emptyText();
    // "50% of goal = $2,500 → 17 lawns, about 7.9 h/week"
    static QString shareLine(double share, double shareGoal, qint64 units, const QString &unitsWord,
                             double hoursPerWeek);

private:
    void setWeight(const QString &planID, double weight);
    void updateFigures();
    void remove(const QString &planID);
    void build();
    void openLibrary();

    KRStore *m_store;
    QPointer<AppModel> m_model;
    QMap<QString, double> m_shares;
    KRInstant m_start;
    QDateEdit *m_startField;
    QWidget *m_region = nullptr;
    // What the rows were made for.
    QStringList m_rowsPicks;
    bool m_rowsHaveCalendar = false;
    QHash<QString, KRLabel *> m_shareLines;
    KRLabel *m_combined = nullptr;
    QWidget *m_pillHolder = nullptr;
    KRLabel *m_advice = nullptr;
};
