#pragma once

#include "PlanTabView.h"

class AppModel;
class KRCard;
class KRStore;

// The Scripts tab: the plan's four outreach scripts filled with the user's
// details and price, each with a Copy button, and a note pointing to Settings
// while the name, phone or area is missing.
class PlanScripts : public PlanTabView
{
    Q_OBJECT

public:
    PlanScripts(const KRPlan &plan, KRStore &store, AppModel &model, QWidget *parent = nullptr);

    struct Script {
        QString title;
        QString symbol;
        QString text; // filled
    };
    static QList<Script> scripts(const KRPlan &plan, const KRStore &store);
    // Whether the note asking for details in Settings is shown.
    static bool asksForDetails(const KRStore &store);
    static QString detailsNote();
    static QString closingNote();

    static KRCard *scriptCard(const QString &title, const QString &symbol, const QString &text);

protected:
    void fill() override;

private:
    KRStore &m_store;
    AppModel &m_model;
};
