#pragma once
// The statements and look-ups of the master data: the pages of the catalogue window, the SAT
// code catalogues by name and code, the entry texts the record dialogs offer and the customer
// behind an RFC. Plain functions over a DataSource; no window.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DataSource;
class TSQLQuery;

// Statements of the catalogue window's pages. The property-tax account page carries the name of
// the first customer with the account's RFC as a read-only column NOMBRE.
extern const char* const kClientesSql;
extern const char* const kArticulosSql;
extern const char* const kCuentasPredialesSql;
extern const char* const kBancosSql;
// The rows of one SAT catalogue, its code bound as the one parameter, ordered by key.
extern const char* const kCatalogoSatSql;
// The property-tax accounts as their printed list shows them: each account once, with the name
// of the first customer with its RFC; accounts whose RFC belongs to no customer are left out.
extern const char* const kCuentasPredialesListaSql;

// The additional-data dictionary as its list window shows it: the definitions of documents ("DAD"),
// updatable, open.
std::unique_ptr<TSQLQuery> OpenDictionaryList(DataSource* db);
// Every customer's RFC and name, by RFC, open: the rows of the customer picker of the accounts.
std::unique_ptr<TSQLQuery> OpenCustomerRfcs(DataSource* db);

struct SatCatalogue {
    QString name;  // as the catalogue window lists it ("Formas de pago")
    QString code;  // CVETAB ("J")
};

// The eleven catalogues in the order the catalogue window lists them.
const QList<SatCatalogue>& SatCatalogues();
QStringList SatCatalogueNames();
// The code of the first catalogue (in list order) whose name `text` begins with; empty when none.
QString SatCatalogueCode(const QString& text);

// The entries of a catalogue ordered by key, each its key and description trimmed and joined by
// a blank (the texts the customer dialog and the parameters offer).
QStringList SatCatalogueTexts(DataSource& db, const QString& code);
// The entries the article dialog offers: "(Por asignar)" first, then per row of the catalogue
// the first `keyLength` characters of the key, a blank and the trimmed description.
extern const char* const kPorAsignar;
QStringList ArticleSatEntries(DataSource& db, const QString& code, int keyLength);

// NOMBRE of the first customer (in table order) whose RFC equals `rfc` exactly; nothing when
// there is none or the look-up fails.
std::optional<QString> CustomerNameByRfc(DataSource& db, const QString& rfc);
