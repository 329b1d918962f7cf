#include "StatusMenuButton.h"

#include "KRColors.h"
#include "KRLabel.h"
#include "QLFonts.h"
#include "QLPaint.h"
#include "QLSymbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal padX = 8;
constexpr qreal padY = 5;
constexpr qreal symbolSide = 14;
// Between the symbol and the title, and between the title and the chevron.
constexpr qreal symbolGap = 6;
constexpr qreal chevronGap = 5;
constexpr qreal chevronSide = 9;

} // namespace

StatusMenuButton::StatusMenuButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStatus(KRJobStatus::quoted);
}

QFont StatusMenuButton::labelFont()
{
    return qlFont(12.5);
}

void StatusMenuButton::setStatus(KRJobStatus status)
{
    m_status = status;
    setText(title(status));
    setAccessibleName(title(status));
    update();
}

QSize StatusMenuButton::sizeHint() const
{
    const qreal line = std::max(QFontMetricsF(labelFont()).height(), symbolSide);
    return QSize(fixedWidth, int(std::ceil(line + 2 * padY)));
}

QSize StatusMenuButton::minimumSizeHint() const
{
    return sizeHint();
}

void StatusMenuButton::paintEvent(QPaintEvent *)
{
    const KRColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        // Held down, the borderless button shows its shape faintly.
        QLPaint::fill(painter, QRectF(rect()), 8, QColor::fromRgbF(1, 1, 1, 0.10f));
    }
    const QRectF box = QRectF(rect()).adjusted(padX, padY, -padX, -padY);
    const qreal middle = box.center().y();
    qreal x = box.left();
    QLSymbols::paint(painter, QRectF(x, middle - symbolSide / 2, symbolSide, symbolSide), symbol(m_status),
                     colors.text());
    x += symbolSide + symbolGap;

    // The title takes what room the chevron leaves, cut short if it must.
    const qreal room = box.right() - x - chevronGap - chevronSide;
    const KRLabel::Fitted title = KRLabel::fit(text(), labelFont(), room, 1);
    const qreal titleWidth = std::min(KRLabel::lineSize(title.text, title.font).width(), room);
    painter.setFont(title.font);
    painter.setPen(colors.text());
    painter.drawText(QRectF(x, box.top(), titleWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     title.text);
    x += titleWidth + chevronGap;
    const QString chevronSymbol = QStringLiteral("chevron.down");
    QLSymbols::paint(painter, QRectF(x, middle - chevronSide / 2, chevronSide, chevronSide), chevronSymbol,
                     colors.dim());
}
