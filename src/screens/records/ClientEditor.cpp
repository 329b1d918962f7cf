#include "ClientEditor.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

ClientEditor::ClientEditor(const KRClient &item, KRStore &store, QWidget *parent)
    : RecordEditorOf<KRClient>(item, store, u"person.fill"_s, parent)
{
    struct Row {
        QString label;
        QString name;
        QString placeholder;
        QString KRClient::*field;
    };
    const Row rows[] = {
        {u"Name"_s, u"name"_s, u"Customer name"_s, &KRClient::name},
        {u"Phone"_s, u"phone"_s, u"Optional"_s, &KRClient::phone},
        {u"Email"_s, u"email"_s, u"Optional"_s, &KRClient::email},
        {u"Address"_s, u"address"_s, u"Optional"_s, &KRClient::address},
        {u"Found you by"_s, u"source"_s, u"Door hanger, referral, Nextdoor post\u2026"_s, &KRClient::source},
        {u"Notes"_s, u"notes"_s, u"Gate code, pets, preferences\u2026"_s, &KRClient::notes},
    };
    for (const Row &row : rows) {
        QString KRClient::*field = row.field;
        addField(row.label, textField(row.name, row.placeholder, [this, field]() -> QString & { return m_item.*field; }));
    }
    refresh();
}

QString ClientEditor::currentTitle() const
{
    return isNew() ? u"New client"_s : u"Edit client"_s;
}

KRConfirm ClientEditor::deleteConfirmation() const
{
    return KRConfirm(u"Delete "_s + KRConfirm::quoted(m_item.name) + u"?"_s,
                     u"Their jobs and invoices are kept; they just won\u2019t show a client name."_s, u"Delete"_s,
                     deleteAction(m_item));
}
