#include "QuickActionsCard.h"

#include "AppModel.h"
#include "FilePanels.h"
#include "KRAddButton.h"
#include "KRCommands.h"
#include "KRSheet.h"
#include "QLChromeButton.h"
#include "QLDivider.h"

#include <QPointer>
#include <QVBoxLayout>

QuickActionsCard::QuickActionsCard(AppModel *model, QWidget *parent)
    : KRCard(QStringLiteral("Quick actions"), QStringLiteral("bolt.fill"), 16, parent)
{
    setObjectName(QStringLiteral("quickActions"));
    contentLayout()->setSpacing(8);
    QPointer<AppModel> target(model);
    const auto add = [this, target](const QString &name, const QString &title, auto freshRecord) {
        auto *button = new KRAddButton(title, [target, freshRecord] {
            if (target)
                target->setSheet(KRSheet(freshRecord()));
        });
        button->setObjectName(name);
        addWidget(button, 0, Qt::AlignLeft);
    };
    add(QStringLiteral("logJob"), QStringLiteral("Log a job"), [] { return KRJob(); });
    add(QStringLiteral("addExpense"), QStringLiteral("Add an expense"), [] { return KRExpense(); });
    add(QStringLiteral("logMiles"), QStringLiteral("Log business miles"), [] { return KRTrip(); });
    add(QStringLiteral("addClient"), QStringLiteral("Add a client"), [] { return KRClient(); });
    addWidget(new QLDivider(Qt::Horizontal, 0.3));

    auto *report = new QLChromeButton(QStringLiteral("Save money report PDF…"), false, false);
    report->setObjectName(QStringLiteral("saveReport"));
    report->setSymbol(QStringLiteral("doc.richtext"));
    // The same files as the File menu's items.
    connect(report, &QAbstractButton::clicked, this, [target] {
        if (target)
            KRCommands::saveMoneyReport(target);
    });
    addWidget(report, 0, Qt::AlignLeft);
    auto *csv = new QLChromeButton(QStringLiteral("Export all records (CSV)…"), false, false);
    csv->setObjectName(QStringLiteral("exportCSV"));
    csv->setSymbol(QStringLiteral("tablecells"));
    connect(csv, &QAbstractButton::clicked, this, [] { FilePanels::exportAllCSV(); });
    addWidget(csv, 0, Qt::AlignLeft);
}
