#pragma once
// TFDatosAdicionales: edits the values of a document's additional data. aDatosAdic points at
// the caller's own rows {label, value}: every value edited is written there when its cell is
// left, so the caller has the edits however the dialog closes. Labels are not edited.
#include "platform/kit/TForm.h"

#include <QList>
#include <QPair>
#include <QString>

class TArrayBrowse;

class TFDatosAdicionales : public TForm {
    Q_OBJECT
public:
    explicit TFDatosAdicionales(QWidget* opener = nullptr);

    QList<QPair<QString, QString>>* aDatosAdic = nullptr;

    TArrayBrowse* Grid() const { return oBrowse; }

protected:
    void CreateForm() override;

private:
    TArrayBrowse* oBrowse = nullptr;
};
