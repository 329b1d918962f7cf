/*
 * Builds the full reading card for one lesson and the link buttons for its sources. The
 * constructor stacks, in order: a header of badge and two title lines, the summary, each section's
 * heading and selectable body, an optional "Do this now" bullet list and an optional Sources
 * block. Nothing is rebuilt afterwards, so the card shows the lesson as it was when made. Sources
 * are looked up in the library by id. SourceLink draws its own text, fitted to its width, and
 * opens its address when pressed.
 */
#include "LessonReader.h"

#include "Bullets.h"
#include "ChromeBadge.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRLibrary.h"
#include "Opener.h"
#include "QLDivider.h"
#include "QLFonts.h"
#include "QLSelectableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

KRLabel *paragraph(const QString &text, const QFont &font, KRLabel::Ink ink = KRLabel::textInk())
{
    auto *label = new KRLabel(text, font, std::move(ink));
    // Wrapping makes a long title or summary grow taller instead of wider.
    label->setWraps(true);
    return label;
}

// `view` with `space` points of extra room above it.
QWidget *spaced(QWidget *view, int space)
{
    // A wrapping box, rather than a margin on the label, lets any widget be given the extra room.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, space, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    return box;
}

QFont linkFont()
{
    QFont font = qlFont(11.5);
    font.setUnderline(true);
    return font;
}

} // namespace

LessonReader::LessonReader(const KRLesson &lesson, const KRLibrary &library, QWidget *parent)
    : KRCard(QString(), QString(), 16, parent), m_lesson(lesson)
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    header->addWidget(new ChromeBadge(lesson.icon, 44), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    titles->addWidget(paragraph(lesson.title, qlFont(21, QFont::ExtraBold)));
    titles->addWidget(paragraph(headerLine(lesson), qlFont(12, QFont::DemiBold), KRLabel::dimInk()));
    header->addLayout(titles, 1);
    addLayout(header);

    addWidget(paragraph(lesson.summary, qlFont(14, QFont::Medium), KRLabel::ink(KRColors::Role::gold)));

    for (const KRLessonSection &section : lesson.sections) {
        // Each heading gets 4 points above it to set it apart from the previous section's body.
        addWidget(spaced(paragraph(section.heading, qlFont(15, QFont::Bold), KRLabel::accentInk()), 4));
        // The body can be selected and copied.
        auto *body = new QLSelectableText(section.body, Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        body->setFont(qlFont(13.5));
        body->setObjectName(QStringLiteral("sectionBody"));
        addWidget(body);
    }

    // The heading and the bullets appear only when the lesson has actions.
    if (!lesson.actions.isEmpty()) {
        addWidget(spaced(paragraph(QStringLiteral("Do this now"), qlFont(15, QFont::Bold),
                                   KRLabel::ink(KRColors::Role::neonProfit)),
                         6));
        addWidget(new Bullets(lesson.actions, QStringLiteral("arrow.right.circle.fill"), KRColors::Role::neonProfit));
    }

    if (!lesson.sources.isEmpty()) {
        addWidget(new QLDivider(Qt::Horizontal, 0.3));
        addWidget(paragraph(QStringLiteral("Sources"), qlFont(12, QFont::Bold), KRLabel::dimInk()));
        for (const QString &id : lesson.sources) {
            const std::optional<KRSource> source = library.source(id);
            // A source id the library does not know is skipped, so the Sources heading can stand
            // above fewer links, or none.
            if (!source)
                continue;
            auto *link = new SourceLink(source->publisher + QStringLiteral(" — ") + source->title, source->link());
            // Each link's object name is its source id, so a link can be found by that id.
            link->setObjectName(id);
            addWidget(link);
        }
    }
}

QString LessonReader::headerLine(const KRLesson &lesson)
{
    // Example: group "Skills" and 5 minutes give "Skills · about 5 minutes"; the word stays
    // "minutes" for every count.
    return lesson.group + QStringLiteral(" · about ") + QString::number(lesson.minutes) + QStringLiteral(" minutes");
}

SourceLink::SourceLink(const QString &text, std::optional<QUrl> address, QWidget *parent)
    : QAbstractButton(parent), m_address(std::move(address))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without an address a press does nothing, though the link is still drawn and can take focus.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_address)
            Opener::open(*m_address);
    });
}

QSize SourceLink::sizeHint() const
{
    // The 2 extra points match the 1-point inset on each side that paintEvent leaves.
    return KRLabel::lineSize(text(), linkFont()).toSize() + QSize(2, 2);
}

QSize SourceLink::minimumSizeHint() const
{
    // The link can shrink to 40 wide; paintEvent then fits the text into the narrower width on one
    // line.
    return {40, sizeHint().height()};
}

void SourceLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The text is fitted to the width less the 2-point inset, on one line; the returned font and
    // text are the ones drawn.
    const KRLabel::Fitted shown = KRLabel::fit(text(), linkFont(), width() - 2, 1);
    painter.setFont(shown.font);
    painter.setPen(KRColors().accentText());
    // While pressed, the text is drawn at 60% opacity.
    if (isDown())
        painter.setOpacity(0.6);
    painter.drawText(QRectF(rect()).adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, shown.text);
    if (hasFocus()) {
        painter.setOpacity(0.6);
        // The half-point inset keeps the one-pixel focus frame inside the widget; the opacity of
        // 0.6 also applies to it.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
