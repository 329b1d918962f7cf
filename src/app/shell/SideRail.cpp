#include "SideRail.h"

#include "AppModel.h"
#include "KRColors.h"
#include "QLDivider.h"
#include "KRInfo.h"
#include "KRScroll.h"
#include "QLFonts.h"
#include "QLLink.h"
#include "QLMRKitHost.h"
#include "QLPaint.h"
#include "RailButton.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The logo block: a glowing "KV" badge, the maker's mark and the name.
class LogoBlock : public QWidget
{
public:
    explicit LogoBlock(QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(KRInfo::appName);
    }

    QSize sizeHint() const override { return QSize(SideRail::railWidth, 18 + badge + 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const KRColors colours;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(16, 18, badge, badge);

        QColor faded = colours.accentFill();
        faded.setAlphaF(0.55f);
        QLPaint::fill(painter, box, 12, QLPaint::vertical(box, colours.accentFill(), faded));
        QLPaint::rim(painter, box, 12, QColor::fromRgbF(1, 1, 1, 0.7f), QColor::fromRgbF(0, 0, 0, 0.4f));
        paintInitials(painter, box, colours.neonRevenue());

        const qreal left = box.right() + 10;
        QFont mark = qlFont(11, QFont::ExtraBold);
        QLFonts::setTracking(mark, 2.4);
        const QFont name = qlFont(16, QFont::ExtraBold);
        const QFontMetricsF markMetrics(mark);
        const QFontMetricsF nameMetrics(name);
        const qreal top = box.center().y() - (markMetrics.height() + nameMetrics.height()) / 2;
        painter.setFont(mark);
        painter.setPen(colours.neonRevenue());
        painter.drawText(QRectF(left, top, width() - left, markMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QLMR"));
        painter.setFont(name);
        painter.setPen(colours.text());
        painter.drawText(QRectF(left, top + markMetrics.height(), width() - left, nameMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kestrovan"));
    }

private:
    static constexpr qreal badge = 40;

    // "KV" in white with a glow of the revenue colour. The letters are made
    // once per pixel ratio, so their glow is blurred once and then reused.
    void paintInitials(QPainter &painter, const QRectF &box, const QColor &glow)
    {
        const qreal ratio = devicePixelRatioF();
        if (m_initials.isNull() || m_initials.devicePixelRatio() != ratio) {
            m_initials = QPixmap((box.size() * ratio).toSize());
            m_initials.setDevicePixelRatio(ratio);
            m_initials.fill(Qt::transparent);
            QPainter textPainter(&m_initials);
            textPainter.setRenderHint(QPainter::Antialiasing);
            textPainter.setFont(qlFont(15, QFont::Black));
            textPainter.setPen(Qt::white);
            textPainter.drawText(QRectF(QPointF(0, 0), box.size()), Qt::AlignCenter, QStringLiteral("KV"));
        }
        QLPaint::imageShadow(painter, m_initials, box, glow, 4);
        painter.drawPixmap(box.topLeft(), m_initials);
    }

    QPixmap m_initials;
};

} // namespace

SideRail::SideRail(AppModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setFixedWidth(railWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LogoBlock(this));

    for (const Screen screen : Screen::allCases()) {
        m_buttons.append(new RailButton(screen, screen == model->screen(),
                                        [model, screen] { choose(model, screen); }));
    }
    auto *entries = new QWidget;
    auto *entryColumn = new QVBoxLayout(entries);
    entryColumn->setContentsMargins(10, 0, 10, 10);
    entryColumn->setSpacing(3);
    for (RailButton *button : std::as_const(m_buttons)) {
        if (button->screen() == Screen::settings) {
            auto *divider = new QWidget(entries);
            auto *dividerRow = new QHBoxLayout(divider);
            dividerRow->setContentsMargins(10, 8, 10, 8);
            dividerRow->addWidget(new QLDivider(Qt::Horizontal, 0.25, divider));
            entryColumn->addWidget(divider);
        }
        entryColumn->addWidget(button);
    }
    entryColumn->addStretch(1);
    m_list = new KRScroll(entries, Qt::Vertical, this);
    // Tab goes from entry to entry, and the list follows; a stop at the list
    // itself would show nothing to read.
    if (QScrollArea *area = m_list->scrollArea())
        area->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_list, 1);

    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    footer->setSpacing(6);
    m_credit = new QLLink(creditText(), KRInfo::website(), qlFont(10.5, QFont::DemiBold), this);
    m_credit->setColour([] { return KRColors().dim(); });
    m_credit->setToolTip(QLMRKitHost::creditDomain());
    footer->addWidget(m_credit, 0, Qt::AlignLeft);
    column->addLayout(footer);

    connect(model, &AppModel::screenChanged, this, &SideRail::follow);
}

QString SideRail::creditText()
{
    return KRInfo::creditLine;
}

RailButton *SideRail::button(Screen screen) const
{
    for (RailButton *entry : m_buttons) {
        if (entry->screen() == screen)
            return entry;
    }
    return nullptr;
}

void SideRail::choose(AppModel *model, Screen screen)
{
    model->setScreen(screen);
    if (screen == Screen::library)
        model->setPlanID(std::nullopt);
}

void SideRail::follow()
{
    for (RailButton *entry : std::as_const(m_buttons))
        entry->setSelected(entry->screen() == m_model->screen());
}

void SideRail::paintEvent(QPaintEvent *)
{
    // The same dark gradient in every theme.
    QPainter painter(this);
    const QRectF box = QRectF(rect());
    painter.fillRect(box, QLPaint::vertical(box, QColor::fromRgbF(0, 0, 0, 0.32f), QColor::fromRgbF(0, 0, 0, 0.48f)));
}
