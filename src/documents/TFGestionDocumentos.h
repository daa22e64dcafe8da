#pragma once
// "Gestión de Documentos": the issued documents, one page per document type, and what the user
// does with the highlighted one: its XML, original string and PDF, mail, the local cancel mark,
// the delete of a document never stamped, the re-seal check and the template's design view.
#include "documents/DocumentRegister.h"
#include "documents/DocumentReseal.h"
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <QMap>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class DataSource;
class QLabel;
class QTabWidget;
class QToolButton;
class TDBBrowse;
class TSQLQuery;

class TFGestionDocumentos : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{1, 6};
    explicit TFGestionDocumentos(QWidget* opener = nullptr);
    ~TFGestionDocumentos() override;

    QTabWidget* Folder() const { return oFolder1; }
    TDBBrowse* Grid(int page) const;  // page 1 to 6
    TSQLQuery* Query(int page);       // read now when the page was never shown
    QLabel* CountLabel() const { return oSayNumDoc; }
    QLabel* Banner() const { return m_banner; }
    QToolButton* Button(const QString& objectName) const;
    int Page() const;  // the page shown, from 1

    QString cFiltroAno;  // the year condition of the last load
    // The currency of the document re-sealed last: its code, its name and its exchange rate.
    QString cSiglasMoneda, cTextoMoneda, cTipoCambio;
    DataSource* oDataSourceDoc = nullptr;  // the company database the pages read
    QString cLlaveDA;                      // the additional-data key of the row printed last
    QString Plantilla, Plantilla_Ped;      // the templates ObtienePlantilla found (paths)
    // The re-seal's diagnostic views (the real list and text viewers unless a test replaces them).
    ResealViews m_resealViews = ResealViews::Windows();

    void CargaFacturas() { CargaPagina(1); }
    void CargaNotCre() { CargaPagina(2); }
    void CargaNotCar() { CargaPagina(3); }
    void CargaHonorarios() { CargaPagina(4); }
    void CargaArrendamiento() { CargaPagina(5); }
    void CargaPagos() { CargaPagina(6); }
    std::optional<int> FiltroAno();
    void NumeroLineas();
    void VerCDFXML();
    void VerCadenaOriginal();
    void VisualizaPDF();
    void CreaCancelado();
    void EliminaDocuExtraido();
    void EnvioCorreo();
    void GeneraXML_PDF();
    bool CreaXML(const QString& origin, const QString& series, const QString& folio, const QString& tmpPath);
    bool CreaPDF(bool exportPdf);
    void ImprimirCFD();
    // The print templates of a series (for a document with customs numbers, the default ones) into
    // Plantilla and Plantilla_Ped; false, said, when none is set or its file is missing.
    bool ObtienePlantilla(const QString& series, bool customs);
    void EnvioXMLAdenda();
    QString MensajeEnvioAdenda();
    void Salir();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void CreateForm() override;
    void OnInitialize() override;
    void CargaDatos();

private:
    struct PageData;
    void CargaPagina(int page);
    PageData& Current();
    // The current row of the page shown as column -> value; empty when the page has no rows.
    QMap<QString, QVariant> CurrentRow() const;
    // Re-reads the page shown, keeping its position.
    void Reread();
    // Narrows the long text columns until the grid's columns fit its width, so that the status
    // and the amount at the right are in sight without scrolling.
    void FitColumnsToView(TDBBrowse* grid);

    QTabWidget* oFolder1 = nullptr;
    QLabel* oSayNumDoc = nullptr;
    QLabel* m_banner = nullptr;
    std::vector<std::unique_ptr<PageData>> m_pages;
};
