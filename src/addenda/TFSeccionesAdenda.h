#pragma once
// "Secciones de ...": the sections of one addenda, in table order (the tabs of the filling).
#include "addenda/AddendaListDialog.h"

class TFSeccionesAdenda : public AddendaListDialog {
    Q_OBJECT
public:
    explicit TFSeccionesAdenda(QWidget* opener = nullptr);

    // After a section name was edited: an empty name is reported (and kept).
    void ValidaSeccion(const QString& name);

protected:
    QString Sql() const override;
    QList<DBColumn> Columns() const override;
    void CellEdited(int column, const QVariant& value) override;
};
