#include "TaskRow.h"

#include "AppModel.h"
#include "KRColors.h"
#include "KRLabel.h"
#include "KRStore.h"
#include "KRSymbol.h"
#include "QLFocusRing.h"
#include "QLFonts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

constexpr int spacing = 10;
constexpr qreal tickSide = 15;

} // namespace

TaskRow::TaskRow(const KRTask &task, bool done, QWidget *parent)
    : QAbstractButton(parent), m_task(task), m_done(done)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(task.text);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    m_tick = new KRSymbol(QString(), tickSide);
    const QFont textFont = qlFont(13);
    m_text = new KRLabel(task.text, textFont);
    m_text->setWraps(true);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_kind = new KRLabel(kindLabel(task.kind), qlFont(9.5, QFont::Black), KRLabel::dimInk());
    row->addWidget(m_tick, 0, Qt::AlignTop);
    row->addWidget(m_text, 1, Qt::AlignTop);
    // The small kind label sits on the first line's baseline, not its top.
    auto *kindColumn = new QVBoxLayout;
    kindColumn->setContentsMargins(0, 0, 0, 0);
    kindColumn->setSpacing(0);
    kindColumn->addSpacing(int(std::lround(QFontMetricsF(textFont).ascent() -
                                           QFontMetricsF(m_kind->textFont()).ascent())));
    kindColumn->addWidget(m_kind);
    kindColumn->addStretch(1);
    row->addLayout(kindColumn);
    // Children take no clicks of their own, so the whole line is the button.
    for (QWidget *child : {static_cast<QWidget *>(m_tick), static_cast<QWidget *>(m_text),
                           static_cast<QWidget *>(m_kind)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, this, &TaskRow::toggle);
    showDone();
}

void TaskRow::setDone(bool done)
{
    if (done == m_done)
        return;
    m_done = done;
    showDone();
}

void TaskRow::showDone()
{
    const QString symbol = m_done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    m_tick->setName(symbol);
    m_tick->setInk(m_done ? KRLabel::ink(KRColors::Role::neonProfit) : KRLabel::dimInk());
    QFont textFont = m_text->textFont();
    textFont.setStrikeOut(m_done);
    m_text->setTextFont(textFont);
    m_text->setInk(m_done ? KRLabel::dimInk() : KRLabel::textInk());
}

QString TaskRow::kindLabel(const QString &kind)
{
    if (kind == u"first48")
        return QStringLiteral("FIRST 48");
    if (kind == u"setup")
        return QStringLiteral("SETUP");
    if (kind == u"launch")
        return QStringLiteral("OUTREACH");
    if (kind == u"work")
        return QStringLiteral("WORK");
    if (kind == u"push")
        return QStringLiteral("PUSH");
    return QStringLiteral("CHECK");
}

QSize TaskRow::sizeHint() const
{
    return layout()->sizeHint();
}

int TaskRow::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void TaskRow::paintEvent(QPaintEvent *)
{
    // Plain: no frame or fill, only the focus ring when reached by keyboard.
    if (!QLFocusRing::shows(this) || focusPolicy() == Qt::NoFocus)
        return;
    QPainter painter(this);
    QLFocusRing::paint(painter, rect(), 6, KRColors().accentSymbol());
}

bool TaskRow::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void TaskRow::toggle()
{
    const KRTask task = m_task;
    // The store's change replaces this row; the model outlives it.
    AppModel::shared()->run([task] {
        KRStore *store = KRStore::shared();
        if (!store)
            throw KRError::notFound();
        store->toggle(task);
    });
}
