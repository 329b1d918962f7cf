#pragma once

#include "PlanTabView.h"

class KRLibrary;

// The Sources tab: every source the plan's figures rest on that the catalogue
// knows, each with its title, publisher, check date, what it supports and its
// address as a link.
class PlanSources : public PlanTabView
{
    Q_OBJECT

public:
    // `library` defaults to the shared catalogue.
    explicit PlanSources(const KRPlan &plan, const KRLibrary *library = nullptr, QWidget *parent = nullptr);

    static QString header(); // "Checked 2026-10-24. Prices change — …"

protected:
    void fill() override;

private:
    const KRLibrary &m_library;
};
