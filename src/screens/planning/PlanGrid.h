#pragma once

#include "KRCategory.h"
#include "KRPlan.h"
#include "PlanSort.h"
#include "ScreenView.h"

#include <QHash>

#include <optional>

class AdaptiveGrid;
class GroupChip;
class KRLabel;
class KRLibrary;
class PlanCard;
class QCheckBox;
class QComboBox;
class QLChromeButton;
class QLSearchField;

// The Plan Library's grid: the catalogue's plans as cards, narrowed by group,
// search words and the two "no car" / "no computer" checkboxes, in one of four
// orders. What is chosen here lives only as long as the grid; the grid never
// changes the store, and its only effects are on the model (a card opens its
// plan, the header button opens the 30-Day Plan). A change of the store or of
// the picks redraws the cards on the next turn of the event loop; a change of
// what is chosen here redraws them at once.
class PlanGrid : public ScreenView
{
    Q_OBJECT

public:
    // What narrows and orders the list.
    struct Filter {
        std::optional<KRCategory> category;
        QString query;
        PlanSort sort = PlanSort::lightest;
        bool noCar = false;
        bool noComputer = false;
    };

    // `library` defaults to the shared catalogue.
    PlanGrid(KRStore &store, AppModel &model, const KRLibrary *library = nullptr, QWidget *parent = nullptr);

    // The search words of a query: lower-cased, split at spaces (U+0020) only.
    static QStringList searchWords(const QString &query);
    // The plans of `plans` that pass every test of `filter`, in its order
    // (equal keys keep the given order). Keys are read from `store` afresh.
    static QList<KRPlan> filter(const QList<KRPlan> &plans, const Filter &filter, const KRStore &store);
    // "25 plans · goal $5,000 · prices and pay checked 2026-10-24".
    static QString countLine(qsizetype count, double goal);
    static QString emptyNote();   // "No plans match. Clear the search or filters."
    static QString searchPrompt();

    // The plans shown now, in display order.
    QList<KRPlan> filtered() const;

    const Filter &currentFilter() const { return m_filter; }
    QList<GroupChip *> chips() const { return m_chips; }
    QLSearchField *searchField() const { return m_search; }
    QCheckBox *noCarBox() const { return m_noCar; }
    QCheckBox *noComputerBox() const { return m_noComputer; }
    QComboBox *sortPicker() const { return m_sort; }
    QLChromeButton *planButton() const { return m_planButton; }
    KRLabel *countLabel() const { return m_count; }
    KRLabel *emptyLabel() const { return m_empty; }
    // The cards shown, in order.
    QList<QWidget *> cards() const;

protected:
    void rebuild() override;

private:
    void chooseCategory(std::optional<KRCategory> category);

    const KRLibrary &m_library;
    Filter m_filter;

    QLChromeButton *m_planButton;
    QList<GroupChip *> m_chips;
    QLSearchField *m_search;
    QCheckBox *m_noCar;
    QCheckBox *m_noComputer;
    QComboBox *m_sort;
    KRLabel *m_count;
    QWidget *m_cardsHolder;
    AdaptiveGrid *m_cards;
    // Every card made so far, by plan id; the grid holds those shown.
    QHash<QString, PlanCard *> m_made;
    KRLabel *m_empty;
};
