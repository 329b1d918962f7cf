#pragma once

#include "KRCard.h"
#include "KRLesson.h"

#include <QAbstractButton>
#include <QUrl>

#include <optional>

class KRLibrary;

// One lesson in full, as a card: its badge, title, topic and reading time,
// the summary, the sections, the "Do this now" actions and the cited sources,
// each source a link that opens its web address.
class LessonReader : public KRCard
{
    Q_OBJECT

public:
    explicit LessonReader(const KRLesson &lesson, const KRLibrary &library, QWidget *parent = nullptr);

    const KRLesson &lesson() const { return m_lesson; }

    // "Mindset · about 4 minutes": the plural also for 1.
    static QString headerLine(const KRLesson &lesson);

private:
    KRLesson m_lesson;
};

// A source of a lesson: "publisher — title", underlined in the accent colour;
// pressing it opens the source's web address when it has a valid one.
class SourceLink : public QAbstractButton
{
    Q_OBJECT

public:
    SourceLink(const QString &text, std::optional<QUrl> address, QWidget *parent = nullptr);

    std::optional<QUrl> address() const { return m_address; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QUrl> m_address;
};
