#pragma once

#include <QHash>
#include <QLabel>

// Plain text wrapped to its width that the user can select and copy, as a
// QLabel shows it, whose height is kept per width until its text or font
// changes: a QLabel lays its whole document out again each time a layout asks
// its height, and layouts ask many times per pass.
class QLSelectableText : public QLabel
{
    Q_OBJECT

public:
    QLSelectableText(const QString &text, Qt::TextInteractionFlags flags, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;

private:
    mutable QString m_measuredText;
    mutable QHash<int, int> m_heights;
};
