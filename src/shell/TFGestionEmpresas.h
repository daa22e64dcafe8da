#pragma once
// "Gestión de Empresas": the companies registered in ".\CFDI.ini". Companies are added
// (TFAgregarEmpresa), renamed in place after "editar", and removed from the registry (their
// database and data folder stay on disk). The grid is filled once and then kept by the window.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include "shell/GestionEmpresas.h"

#include <QStringList>

class QPushButton;
class QToolButton;
class TArrayBrowse;

class TFGestionEmpresas : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 9};
    explicit TFGestionEmpresas(QWidget* opener = nullptr);

    QStringList aEmpresas;  // company names as read
    QStringList aBases;     // database paths as read
    QString cEmpresa;       // name of the current row, for the rename check

    void Salir();
    void CargaEmpresas();
    void AgregaEmpresa();
    void EliminaEmpresa();
    void GuardaNombre(const QVariant& value);
    void EditarEmpresa();
    void DBBrowse1Change();

    // The grid's rows as companies (number, name, path).
    QList<CompanyRow> Rows() const;
    // Appends a registered company to the grid.
    void AddRow(const CompanyRow& row);

    TArrayBrowse* oBrowse1 = nullptr;
    QToolButton* oBtnAgregar = nullptr;
    QToolButton* oBtnEliminar = nullptr;
    QToolButton* oBtnEditar = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;
    void OnInitialize() override;
};
