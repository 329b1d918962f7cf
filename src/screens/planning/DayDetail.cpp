#include "DayDetail.h"

#include "AppModel.h"
#include "KRCard.h"
#include "KRDateText.h"
#include "KRLabel.h"
#include "KRPlanner.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLDivider.h"
#include "QLFonts.h"
#include "TaskRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int noteHeight = 90;

// The note editor on its dark rounded well, its own background hidden.
class NoteWell : public QWidget
{
public:
    explicit NoteWell(QPlainTextEdit *editor)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->addWidget(editor);
        setFixedHeight(noteHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath well;
        well.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(well, QColor::fromRgbF(0, 0, 0, 0.3f));
    }
};

} // namespace

DayDetail::DayDetail(KRStore *store, AppModel *model, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model), m_note(new QPlainTextEdit(this)),
      m_save(new QLChromeButton(QStringLiteral("Save note"), false, true, this))
{
    setObjectName(QStringLiteral("dayDetail"));
    setFixedWidth(width);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_note->setObjectName(QStringLiteral("note"));
    m_note->setFont(qlFont(12.5));
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setTabChangesFocus(true);
    // The well behind it shows through.
    m_note->viewport()->setAutoFillBackground(false);
    m_note->setAutoFillBackground(false);
    m_note->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_note->hide();
    m_save->setObjectName(QStringLiteral("saveNote"));
    m_save->hide();
    connect(m_save, &QAbstractButton::clicked, this, &DayDetail::saveNote);

    loadNote(model->selectedDay());
    refresh();
}

QString DayDetail::dateText(const KRCalendar &calendar, int day)
{
    return KRDateText::of(KRInstant{KRPlanner::dayStart(calendar.start.seconds, day)});
}

void DayDetail::loadNote(int day)
{
    m_loadedDay = day;
    const std::optional<KRCalendar> &calendar = m_store->data().calendar;
    m_note->setPlainText(calendar ? calendar->notes.value(QString::number(day)) : QString());
}

void DayDetail::saveNote()
{
    if (!m_model)
        return;
    KRStore *store = m_store;
    const QString text = m_note->toPlainText();
    const qint64 day = m_loadedDay;
    m_model->run([store, text, day] { store->setNote(text, day); });
}

void DayDetail::refresh()
{
    if (!m_model)
        return;
    const int day = m_model->selectedDay();
    if (day != m_loadedDay)
        loadNote(day);

    const std::optional<KRCalendar> &calendar = m_store->data().calendar;
    const bool shown = calendar && day >= 1 && day <= calendar->days.size();
    // The same day with the same tasks: redrawn in place, so a tick or a
    // saved note keeps the focus and the page's place.
    if (shown && m_card && m_cardDay == day) {
        const QList<KRTask> &tasks = calendar->days.at(day - 1);
        bool same = tasks.size() == m_rows.size();
        for (qsizetype i = 0; same && i < tasks.size(); ++i)
            same = m_rows.at(i)->task().id == tasks.at(i).id;
        if (same) {
            m_date->setText(dateText(*calendar, day));
            for (TaskRow *row : std::as_const(m_rows))
                row->setDone(calendar->done.contains(row->task().id));
            return;
        }
    }

    // The editor and its button outlive the card they sit in.
    for (QWidget *kept : {static_cast<QWidget *>(m_note), static_cast<QWidget *>(m_save)}) {
        kept->hide();
        kept->setParent(this);
    }
    delete m_card;
    m_card = nullptr;
    m_date = nullptr;
    m_rows.clear();

    if (!shown) {
        hide();
        return;
    }
    m_card = new KRCard(QStringLiteral("Day %1").arg(day), QStringLiteral("list.bullet.circle.fill"));
    m_cardDay = day;
    m_date = new KRLabel(dateText(*calendar, day), qlFont(12, QFont::DemiBold), KRLabel::dimInk());
    m_date->setObjectName(QStringLiteral("date"));
    m_card->addWidget(m_date);
    for (const KRTask &task : calendar->days.at(day - 1)) {
        auto *row = new TaskRow(task, calendar->done.contains(task.id));
        m_rows.append(row);
        m_card->addWidget(row);
    }
    m_card->addWidget(new QLDivider(Qt::Horizontal, 0.3));
    m_card->addWidget(new KRLabel(QStringLiteral("Notes for this day"), qlFont(12, QFont::Bold), KRLabel::dimInk()));
    m_card->addWidget(new NoteWell(m_note));
    m_note->show();
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(m_save);
    m_save->show();
    m_card->addLayout(saveRow);
    layout()->addWidget(m_card);
    // Now, not at the layout's later turn: the page's height never drops for
    // a moment, which would pull its scroll position up.
    m_card->show();
    show();
}
