#pragma once

#include <QAbstractButton>

// A chip of the Plan Library's group row: a symbol and a title on a capsule,
// white on the accent gradient when selected, in the theme's text colour on a
// dark capsule otherwise. Pressing it never unselects it: the row decides.
class GroupChip : public QAbstractButton
{
    Q_OBJECT

public:
    GroupChip(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    static QFont titleFont();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    bool m_selected = false;
};
