/*
 * Builds the First 48 Hours tab as one card: an intro paragraph, then each of the plan's first48
 * steps as a row with a painted number circle beside the step's text. The tab is given no store
 * and no model (both nullptr), so what it shows depends only on the plan it was built with. fill()
 * supplies the card through addItem, and the constructor calls rebuild() once.
 */
#include "PlanFirst48.h"

#include "KRCard.h"
#include "KRColors.h"
#include "PlanPieces.h"
#include "QLFonts.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// A step's number in white on an accent circle.
class StepNumber : public QWidget
{
public:
    // The number is fixed at construction and kept as text, so painting and the accessible name
    // both use the same string.
    explicit StepNumber(int number) : m_text(QString::number(number))
    {
        setFixedSize(22, 22);
        setObjectName(u"stepNumber"_s);
        // Painted text is not exposed to screen readers, so the number is also given as the
        // accessible name.
        setAccessibleName(m_text);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(KRColors().accentFill());
        // The circle fills the whole 22 by 22 widget; the number is then drawn over it, centred in
        // the same rectangle.
        painter.drawEllipse(QRectF(rect()));
        painter.setPen(Qt::white);
        // The pen is switched to white only after the ellipse, which was drawn with no outline.
        painter.setFont(qlFont(12, QFont::ExtraBold));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

PlanFirst48::PlanFirst48(const KRPlan &plan, QWidget *parent) : PlanTabView(plan, nullptr, nullptr, parent)
{
    rebuild();
}

QString PlanFirst48::intro()
{
    return u"Do these in the first two days. They are also days 1 and 2 of your 30-day calendar."_s;
}

void PlanFirst48::fill()
{
    auto *card = new KRCard(u"Your first 48 hours"_s, u"stopwatch.fill"_s);
    card->setObjectName(u"first48Card"_s);
    card->addWidget(PlanPieces::paragraph(intro(), 12.5, QFont::Normal, KRLabel::dimInk()));
    const QStringList &steps = plan().first48;
    // Steps are numbered from one: index 0 gets circle 1. An empty first48 list leaves the card
    // with only its intro.
    for (int i = 0; i < steps.size(); ++i) {
        QHBoxLayout *row = PlanPieces::row(10);
        row->addWidget(new StepNumber(i + 1), 0, Qt::AlignTop);
        KRLabel *text = PlanPieces::paragraph(steps.at(i), 13.5);
        text->setObjectName(u"stepText"_s);
        // The number sits beside the first line.
        text->setContentsMargins(0, 2, 0, 0);
        // Stretch 1 lets the text take the remaining width, while the circle keeps its fixed size.
        row->addWidget(text, 1, Qt::AlignTop);
        QWidget *holder = PlanPieces::hold(row);
        holder->setObjectName(u"step"_s);
        card->addWidget(holder);
    }
    addItem(card);
}
