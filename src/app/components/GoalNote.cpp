#include "GoalNote.h"

#include "KRColors.h"
#include "KRInfo.h"
#include "KRLabel.h"
#include "QLFonts.h"
#include "QLSymbols.h"
#include "QLText.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal textLeft = GoalNote::symbolSide + GoalNote::spacing;

} // namespace

GoalNote::GoalNote(QWidget *parent) : QWidget(parent), m_text(text(), textFont())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString GoalNote::text()
{
    return KRInfo::goalNote + QStringLiteral(" Figures are before taxes unless marked.");
}

QFont GoalNote::textFont()
{
    return qlFont(11.5, QFont::Medium);
}

int GoalNote::heightForWidth(int width) const
{
    const qreal textHeight = m_text.measure(std::max<qreal>(width - textLeft, 1)).height;
    return int(std::ceil(std::max(textHeight, symbolSide)));
}

QSize GoalNote::sizeHint() const
{
    const int width = int(std::ceil(textLeft + KRLabel::lineSize(text(), textFont()).width()));
    return QSize(width, heightForWidth(width));
}

QSize GoalNote::minimumSizeHint() const
{
    const int width = int(std::ceil(textLeft + KRLabel::narrowest(text(), textFont())));
    return QSize(width, heightForWidth(QWIDGETSIZE_MAX));
}

void GoalNote::paintEvent(QPaintEvent *)
{
    const KRColors colors;
    QPainter painter(this);
    QLSymbols::paint(painter, QRectF(0, 0, symbolSide, symbolSide), QStringLiteral("info.circle.fill"),
                     KRColors::gold());
    painter.setPen(colors.dim());
    m_text.paint(painter, QRectF(textLeft, 0, width() - textLeft, height()));
}
