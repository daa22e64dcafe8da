#pragma once
// What the shared helpers and dialogs read from, and write to, the application's shared object
// (AppData). The application installs its own AppDataAccess at start-up; until then, and in tests
// that install nothing, a default instance holds no document, no issuer row and no database, and
// keeps the print answer (lSi) itself.
#include <QString>
#include <QStringList>

namespace pugi {
class xml_document;
}
class DataSource;
class TSQLQuery;

class AppDataAccess {
public:
    virtual ~AppDataAccess();

    // The parsed stamped XML of the document being printed or mailed (nullptr: none).
    virtual const pugi::xml_document* XMLSinSello() const { return nullptr; }
    // The stamp's original string of the last stamped document.
    virtual QString cCadena() const { return {}; }
    // The open issuer row (table datosfiscales); nullptr when none is open.
    virtual TSQLQuery* oDataSetDatosFiscales() const { return nullptr; }
    // The open company database; nullptr when none is open.
    virtual DataSource* oDataSourceDatos() const { return nullptr; }
    // The list in which the payment-method look-up searches.
    virtual QStringList aMetodos() const { return {}; }
    // The answer of the yes/no print question.
    virtual bool lSi() const { return m_lSi; }
    virtual void SetlSi(bool value) { m_lSi = value; }

private:
    bool m_lSi = false;
};

// Installs the application's accessor (not owned); nullptr restores the default one.
void SetAppDataAccess(AppDataAccess* access);
// The installed accessor, never nullptr.
AppDataAccess& CurrentAppData();
