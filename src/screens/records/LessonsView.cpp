/*
 * Shows the lessons screen: a fixed-width list of lesson rows, grouped under captions, on the
 * left, and the chosen lesson's LessonReader on the right. The chosen lesson's id lives in the
 * model. A row press sets it there, and because the view follows lessonIDChanged, the rebuild that
 * follows clears the body and makes the list and the reader anew. shown falls back to the first
 * lesson when the id is unset or unknown, and groups orders the group names by a fixed rank.
 * LessonRow is the clickable list item and paints its own selection, press and focus states.
 */
#include "LessonsView.h"

#include "AppModel.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRLibrary.h"
#include "KRPage.h"
#include "KRSymbol.h"
#include "LessonReader.h"
#include "QLCaption.h"
#include "QLFocusRing.h"
#include "QLFonts.h"
#include "QLLayouts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int rank(const QString &group)
{
    static const QStringList known = {QStringLiteral("Start here"), QStringLiteral("Skills"),
                                      QStringLiteral("Mindset"), QStringLiteral("Protect yourself")};
    const qsizetype at = known.indexOf(group);
    // The four known groups rank 0 to 3; any other group ranks 9, after all of them.
    return at < 0 ? 9 : int(at);
}

} // namespace

LessonsView::LessonsView() : LessonsView(*AppModel::shared(), KRLibrary::shared()) {}

LessonsView::LessonsView(AppModel &model, const KRLibrary &library, QWidget *parent)
    : ScreenView(Screen::lessons, model, parent), m_library(&library)
{
    m_body = addRegion(0);
    followModel(&AppModel::lessonIDChanged);
    rebuildNow();
}

bool LessonsView::groupOrder(const QString &a, const QString &b)
{
    // A strict less-than on ranks makes groups of equal rank compare as equivalent.
    return rank(a) < rank(b);
}

QStringList LessonsView::groups(const QList<KRLesson> &lessons)
{
    QStringList names;
    for (const KRLesson &lesson : lessons) {
        if (!names.contains(lesson.group))
            names.append(lesson.group);
    }
    // The stable sort keeps groups of equal rank, such as all unknown ones, in first-seen order.
    // Example: first-seen "Taxes", "Skills", "Money" sort to "Skills", "Taxes", "Money".
    std::stable_sort(names.begin(), names.end(), &LessonsView::groupOrder);
    return names;
}

std::optional<KRLesson> LessonsView::shown(const QList<KRLesson> &lessons, const std::optional<QString> &id)
{
    // An empty library gives no lesson, and rebuild then puts a stretch where the reader would be.
    if (lessons.isEmpty())
        return std::nullopt;
    if (id) {
        for (const KRLesson &lesson : lessons) {
            if (lesson.id == *id)
                return lesson;
        }
    }
    // An unset id, or one matching no lesson, shows the first lesson.
    return lessons.first();
}

void LessonsView::rebuild()
{
    // The body is emptied first, so each rebuild starts from nothing.
    QLLayouts::clear(m_body);
    const QList<KRLesson> &lessons = m_library->lessons();
    const std::optional<KRLesson> current = shown(lessons, model().lessonID());

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *listBox = new QWidget;
    listBox->setFixedWidth(listWidth);
    auto *list = new QVBoxLayout(listBox);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    for (const QString &group : groups(lessons)) {
        auto *caption = new QLCaption(group);
        auto *spaced = new QWidget;
        auto *spacedLayout = new QVBoxLayout(spaced);
        spacedLayout->setContentsMargins(0, 6, 0, 0);
        spacedLayout->addWidget(caption);
        list->addWidget(spaced);
        // Lessons keep the library's order within their group; every group has at least one row,
        // since groups is built from the same list.
        for (const KRLesson &lesson : lessons) {
            if (lesson.group != group)
                continue;
            auto *item = new LessonRow(lesson, current && current->id == lesson.id);
            connect(item, &QAbstractButton::clicked, this,
                    [this, id = lesson.id] { model().setLessonID(id); });
            list->addWidget(item);
        }
    }
    list->addStretch(1);
    row->addWidget(listBox, 0, Qt::AlignTop);
    if (current)
        row->addWidget(new LessonReader(*current, *m_library), 1, Qt::AlignTop);
    else
        row->addStretch(1);
    m_body->addLayout(row);
}

LessonRow::LessonRow(const KRLesson &lesson, bool selected, QWidget *parent)
    : QAbstractButton(parent), m_id(lesson.id), m_selected(selected)
{
    setObjectName(QStringLiteral("lesson"));
    setText(lesson.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(lesson.title);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    auto *symbol = new KRSymbol(lesson.icon, 14,
                                selected ? KRLabel::fixedInk(Qt::white) : KRLabel::symbolInk());
    symbol->setFixedWidth(18);
    // The symbol and the title let mouse events pass through, so a click anywhere on the row
    // presses the button.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    auto *title = new KRLabel(lesson.title, qlFont(12.5, selected ? QFont::Bold : QFont::Medium));
    title->setWraps(true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title, 1, Qt::AlignVCenter);
    // The row expands to the list's width; its height comes from heightForWidth, because the title
    // wraps.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize LessonRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize LessonRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

int LessonRow::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void LessonRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (m_selected) {
        QColor fill = KRColors().accentFill();
        // The selected fill is the accent at 70% alpha.
        fill.setAlphaF(0.7f);
        painter.fillPath(box, fill);
    }
    if (isDown())
        painter.fillPath(box, QColor(255, 255, 255, 20));
    if (QLFocusRing::shows(this))
        QLFocusRing::paint(painter, rect(), cornerRadius, m_selected ? QColor(Qt::white) : KRColors().accentSymbol());
}
