#pragma once

#include "PlanTabView.h"

#include <optional>

class AppModel;
class KRLabel;
class KRStore;
class QLChromeButton;
class QLineEdit;

// The Job Math tab: what the plan takes to reach the goal as revenue and as
// profit, with the arithmetic written out, and the one place where the user
// sets or clears an own price for the plan. What is typed into the price field
// stays until a price is saved.
class PlanMath : public PlanTabView
{
    Q_OBJECT

public:
    PlanMath(const KRPlan &plan, KRStore &store, AppModel &model, QWidget *parent = nullptr);

    // The typed price with every "$" removed, read as the number fields read
    // (NumberField::parse: the whole text in the user's locale); none for
    // anything else.
    static std::optional<double> readPrice(const QString &typed);
    static QString notANumberMessage(); // "Please type a number, like 175."

    // One calculation row's three texts.
    struct Line {
        QString label;
        QString detail;
        QString value;
        bool bold = false;
    };
    static QList<Line> revenueLines(const KRPlan &plan, const KRStore &store);
    static QList<Line> costLines(const KRPlan &plan, const KRStore &store);
    // What the fee line says of a plan without a fee: who pays for the work
    // (own customers, an app after its own cut, an employer).
    static QString noFee(const KRPlan &plan);
    // None when no number of units reaches a profit.
    static std::optional<QList<Line>> profitLines(const KRPlan &plan, const KRStore &store);
    // None when the plan drives no miles.
    static std::optional<QString> gasNote(const KRPlan &plan, const KRStore &store);
    static QString lossNote(const KRPlan &plan);

    static QWidget *mathLine(const QString &label, const QString &detail, const QString &value, bool bold = false);

    QLineEdit *priceField() const { return m_field; }
    QLChromeButton *useButton() const { return m_use; }
    QLChromeButton *backButton() const { return m_back; }

protected:
    void fill() override;

private:
    void usePrice();

    KRStore &m_store;
    AppModel &m_model;
    QLineEdit *m_field;
    QLChromeButton *m_use;
    QLChromeButton *m_back;
    KRLabel *m_priceLabel;
};
