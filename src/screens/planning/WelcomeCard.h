#pragma once

#include "KRCard.h"

class AppModel;

// The greeting at the top of the Command Center for a new user: the three
// steps in one paragraph, then Browse plans, the lesson on the goal, the quick
// start help and Hide, which sets the document's welcomed flag for good. Whether
// it is shown is the Command Center's decision.
class WelcomeCard : public KRCard
{
    Q_OBJECT

public:
    explicit WelcomeCard(AppModel *model, QWidget *parent = nullptr);

    static QString paragraphText();
    // The lesson the lesson button opens.
    static QString lessonID() { return QStringLiteral("truth-kv"); }
};
