#pragma once

#include "KRClient.h"

#include <QPointer>
#include <QWidget>

class AppModel;
class ClientListModel;
class EmptyNote;
class KRStore;
class QVBoxLayout;
class RecordListView;

// The clients tab of the Jobs & Clients screen: every client by name, with the
// contact details, how many jobs they have and how much of it is paid, and a
// button that opens the client editor; a note stands in for an empty list. It
// changes nothing itself.
class ClientsList : public QWidget
{
    Q_OBJECT

public:
    ClientsList(const KRStore &store, AppModel &model, QWidget *parent = nullptr);

    // Shows the store's clients as they are now.
    void refresh();

    RecordListView *list() const { return m_list; }
    ClientListModel *rows() const { return m_rows; }

    static QString emptyText(); // "No clients yet. Click New Client to add one."
    // Phone · e-mail · "found you by " and the source, empty parts left out.
    static QString details(const KRClient &client);
    // "2 jobs · $99.50 paid": every job of the client, and the amounts of the
    // paid ones.
    static QString summary(const KRClient &client, const KRStore &store);
    // The summary of `count` jobs of which `paid` dollars are paid.
    static QString summaryText(qint64 count, double paid);

private:
    QVBoxLayout *m_layout;
    ClientListModel *m_rows;
    RecordListView *m_list;
    QPointer<EmptyNote> m_empty;
};
