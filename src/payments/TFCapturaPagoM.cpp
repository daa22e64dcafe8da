/*
 * Captures one payment receipt that can cover several paid documents, one grid row per document.
 * CreateForm builds the controls; CargaDatos then makes the columns, fills the lists and sets the
 * starting values. Entering a series or folio runs BuscaUUID, which fills the row from the
 * database and lets CalculaPago propose the amount, while CalculaSubImpTot converts and adds the
 * rows and switches the generate button. Captura copies controls, grid and members such as cCFDI,
 * cFopASAT and aDatosAdicionales into the value MakeReceiptSteps hands on. LimpiaCaptura then
 * readies the window for the next receipt.
 */
#include "payments/TFCapturaPagoM.h"

#include "documents/CaptureLookups.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/DocumentPipeline.h"
#include "documents/TFDatosAdicionales.h"
#include "documents/TFDatosOpcionales.h"
#include "documents/TFSeleccion.h"
#include "foundation/Monedas.h"
#include "payments/MultiPaymentSteps.h"
#include "payments/PaidDocumentLookup.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/Parametros.h"
#include "shell/ShellWindows.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A row's own exchange rate; a document in the payment's currency has none, and its cell shows
// nothing rather than 0.000000.
QVariant TipoCambioCelda(const Decimal& rate)
{
    // ActualizaTipoCambio relies on this: it passes a zero rate in order to blank the cell.
    return rate.isZero() ? QVariant() : QVariant::fromValue(rate);
}

using C = MultiPaymentSteps;
const QString kTitulo = QStringLiteral("Captura Directa de Facturas, Notas de Crédito y Cargo");
const QString kAmountPicture = QStringLiteral("#,###,###.00");

Decimal Numero(const QVariant& value)
{
    return Decimal::fromVariant(value);
}

// A maxLength of 0 leaves the limit QLineEdit has by default. The object name is set here so that
// no field goes without one.
QLineEdit* TextEdit(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace

TFCapturaPagoM::TFCapturaPagoM(QWidget* opener) : PaymentWindow(opener, ShellWindows::kPaymentSubItem)
{
    SetMdiStyle(true, false);
}

TFCapturaPagoM::~TFCapturaPagoM() = default;

// The eleven values stand in the order of the columns in CreaColumnas, from series to unpaid
// balance. A column added or moved there needs the same change here and in the MultiPaymentSteps
// indices. The part number is a plain integer, which Captura reads with toInt; rate and amounts
// are Decimal.
QVariantList TFCapturaPagoM::NuevaPartida() const
{
    const QVariant zero = QVariant::fromValue(Decimal());
    return {QString(), QString(), QString(), QString(), QString(), zero, zero, zero, 0, zero, zero};
}

// ---------------------------------------------------------------------------------------------
// Controls

void TFCapturaPagoM::CreateForm()
{
    setWindowTitle(kTitulo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Captura Directa de Recibo de Multi Pagos")));
    CreaDocumento(layout);

    QList<QToolButton*> made;
    layout->addLayout(MakeToolRow(
        this,
        {BitmapTool(
             QStringLiteral("oBtn_agregar"), QStringLiteral("agregar"),
             QStringLiteral("Agrega partida\r\n(Ctrl + Insert)"), [this] { AgregaPartida(); },
             QStringLiteral("Agregar")),
         BitmapTool(
             QStringLiteral("oBtn_emiminar"), QStringLiteral("emiminar"),
             QStringLiteral("Elimina partida seleccionada\r\n(Ctrl + Supr)"), [this] { EliminaPartida(); },
             QStringLiteral("Eliminar")),
         BitmapTool(
             QStringLiteral("oBtn_editar"), QStringLiteral("editar"), QStringLiteral("Edita la partida seleccionada"),
             [this] { EditarPartida(); }, QStringLiteral("Editar")),
         BitmapTool(
             QStringLiteral("oBtn_row_add_before"), QStringLiteral("row_add_before"), QStringLiteral("Datos del SAT"),
             [this] { DatosOpcionales(); }, QStringLiteral("Datos SAT")),
         BitmapTool(
             QStringLiteral("oBtn_datosadicionales24"), QStringLiteral("datosadicionales24"),
             QStringLiteral("Datos Adicionales"), [this] { DatosAdicionales(); }, QStringLiteral("Datos Adicionales")),
         BitmapTool(
             QStringLiteral("oBtn_docfiscaldigital"), QStringLiteral("docfiscaldigital"),
             QStringLiteral("Genera Documento Fiscal Digital"), [this] { GeneraXML_PDF(); },
             QStringLiteral("Generar"))},
        &made));
    // The key is the object name without its first five characters, so oBtn_agregar is found as
    // "agregar". Other methods use what m_botones returns without testing it, so a renamed button
    // needs its new key wherever it is looked up.
    for (QToolButton* b : made)
        m_botones.insert(b->objectName().mid(5), b);
    // Both start disabled. CargaDatos enables the additional data when the parameters ask for it
    // and there is a database; CalculaSubImpTot decides about the generate button.
    m_botones.value(QStringLiteral("datosadicionales24"))->setEnabled(false);
    m_botones.value(QStringLiteral("docfiscaldigital"))->setEnabled(false);
    SetGenerateButton(m_botones.value(QStringLiteral("docfiscaldigital")));

    auto* partidas = new QLabel(QStringLiteral("P a r t i d a s"), this);
    partidas->setAlignment(Qt::AlignCenter);
    partidas->setStyleSheet(QStringLiteral("background: #2f4f7f; color: white; font-weight: bold"));
    layout->addWidget(partidas);
    oBrwPartidas = new TArrayBrowse(this);
    oBrwPartidas->setObjectName(QStringLiteral("oBrwPartidas"));
    SetLinesGrid(oBrwPartidas);
    layout->addWidget(oBrwPartidas, 1);

    auto* bottom = new QHBoxLayout;
    auto* comentarios = new QVBoxLayout;
    comentarios->addWidget(new QLabel(QStringLiteral("Comentarios del Documento"), this));
    oMemComentarios = new QPlainTextEdit(this);
    oMemComentarios->setObjectName(QStringLiteral("oMemComentarios"));
    oMemComentarios->setMaximumHeight(80);
    comentarios->addWidget(oMemComentarios);
    auto* rojo = new QLabel(QStringLiteral("Los datos en color rojo son obligatorios."), this);
    rojo->setStyleSheet(QStringLiteral("color: red"));
    comentarios->addWidget(rojo);
    bottom->addLayout(comentarios, 1);
    auto* total = new QGridLayout;
    total->addWidget(new QLabel(QStringLiteral("Total Pagado"), this), 0, 0);
    // Read-only because the figure is a result: CalculaSubImpTot writes it from the rows.
    oMskTotal = new TMaskEdit(this, QStringLiteral("###,###,###,###.##"));
    oMskTotal->setObjectName(QStringLiteral("oMskTotal"));
    oMskTotal->setReadOnly(true);
    total->addWidget(oMskTotal, 0, 1);
    total->setRowStretch(1, 1);
    bottom->addLayout(total);
    layout->addLayout(bottom);

    CreaInformacionPago(layout);
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFCapturaPagoM::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void TFCapturaPagoM::CreaDocumento(QVBoxLayout* layout)
{
    QGroupBox* group = MakeGroup(this, QStringLiteral("Documento"));
    auto* grid = new QGridLayout(group);
    auto* fecha = new TDateEdit(group);
    fecha->setObjectName(QStringLiteral("oDteFecha"));
    auto* serie = new TComboBox(group);
    serie->setObjectName(QStringLiteral("oCbxSerie"));
    // Fourteen digits stay well inside the qint64 that LimpiaCaptura receives as the folio used.
    QLineEdit* folio = TextEdit(group, QStringLiteral("oEdtFolio"), 14);
    folio->setAlignment(Qt::AlignRight);
    auto* formato = new TComboBox(group);
    formato->setObjectName(QStringLiteral("oCbxFormato"));
    // The payment's currency (MonedaP) and its exchange rate (TipoCambioP); the CFDI itself is in XXX.
    oCbxMoneda = new TComboBox(group);
    oCbxMoneda->setObjectName(QStringLiteral("oCbxMoneda"));
    oMskTipoCambio = new TMaskEdit(group, QStringLiteral("##.######"));
    oMskTipoCambio->setObjectName(QStringLiteral("oMskTipoCambio"));
    oEdtCliente = TextEdit(group, QStringLiteral("oEdtCliente"));
    oEdtCliente->setReadOnly(true);
    QToolButton* buscar = MakeBitmapButton(group, QStringLiteral("oBtnCliente"), QStringLiteral("seleccionar"),
                                           TitledToolTip(QStringLiteral("Cliente")), QStringLiteral("..."));
    connect(buscar, &QToolButton::clicked, this, &TFCapturaPagoM::BuscaCliente);
    // This button is not part of the tool row, so the loop in CreateForm does not register it.
    // RefusalTarget needs the key to point at the customer.
    m_botones.insert(QStringLiteral("cliente"), buscar);
    // Red marks an obligatory field, as the note under the comments box tells the user.
    auto red = [group](const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), group);
        label->setStyleSheet(QStringLiteral("color: red"));
        return label;
    };
    grid->addWidget(red("Fecha"), 0, 0);
    grid->addWidget(fecha, 0, 1);
    grid->addWidget(red("Serie"), 0, 2);
    grid->addWidget(serie, 0, 3);
    grid->addWidget(red("Folio"), 0, 4);
    grid->addWidget(folio, 0, 5);
    grid->addWidget(red("Formato"), 0, 6);
    grid->addWidget(formato, 0, 7);
    grid->addWidget(red("Moneda"), 1, 0);
    grid->addWidget(oCbxMoneda, 1, 1);
    // Not in red: with a payment in pesos ActualizaTipoCambio fills in the rate and locks the
    // field.
    grid->addWidget(new QLabel(QStringLiteral("Tipo de Cambio"), group), 1, 2);
    grid->addWidget(oMskTipoCambio, 1, 3);
    grid->addWidget(red("Cliente"), 1, 4);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(oEdtCliente, 1);
    cliente->addWidget(buscar);
    grid->addLayout(cliente, 1, 5, 1, 3);
    layout->addWidget(group);
    // The four controls are kept in no member of this method's own; SetIdentityRow receives them,
    // and later code reaches them through calls such as Fecha(), Folio() and ReadIdentityRow.
    SetIdentityRow(fecha, serie, folio, formato);
    SetEnterHandler(serie, [this] { CargaSeries(); });
    // The handler uses the grid, oMskTotal and the generate button, which CreateForm makes after
    // this method. The list must therefore stay empty here; CargaMonedas fills it once they exist.
    connect(oCbxMoneda, &QComboBox::currentIndexChanged, this, [this] { ActualizaTipoCambio(); });
}

void TFCapturaPagoM::CreaInformacionPago(QVBoxLayout* layout)
{
    QGroupBox* group = MakeGroup(this, QStringLiteral("Información del Pago"));
    auto* grid = new QGridLayout(group);
    oDteFechaPago = new TDateEdit(group, true);
    oDteFechaPago->setObjectName(QStringLiteral("oDateEdit2"));
    oEdtHora = TextEdit(group, QStringLiteral("oMaskEdit11"));
    // The mask demands two digits in each part but does not check their range. A refusal of the
    // time leads back to this field through kPaymentTime.
    oEdtHora->setInputMask(QStringLiteral("99:99:99"));
    oEdtOperacion = TextEdit(group, QStringLiteral("oEdit6"), 100);
    // The form of payment in sight: it decides which bank data the receipt carries. It starts
    // as the parameters' default and is the same value the SAT-data dialog edits.
    oCbxFormaPago = new TComboBox(group);
    oCbxFormaPago->setObjectName(QStringLiteral("oCombobox4"));
    oCbxFormaPago->setToolTip(QStringLiteral("Forma de pago del recibo: decide qué datos bancarios lleva"));
    // A choice by the user goes into cFopASAT first, because Captura sends that member and not the
    // text of the combo. BloqueEntidades then adapts the bank fields. They are created further
    // down, so the combo must not be filled before this method ends.
    connect(oCbxFormaPago, &QComboBox::currentIndexChanged, this, [this] {
        cFopASAT = oCbxFormaPago->Text();
        BloqueEntidades();
    });
    grid->addWidget(new QLabel(QStringLiteral("Forma de Pago"), group), 0, 0);
    grid->addWidget(oCbxFormaPago, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Fecha Pago"), group), 1, 0);
    grid->addWidget(oDteFechaPago, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hora Pago"), group), 1, 2);
    grid->addWidget(oEdtHora, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Núm. Operación"), group), 1, 4);
    grid->addWidget(oEdtOperacion, 1, 5);

    QGroupBox* emisora = MakeGroup(group, QStringLiteral("Entidad Emisora"));
    auto* e = new QGridLayout(emisora);
    QGroupBox* destino = MakeGroup(group, QStringLiteral("Entidad Destino"));
    auto* d = new QGridLayout(destino);
    // Creates the bank controls that m_banco points to, so it has to run before the layouts below
    // place them.
    CreaControlesBanco(emisora, destino);
    m_botones.insert(QStringLiteral("spei"), m_banco.speiButton);
    e->addWidget(new QLabel(QStringLiteral("Banco/Nombre"), emisora), 0, 0);
    e->addWidget(m_banco.payerBank, 0, 1, 1, 3);
    e->addWidget(new QLabel(QStringLiteral("Cuenta"), emisora), 1, 0);
    e->addWidget(m_banco.payerAccount, 1, 1);
    e->addWidget(new QLabel(QStringLiteral("R.F.C."), emisora), 1, 2);
    e->addWidget(m_banco.payerRfc, 1, 3);
    e->addWidget(new QLabel(QStringLiteral("T/Cta. Pago"), emisora), 2, 0);
    e->addWidget(m_banco.chain, 2, 1);
    e->addWidget(m_banco.speiButton, 2, 2);
    grid->addWidget(emisora, 2, 0, 1, 4);

    d->addWidget(new QLabel(QStringLiteral("Cuenta"), destino), 0, 0);
    d->addWidget(m_banco.beneficiaryAccount, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("R.F.C."), destino), 1, 0);
    d->addWidget(m_banco.beneficiaryRfc, 1, 1);
    auto* opcionales = new QLabel(
        QStringLiteral("Los datos de las cuentas bancarias son\nopcionales para algunas formas de pago"), destino);
    d->addWidget(opcionales, 2, 0, 1, 2);
    grid->addWidget(destino, 2, 4, 1, 2);
    layout->addWidget(group);
}

// The user edits series, folio, exchange rate and amount paid; the other cells are filled by
// BuscaUUID and the calculations. Each PostEdit handler stores the typed value itself and then
// starts what depends on it. The order of the columns must match the MultiPaymentSteps indices
// used to read and write cells. CargaSerie runs once, while the columns are made, so the pick list
// is the one of that moment.
void TFCapturaPagoM::CreaColumnas()
{
    oBrwPartidas->SetColumns({
        CellColumn(QStringLiteral("Serie"))
            .Width(70)
            .Edit(CellEditor::PickList, CargaSerie())
            .PostEdit([this](const QVariant& v) {
                // On a new row this look-up ends without a message, as the folio is still missing;
                // entering the folio completes the pair.
                GuardaSerie(v);
                cSerie = v.toString().trimmed();
                BuscaUUID();
            }),
        CellColumn(QStringLiteral("Folio")).Width(80).Edit(CellEditor::Text).PostEdit([this](const QVariant& v) {
            // An emptied folio is neither stored nor looked up, so the data found before stays in
            // the row.
            if (v.toString().trimmed().isEmpty())
                return;
            GuardaFolio(v);
            cFolio = v.toString().trimmed();
            BuscaUUID();
        }),
        // As wide as a UUID in capitals, in the grid's own font.
        CellColumn(QStringLiteral("U U I D"))
            .Width(
                oBrwPartidas->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD-DDDD-DDDD-DDDD-DDDDDDDDDDDD")) +
                16),
        CellColumn(QStringLiteral("Met.\nPag.")).Width(45),
        CellColumn(QStringLiteral("Moneda")).Width(55),
        CellColumn(QStringLiteral("Tipo\nCam."))
            .Width(80)
            .Picture(QStringLiteral("##.######"))
            .Edit(CellEditor::Number)
            .PostEdit([this](const QVariant& v) {
                // A rate typed for a document in the payment's own currency is dropped without a
                // message. For another currency, a typed 0 blanks the cell.
                const int row = oBrwPartidas->CurrentRow();
                // Only a document in another currency than the payment's has a rate of its own.
                if (row >= 0 && oBrwPartidas->Cell(row, C::kMoneda).toString() != oCbxMoneda->Text())
                    GuardaTC(TipoCambioCelda(Numero(v)));
            }),
        CellColumn(QStringLiteral("Importe\nTotal")).Width(100).Picture(kAmountPicture),
        CellColumn(QStringLiteral("Saldo\nAnterior")).Width(100).Picture(kAmountPicture),
        CellColumn(QStringLiteral("Núm.\nPago")).Width(45),
        CellColumn(QStringLiteral("Importe\nPago"))
            .Width(100)
            .Picture(kAmountPicture)
            .Edit(CellEditor::Number)
            .PostEdit([this](const QVariant& v) {
                // The amount is rounded and stored first because CalculaSalIns reads it back from
                // the cell. With a balance of 1500.00, typing 400.004 stores 400.00 and leaves
                // 1100.00.
                GuardaImpPag(QVariant::fromValue(Numero(v).round(2)));
                CalculaSalIns();
            }),
        CellColumn(QStringLiteral("Saldo\nInsoluto")).Width(100).Picture(kAmountPicture),
    });
}

// Without a database the list is empty and the columns can still be made.
QStringList TFCapturaPagoM::CargaSerie() const
{
    DataSource* db = Db();
    return db ? FolioCounter::SeriesOfPaidDocuments(*db) : QStringList();
}

// Each cell of the current row is written by the handler of its column.
void TFCapturaPagoM::GuardaSerie(const QVariant& v)
{
    // Trimmed in the same way as cSerie, so the cell and the key of the look-up agree.
    GuardaCelda(C::kSerie, v.toString().trimmed());
}
void TFCapturaPagoM::GuardaFolio(const QVariant& v)
{
    GuardaCelda(C::kFolio, v.toString().trimmed());
}
// These setters share one signature, which lets BuscaUUID put several of them in a list of member
// pointers when it empties a row. A setter with another parameter type would break those loops.
void TFCapturaPagoM::GuardaUUID(const QVariant& v)
{
    GuardaCelda(C::kUuid, v);
}
void TFCapturaPagoM::GuardaMetPag(const QVariant& v)
{
    GuardaCelda(C::kMetodo, v);
}
void TFCapturaPagoM::GuardaMoneda(const QVariant& v)
{
    GuardaCelda(C::kMoneda, v);
}
// Takes an empty QVariant as well as a Decimal: empty stands for a row that has no rate of its
// own.
void TFCapturaPagoM::GuardaTC(const QVariant& v)
{
    GuardaCelda(C::kTipoCambio, v);
}
void TFCapturaPagoM::GuardaImpTot(const QVariant& v)
{
    GuardaCelda(C::kImporteTotal, v);
}
void TFCapturaPagoM::GuardaSalAnt(const QVariant& v)
{
    GuardaCelda(C::kSaldoAnterior, v);
}
void TFCapturaPagoM::GUardaParcialidad(const QVariant& v)
{
    GuardaCelda(C::kParcialidad, v);
}
void TFCapturaPagoM::GuardaImpPag(const QVariant& v)
{
    GuardaCelda(C::kImportePago, v);
}
void TFCapturaPagoM::GuardaSalIns(const QVariant& v)
{
    GuardaCelda(C::kSaldoInsoluto, v);
}

// Last step of BuscaUUID, since it reads total and balance back from the cells written there. A
// balance of 1000.00 proposes a payment of 1000.00 and an unpaid balance of 0. If total or balance
// is zero it proposes nothing, and the zeros BuscaUUID has just written remain.
void TFCapturaPagoM::CalculaPago()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    // The whole balance is proposed; typing the amount paid changes it.
    const Decimal balance = Numero(oBrwPartidas->Cell(row, C::kSaldoAnterior));
    if (Numero(oBrwPartidas->Cell(row, C::kImporteTotal)).isZero() || balance.isZero())
        return;
    GuardaImpPag(QVariant::fromValue(balance));
    GuardaSalIns(QVariant::fromValue(Decimal()));
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TFCapturaPagoM::OnInitialize()
{
    CargaDatos();
}

// The order matters. The columns and an empty grid come before CargaMonedas, because choosing a
// currency walks the rows and recalculates the total. The list of forms of payment comes before
// the default form, which is then shown in it.
void TFCapturaPagoM::CargaDatos()
{
    OpenCapture();
    const RowValues& p = Parametros();
    CreaColumnas();
    oBrwPartidas->SetArray({});
    CargaMonedas();
    if (DataSource* db = Db())
        oCbxFormaPago->SetItems(SatCatalogItems(*db, QStringLiteral("J")));
    // Read after the list is filled: filling a combo can select an item, and its handler would
    // then write that item into cFopASAT. From here on the parameters' default stands.
    cFopASAT = p.trimmed(QStringLiteral("FOPASAT"));
    MuestraFormaPago();
    OfferFirstSeries();
    if (p.flag(QStringLiteral("DATOS_ADICIONALES")) && Db()) {
        m_botones.value(QStringLiteral("datosadicionales24"))->setEnabled(true);
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    }
    Fecha()->SetDate(QDate::currentDate());
    // The document is dated today, but the date of the payment starts empty and has to be entered.
    oDteFechaPago->SetDate(QDate());
    oEdtHora->setText(QStringLiteral("00:00:00"));
    // The beneficiary of the payment is the issuer of the receipt, so its bank data comes from the
    // environment and not from the customer.
    m_banco.ShowBeneficiary(Pipeline().Environment().issuer);
    // An older company database gets the table of paid documents here.
    if (Db())
        PaidDocumentLookup::EnsurePaidDocumentsTable(*Db());
    // Stays last, when the controls hold their starting values and the table of paid documents has
    // been ensured.
    StoreWaiting();
}

// Keeps the order of aMonedas, which must be loaded beforehand. An empty answer from ProviderRule
// means the code is accepted; choices without a code and repeated codes are left out.
QStringList TFCapturaPagoM::CargaMonedaArrays() const
{
    QStringList codes;
    for (const QString& choice : aMonedas) {
        const QString code = CurrencyCodeOfChoice(choice);
        // Only the currencies a payment can be made in (never XXX).
        if (!code.isEmpty() && PaymentReceiptSteps::ProviderRule("Pago", "MonedaP", code).isEmpty() &&
            !codes.contains(code))
            codes << code;
    }
    return codes;
}

// Fills aMonedas first, as CargaMonedaArrays works on it. Pesos are preselected when the list
// offers them; otherwise the selection stays as SetItems left it.
void TFCapturaPagoM::CargaMonedas()
{
    aMonedas = CurrencyChoices(CARGAMONEDASFE_INI(Pipeline().Environment().IniPath()));
    const QStringList codes = CargaMonedaArrays();
    oCbxMoneda->SetItems(codes);
    if (codes.contains(QStringLiteral("MXN")))
        oCbxMoneda->SetText(QStringLiteral("MXN"));
    // Called directly because the combo signals only a change of index. If MXN were already
    // selected, SetText would signal nothing and the rate field would not be set.
    ActualizaTipoCambio();
}

// Runs on each change of the payment's currency and once from CargaMonedas. Pesos fix the rate at
// 1 and lock the field; any other currency unlocks it. Rows whose document is in the new currency
// lose their own rate.
void TFCapturaPagoM::ActualizaTipoCambio()
{
    const bool pesos = oCbxMoneda->Text() == QLatin1String("MXN");
    oMskTipoCambio->setEnabled(!pesos);
    if (pesos)
        oMskTipoCambio->SetValue(Decimal(1));
    // A row's own rate follows the payment's currency.
    for (int row = 0; row < oBrwPartidas->RowCount(); ++row)
        if (oBrwPartidas->Cell(row, C::kMoneda).toString() == oCbxMoneda->Text())
            oBrwPartidas->SetCell(row, C::kTipoCambio, TipoCambioCelda(Decimal()));
    // After the loop, because the sum converts each row with the rate just changed.
    CalculaSubImpTot();
}

// Cancelling the picker changes nothing. A choice replaces the payer's bank data and customer
// entries, and puts the form of payment and the use back to their defaults, even if the user had
// chosen another form for the previous customer.
void TFCapturaPagoM::BuscaCliente()
{
    // The field is read-only, so its text is empty or the name of the last customer chosen. The
    // query is declared before the picker, which gets a bare pointer to it, and so outlives the
    // dialog.
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Customers(Db(), oEdtCliente->text());
    TFSeleccion picker(this);
    if (!picker.Choose(query.get(), QStringLiteral("Cliente")))
        return;
    oEdtCliente->setText(picker.cNombre);
    m_banco.ShowPayer(picker.cBanco, picker.cCtaBanco, picker.cRFCBanco);
    // Captura takes name and RFC from these entries, not from the text field, so both have to be
    // set together.
    cCFDI.insert(QStringLiteral("NOMCLI"), picker.cNombre);
    cCFDI.insert(QStringLiteral("RFCCLI"), picker.cRFC);
    cCFDI.insert(QStringLiteral("CLAVECLI"), picker.cEquivalencia);
    cFopASAT = Parametros().trimmed(QStringLiteral("FOPASAT"));
    MuestraFormaPago();
    cUso = kPaymentUse;
}

// ---------------------------------------------------------------------------------------------
// The grid

void TFCapturaPagoM::OnLineAdded()
{
    // The row added is looked up by its own series and folio.
    cSerie.clear();
    // BuscaUUID reads the cells only when these two are empty. Left filled, they would make the
    // new row look up the document of an earlier one.
    cFolio.clear();
}

// Returns zero when no rate applies: the document is in the payment's currency, or its stored rate
// is zero or negative, which also keeps the division below from a zero divisor. A payment in pesos
// for a document at 20 gives 1 / 20 = 0.05; a payment at 18 for the same document gives 0.9.
// TipoCambioCelda turns the zero into an empty cell.
Decimal TFCapturaPagoM::TipoCambioPropuesto(const QString& currency, const Decimal& rate) const
{
    const QString payment = oCbxMoneda->Text();
    if (currency == payment || rate <= Decimal(0))
        return Decimal();
    // Pesos per unit of the payment's currency over pesos per unit of the document's.
    const Decimal paymentRate = payment == QLatin1String("MXN") ? Decimal(1) : oMskTipoCambio->Value();
    return paymentRate / rate;
}

// Fills the current row from the document its series and folio name. It runs after either is
// edited and does nothing without a row, a database or both values. For a total of 1500.00 with
// one earlier payment of 500.00, the row shows a balance of 1000.00 and part 2, and CalculaPago
// proposes 1000.00.
void TFCapturaPagoM::BuscaUUID()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0 || !Db())
        return;
    // The handler that calls sets the value just typed; the other one is taken from the row if it
    // is not known yet.
    if (cFolio.isEmpty())
        cFolio = oBrwPartidas->Cell(row, C::kFolio).toString().trimmed();
    if (cSerie.isEmpty())
        cSerie = oBrwPartidas->Cell(row, C::kSerie).toString().trimmed();
    if (cSerie.isEmpty() || cFolio.isEmpty())
        return;
    const PaidDocumentLookup::Result found = PaidDocumentLookup(*Db()).Find(QString(), cSerie, cFolio);
    // A failed query and a document not found empty the row alike, but series and folio stay so
    // that the user can correct them.
    if (found.failed || !found.state) {
        // Nothing of an earlier look-up stays beside a series and folio it does not belong to.
        for (auto guarda : {&TFCapturaPagoM::GuardaUUID, &TFCapturaPagoM::GuardaMetPag, &TFCapturaPagoM::GuardaMoneda})
            (this->*guarda)(QString());
        // The rate becomes an empty cell, while the amounts below become a Decimal zero and the
        // part number an integer zero, as in a new row.
        GuardaTC(QVariant());
        for (auto guarda : {&TFCapturaPagoM::GuardaImpTot, &TFCapturaPagoM::GuardaSalAnt, &TFCapturaPagoM::GuardaImpPag,
                            &TFCapturaPagoM::GuardaSalIns})
            (this->*guarda)(QVariant::fromValue(Decimal()));
        GUardaParcialidad(0);
        if (!found.failed)  // else the data source has said why
            MsgAlert(QStringLiteral("Documento NO localizado"));
        return;
    }
    const PaidDocumentState& s = *found.state;
    const PaidDocument& d = s.document;
    GuardaUUID(d.uuid.toUpper());
    GuardaMetPag(d.MethodKey());
    GuardaMoneda(d.currency);
    GuardaTC(TipoCambioCelda(TipoCambioPropuesto(d.currency, d.exchangeRate)));
    GuardaImpTot(QVariant::fromValue(d.total.round(2)));
    GuardaSalAnt(QVariant::fromValue(s.Balance().round(2)));
    GUardaParcialidad(s.NextPart());
    // Amount and unpaid balance go to zero first, so that nothing of the previous document remains
    // when CalculaPago finds no balance to propose.
    GuardaImpPag(QVariant::fromValue(Decimal()));
    GuardaSalIns(QVariant::fromValue(Decimal()));
    CalculaPago();
}

// Expects the amount paid to be in its cell already. The result is not limited to zero: a balance
// of 1500.00 less 1600.00 is stored as -100.00.
void TFCapturaPagoM::CalculaSalIns()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    oBrwPartidas->SetCell(row, C::kSaldoInsoluto,
                          QVariant::fromValue(Numero(oBrwPartidas->Cell(row, C::kSaldoAnterior)) -
                                              Numero(oBrwPartidas->Cell(row, C::kImportePago))));
}

// Row amounts can be in different currencies, so each passes through InPaymentCurrency with its
// row's rate before it is added. An empty grid gives a total of zero.
void TFCapturaPagoM::CalculaSubImpTot()
{
    Decimal total;
    for (const QVariantList& row : oBrwPartidas->Array())
        total +=
            MultiPaymentSteps::InPaymentCurrency(Numero(row.value(C::kImportePago)), Numero(row.value(C::kTipoCambio)));
    oMskTotal->SetValue(total);
    // A pending store keeps the button enabled even with a total of zero, so that a receipt
    // waiting to be stored can still be completed.
    m_botones.value(QStringLiteral("docfiscaldigital"))->setEnabled(total > Decimal(0) || Pipeline().HasPendingStore());
}

// ---------------------------------------------------------------------------------------------
// Payment data and dialogs

void TFCapturaPagoM::MuestraFormaPago()
{
    // cFopASAT is the source here and the combo only shows it. Unblocked, the combo's handler
    // would write the displayed text back into cFopASAT. Since the handler stays quiet,
    // BloqueEntidades has to be called by hand below.
    const QSignalBlocker quiet(oCbxFormaPago);
    if (cFopASAT.isEmpty())
        oCbxFormaPago->setCurrentIndex(-1);
    else
        oCbxFormaPago->SetText(cFopASAT);
    BloqueEntidades();
}

// Goes by the text on display, so the combo must be up to date before the call. With no form
// selected, an empty text is passed on.
void TFCapturaPagoM::BloqueEntidades()
{
    m_banco.FollowForm(oCbxFormaPago->Text());
}

// The defaults for form of payment and use are set before the dialog opens, and only where they
// are empty, so an earlier choice survives. The payment method is cleared each time.
void TFCapturaPagoM::DatosOpcionales()
{
    cMetodoPago.clear();
    if (cFopASAT.isEmpty())
        cFopASAT = Parametros().trimmed(QStringLiteral("FOPASAT"));
    if (cUso.isEmpty())
        cUso = kPaymentUse;
    satData = TFDatosOpcionales::Exchange(this, Db(), satData);
    // The dialog can change the form of payment, so the combo and the bank fields are brought into
    // line again.
    MuestraFormaPago();
}

void TFCapturaPagoM::DatosAdicionales()
{
    TFDatosAdicionales dialog(this);
    // The dialog works directly on the member through this pointer, unlike the SAT data, which
    // goes in and comes back as a value. ShowModal returns before the dialog is destroyed, and the
    // member outlives both.
    dialog.aDatosAdic = &aDatosAdicionales;
    dialog.ShowModal();
}

// ---------------------------------------------------------------------------------------------
// Generation

CapturedMultiPayment TFCapturaPagoM::Captura() const
{
    // Builds a separate value from the window as it stands and changes nothing, so it can be
    // called at any time once the controls exist.
    CapturedMultiPayment p;
    ReadIdentityRow(p);
    p.currency = oCbxMoneda->Text();
    p.exchangeRate = oMskTipoCambio->Value();
    p.customerName = cCFDI.value(QStringLiteral("NOMCLI"));
    p.customerRfc = cCFDI.value(QStringLiteral("RFCCLI"));
    CapturedPaymentData& pay = p.payment;
    pay.date = oDteFechaPago->Date();
    pay.time = oEdtHora->text();
    // Taken from the member; the combo's handler and MuestraFormaPago keep it equal to the form in
    // sight.
    pay.form = cFopASAT;
    pay.operationNumber = oEdtOperacion->text();
    pay.bank = m_banco.Sent();
    pay.chainType = m_banco.chain->Text();
    // Filled by position: file, certificate number, original chain and seal must keep this order.
    pay.spei = {cArcXMLS, cNumCerS, cCadOriS, cSelDigS};
    // A payment receipt relates a CFDI with type 04 only.
    p.related.relationType = kPaymentRelationType;
    p.related.uuid = cUUIDR;
    for (const QVariantList& row : oBrwPartidas->Array()) {
        // Rows go over in grid order and none is skipped, not even a blank one or one with a zero
        // amount.
        CapturedPaidRow r;
        r.series = row.value(C::kSerie).toString();
        r.folioText = row.value(C::kFolio).toString();
        r.amount = Numero(row.value(C::kImportePago));
        r.exchangeRate = Numero(row.value(C::kTipoCambio));
        // The shown values record what the user saw in the grid, kept apart from the amount and
        // the rate that can be typed.
        r.shownUuid = row.value(C::kUuid).toString();
        r.shownBalance = Numero(row.value(C::kSaldoAnterior));
        r.shownPart = row.value(C::kParcialidad).toInt();
        p.rows.append(r);
    }
    p.comments = oMemComentarios->toPlainText();
    p.additionalData = aDatosAdicionales;
    return p;
}

// The steps get their own capture, taken at this moment; what is typed afterwards does not reach
// them.
std::unique_ptr<PaymentReceiptSteps> TFCapturaPagoM::MakeReceiptSteps()
{
    return std::make_unique<MultiPaymentSteps>(Captura());
}

// A change of currency would blank row rates and recalculate the total, so the combo is locked as
// long as free is false.
void TFCapturaPagoM::LockWhilePending(bool free)
{
    oCbxMoneda->setEnabled(free);
}

// Proposes the folio after the one used, 121 after 120, and empties customer, rows, bank data and
// comments. The currency and the series selected are not reset by these lines, so the next receipt
// can go on with them.
void TFCapturaPagoM::LimpiaCaptura(qint64 folioUsed)
{
    Folio()->setText(FolioText(folioUsed + 1));
    oBrwPartidas->SetArray({});
    cSerie.clear();
    cFolio.clear();
    oEdtCliente->clear();
    LimpiaBanco();
    oEdtOperacion->clear();
    oMemComentarios->clear();
    // Must come before cFopASAT is set again below: the dialog's data includes the form of
    // payment, and emptying it afterwards would lose the default.
    satData = {};
    // The next receipt starts again from the parameters' form of payment, in sight.
    cFopASAT = Parametros().trimmed(QStringLiteral("FOPASAT"));
    MuestraFormaPago();
    // Clearing the text field is not enough, because Captura would still find the previous
    // customer in these entries.
    for (const char* entry : {"NOMCLI", "RFCCLI", "CLAVECLI"})
        cCFDI.insert(QString::fromLatin1(entry), QString());
    // Starts the additional data afresh under the same conditions as CargaDatos, so nothing
    // entered for the stored receipt is carried over.
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES")) && Db())
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
}

// Translates a refusal into the control the user should go to. A missing row leads to the button
// that adds one; a refusal that concerns neither a row nor a field gives null.
QWidget* TFCapturaPagoM::RefusalTarget(const CaptureRefusal& refusal)
{
    using namespace PaymentField;
    if (refusal.focus == CaptureFocus::AddLine)
        return m_botones.value(QStringLiteral("agregar"));
    if (refusal.focus != CaptureFocus::Field)
        return nullptr;
    switch (refusal.field) {
    // The form of payment and the related CFDI come from the SAT-data dialog here.
    case kPaymentForm:
    case kRelatedButton:
        return m_botones.value(QStringLiteral("row_add_before"));
    case kCustomer:
        return m_botones.value(QStringLiteral("cliente"));
    case kCurrency:
        return oCbxMoneda;
    case kExchangeRate:
        return oMskTipoCambio;
    case kPaymentDate:
        return oDteFechaPago;
    case kPaymentTime:
        return oEdtHora;
    case kOperationNumber:
        return oEdtOperacion;
    // Fields without a case of their own are left to the bank controls, so a new field outside the
    // bank data needs a case above.
    default:
        return m_banco.Target(refusal.field);
    }
}
