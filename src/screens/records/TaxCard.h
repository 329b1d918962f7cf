#pragma once

#include "KRCard.h"

#include <functional>
#include <optional>

class KRLabel;
class QLChromeButton;
class QLineEdit;
class QSlider;

// How much of the profit to move to tax savings, the self-employment part of
// it and what is left to keep, for the real profit or one the user types, at
// a share the user slides between 15% and 40%. The typed profit and the share
// belong to the screen that holds the card: the card reports them through
// its two callbacks and shows what the screen hands back with display(). It
// keeps only the text in its field, so it is made once and kept while the
// screen is redrawn.
class TaxCard : public KRCard
{
    Q_OBJECT

public:
    explicit TaxCard(QWidget *parent = nullptr);

    // Called when the user moves the share or asks for another profit.
    std::function<void(double rate)> onRate;
    std::function<void(std::optional<double> profit)> onOverride;

    // Shows the figures of `profit` (the real one when `usingActual`) at `rate`.
    void display(double profit, bool usingActual, double rate);

    // What "Calculate" reads: the text without "$" and ",", as a whole a plain
    // decimal number with an optional sign, fraction and exponent; none for
    // anything else, nothing trimmed, and none for a number too large to hold.
    static std::optional<double> parseProfit(const QString &text);

    struct Figures {
        double setAside = 0;
        double seTax = 0;
        double keep = 0;
    };
    static Figures figures(double profit, double rate);

    static QString disclaimer();
    static QString hint();

    QLineEdit *profitField() const { return m_field; }
    QLChromeButton *calculateButton() const { return m_calculate; }
    QLChromeButton *realProfitButton() const { return m_real; }
    QSlider *slider() const { return m_slider; }
    KRLabel *sourceLine() const { return m_source; }
    KRLabel *shareLabel() const { return m_share; }
    KRLabel *setAsideLabel() const { return m_setAside; }
    KRLabel *seTaxCaption() const { return m_seCaption; }
    KRLabel *seTaxLabel() const { return m_seTax; }
    KRLabel *keepLabel() const { return m_keep; }
    // The button that opens the catalogue source `sourceID`, if the card has one.
    QLChromeButton *linkButton(const QString &sourceID) const;

    // What the buttons run.
    void calculate();
    void useRealProfit();
    // Opens the catalogue source's web address, when it has a valid one.
    static void openSource(const QString &sourceID);

private:
    QLChromeButton *link(const QString &title, const QString &sourceID);

    KRLabel *m_source;
    QLineEdit *m_field;
    QLChromeButton *m_calculate;
    QLChromeButton *m_real;
    KRLabel *m_share;
    QSlider *m_slider;
    KRLabel *m_setAside;
    KRLabel *m_seCaption;
    KRLabel *m_seTax;
    KRLabel *m_keep;
};
