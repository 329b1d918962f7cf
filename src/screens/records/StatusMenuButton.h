#pragma once

#include "KRJob.h"

#include <QAbstractButton>

// The label of a job's status menu, borderless: the status's symbol, its
// title and, right after the title, a small chevron that says a menu opens.
// It keeps a fixed width so the amounts beside it line up.
class StatusMenuButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit StatusMenuButton(QWidget *parent = nullptr);

    KRJobStatus status() const { return m_status; }
    // Shows `status`: its title as the text and its symbol.
    void setStatus(KRJobStatus status);

    static constexpr int fixedWidth = 150;
    static QFont labelFont();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KRJobStatus m_status = KRJobStatus::quoted;
};
