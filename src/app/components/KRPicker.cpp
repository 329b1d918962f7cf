#include "KRPicker.h"

#include "QLStyle.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>

namespace {

constexpr int headerRole = Qt::UserRole + 2;

} // namespace

QString KRPicker::noneTitle()
{
    return QString(QChar(0x2014));
}

KRPicker::KRPicker(QWidget *parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (row < 0 || row >= count() || isHeader(row))
            return;
        m_value = itemData(row, valueRole);
        emit valueChosen();
    });
    connect(this, &QComboBox::currentTextChanged, this, &KRPicker::updateToolTip);
    refill([] {});
}

void KRPicker::setBoundValue(const QVariant &value)
{
    m_value = value;
    showBoundValue();
}

bool KRPicker::isHeader(int row) const
{
    return itemData(row, headerRole).toBool();
}

void KRPicker::refill(const std::function<void()> &fill)
{
    const QSignalBlocker blocker(this);
    m_model->clear();
    addEntry(noneTitle(), QVariant());
    fill();
    showBoundValue();
}

void KRPicker::addHeader(const QString &title)
{
    auto *item = new QStandardItem(title);
    item->setFlags(Qt::NoItemFlags);
    item->setData(true, headerRole);
    QFont font = this->font();
    font.setBold(true);
    item->setFont(font);
    m_model->appendRow(item);
}

void KRPicker::addEntry(const QString &title, const QVariant &value)
{
    auto *item = new QStandardItem(title);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(value, valueRole);
    m_model->appendRow(item);
}

void KRPicker::showBoundValue()
{
    const QSignalBlocker blocker(this);
    int shown = -1;
    for (int row = 0; row < count(); ++row) {
        if (isHeader(row))
            continue;
        const QVariant value = itemData(row, valueRole);
        if (value.isValid() == m_value.isValid() && (!value.isValid() || value == m_value)) {
            shown = row;
            break;
        }
    }
    setCurrentIndex(shown);
    // The change reported nothing, and the title may be new at the same row.
    updateToolTip();
}

QString KRPicker::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return QLStyle::comboText(style(), option, this);
}

void KRPicker::updateToolTip()
{
    const QString whole = currentText();
    setToolTip(shownText() == whole ? QString() : whole);
}

void KRPicker::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    updateToolTip();
}

void KRPicker::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}
