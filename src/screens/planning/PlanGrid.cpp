/*
 * Builds the Plan Library grid screen and keeps its cards in step with the chosen filter. The
 * constructor lays out the header button, goal note, group chips, search field, checkboxes, sort
 * picker, count line, card grid and empty note, and wires each control to write one field of
 * m_filter and call rebuildNow(). rebuild() runs the static filter() over the library with the
 * store, then refreshes the header button, chip selection, count line, cards and empty note. Cards
 * are cached in m_made by plan id, so each plan's card is built once and afterwards only re-placed
 * or hidden.
 */
#include "PlanGrid.h"

#include "AdaptiveGrid.h"
#include "AppModel.h"
#include "GoalNote.h"
#include "GroupChip.h"
#include "KRFlowLayout.h"
#include "KRInfo.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "KRPage.h"
#include "KRStore.h"
#include "KRText.h"
#include "KRWording.h"
#include "PlanCard.h"
#include "PlanPieces.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "QLSearchField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Whether a need's text says the plan needs it: it begins with "yes" in any case.
bool saysYes(const QString &need)
{
    // Lower-casing first makes "Yes", "YES" and "yes, a van" all count; any other or empty text
    // counts as not needed.
    return KRText::lower(need).startsWith(u"yes"_s);
}

// Every word must appear as a substring of at least one of the plan's texts, though different
// words may match different texts. Example: words {"no", "car"} pass a plan whose title has "no"
// and whose needs mention a car. No words means every plan passes.
bool matchesWords(const KRPlan &plan, const QStringList &words)
{
    if (words.isEmpty())
        return true;
    // The words arrive already lower-cased by searchWords, so lower-casing the texts here makes
    // the match ignore case on both sides.
    QStringList texts = KRWording::allText(plan);
    for (QString &text : texts)
        text = KRText::lower(text);
    return std::all_of(words.cbegin(), words.cend(), [&texts](const QString &word) {
        return std::any_of(texts.cbegin(), texts.cend(), [&word](const QString &text) { return text.contains(word); });
    });
}

} // namespace

// A null library falls back to KRLibrary::shared(); the library is held by reference, so a passed
// one must outlive the grid.
PlanGrid::PlanGrid(KRStore &store, AppModel &model, const KRLibrary *library, QWidget *parent)
    : ScreenView(Screen::library, store, model, parent), m_library(library ? *library : KRLibrary::shared()),
      m_planButton(new QLChromeButton(QString(), true, false)), m_search(new QLSearchField(searchPrompt())),
      m_noCar(new QCheckBox(u"No car needed"_s)), m_noComputer(new QCheckBox(u"No computer needed"_s)),
      m_sort(new QComboBox), m_count(PlanPieces::text(QString(), 12, QFont::DemiBold, KRLabel::dimInk())),
      m_cardsHolder(new QWidget), m_cards(new AdaptiveGrid(300, 420, 14, m_cardsHolder)),
      m_empty(PlanPieces::paragraph(emptyNote(), 13, QFont::Normal, KRLabel::dimInk()))
{
    m_planButton->setSymbol(u"calendar"_s);
    m_planButton->setObjectName(u"myPlanButton"_s);
    page()->addTrailing(m_planButton);
    // The button only switches the model to the calendar screen; the grid itself keeps nothing
    // about the plan.
    connect(m_planButton, &QAbstractButton::clicked, this, [this] { this->model().setScreen(Screen::calendar); });

    page()->addContent(new GoalNote);

    // Both rows wrap their items onto further lines where the page is narrow.
    auto *chipRow = new KRFlowLayout(8, 8);
    // Chips are appended in order, "All" first and then each category in allCases() order;
    // rebuild() depends on this order to map chip i to category i − 1.
    auto addChip = [this, chipRow](std::optional<KRCategory> category, const QString &title, const QString &symbol) {
        auto *chip = new GroupChip(title, symbol);
        chip->setObjectName(category ? u"chip-"_s + category->rawValue() : u"chip-all"_s);
        // The lambda captures the chip's category, so each click sets exactly that group, or none
        // for "All".
        connect(chip, &QAbstractButton::clicked, this, [this, category] { chooseCategory(category); });
        m_chips.append(chip);
        chipRow->addWidget(chip);
    };
    addChip(std::nullopt, u"All"_s, u"square.grid.2x2"_s);
    for (const KRCategory category : KRCategory::allCases())
        addChip(category, category.title(), category.symbol());
    page()->addContent(PlanPieces::hold(chipRow));

    auto *controls = new KRFlowLayout(12, 10);
    m_search->setMaximumWidth(380);
    // Narrower, the prompt and what is typed could hardly be read.
    m_search->setMinimumWidth(240);
    m_search->setObjectName(u"planSearch"_s);
    controls->addWidget(m_search);
    m_noCar->setObjectName(u"noCar"_s);
    m_noComputer->setObjectName(u"noComputer"_s);
    controls->addWidget(m_noCar);
    controls->addWidget(m_noComputer);
    // The Sort label stays with its picker.
    QHBoxLayout *sortRow = PlanPieces::row(12);
    KRLabel *sortLabel = PlanPieces::text(u"Sort"_s, 13);
    sortRow->addWidget(sortLabel, 0, Qt::AlignVCenter);
    // Each item's data is the sort's raw value, read back by the index-changed handler below.
    for (const PlanSort sort : PlanSort::allCases())
        m_sort->addItem(sort.rawValue(), sort.rawValue());
    m_sort->setObjectName(u"sortPicker"_s);
    m_sort->setAccessibleName(u"Sort"_s);
    // The picker gets whatever is left of 230 pixels after the label and a 6-pixel gap, so label
    // and picker together keep one width. Example: a 36-pixel label leaves 188.
    m_sort->setFixedWidth(230 - sortLabel->sizeHint().width() - 6);
    sortRow->addWidget(m_sort, 0, Qt::AlignVCenter);
    controls->addWidget(PlanPieces::hold(sortRow));
    page()->addContent(PlanPieces::hold(controls));

    m_count->setObjectName(u"countLine"_s);
    page()->addContent(m_count);
    m_cardsHolder->setObjectName(u"planCards"_s);
    // Cards of one row line up: their figures sit at the same height.
    m_cards->setStretchRows(true);
    QSizePolicy holderPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height-for-width lets the layout ask the holder's height for a given width, which a grid
    // that changes its column count with width needs.
    holderPolicy.setHeightForWidth(true);
    m_cardsHolder->setSizePolicy(holderPolicy);
    page()->addContent(m_cardsHolder);
    m_empty->setObjectName(u"emptyNote"_s);
    page()->addContent(m_empty);

    // Each control writes one field of m_filter and redraws at once, so the count line and cards
    // follow every keystroke or toggle.
    connect(m_search, &QLSearchField::textChanged, this, [this](const QString &text) {
        m_filter.query = text;
        rebuildNow();
    });
    connect(m_noCar, &QCheckBox::toggled, this, [this](bool on) {
        m_filter.noCar = on;
        rebuildNow();
    });
    connect(m_noComputer, &QCheckBox::toggled, this, [this](bool on) {
        m_filter.noComputer = on;
        rebuildNow();
    });
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An item whose data is not a known raw value leaves the sort unchanged, but the grid is
        // still redrawn.
        if (const auto sort = PlanSort::fromRawValue(m_sort->itemData(index).toString()))
            m_filter.sort = *sort;
        rebuildNow();
    });
    // A change of picks redraws the grid, which updates the header button's count.
    followModel(&AppModel::picksChanged);
    // The first build runs here so the grid is filled before it is first shown.
    rebuildNow();
}

QString PlanGrid::searchPrompt()
{
    return u"Search every plan (e.g. \u201Cladder\u201D, \u201Cno car\u201D, \u201Cweekend\u201D)"_s;
}

QString PlanGrid::emptyNote()
{
    return u"No plans match. Clear the search or filters."_s;
}

QString PlanGrid::countLine(qsizetype count, double goal)
{
    // One plan reads "1 plan"; zero or several read "0 plans" or "25 plans".
    return QString::number(count) + u" plan"_s + (count == 1 ? QString() : u"s"_s) + u" \u00B7 goal "_s +
           KRMoney::dollars(goal) + u" \u00B7 prices and pay checked "_s + KRInfo::dataCheckedISO;
}

QStringList PlanGrid::searchWords(const QString &query)
{
    // Only the space character splits words, and runs of spaces give no empty words: "  ladder  no
    // " becomes {"ladder", "no"}. An empty query gives no words.
    return KRText::lower(query).split(u' ', Qt::SkipEmptyParts);
}

QList<KRPlan> PlanGrid::filter(const QList<KRPlan> &plans, const Filter &filter, const KRStore &store)
{
    const QStringList words = searchWords(filter.query);
    QList<KRPlan> kept;
    for (const KRPlan &plan : plans) {
        // The tests run in order and a plan must pass all of them; no category means every group
        // passes.
        if (filter.category && !(plan.categoryValue() == *filter.category))
            continue;
        if (filter.noCar && saysYes(plan.needs.vehicle))
            continue;
        if (filter.noComputer && saysYes(plan.needs.computer))
            continue;
        if (!matchesWords(plan, words))
            continue;
        kept.append(plan);
    }
    // stable_sort keeps the library's order among plans with equal keys.
    switch (filter.sort.value()) {
    case PlanSort::lightest:
        // Ascending: the plan needing the fewest hours a week to reach the revenue goal comes
        // first.
        std::stable_sort(kept.begin(), kept.end(), [&store](const KRPlan &a, const KRPlan &b) {
            return store.math(a).hoursPerWeekForRevenue() < store.math(b).hoursPerWeekForRevenue();
        });
        break;
    case PlanSort::startup:
        std::stable_sort(kept.begin(), kept.end(),
                         [](const KRPlan &a, const KRPlan &b) { return a.startup.low < b.startup.low; });
        break;
    case PlanSort::price:
        std::stable_sort(kept.begin(), kept.end(),
                         [&store](const KRPlan &a, const KRPlan &b) { return store.price(a) > store.price(b); });
        break;
    case PlanSort::name:
        std::stable_sort(kept.begin(), kept.end(),
                         [](const KRPlan &a, const KRPlan &b) { return KRText::less(a.title, b.title); });
        break;
    }
    return kept;
}

QList<KRPlan> PlanGrid::filtered() const
{
    return filter(m_library.plans(), m_filter, store());
}

// Walks the grid's layout items in their display order, skipping any item that holds no widget.
QList<QWidget *> PlanGrid::cards() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_cards->count(); ++i) {
        if (QWidget *widget = m_cards->itemAt(i)->widget())
            out.append(widget);
    }
    return out;
}

void PlanGrid::chooseCategory(std::optional<KRCategory> category)
{
    m_filter.category = category;
    rebuildNow();
}

void PlanGrid::rebuild()
{
    const QList<KRPlan> plans = filtered();

    // The pick count drives both the button text and its visibility; with zero picks the button is
    // hidden.
    const int picked = int(model().picks().size());
    m_planButton->setText(u"My 30-day plan ("_s + QString::number(picked) + u')');
    m_planButton->setVisible(picked > 0);

    // Chip 0 stands for no category and chip i for allCases()[i − 1], matching the order the
    // constructor added them, so only the chip for the current filter is selected.
    for (int i = 0; i < m_chips.size(); ++i) {
        const std::optional<KRCategory> category =
            i == 0 ? std::nullopt : std::optional<KRCategory>(KRCategory::allCases().at(i - 1));
        m_chips.at(i)->setSelected(category == m_filter.category);
    }

    m_count->setText(countLine(plans.size(), store().settings().goal));
    // Each plan's card is made once and kept (it follows the store and the
    // picks itself); the grid takes them all out and puts back those of the
    // plans shown, in order, showing them now, so the new set is drawn in the
    // same frame as the count line.
    while (QLayoutItem *item = m_cards->takeAt(0))
        delete item;
    // Ids placed in the grid this time, used below to hide every other cached card.
    QSet<QString> shown;
    for (const KRPlan &plan : plans) {
        // operator[] inserts a null entry for an id not seen yet, so assigning through this
        // reference stores the new card in the cache.
        PlanCard *&card = m_made[plan.id];
        if (!card)
            card = new PlanCard(plan, store(), model(), m_cardsHolder);
        m_cards->addWidget(card);
        card->show();
        shown.insert(plan.id);
    }
    // Cards of plans that no longer pass stay in m_made and are only hidden, ready to be placed
    // again if the filter brings their plan back.
    for (auto made = m_made.cbegin(); made != m_made.cend(); ++made) {
        if (!shown.contains(made.key()))
            made.value()->hide();
    }
    // The empty note shows only when no plan passes the filter.
    m_empty->setVisible(plans.isEmpty());
}
