#pragma once
// "Catálogos": customers, articles, property-tax accounts, banks and the SAT code catalogues, one
// page each with a filterable grid over its own query. Rows are added and edited (the edit button,
// Enter or a double click on a row) through the record dialogs (which write through the page's query, so the grid shows
// them at once), deleted after a question, and the page's rows printed as a list through its list template.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <QString>
#include <array>
#include <memory>

class QTabWidget;
class TComboBox;
class TDBBrowse;
class TSQLQuery;

class TFCatalogos : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 3};  // "Configuración", item 3
    enum Page { Clientes, Articulos, CuentasPrediales, Bancos, CatalogosSAT, PageCount };

    explicit TFCatalogos(QWidget* opener = nullptr);
    ~TFCatalogos() override;

    TSQLQuery* PageQuery(int page) const { return m_queries.at(page).get(); }
    TDBBrowse* Grid(int page) const { return m_grids.at(page); }
    QTabWidget* Folder() const { return oFolder; }
    TComboBox* CatalogList() const { return oCbxCatalogo; }
    int CurrentPage() const;

    // The name shown in the "Nombre" column of the property-tax accounts for a grid row: the
    // first customer with that row's RFC.
    QString nombreBrowse3(int row) const;

    void AgregaLinea();
    void PermiteEdicion();
    void EliminaLinea();
    void ImprimirLista();
    void Salir();

    QString cTitulo;  // the quoted title of the last SAT catalogue list

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    // Each (re)opens its page's query and binds the page's grid.
    void CargaDataBrowse1();
    void CargaDatosBrowse2();
    void CargaDatosBrowse3();
    void CargaDataBrowse4();
    void CargaDatosBrowse5();  // the catalogue the list names
    void CargaPagina(int page);
    void CargaDatos5();
    void openRecordDialog(bool add);

    QTabWidget* oFolder = nullptr;
    TComboBox* oCbxCatalogo = nullptr;
    std::array<std::unique_ptr<TSQLQuery>, PageCount> m_queries;
    std::array<TDBBrowse*, PageCount> m_grids{};
};
