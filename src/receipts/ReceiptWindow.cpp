/*
 * Runs the capture window that fee and lease receipts share: it builds the controls, keeps each
 * edited line's amount in step with its quantity and price, and shows the totals. Captura gathers
 * controls, grid and SAT data into one CapturedFeeLease, which feeds both the totals and the
 * generation steps. Grid cells are addressed by field through Columna, because the two kinds lay
 * out their columns differently. CreateForm has to run before CargaDatos, which fills the
 * controls. PrepareGeneration settles the amounts and SAT data that Captura reads, so it belongs
 * before MakeSteps; ClearAfterStored then empties the window for the next receipt.
 */
#include "receipts/ReceiptWindow.h"

#include "documents/CaptureChecks.h"
#include "documents/CaptureLookups.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/DocumentPipeline.h"
#include "documents/EngineText.h"
#include "documents/TFDatosOpcionales.h"
#include "documents/TFSeleccion.h"
#include "foundation/Monedas.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Picture.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "receipts/ReceiptSteps.h"
#include "receipts/ReceiptValidation.h"
#include "shell/AppData.h"
#include "shell/Parametros.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kError = QStringLiteral("Error...");
// Amounts up to what the engine receives of a receipt: eight integer digits.
const QString kPictureImporte = QStringLiteral("##,###,###.##");

// The six amount fields: name, caption.
struct AmountField {
    // The key of the field in m_importes and m_leyendas, and the end of its object name. Captura,
    // MuestraImportes and RefusalTarget spell the same names, so renaming one here means renaming
    // it there: a lookup of an unknown name gives a null pointer.
    const char* name;
    const char* caption;
};
// The order is that of the rows in the totals panel. The lookups go by name and don't depend on
// it.
constexpr AmountField kImportes[] = {
    {"Suma", "Hon./Sub."},     {"IVA", "I.V.A."},         {"Subtotal", "Subtotal"},
    {"RetIVA", "Ret. I.V.A."}, {"RetISR", "Ret. I.S.R."}, {"Total", "Total"},
};

}  // namespace

ReceiptWindow::ReceiptWindow(QWidget* opener, ReceiptKind kind, QString title, OptionRef option, QString rfcRule)
    : LineCaptureWindow(opener, option, std::move(rfcRule)), m_kind(kind), m_title(std::move(title))
{}

ReceiptWindow::~ReceiptWindow() = default;

// Captura stores this rate in the receipt, but ReceiptRatesOf uses the stored one only for a
// lease. For a fee receipt it reads CAP_DIR_IVA itself, so a change here would not alter the
// totals of a fee.
Decimal ReceiptWindow::TasaIVA() const
{
    return Parametros().number(QStringLiteral("CAP_DIR_IVA"));
}

int ReceiptWindow::Columna(ReceiptLine::Field field) const
{
    return ReceiptColumn(m_kind, field);
}

int ReceiptWindow::Columna(LineField field) const
{
    // Indexed by the value of LineField, so the entries must stay in the order of that
    // enumeration. A misplaced entry would send a value to another column without any error.
    static constexpr ReceiptLine::Field kFields[] = {
        ReceiptLine::kCode,  ReceiptLine::kDescription, ReceiptLine::kUnit,       ReceiptLine::kQuantity,
        ReceiptLine::kPrice, ReceiptLine::kAmount,      ReceiptLine::kProductKey, ReceiptLine::kUnitKey,
    };
    return Columna(kFields[int(field)]);
}

// Only places controls that already exist. Row 0 is left to the caller, and the date field is not
// placed here although the tab chain starts from it.
void ReceiptWindow::ColocaIdentidad(QGridLayout* grid)
{
    // The grid must already be installed in a widget, which becomes the parent of the labels.
    QWidget* group = grid->parentWidget();
    grid->addWidget(Etiqueta(QStringLiteral("Serie"), group, "red"), 1, 0);
    grid->addWidget(oCbxSerie, 1, 1);
    grid->addWidget(Etiqueta(QStringLiteral("Folio"), group, "red"), 1, 2);
    grid->addWidget(oEdtFolio, 1, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Formato"), group, "red"), 2, 0);
    grid->addWidget(oCbxFormato, 2, 1, 1, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Moneda"), group), 3, 0);
    grid->addWidget(oCbxMoneda, 3, 1, 1, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Tipo de Cambio"), group), 4, 0);
    grid->addWidget(oMskTipoCambio, 4, 1);
    // The empty row 5 takes the spare height and keeps the rows above it together.
    grid->setRowStretch(5, 1);
    // Each call puts its second control right after its first, so the pairs have to follow the
    // order in which the user walks the fields.
    setTabOrder(oDteFecha->LineEdit(), oCbxSerie);
    setTabOrder(oCbxSerie, oEdtFolio);
    setTabOrder(oEdtFolio, oCbxFormato);
    setTabOrder(oCbxFormato, oCbxMoneda);
    setTabOrder(oCbxMoneda, oMskTipoCambio);
}

QList<ArrayColumn> ReceiptWindow::ColumnasPrecioYClaves()
{
    // The amount column has no editor because its value is derived: GuardaCantidad and
    // GuardaPrecio write it together with the cell they change.
    return {ColumnaPrecio(100, QStringLiteral("#,###,###.##")),
            Column("Importe", 100, CellEditor::None, QStringLiteral("##,###,###.##")), ColumnaCvePS(),
            ColumnaCveUni(130)};
}

// ---------------------------------------------------------------------------------------------
// Controls

void ReceiptWindow::CreateForm()
{
    setWindowTitle(m_title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, m_title));

    auto* top = new QHBoxLayout;
    auto* documento = new QGroupBox(QStringLiteral("Documento"), this);
    auto* documentoGrid = new QGridLayout(documento);
    CreaIdentidad(documento, 9);
    SetEnterHandler(oCbxSerie, [this] { CargaSeries(); });
    CreaDocumento(documentoGrid);
    top->addWidget(documento);
    auto* cliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    CreaCliente(new QGridLayout(cliente), 2);
    Cliente().PickButton()->setToolTip(QStringLiteral("Buscar cliente"));
    top->addWidget(cliente, 1);
    layout->addLayout(top);

    auto* bar = new QHBoxLayout;
    CreaBotones(bar);
    layout->addLayout(bar);

    CreaPartidas();
    // The grid must exist before its selection model can be connected, hence the place after
    // CreaPartidas. From here on the memo follows the current row.
    connect(oBrwPartidas->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefrescaConcepto(); });
    layout->addWidget(oBrwPartidas, 1);

    auto* bottom = new QHBoxLayout;
    auto* concepto = new QVBoxLayout;
    concepto->addWidget(Etiqueta(QStringLiteral("Descripción o Concepto"), this, "blue"));
    oMemConcepto = new QPlainTextEdit(this);
    oMemConcepto->setObjectName(QStringLiteral("oMemConcepto"));
    // Typed in capitals, as the description cells.
    connect(oMemConcepto, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = oMemConcepto->toPlainText();
        if (text != text.toUpper()) {
            // Replacing the text sends the cursor to the start, so its position is kept and put
            // back. Typing "a" after "PAGO " leaves the cursor at 6; the text becomes "PAGO A" and
            // the cursor returns to 6. Without the blocker, setPlainText would call this handler
            // again from within itself.
            QTextCursor cursor = oMemConcepto->textCursor();
            const int position = cursor.position();
            const QSignalBlocker block(oMemConcepto);
            oMemConcepto->setPlainText(text.toUpper());
            cursor = oMemConcepto->textCursor();
            cursor.setPosition(position);
            oMemConcepto->setTextCursor(cursor);
        }
    });
    // The memo reaches the grid when the focus leaves it, not at each keystroke.
    SetLeaveHandler(oMemConcepto, [this] {
        AfectaDescArray();
        return true;
    });
    concepto->addWidget(oMemConcepto);
    bottom->addLayout(concepto, 1);
    // CreaTotales sets m_totalsGrid, so it must come before CreaTotalesPropios receives that grid.
    bottom->addWidget(CreaTotales());
    CreaTotalesPropios(m_totalsGrid);
    layout->addLayout(bottom);

    auto* footer = new QHBoxLayout;
    footer->addWidget(Etiqueta(QStringLiteral("Los datos en color rojo son obligatorios."), this, "red"));
    footer->addStretch();
    auto* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &ReceiptWindow::Salir);
    footer->addWidget(salir);
    layout->addLayout(footer);
}

void ReceiptWindow::CreaBotones(QHBoxLayout* bar)
{
    AddLineButtons(bar);
    AddButton(bar, "row_add_before", "Datos SAT", Consejo(QStringLiteral("Datos Opcionales SAT")),
              [this] { DatosOpcionales(); });
    AddButtons(bar);
    AddGenerateButton(bar);
    // The print button is never shown: the document is printed when it is generated.
    QToolButton* imprime =
        AddButton(bar, "impdet", "Imprimir", Consejo(QStringLiteral("Imprime PDF del Comprobante Fiscal Digital")),
                  [this] { ImprimirCFD(); });
    imprime->setVisible(false);

    bar->addSpacing(20);
    oChkRetIVA = new QCheckBox(QStringLiteral("Aplica Retención de I.V.A."), this);
    oChkRetIVA->setObjectName(QStringLiteral("oChkRetIVA"));
    oChkRetISR = new QCheckBox(QStringLiteral("Aplica Retención de I.S.R."), this);
    oChkRetISR->setObjectName(QStringLiteral("oChkRetISR"));
    oChkManual = new QCheckBox(QStringLiteral("Permitir modificación manual\nde Importes e Impuestos"), this);
    oChkManual->setObjectName(QStringLiteral("oChkManual"));
    // Ticked but hidden is the state where manual amounts are not offered. That is why
    // ImportesManuales doesn't rely on the tick alone.
    oChkManual->setChecked(true);
    oChkManual->setVisible(false);
    // The amount fields open or close when the focus leaves the box, not at the click.
    SetLeaveHandler(oChkManual, [this] {
        AbreCierraImportesImpuestos();
        return true;
    });
    bar->addWidget(oChkRetIVA);
    bar->addWidget(oChkRetISR);
    bar->addWidget(oChkManual);
    bar->addStretch();
}

QWidget* ReceiptWindow::CreaTotales()
{
    auto* panel = new QWidget(this);
    m_totalsGrid = new QGridLayout(panel);
    m_totalsGrid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const AmountField& field : kImportes) {
        const QString name = QString::fromLatin1(field.name);
        auto* caption = Etiqueta(QString::fromUtf8(field.caption), panel);
        auto* edit = new TMaskEdit(panel, kPictureImporte);
        edit->setObjectName(QStringLiteral("oMsk") + name);
        edit->setAlignment(Qt::AlignRight);
        // The fields start closed, and AbreCierraImportesImpuestos is what opens them. The style
        // below keeps the normal text colour while they are disabled, so the totals stay readable.
        edit->setEnabled(false);
        edit->setMinimumWidth(140);
        edit->setStyleSheet(QStringLiteral("QLineEdit:disabled { color: palette(text); }"));
        m_totalsGrid->addWidget(caption, row, 0);
        m_totalsGrid->addWidget(edit, row, 3);
        m_importes.insert(name, edit);
        m_leyendas.insert(name, caption);
        ++row;
    }
    QFont bold = m_leyendas.value(QStringLiteral("Total"))->font();
    bold.setBold(true);
    m_leyendas.value(QStringLiteral("Total"))->setFont(bold);
    m_importes.value(QStringLiteral("Total"))->setFont(bold);
    return panel;
}

// The name must be one of those in kImportes, because the label found is used without a test for
// null.
void ReceiptWindow::SetTotalCaption(const QString& name, const QString& caption)
{
    m_leyendas.value(name)->setText(caption);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void ReceiptWindow::OnInitialize()
{
    CargaDatos();
}

void ReceiptWindow::CargaDatos()
{
    OpenCapture();
    CargaMonedas();
    PonColumnas(Columnas());
    oBrwPartidas->SetArray({});
    oDteFecha->SetDate(QDate::currentDate());
    // Amounts can be typed over only where the settings file allows it (exactly "True").
    if (Pipeline().Environment().DesignFlag(QStringLiteral("CambioImporteImpuesto"))) {
        // Shown but unticked, so offering the box doesn't turn manual amounts on by itself; the
        // user has to tick it.
        oChkManual->setVisible(true);
        oChkManual->setChecked(false);
    }
    // Emptied before CargaDatosPropios, so that anything set there for the new capture is kept.
    satData = {};
    CargaDatosPropios();
    // Showing zero amounts also resets nRetIVA and nRetISR, which clearing the fields alone would
    // not do. The fields are cleared afterwards so that the window doesn't open with the zeros in
    // them.
    MuestraImportes(ReceiptAmounts{});
    for (TMaskEdit* edit : std::as_const(m_importes))
        edit->clear();
    // The series of the kind, and the folio of the first, are there when the window opens.
    OfferFirstSeries();
    FocusControl(FocoInicial());
    StoreWaiting();
}

// ---------------------------------------------------------------------------------------------
// Lines

QString ReceiptWindow::LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const
{
    // An unticked withholding keeps its plain caption; a ticked one gets a space and the rate of
    // the given parameter after it.
    return ticked ? base + QLatin1Char(' ') + RateText(Parametros().number(QString::fromLatin1(parameter))) : base;
}

int ReceiptWindow::NewLineColumn() const
{
    // A negative column means there is no current cell; the new line then starts at the first
    // column.
    return std::max(oBrwPartidas->CurrentColumn(), 0);
}

// Repeating this for later lines does no harm: the boxes are already closed, and the captions are
// simply written again with the rates in force.
void ReceiptWindow::OnLineAdded()
{
    // The withholdings are fixed for the document once it has a line; the reset frees them.
    oChkRetIVA->setEnabled(false);
    oChkRetISR->setEnabled(false);
    // The choice between computed and typed amounts is closed along with the withholdings, so it
    // has to be made before the first line.
    oChkManual->setEnabled(false);
    SetTotalCaption(QStringLiteral("RetIVA"),
                    LeyendaRetencion(oChkRetIVA->isChecked(), "CAP_RET_IVA", QStringLiteral("Ret. I.V.A.")));
    SetTotalCaption(QStringLiteral("RetISR"),
                    LeyendaRetencion(oChkRetISR->isChecked(), "CAP_RET_ISR", QStringLiteral("Ret. I.S.R.")));
}

// Lets callers name a field where the base window expects a column number. The field must have a
// column in this kind of receipt, otherwise the base would get -1.
void ReceiptWindow::GuardaCelda(ReceiptLine::Field field, const QVariant& value)
{
    LineCaptureWindow::GuardaCelda(Columna(field), value);
}

void ReceiptWindow::GuardaDescripcion(const QVariant& value)
{
    LineCaptureWindow::GuardaDescripcion(value);
    // The memo repeats what the base has just stored. Its signal is left on here, so the text also
    // passes through the capitals handler.
    oMemConcepto->setPlainText(value.toString());
}

// A quantity or price changed to 0 or less is refused where it is typed: the cell keeps its
// value, so that every line's amount stays its quantity times its price.
bool ReceiptWindow::ValorPositivo(const QVariant& value, const QString& what)
{
    if (Decimal::fromVariant(value) > Decimal())
        return true;
    // The message is shown here, so a caller that gets false only has to return.
    MsgStop(what + QStringLiteral(" debe ser mayor que 0."), kError);
    return false;
}

// An amount the receipt cannot carry is refused where it is typed: the cell keeps its value.
void ReceiptWindow::GuardaCantidad(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    // The row is tested first, so with no current line nothing is said about the value.
    if (row < 0 || !ValorPositivo(value, QStringLiteral("La cantidad")))
        return;
    const Decimal quantity = Decimal::fromVariant(value);
    const Decimal price = Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kPrice)));
    const Decimal amount = LineAmount(quantity, price);
    // Nothing is written until every test has passed, so quantity and amount change together or
    // not at all. Quantity 3 at 33.33 stores 99.99; a refusal leaves the old quantity beside its
    // old amount.
    if (!ImporteAdmitido(price, amount, AmountWidth::Short))
        return;
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kQuantity), QVariant::fromValue(quantity));
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kAmount), QVariant::fromValue(amount));
}

void ReceiptWindow::GuardaPrecio(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    // Rounded before any test, so that the price stored is the one the amount is computed from:
    // 10.126 becomes 10.13. LineaDe rounds the same way when it reads the cell back.
    const Decimal price = Decimal::fromVariant(value).round(2);
    const Decimal stored = Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kPrice)));
    // Passing over the price of a new line (0) without typing one says nothing.
    if (price == stored && price.isZero())
        return;
    if (!ValorPositivo(QVariant::fromValue(price), QStringLiteral("El precio unitario")))
        return;
    const Decimal amount =
        LineAmount(Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kQuantity))), price);
    if (!ImporteAdmitido(price, amount, AmountWidth::Short))
        return;
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kPrice), QVariant::fromValue(price));
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kAmount), QVariant::fromValue(amount));
}

void ReceiptWindow::RefrescaConcepto()
{
    const int row = oBrwPartidas->CurrentRow();
    // The memo only mirrors a stored description here. With signals on, the capitals handler would
    // rewrite it. Without a current row the memo is left empty.
    const QSignalBlocker block(oMemConcepto);
    oMemConcepto->setPlainText(row >= 0 ? oBrwPartidas->Cell(row, Columna(ReceiptLine::kDescription)).toString()
                                        : QString());
}

// Writes to whichever row is current at this moment, so it has to run before the row changes:
// RefrescaConcepto then replaces the memo with the text of the new row. With no current row the
// text is not stored.
void ReceiptWindow::AfectaDescArray()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row >= 0)
        oBrwPartidas->SetCell(row, Columna(ReceiptLine::kDescription), oMemConcepto->toPlainText());
}

// ---------------------------------------------------------------------------------------------
// Amounts

ReceiptLine ReceiptWindow::LineaDe(const QVariantList& row) const
{
    // A field without a column in this kind reads as empty: the account on a fee receipt, the
    // exempt mark on a lease. The number reader below has no such test, as quantity and price have
    // a column in both kinds.
    auto text = [&](ReceiptLine::Field field) {
        const int column = Columna(field);
        return column >= 0 ? row.value(column).toString() : QString();
    };
    auto number = [&](ReceiptLine::Field field) { return Decimal::fromVariant(row.value(Columna(field))); };
    ReceiptLine line;
    line.code = text(ReceiptLine::kCode);
    line.description = text(ReceiptLine::kDescription);
    line.account = text(ReceiptLine::kAccount);
    line.unit = text(ReceiptLine::kUnit);
    line.quantity = number(ReceiptLine::kQuantity);
    line.price = number(ReceiptLine::kPrice).round(2);
    line.productKey = text(ReceiptLine::kProductKey);
    line.unitKey = text(ReceiptLine::kUnitKey);
    // Whatever follows the capitals SI is ignored. An empty cell gives false, so a lease line is
    // never exempt.
    line.exempt = text(ReceiptLine::kExempt).startsWith(QStringLiteral("SI"));
    return line;
}

CapturedFeeLease ReceiptWindow::Captura() const
{
    CapturedFeeLease r;
    r.kind = m_kind;
    r.typeName = TipoDocumento();
    LeeDocumento(r, r.currencyItem, r.exchangeRateText);
    r.customer = LeeCliente();
    r.sat = satData;
    r.withholdIva = oChkRetIVA->isChecked();
    r.withholdIsr = oChkRetISR->isChecked();
    r.ivaPercent = TasaIVA();
    // Lines are taken in grid order, which lets the checks use a line's index as the row to point
    // at.
    for (const QVariantList& row : oBrwPartidas->Array())
        r.lines.append(LineaDe(row));
    r.additionalData = aDatosAdicionales;
    // typedAmounts stays unset for computed amounts, and ValidateReceiptValues then skips the
    // arithmetic check on typed values.
    if (ImportesManuales()) {
        auto value = [this](const char* name) { return m_importes.value(QString::fromLatin1(name))->Value(); };
        // The six values are passed by position, so their order must match the members of
        // TypedReceiptAmounts.
        r.typedAmounts = TypedReceiptAmounts{value("Suma"),   value("IVA"),    value("Subtotal"),
                                             value("RetIVA"), value("RetISR"), value("Total")};
    }
    return r;
}

void ReceiptWindow::MuestraImportes(const ReceiptAmounts& a)
{
    nRetIVA = a.ivaWithheld;
    nRetISR = a.isrWithheld;
    // The field Suma shows the subtotal before tax, while the field Subtotal shows it with IVA:
    // 1,000.00 and 160.00 of IVA appear as 1,000.00 and 1,160.00.
    const QPair<const char*, Decimal> values[] = {
        {"Suma", a.subtotal},      {"IVA", a.iva},     {"Subtotal", a.subtotalWithIva()}, {"RetIVA", a.ivaWithheld},
        {"RetISR", a.isrWithheld}, {"Total", a.total},
    };
    for (const auto& [name, value] : values)
        m_importes.value(QString::fromLatin1(name))->SetValue(value);
}

// Overwrites all six amount fields, including anything typed in them; PrepareGeneration therefore
// doesn't call it when manual amounts are on.
void ReceiptWindow::CalculaSubImpTot()
{
    // The rates are read afresh: an edit of the parameters shows at the next computation.
    Pipeline().Environment().Refresh();
    // Called before Captura reads the grid, so that whatever it fills in is part of the capture.
    UnidadPorOmision();
    MuestraImportes(ReceiptAmountsOf(Captura(), Parametros()));
    ActualizaBotones();
}

void ReceiptWindow::ActualizaBotones()
{
    // Reads the sum from its field, so MuestraImportes has to run first. The sum decides, not the
    // total: a cleared form leaves the button disabled after the next call.
    Boton(QStringLiteral("docfiscaldigital"))
        ->setEnabled(m_importes.value(QStringLiteral("Suma"))->Value() > Decimal());
}

// Opens the subtotal and the total along with the rest, although they follow from the other four;
// CheckTypedAmounts holds them to that arithmetic.
void ReceiptWindow::AbreCierraImportesImpuestos()
{
    for (TMaskEdit* edit : std::as_const(m_importes))
        edit->setEnabled(oChkManual->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Customer and article

std::unique_ptr<TSQLQuery> ReceiptWindow::ArticulosDe(const QString& typed) const
{
    return CaptureLookups::ArticlesDescribed(Db(), typed);
}

// ---------------------------------------------------------------------------------------------
// SAT data

// ---------------------------------------------------------------------------------------------
// Generation

void ReceiptWindow::ImprimirCFD()
{
    // The print button is never shown; it only says when the kind's template is missing.
    if (Db() && KindTemplateMissing(*Db(), TipoDocumento(), Parametros()))
        MsgStop(QStringLiteral("NO Existe la Plantilla configurada\r\nNO se puede crear PDF"), kError);
}

bool ReceiptWindow::ImportesManuales() const
{
    // A lease receipt always carries the amounts of its lines.
    return m_kind == ReceiptKind::Fee && !oChkManual->isHidden() && oChkManual->isChecked();
}

void ReceiptWindow::PrepareGeneration()
{
    // Lowered here and raised in ClearAfterStored, so it shows whether this run got as far as a
    // stored receipt.
    lGeneroXML = false;
    // The amounts are those of the lines, unless they are open to manual change: then what the
    // fields hold is the receipt's, checked by the road.
    if (!ImportesManuales())
        CalculaSubImpTot();
    // A receipt whose SAT data were never opened takes the parameters' defaults, as the SAT-data
    // dialog would have proposed them.
    AplicaDatosSATPorDefecto();
}

std::unique_ptr<DocumentSteps> ReceiptWindow::MakeSteps()
{
    // The steps get a capture taken at this moment, so the fields must already hold the final
    // amounts and satData its defaults.
    return std::make_unique<ReceiptSteps>(Captura(), Pipeline().Environment());
}

void ReceiptWindow::ClearAfterStored(qint64)
{
    lGeneroXML = true;
    LimpiaCaptura();
}

// Only the rate field and the six amounts are resolved here; every other focus is left to the base
// window.
QWidget* ReceiptWindow::RefusalTarget(const CaptureRefusal& refusal)
{
    switch (refusal.focus) {
    case CaptureFocus::IvaRate:
        return FocoTasa();
    case CaptureFocus::Field: {
        // Indexed by TypedReceiptAmounts::Field, whose values must run from 1 to 6 in this order:
        // 4 leads to RetIVA. Slot 0 stands for no field, and it or a number out of range gives a
        // null target.
        static const char* const kFields[] = {"", "Suma", "IVA", "Subtotal", "RetIVA", "RetISR", "Total"};
        const bool known = refusal.field > 0 && refusal.field < int(std::size(kFields));
        return known ? m_importes.value(QString::fromLatin1(kFields[refusal.field])) : nullptr;
    }
    default:
        return LineCaptureWindow::RefusalTarget(refusal);
    }
}

// Prepares the window for another receipt without reopening it. The series, template and currency
// controls are not reset here, so the next receipt starts from the same choices.
void ReceiptWindow::LimpiaCaptura()
{
    oEdtFolio->clear();
    LimpiaCliente();
    {
        const QSignalBlocker block(oMemConcepto);
        oMemConcepto->clear();
    }
    oBrwPartidas->SetArray({});
    for (TMaskEdit* edit : std::as_const(m_importes))
        edit->clear();
    // With the grid empty, the boxes that OnLineAdded closed can be changed again. The two
    // withholdings keep their ticks for the next receipt, while manual amounts have to be chosen
    // anew.
    oChkRetIVA->setEnabled(true);
    oChkRetISR->setEnabled(true);
    oChkManual->setEnabled(true);
    oChkManual->setChecked(false);
    // The payment form and the CFDI use stay for the next receipt; what belongs to this one goes,
    // its related document with it.
    satData.paymentConditions.clear();
    satData.paymentMethod.clear();
    satData.accountNumber.clear();
    satData.discountReason.clear();
    satData.relationType.clear();
    satData.relatedUuid.clear();
    LimpiaPropios();
}
