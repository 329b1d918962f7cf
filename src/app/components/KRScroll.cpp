#include "KRScroll.h"

#include "KRColors.h"
#include "KRRender.h"
#include "QLFocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Drawn over the scroll area: its focus ring, while the keyboard has brought
// the focus to the area itself (to scroll it with the keys).
class FocusRing : public QWidget
{
public:
    static constexpr qreal radius = 10;

    explicit FocusRing(QScrollArea *area) : QWidget(area), m_area(area)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        area->installEventFilter(this);
        setGeometry(area->rect());
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_area) {
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(m_area->rect());
                raise();
                break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                update();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!QLFocusRing::shows(m_area))
            return;
        QPainter painter(this);
        QLFocusRing::paint(painter, rect(), radius, KRColors().accentSymbol());
    }

private:
    QScrollArea *m_area;
};

} // namespace

KRScroll::KRScroll(QWidget *content, Qt::Orientations axes, QWidget *parent)
    : QWidget(parent), m_content(content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    content->setAutoFillBackground(false);
    if (KRRender::snapshotMode) {
        layout->addWidget(content);
        return;
    }
    m_area = new QScrollArea(this);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(axes.testFlag(Qt::Horizontal) ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(axes.testFlag(Qt::Vertical) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    // Transparent, so the window's backdrop shows behind the page.
    m_area->setAutoFillBackground(false);
    m_area->viewport()->setAutoFillBackground(false);
    m_area->setWidget(content);
    // setWidget turns the content's background filling on; the page must not
    // hide the backdrop.
    content->setAutoFillBackground(false);
    // Tab reaches the area, so a page without controls can be scrolled with
    // the keys. A click never gives it the focus: a click on a button of the
    // page (which takes none itself) would otherwise pass the focus up to the
    // area and take it from the field being typed into.
    m_area->setFocusPolicy(Qt::TabFocus);
    new FocusRing(m_area);
    layout->addWidget(m_area);
}
