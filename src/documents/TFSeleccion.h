#pragma once
// TFSeleccion: the generic picker. The caller opens a query whose columns are aliased
// EQUIVALENCIA, NOMBRE and PRECIO (plus any columns it wants back), sets oSQLDatos and cTitulo,
// shows the picker modally and reads the members of its title afterwards. A double click on a
// row copies that row into the members and closes; closing otherwise chooses nothing and every
// member stays as it was.
#include "platform/kit/TForm.h"

#include <QString>

class TDBBrowse;
class TSQLQuery;

class TFSeleccion : public TForm {
    Q_OBJECT
public:
    explicit TFSeleccion(QWidget* opener = nullptr);

    // Input.
    TSQLQuery* oSQLDatos = nullptr;
    QString cTitulo;

    // True once a row was chosen.
    bool lElegido = false;

    // "Cliente".
    QString cNombre, cRFC, cCalle, cNumExt, cNumInt, cColonia, cCP, cLocalidad, cMD, cEstado, cPais;
    QString cMetPago, cNumCtaPago, cFopASAT, cUso, cBanco, cCtaBanco, cRFCBanco, cEquivalencia;
    // "Artículo" (also cEquivalencia).
    QString cDescripcion, cUnidad, cPrecio, cClPrSAT, cClUnSAT;
    // "Folios Fiscales (UUIDs)".
    QString cUUID, cSerie, cFolio;

    // Shows the picker modally over `query` (kept open by the caller while the picker lives) under
    // `title`; true once a row was chosen.
    bool Choose(TSQLQuery* query, const QString& title);

    TDBBrowse* Grid() const { return oBrowse; }
    // Chooses the grid's current row, as a double click on it.
    void EligeRenglon();

protected:
    void CreateForm() override;

private:
    QString Field(const char* name) const;

    TDBBrowse* oBrowse = nullptr;
};
