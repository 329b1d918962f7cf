#pragma once

#include "PlanTabView.h"

class KRLibrary;
class QLChromeButton;

// The Safety & Legal tab: the plan's red flags and its notes on licences,
// permits and insurance, with buttons that open the agencies' pages (their
// addresses come from the catalogue's sources, looked up when pressed).
class PlanSafety : public PlanTabView
{
    Q_OBJECT

public:
    // `library` defaults to the shared catalogue.
    explicit PlanSafety(const KRPlan &plan, const KRLibrary *library = nullptr, QWidget *parent = nullptr);

    struct Link {
        QString title;
        QString sourceID;
    };
    // The link buttons shown for `plan`, in order.
    static QList<Link> links(const KRPlan &plan);

    // A compact button that opens the address of `sourceID`, if the catalogue
    // has a valid one.
    QLChromeButton *linkButton(const QString &title, const QString &sourceID);

protected:
    void fill() override;

private:
    const KRLibrary &m_library;
};
