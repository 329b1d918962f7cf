#include "TaxCard.h"

#include "KRLabel.h"
#include "KRLibrary.h"
#include "KRMoney.h"
#include "Opener.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "RecordRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

QHBoxLayout *figureRow(KRLabel *caption, KRLabel *amount)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    caption->setWraps(true);
    row->addWidget(caption, 1, Qt::AlignVCenter);
    row->addWidget(amount, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

TaxCard::TaxCard(QWidget *parent)
    : KRCard(QStringLiteral("Tax set-aside calculator"), QStringLiteral("building.columns.fill"), 16, parent)
{
    m_source = new KRLabel(QString(), qlFont(12.5, QFont::DemiBold), KRLabel::dimInk());
    m_source->setWraps(true);
    addWidget(m_source);

    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("profit"));
    m_field->setPlaceholderText(QStringLiteral("Try a profit amount"));
    m_field->setFixedWidth(160);
    m_calculate = RecordRows::compactButton(QStringLiteral("Calculate"));
    connect(m_calculate, &QAbstractButton::clicked, this, &TaxCard::calculate);
    m_real = RecordRows::compactButton(QStringLiteral("Use my real profit"));
    connect(m_real, &QAbstractButton::clicked, this, &TaxCard::useRealProfit);
    auto *entry = new QHBoxLayout;
    entry->setContentsMargins(0, 0, 0, 0);
    entry->setSpacing(8);
    entry->addWidget(m_field);
    entry->addWidget(m_calculate);
    entry->addWidget(m_real);
    entry->addStretch(1);
    addLayout(entry);

    m_share = new KRLabel(QString(), qlFont(12.5, QFont::Bold));
    m_share->setFixedWidth(110);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setRange(15, 40);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setAccessibleName(QStringLiteral("Set aside"));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (onRate)
            onRate(double(value) / 100);
    });
    auto *shareRow = new QHBoxLayout;
    shareRow->setContentsMargins(0, 0, 0, 0);
    shareRow->setSpacing(8);
    shareRow->addWidget(m_share);
    shareRow->addWidget(m_slider, 1);
    addLayout(shareRow);

    auto *hintLabel = new KRLabel(hint(), qlFont(11), KRLabel::dimInk());
    hintLabel->setWraps(true);
    addWidget(hintLabel);

    m_setAside = new KRLabel(QString(), qlFont(22, QFont::ExtraBold), KRLabel::ink(KRColors::Role::gold));
    addLayout(figureRow(new KRLabel(QStringLiteral("Move to tax savings"), qlFont(14, QFont::Bold)), m_setAside));
    m_seCaption = new KRLabel(QString(), qlFont(12));
    m_seTax = new KRLabel(QString(), qlFont(13, QFont::Bold));
    addLayout(figureRow(m_seCaption, m_seTax));
    m_keep = new KRLabel(QString(), qlFont(13, QFont::Bold), KRLabel::ink(KRColors::Role::neonProfit));
    addLayout(figureRow(new KRLabel(QStringLiteral("Left to keep after the set-aside"), qlFont(12)), m_keep));

    auto *note = new KRLabel(disclaimer(), qlFont(11), KRLabel::dimInk());
    note->setWraps(true);
    addWidget(note);

    // The three do not fit side by side in the card's width: the last one
    // goes on a second line.
    auto *links = new QGridLayout;
    links->setContentsMargins(0, 0, 0, 0);
    links->setHorizontalSpacing(6);
    links->setVerticalSpacing(6);
    links->addWidget(link(QStringLiteral("Self-employment tax"), QStringLiteral("irs-se-tax")), 0, 0);
    links->addWidget(link(QStringLiteral("Estimated taxes"), QStringLiteral("irs-estimated")), 0, 1);
    links->addWidget(link(QStringLiteral("Gig income"), QStringLiteral("irs-gig")), 1, 0, Qt::AlignLeft);
    links->setColumnStretch(2, 1);
    addLayout(links);

    display(0, true, KRMoney::defaultSetAside);
}

QString TaxCard::hint()
{
    return QStringLiteral("25–30% is a common starting point for self-employment tax plus income tax.");
}

QString TaxCard::disclaimer()
{
    return QStringLiteral("Not tax advice — a savings habit. If you expect to owe $1,000 or more for the year, the "
                          "IRS generally expects quarterly estimated payments (Form 1040-ES).");
}

QLChromeButton *TaxCard::link(const QString &title, const QString &sourceID)
{
    QLChromeButton *button = RecordRows::compactButton(title, QStringLiteral("arrow.up.right.square"));
    button->setObjectName(sourceID);
    connect(button, &QAbstractButton::clicked, this, [sourceID] { openSource(sourceID); });
    return button;
}

QLChromeButton *TaxCard::linkButton(const QString &sourceID) const
{
    return findChild<QLChromeButton *>(sourceID);
}

void TaxCard::openSource(const QString &sourceID)
{
    if (const std::optional<KRSource> source = KRLibrary::shared().source(sourceID)) {
        if (const std::optional<QUrl> address = source->link())
            Opener::open(*address);
    }
}

std::optional<double> TaxCard::parseProfit(const QString &text)
{
    QString plain = text;
    plain.remove(u'$');
    plain.remove(u',');
    static const QRegularExpression number(
        QStringLiteral("\\A[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TaxCard::Figures TaxCard::figures(double profit, double rate)
{
    Figures result;
    result.setAside = KRMoney::taxSetAside(profit, rate);
    result.seTax = KRMoney::selfEmploymentTax(profit);
    const double kept = profit < 0 || std::isnan(profit) ? 0 : profit;
    result.keep = KRMoney::cents(kept - result.setAside);
    return result;
}

void TaxCard::calculate()
{
    if (onOverride)
        onOverride(parseProfit(m_field->text()));
}

void TaxCard::useRealProfit()
{
    m_field->clear();
    if (onOverride)
        onOverride(std::nullopt);
}

void TaxCard::display(double profit, bool usingActual, double rate)
{
    m_source->setText((usingActual ? QStringLiteral("Using your profit so far: ")
                                    : QStringLiteral("Using the profit you typed: "))
                      + KRMoney::dollars(profit, true));
    m_real->setVisible(!usingActual);
    m_share->setText(QStringLiteral("Set aside ") + KRMoney::sharePercent(rate));
    {
        const QSignalBlocker quiet(m_slider);
        // A share from the settings outside the slider's range is shown at its end.
        m_slider->setValue(std::isnan(rate) ? 40 : int(std::lround(std::clamp(rate, 0.15, 0.40) * 100)));
    }
    const Figures shown = figures(profit, rate);
    m_setAside->setText(KRMoney::dollars(shown.setAside, true));
    // The tax starts where net earnings (the profit times 92.35%) reach $400,
    // as KRMoney works it out; the caption follows the same rule.
    const bool owes = profit * KRMoney::seTaxBase >= KRMoney::seTaxThreshold;
    m_seCaption->setText(!owes
                             ? QStringLiteral("Self-employment tax part (starts at $400 of net earnings)")
                             : QStringLiteral("Self-employment tax part (15.3% × 92.35%)"));
    m_seTax->setText(KRMoney::dollars(shown.seTax, true));
    m_keep->setText(KRMoney::dollars(shown.keep, true));
}
