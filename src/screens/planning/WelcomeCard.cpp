#include "WelcomeCard.h"

#include "AppModel.h"
#include "KRLabel.h"
#include "KRStore.h"
#include "QLChromeButton.h"
#include "QLFonts.h"
#include "QLMRHelpWindow.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

QLChromeButton *button(const QString &name, const QString &title, const QString &symbol, bool prominent,
                       bool compact)
{
    auto *made = new QLChromeButton(title, prominent, compact);
    made->setObjectName(name);
    made->setSymbol(symbol);
    return made;
}

} // namespace

WelcomeCard::WelcomeCard(AppModel *model, QWidget *parent)
    : KRCard(QStringLiteral("Welcome — start here"), QStringLiteral("flag.checkered"), 16, parent)
{
    setObjectName(QStringLiteral("welcome"));
    auto *text = new KRLabel(paragraphText(), qlFont(13));
    text->setWraps(true);
    addWidget(text);

    QPointer<AppModel> target(model);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *browse = button(QStringLiteral("browsePlans"), QStringLiteral("Browse plans"),
                          QStringLiteral("square.grid.2x2.fill"), true, false);
    connect(browse, &QAbstractButton::clicked, this, [target] {
        if (target)
            target->setScreen(Screen::library);
    });
    auto *lesson = button(QStringLiteral("lesson"), QStringLiteral("Read: the honest truth about $5,000"),
                          QStringLiteral("book.fill"), false, false);
    connect(lesson, &QAbstractButton::clicked, this, [target] {
        if (!target)
            return;
        target->setLessonID(lessonID());
        target->setScreen(Screen::lessons);
    });
    auto *start = button(QStringLiteral("quickStart"), QStringLiteral("10-minute quick start"),
                         QStringLiteral("questionmark.circle"), false, false);
    connect(start, &QAbstractButton::clicked, this, [] { QLMRHelp::show(QStringLiteral("start")); });
    auto *hide = button(QStringLiteral("hide"), QStringLiteral("Hide"), QString(), false, true);
    // The store drops a failure of this one change by itself: the card stays.
    connect(hide, &QAbstractButton::clicked, this, [] {
        if (KRStore *store = KRStore::shared())
            store->markWelcomed();
    });
    row->addWidget(browse, 0, Qt::AlignVCenter);
    row->addWidget(lesson, 0, Qt::AlignVCenter);
    row->addWidget(start, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(hide, 0, Qt::AlignVCenter);
    addLayout(row);
}

QString WelcomeCard::paragraphText()
{
    return QStringLiteral("Three steps: choose a plan in the Plan Library, build your 30 days, then log jobs, "
                          "expenses and miles as you go. The numbers stay honest: revenue and profit are always "
                          "shown separately, and every price has a source.");
}
