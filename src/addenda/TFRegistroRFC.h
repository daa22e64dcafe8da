#pragma once
// "R.F.C. de ...": the customer RFCs registered for one addenda.
#include "addenda/AddendaListDialog.h"

class TFRegistroRFC : public AddendaListDialog {
    Q_OBJECT
public:
    explicit TFRegistroRFC(QWidget* opener = nullptr);

protected:
    QString Sql() const override;
    QList<DBColumn> Columns() const override;
};
