#pragma once
// The queries the capture windows and their dialogs open for the picker (TFSeleccion): customers,
// articles and stored documents, each aliased to the picker's columns EQUIVALENCIA, NOMBRE and
// PRECIO. Typed texts are bound, never written into the statement. Each query is returned open.
#include <QString>
#include <memory>

class DataSource;
class TSQLQuery;

class CaptureLookups {
public:
    // Customers with the columns the picker hands back under "Cliente"; when `nameContains` is
    // not empty, only those whose NOMBRE contains it.
    static std::unique_ptr<TSQLQuery> Customers(DataSource* db, const QString& nameContains);
    // Articles (DESCRIPCION as NOMBRE, UNIDAD, PRECIO, CLPRSAT, CLUNSAT); when `codeContains` is
    // not empty, only those whose EQUIVALENCIA contains it.
    static std::unique_ptr<TSQLQuery> Articles(DataSource* db, const QString& codeContains);
    // The same articles; when `descriptionContains` is not empty, only those whose DESCRIPCION
    // contains it (the receipt windows look articles up so).
    static std::unique_ptr<TSQLQuery> ArticlesDescribed(DataSource* db, const QString& descriptionContains);
    // Every stored document in table order: ORISERIE as EQUIVALENCIA, ORICONSEC as NOMBRE and
    // UUID as PRECIO ("Folios Fiscales (UUIDs)").
    static std::unique_ptr<TSQLQuery> StoredUuids(DataSource* db);
};
