#pragma once
// The printed lists of the catalogue window: the field getters that hand a list template the
// values of its dataset, and the preparation of a list through the report manager.
//
// A getter takes the dataset being printed and a field name and gives that field of the current
// row when the name is one it serves (compared exactly), else empty text. The dataset still
// declares every column of its query; the ones a getter does not serve print empty.
#include <QString>
#include <QVariant>

class TSQLQuery;
class frReportManager;

QVariant DATACLIENTES(const TSQLQuery& query, const QString& field);
QVariant DATAARTICULOS(const TSQLQuery& query, const QString& field);
QVariant DATACUENTASPRE(const TSQLQuery& query, const QString& field);
QVariant DATABANCOS(const TSQLQuery& query, const QString& field);
QVariant DATASAT(const TSQLQuery& query, const QString& field);

using ListFieldGetter = QVariant (*)(const TSQLQuery&, const QString&);

// Every column name of the query, in order, each followed by ";".
QString ListFieldList(const TSQLQuery& query);

// The template of a list: the folder of the templates (a stored path, blanks around it ignored)
// joined with name + ".fr3", resolved against the working folder.
QString ListTemplatePath(const QString& templateFolder, const QString& listName);

struct CatalogListRequest {
    QString name;  // dataset name and template name ("Clientes")
    QString templatePath;
    TSQLQuery* query = nullptr;  // walked from its first row by the report
    ListFieldGetter getter = nullptr;
    QString title;  // handed as "Titulo" (category "General") when not empty
};

// Declares the dataset, loads the template, adds the title and lays the report out. False with
// the report manager's reason in *error when the template or the layout fails. The dataset stays
// declared: the caller removes it once the report has been shown (RemoveDataSet).
bool PrepareCatalogList(frReportManager& report, const CatalogListRequest& request, QString* error);
