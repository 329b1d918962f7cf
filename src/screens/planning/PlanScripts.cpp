#include "PlanScripts.h"

#include "AppModel.h"
#include "FilePanels.h"
#include "InsetBox.h"
#include "KRCard.h"
#include "KRColors.h"
#include "KRScriptFiller.h"
#include "KRStore.h"
#include "KRSymbol.h"
#include "PlanPieces.h"
#include "QLChromeButton.h"

#include "QLFonts.h"
#include "QLSelectableText.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

PlanScripts::PlanScripts(const KRPlan &plan, KRStore &store, AppModel &model, QWidget *parent)
    : PlanTabView(plan, &store, nullptr, parent), m_store(store), m_model(model)
{
    rebuild();
}

QList<PlanScripts::Script> PlanScripts::scripts(const KRPlan &plan, const KRStore &store)
{
    const KRScriptFiller filler(store.settings(), store.price(plan));
    return {
        {u"Door hanger / flyer"_s, u"doc.plaintext.fill"_s, filler.fill(plan.scripts.doorHanger)},
        {u"Facebook / Nextdoor post"_s, u"person.3.fill"_s, filler.fill(plan.scripts.social)},
        {u"Text message"_s, u"message.fill"_s, filler.fill(plan.scripts.text)},
        {u"Email"_s, u"envelope.fill"_s, filler.fill(plan.scripts.email)},
    };
}

bool PlanScripts::asksForDetails(const KRStore &store)
{
    const KRSettings &settings = store.settings();
    return settings.yourName.isEmpty() || settings.phone.isEmpty() || settings.area.isEmpty();
}

QString PlanScripts::detailsNote()
{
    return u"Add your name, phone and area in Settings and they\u2019ll fill in automatically."_s;
}

QString PlanScripts::closingNote()
{
    return u"Replace anything in [square brackets] each time. Only post real photos of your own work, and never promise results you can\u2019t control."_s;
}

KRCard *PlanScripts::scriptCard(const QString &title, const QString &symbol, const QString &text)
{
    auto *card = new KRCard(title, symbol);
    card->setObjectName(u"scriptCard"_s);
    auto *box = new InsetBox(QBoxLayout::TopToBottom, 12, 0.3, 12, 0);
    // A label the mouse can select from; the text is never read as rich text.
    auto *body = new QLSelectableText(text, Qt::TextSelectableByMouse);
    body->setObjectName(u"scriptText"_s);
    body->setFont(qlFont(13));
    body->setCursor(Qt::IBeamCursor);
    box->boxLayout()->addWidget(body);
    card->addWidget(box);
    auto *copy = new QLChromeButton(u"Copy"_s, false, true);
    copy->setSymbol(u"doc.on.doc"_s);
    copy->setObjectName(u"copyButton"_s);
    QObject::connect(copy, &QAbstractButton::clicked, copy, [text] { copyToClipboard(text); });
    card->addWidget(copy, 0, Qt::AlignLeft);
    return card;
}

void PlanScripts::fill()
{
    if (asksForDetails(m_store)) {
        auto *note = new KRCard;
        note->setObjectName(u"detailsNote"_s);
        QHBoxLayout *row = PlanPieces::row(8);
        row->addWidget(new KRSymbol(u"person.text.rectangle"_s, 14, KRLabel::ink(KRColors::Role::gold)), 0,
                       Qt::AlignVCenter);
        row->addWidget(PlanPieces::paragraph(detailsNote(), 12.5, QFont::Normal, KRLabel::ink(KRColors::Role::gold)), 1,
                       Qt::AlignVCenter);
        auto *open = new QLChromeButton(u"Open Settings"_s, false, true);
        open->setObjectName(u"openSettings"_s);
        connect(open, &QAbstractButton::clicked, this, [this] { m_model.setScreen(Screen::settings); });
        row->addWidget(open, 0, Qt::AlignVCenter);
        note->addLayout(row);
        addItem(note);
    }
    for (const Script &script : scripts(plan(), m_store))
        addItem(scriptCard(script.title, script.symbol, script.text));
    KRLabel *closing = PlanPieces::paragraph(closingNote(), 11.5, QFont::Normal, KRLabel::dimInk());
    closing->setObjectName(u"closingNote"_s);
    addItem(closing);
}
