#include "StatTile.h"

#include "KRColors.h"
#include "KRLabel.h"
#include "QLCaption.h"
#include "QLFonts.h"
#include "QLPaint.h"

#include <QPainter>
#include <QVBoxLayout>

StatTile::StatTile(const QString &caption, const QString &value, const QString &note,
                   std::optional<KRColors::Role> color, QWidget *parent)
    : QWidget(parent), m_caption(new QLCaption(caption)),
      m_value(new KRLabel(value, qlFont(24, QFont::ExtraBold),
                          [role = color.value_or(KRColors::Role::text)](const KRColors &colors) {
                              return colors.inkOn(role, colors.tileSurface());
                          })),
      m_note(new KRLabel(note, qlFont(11, QFont::Medium), KRLabel::dimInk())), m_color(color)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(4);
    column->addWidget(m_caption);
    m_value->setMinimumScale(valueMinimumScale);
    column->addWidget(m_value);
    m_note->setWraps(true);
    column->addWidget(m_note);
    m_note->setVisible(!note.isEmpty());
    // Made taller by its row, a tile keeps its caption and value at the top,
    // so the captions of tiles with and without a note stand on one line.
    column->addStretch(1);
    // As wide as it is offered. A row keeps each tile at its own height when
    // the tile is added with a vertical alignment.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString StatTile::caption() const
{
    return m_caption->text();
}

std::optional<QColor> StatTile::color() const
{
    if (!m_color)
        return std::nullopt;
    return KRColors().color(*m_color);
}

QString StatTile::value() const
{
    return m_value->text();
}

void StatTile::setValue(const QString &value)
{
    m_value->setText(value);
}

QString StatTile::note() const
{
    return m_note->text();
}

void StatTile::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

KRLabel *StatTile::noteLabel() const
{
    return m_note->text().isEmpty() ? nullptr : m_note;
}

void StatTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = rect();
    QLPaint::fill(painter, box, cornerRadius, KRColors::inset());
    QLPaint::rim(painter, box, cornerRadius, QColor::fromRgbF(0, 0, 0, 0.5f), QColor::fromRgbF(1, 1, 1, 0.18f));
}
