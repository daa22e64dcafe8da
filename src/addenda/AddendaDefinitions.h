#pragma once
// The addenda definitions kept in the company database: the sections of each addenda
// ("seccionadendas", in table order), the fields of each section ("configuradenda") and the
// customer RFCs registered for it ("rfcadendas"). Every statement names the columns it reads.
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class DataSource;

struct AddendaSection {
    QString name;       // SECCION
    QString multiline;  // MULTILINEA, kept
    QString articles;   // ARTICULOS: "S" fills the section's rows from the document's lines
};

struct AddendaField {
    QString name;          // NOM_VARIABLE: header, tooltip and placeholder
    QString lineField;     // NOM_CAMPO: number of the document line's field that fills it
    QString description;   // DESCRIPCION
    QString defaultValue;  // PORDEFECTO
    QString dataType;      // TIPODATO: "C", "N", "F"
    QString picture;       // MASCARA
    QString alignment;     // ALINEACION
    QString width;         // ANCHOCOLUMNA
    QString editType;      // TIPOEDICION
    QString values;        // LISTA_VALORES
};

class AddendaDefinitions {
public:
    explicit AddendaDefinitions(DataSource* db) : m_db(db) {}

    // The sections of an addenda in table order; nullopt when they could not be read.
    std::optional<QList<AddendaSection>> Sections(int addenda) const;
    QStringList SectionNames(int addenda) const;
    // The fields of one section, in table order.
    QList<AddendaField> Fields(int addenda, const QString& section) const;

    // Statements of the windows' datasets; each takes the addenda number as its one parameter.
    static QString FieldsPageSql();  // the fields of an addenda, ordered by section
    static QString SectionsSql();    // every column of its sections, in table order
    static QString RfcSql();         // every column of its registered RFCs, in table order
    static QVariantList Params(int addenda) { return {addenda}; }
    // The text form of the addenda number in the tables that keep it as text.
    static QString NumberText(int addenda) { return QString::number(addenda); }

private:
    DataSource* m_db;
};

// What a message about a missing addenda template adds after its first line: the file looked for
// and what to do.
QString MissingTemplateHint(const QString& templatePath);
