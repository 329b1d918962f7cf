#pragma once

#include "KRClient.h"
#include "RecordEditor.h"

// The sheet of one client's contact card: six free texts. The id and the
// date the client was added are saved as they came.
class ClientEditor : public RecordEditorOf<KRClient>
{
    Q_OBJECT

public:
    ClientEditor(const KRClient &item, KRStore &store, QWidget *parent = nullptr);

protected:
    QString currentTitle() const override;
    KRConfirm deleteConfirmation() const override;
};
