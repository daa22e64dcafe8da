#pragma once
// LineCaptureWindow: what the capture windows of a document for a customer with article lines
// share beyond every capture window's part (CaptureWindow): the invoice and note window and the
// fee and lease receipt windows.
//
// - The controls of the "Documento" group (the type list where the window has one, date, series,
//   folio, template, currency and exchange rate), which each window places in its own layout.
// - The "Datos Cliente" group (CustomerFields) with the customer picker (BuscaCliente) and the
//   RFC checked when it is left (ValidaLong).
// - The lines grid: the columns the windows share (the code with the article picker, description,
//   unit, unit price, product and unit keys) and their handlers, which find a line's values
//   through the window's column map (Columna); a new line (quantity 1, price and amount 0, texts
//   empty); the article picker (BuscaArticulo) filling the current line.
// - The SAT data and the additional data with their dialogs, the buttons of the button row, and
//   the refusal targets and the lock while pending of the controls they share.
#include "documents/CaptureWindow.h"
#include "documents/CapturedParties.h"
#include "documents/CustomerFields.h"
#include "documents/EngineText.h"
#include "platform/kit/TArrayBrowse.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class TSQLQuery;

// The values every line of these windows has, whichever column its grid shows them in.
enum class LineField { Code, Description, Unit, Quantity, Price, Amount, ProductKey, UnitKey };

class LineCaptureWindow : public CaptureWindow {
    Q_OBJECT
public:
    ~LineCaptureWindow() override;

    // Handlers the windows share.
    void CargaMonedas();
    void BuscaCliente();
    void BuscaArticulo();
    void DatosOpcionales();
    void AplicaDatosSATPorDefecto();
    void DatosAdicionales();
    QStringList CargaListaPrSat() const;
    QStringList CargaListaUnSAT() const;
    virtual bool ValidaLong();

    // Controls.
    TComboBox* Moneda() const { return oCbxMoneda; }
    TMaskEdit* TipoCambio() const { return oMskTipoCambio; }
    QLineEdit* Nombre() const { return m_cliente.Name(); }
    QLineEdit* Rfc() const { return m_cliente.Rfc(); }
    QLineEdit* ClienteEdit(const QString& column) const { return m_cliente.Edit(column); }
    TArrayBrowse* Partidas() const { return oBrwPartidas; }

    // The SAT data of the document (payment form, method, use, relation type, related UUID,
    // account number, payment conditions, discount reason), empty at opening; the key of the
    // customer picked; the additional data {label, value}.
    CapturedSatData satData;
    QString cClaveCli;
    QList<QPair<QString, QString>> aDatosAdicionales;

protected:
    // `rfcRule` is what ValidaLong says when it refuses the RFC.
    LineCaptureWindow(QWidget* opener, OptionRef option, QString rfcRule);

    // What each window gives.
    virtual int Columna(LineField field) const = 0;  // the grid column of a line's value
    virtual void ActualizaBotones() = 0;             // its buttons follow the amounts
    virtual void GuardaPrecio(const QVariant& value) = 0;
    // The articles the picker offers for the text typed in the code cell: by default those whose
    // code contains it.
    virtual std::unique_ptr<TSQLQuery> ArticulosDe(const QString& typed) const;

    // Pieces the windows build their parts from.
    static QLabel* Etiqueta(const QString& text, QWidget* parent, const char* colour = nullptr);
    // A tool tip: `title` in bold over `text`, whose CR LF break the line.
    static QString Consejo(const QString& text, const QString& title = QStringLiteral("Información..."));
    static ArrayColumn Column(const char* header, int width, CellEditor editor, const QString& picture = {});
    // The type list (`kinds`); leaving it offers the series of the kind chosen.
    void CreaTipo(QWidget* group, const QStringList& kinds);
    // Date, series, folio (up to `folioLength` characters), template, currency and exchange rate.
    void CreaIdentidad(QWidget* group, int folioLength);
    // The "Datos Cliente" group, `perRow` fields to a row.
    void CreaCliente(QGridLayout* grid, int perRow);
    CustomerFields& Cliente() { return m_cliente; }
    // The lines grid (oBrwPartidas), and its columns with the description as wide as they leave.
    void CreaPartidas();
    void PonColumnas(const QList<ArrayColumn>& columns);
    QToolButton* AddButton(QHBoxLayout* bar, const char* bitmap, const char* caption, const QString& tip,
                           std::function<void()> handler);
    void AddLineButtons(QHBoxLayout* bar);                     // add, delete and edit a line
    QToolButton* AddDatosAdicionalesButton(QHBoxLayout* bar);  // disabled until CargaDatosAdicionales
    QToolButton* AddGenerateButton(QHBoxLayout* bar);          // disabled until there are amounts
    ArrayColumn ColumnaCodigo(int width);
    ArrayColumn ColumnaDescripcion(int width);
    ArrayColumn ColumnaUnidad(int width);
    ArrayColumn ColumnaPrecio(int width, const QString& picture);
    ArrayColumn ColumnaCvePS();
    ArrayColumn ColumnaCveUni(int width);

    // The identity row, the currency and the exchange rate as the controls hold them.
    void LeeDocumento(DocumentIdentity& identity, QString& currencyItem, QString& exchangeRateText) const;
    CapturedCustomer LeeCliente() const { return m_cliente.Read(cClaveCli); }
    void LimpiaCliente();
    // The additional data of a new document: the dictionary's rows when DATOS_ADICIONALES is on,
    // else none; at opening its button is enabled with them.
    void IniciaDatosAdicionales();
    void CargaDatosAdicionales();
    // The current line's empty unit becomes "-".
    void UnidadPorOmision();
    // An amount the document cannot carry is refused where it is typed: the cell keeps its value.
    bool ImporteAdmitido(const Decimal& price, const Decimal& amount, EngineText::AmountWidth width) const;

    // Line handlers by value.
    using CaptureWindow::GuardaCelda;
    void GuardaCelda(LineField field, const QVariant& value);
    void GuardaCodigo(const QVariant& value);
    virtual void GuardaDescripcion(const QVariant& value);
    void GuardaUnidad(const QVariant& value);
    void GuardaCvePS(const QVariant& value);
    void GuardaCveUni(const QVariant& value);

    // The capture window's hooks, as these windows share them.
    QVariantList NuevaPartida() const override;  // quantity 1, price and amount 0, texts empty
    void AfterGeneration() override { ActualizaBotones(); }
    void LockWhilePending(bool free) override;                       // the type list, the line buttons
    QWidget* RefusalTarget(const CaptureRefusal& refusal) override;  // customer, currency, buttons
    QWidget* FocoInicial() const override;                           // the type list, else the date

    TComboBox* oCbxTipo = nullptr;
    TDateEdit* oDteFecha = nullptr;
    TComboBox* oCbxSerie = nullptr;
    QLineEdit* oEdtFolio = nullptr;
    TComboBox* oCbxFormato = nullptr;
    TComboBox* oCbxMoneda = nullptr;
    TMaskEdit* oMskTipoCambio = nullptr;
    TArrayBrowse* oBrwPartidas = nullptr;

private:
    void GuardaClaveSAT(LineField field, const QVariant& value, const QString& obligatoria);

    QString m_rfcRule;
    CustomerFields m_cliente;
};
