#pragma once

#include "KRCard.h"

class AppModel;

// The Command Center's shortcuts: four buttons that open an editor for a new
// job, expense, trip or client, and two that save the money report as a PDF
// and export every record as CSV files.
class QuickActionsCard : public KRCard
{
    Q_OBJECT

public:
    explicit QuickActionsCard(AppModel *model, QWidget *parent = nullptr);
};
