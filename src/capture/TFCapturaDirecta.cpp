/*
 * Runs the window in which invoices, credit notes and debit notes are typed by hand. The lines
 * live in the grid oBrwPartidas and the rest in the controls and satData; Captura gathers them
 * into a CapturedDocument whenever amounts, a preview or a generation need one. Edits to cells and
 * rates lead to a recalculation from that snapshot, whose results MuestraImportes shows and
 * ActualizaBotones reads to enable the buttons. For a generation, PrepareGeneration completes the
 * data, MakeSteps hands a snapshot to InvoiceSteps, and ClearAfterStored empties the window for
 * the next document.
 */
#include "capture/TFCapturaDirecta.h"

#include "capture/InvoiceSteps.h"
#include "capture/TFPedimentos.h"
#include "documents/CaptureLookups.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/DocumentPipeline.h"
#include "documents/EngineText.h"
#include "documents/TFDatosAdicionales.h"
#include "documents/TFDatosOpcionales.h"
#include "documents/TFSeleccion.h"
#include "foundation/Monedas.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Picture.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "shell/AppData.h"
#include "shell/Parametros.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// RefusalTarget compares the column of a refused line with kPedimento, so both numberings must
// agree. Adding or removing a column on one side only shifts this last value and stops the build.
static_assert(int(TFCapturaDirecta::kPedimento) == int(CapturedLine::kCustomsNumber),
              "grid columns follow the line fields");

namespace {

const QString kTitulo = QStringLiteral("Captura Directa de Facturas, Notas de Crédito y Cargo");
const QString kPictureTotal = QStringLiteral("###,###,###,###.##");
const QString kPicturePorcentaje = QStringLiteral("9,999,999.99");

Decimal Numero(const QVariant& value)
{
    return Decimal::fromVariant(value);
}

}  // namespace

TFCapturaDirecta::TFCapturaDirecta(QWidget* opener)
    : LineCaptureWindow(opener, kOption,
                        QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-'"))
{}

TFCapturaDirecta::~TFCapturaDirecta() = default;

// ---------------------------------------------------------------------------------------------
// Controls

void TFCapturaDirecta::CreateForm()
{
    setWindowTitle(kTitulo);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    auto* banner = new QLabel(kTitulo, this);
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(bannerFont.pointSize() + 4);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    layout->addWidget(banner);

    auto* top = new QHBoxLayout;
    auto* documento = new QGroupBox(QStringLiteral("Documento"), this);
    auto* documentoGrid = new QGridLayout(documento);
    CreaDocumento(documentoGrid);
    top->addWidget(documento);
    auto* cliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    CreaCliente(new QGridLayout(cliente), 3);
    // The sample has 14 characters, one more than the longest RFC of 13, so a full RFC stays
    // readable with a little room to spare.
    Rfc()->setMinimumWidth(Rfc()->fontMetrics().horizontalAdvance(QStringLiteral("XAXX010101000W")) + 8);
    top->addWidget(cliente, 1);
    layout->addLayout(top);

    auto* bar = new QHBoxLayout;
    CreaBotones(bar);
    layout->addLayout(bar);

    auto* partidas = Etiqueta(QStringLiteral("P a r t i d a s"), this);
    partidas->setAlignment(Qt::AlignCenter);
    partidas->setStyleSheet(QStringLiteral("background: #2f4f7f; color: white; font-weight: bold"));
    layout->addWidget(partidas);
    CreaPartidas();
    // The only widget in this layout with a stretch factor, so extra window height goes to the
    // lines.
    layout->addWidget(oBrwPartidas, 1);

    auto* docBanner = Etiqueta(QStringLiteral("D o c u m e n t o"), this);
    docBanner->setAlignment(Qt::AlignCenter);
    docBanner->setStyleSheet(partidas->styleSheet());
    layout->addWidget(docBanner);
    auto* bottom = new QHBoxLayout;
    auto* comentarios = new QVBoxLayout;
    comentarios->addWidget(Etiqueta(QStringLiteral("Comentarios del Documento"), this, "blue"));
    oMemComentarios = new QPlainTextEdit(this);
    oMemComentarios->setObjectName(QStringLiteral("oMemComentarios"));
    oMemComentarios->setFixedWidth(445);
    // As high as the totals beside it: the rest of the height is the lines grid's.
    oMemComentarios->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    comentarios->addWidget(oMemComentarios, 1);
    // The footer under the comments and "&Salir" under the totals: the lines grid keeps the height.
    comentarios->addWidget(Etiqueta(QStringLiteral("Los datos en color rojo son obligatorios."), this, "red"));
    bottom->addLayout(comentarios);
    bottom->addStretch();
    auto* totales = new QVBoxLayout;
    totales->addWidget(CreaTotales());
    auto* salir = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    connect(salir, &QPushButton::clicked, this, &TFCapturaDirecta::Salir);
    totales->addWidget(salir, 0, Qt::AlignRight);
    bottom->addLayout(totales);
    layout->addLayout(bottom);
}

void TFCapturaDirecta::CreaDocumento(QGridLayout* grid)
{
    QWidget* group = grid->parentWidget();
    // The two Crea calls make the controls that the grid places below, so they have to run before
    // the addWidget lines.
    CreaTipo(group, {QStringLiteral("Facturas"), QStringLiteral("Notas de Crédito"), QStringLiteral("Notas de Cargo")});
    CreaIdentidad(group, 14);
    // Stays disabled while the list has no series to choose from; LockWhilePending keeps the same
    // rule.
    oCbxSerie->setEnabled(false);

    grid->addWidget(Etiqueta(QStringLiteral("Tipo"), group, "red"), 0, 0);
    grid->addWidget(oCbxTipo, 0, 1);
    grid->addWidget(Etiqueta(QStringLiteral("Fecha"), group, "red"), 0, 2);
    grid->addWidget(oDteFecha, 0, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Serie"), group, "red"), 1, 0);
    grid->addWidget(oCbxSerie, 1, 1);
    grid->addWidget(oEdtFolio, 1, 2, 1, 2);
    grid->addWidget(Etiqueta(QStringLiteral("Formato"), group, "red"), 2, 0);
    grid->addWidget(oCbxFormato, 2, 1, 1, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Moneda"), group), 3, 0);
    grid->addWidget(oCbxMoneda, 3, 1);
    grid->addWidget(Etiqueta(QStringLiteral("Tipo de Cambio"), group), 3, 2);
    grid->addWidget(oMskTipoCambio, 3, 3);
    grid->setRowStretch(4, 1);
}

void TFCapturaDirecta::CreaBotones(QHBoxLayout* bar)
{
    AddLineButtons(bar);
    AddButton(bar, "package", "Pedimento", Consejo(QStringLiteral("Consulta y llenado de información aduanal")),
              [this] { Pedimento(); });
    AddButton(bar, "row_add_before", "Datos SAT", Consejo(QStringLiteral("Datos del SAT")),
              [this] { DatosOpcionales(); });
    AddDatosAdicionalesButton(bar);
    // The addenda button is never shown: nothing in the application fills an addenda here.
    QToolButton* adenda = AddButton(bar, "adenda", "Adenda", Consejo(QStringLiteral("Consulta y llenado de adenda")),
                                    [this] { Adenda(); });
    adenda->setVisible(false);
    adenda->setEnabled(false);
    QToolButton* previo = AddButton(
        bar, "impdet", "Previo", Consejo(QStringLiteral("Imprime Previo del Documento"), QStringLiteral("Información")),
        [this] { ImprimirCFD(); });
    // Starts hidden and disabled. CargaDatos shows it when the "Preview" design flag is set, and
    // ActualizaBotones enables it once the subtotal is above zero.
    previo->setVisible(false);
    previo->setEnabled(false);
    AddGenerateButton(bar);

    bar->addSpacing(20);
    oChkIEPS = new QCheckBox(QStringLiteral("Aplicar I.E.P.S. en todas las partidas"), this);
    oChkIEPS->setObjectName(QStringLiteral("oChkIEPS"));
    // Toggling changes only the caption. No amounts need computing again, since adding a line
    // locks the box.
    connect(oChkIEPS, &QCheckBox::toggled, this, &TFCapturaDirecta::ActDesIEPS);
    bar->addWidget(oChkIEPS);
    bar->addStretch();
}

void TFCapturaDirecta::CreaColumnas()
{
    // The picture admits seven integer digits and six decimals. The cell keeps what was typed and
    // only its display is cut to two decimals, so 1.333333 still enters the amount in full.
    ArrayColumn cantidad = Column("Cantidad", 90, CellEditor::Number, QStringLiteral("#######.######"));
    cantidad.shownDecimals = 2;  // six decimals are kept; 1 reads "1.00"
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    ArrayColumn pedimento = Column("Num.Pedimento", 120, CellEditor::None);
    // The hidden column keeps each customs number with its line: Pedimento writes it, Captura
    // reads it, and removing a row takes its number along.
    pedimento.visible = false;
    // The order of this list gives the columns their numbers, so it has to follow the column
    // constants used with Cell and SetCell.
    PonColumnas({ColumnaCodigo(100), ColumnaDescripcion(300), ColumnaUnidad(70), cantidad,
                 ColumnaPrecio(110, kPictureTotal), Column("Importe", 110, CellEditor::None, kPictureTotal),
                 ColumnaCvePS(), ColumnaCveUni(120), pedimento});
}

static_assert(int(LineField::Code) == TFCapturaDirecta::kCodigo &&
                  int(LineField::UnitKey) == TFCapturaDirecta::kCveUni &&
                  int(LineField::Amount) == TFCapturaDirecta::kImporte,
              "the grid shows the values every line has in their order");

int TFCapturaDirecta::Columna(LineField field) const
{
    // The plain cast works only because the assertion above ties both enumerations together; a
    // column moved in one has to move in the other.
    return int(field);
}

QWidget* TFCapturaDirecta::CreaTotales()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Makes a read-only total and registers it in m_totales under its name. MuestraImportes and
    // ActualizaBotones look the fields up by the same names and use the result unchecked, so a
    // renamed field must be renamed there as well.
    auto total = [&](const QString& name, const QString& picture) {
        auto* edit = new TMaskEdit(panel, picture);
        edit->setObjectName(QStringLiteral("oMsk") + name);
        edit->setEnabled(false);
        edit->setMinimumWidth(110);
        // Disabled so that nobody types into them, yet read as plainly as any amount.
        edit->setStyleSheet(QStringLiteral("QLineEdit:disabled { color: palette(text); }"));
        m_totales.insert(name, edit);
        return edit;
    };
    // The discount is typed for the document; the other rates come from the parameters and are
    // changed only on purpose (SetRateField).
    auto porcentaje = [&](const char* name, const QString& tax = QString()) {
        auto* edit = new TMaskEdit(panel, kPicturePorcentaje);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(64);
        // Without a tax name the field is the discount, which recalculates when it is left. With
        // one, SetRateField handles the change and recalculates through the callback.
        if (tax.isEmpty())
            SetLeaveHandler(edit, [this] {
                RecalculaImportes();
                return true;
            });
        else
            SetRateField(edit, tax, [this] { RecalculaImportes(); });
        return edit;
    };
    grid->addWidget(Etiqueta(QStringLiteral("Subtotal"), panel), 0, 0);
    grid->addWidget(total(QStringLiteral("Subtotal"), kPictureTotal), 0, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Descuento"), panel), 1, 0);
    oMskPorDescuento = porcentaje("oMskPorDescuento");
    oMskPorDescuento->SetValue(Decimal(0));
    // There is nothing to discount yet; ActualizaBotones enables the field when the subtotal rises
    // above zero.
    oMskPorDescuento->setEnabled(false);
    grid->addWidget(oMskPorDescuento, 1, 1);
    grid->addWidget(Etiqueta(QStringLiteral("%"), panel), 1, 2);
    grid->addWidget(total(QStringLiteral("Descuento"), QStringLiteral("##,###,###,###.##")), 1, 3);
    oLblIEPS = Etiqueta(QStringLiteral("I.E.P.S. "), panel);
    grid->addWidget(oLblIEPS, 2, 0, 1, 3);
    grid->addWidget(total(QStringLiteral("IEPS"), kPictureTotal), 2, 3);
    // Two columns of amounts: the subtotal, discount and IEPS; the IVA, the local taxes and the total.
    grid->setColumnMinimumWidth(4, 12);
    grid->addWidget(Etiqueta(QStringLiteral("I.V.A."), panel), 0, 5);
    oMskPorIVA = porcentaje("oMskPorIVA", QStringLiteral("I.V.A."));
    grid->addWidget(oMskPorIVA, 0, 6);
    grid->addWidget(Etiqueta(QStringLiteral("%"), panel), 0, 7);
    grid->addWidget(total(QStringLiteral("IVA"), kPictureTotal), 0, 8);

    // The local taxes sit in a panel of their own so that CargaDatos can show or hide labels,
    // rates and amounts in one step.
    oPnlLocales = new QWidget(panel);
    auto* locales = new QGridLayout(oPnlLocales);
    locales->setContentsMargins(0, 0, 0, 0);
    oLblTras = Etiqueta(QStringLiteral("Trasladado"), oPnlLocales);
    oLblRete = Etiqueta(QStringLiteral("Retenido"), oPnlLocales);
    oMskPorTras = porcentaje("oMskPorTras", QStringLiteral("impuesto local trasladado"));
    oMskPorRete = porcentaje("oMskPorRete", QStringLiteral("impuesto local retenido"));
    oEdtImpTras = new QLineEdit(oPnlLocales);
    oEdtImpTras->setObjectName(QStringLiteral("oEdtImpTras"));
    oEdtImpRete = new QLineEdit(oPnlLocales);
    oEdtImpRete->setObjectName(QStringLiteral("oEdtImpRete"));
    // These two are plain line edits outside m_totales, so MuestraImportes has to format their
    // text itself.
    for (QLineEdit* amount : {oEdtImpTras, oEdtImpRete}) {
        amount->setReadOnly(true);
        amount->setAlignment(Qt::AlignRight);
        amount->setMinimumWidth(110);
    }
    locales->addWidget(oLblTras, 0, 0);
    locales->addWidget(oMskPorTras, 0, 1);
    locales->addWidget(Etiqueta(QStringLiteral("%"), oPnlLocales), 0, 2);
    locales->addWidget(oEdtImpTras, 0, 3);
    locales->setColumnMinimumWidth(4, 12);
    locales->addWidget(oLblRete, 0, 5);
    locales->addWidget(oMskPorRete, 0, 6);
    locales->addWidget(Etiqueta(QStringLiteral("%"), oPnlLocales), 0, 7);
    locales->addWidget(oEdtImpRete, 0, 8);
    grid->addWidget(oPnlLocales, 3, 0, 1, 9);

    auto* totalLabel = Etiqueta(QStringLiteral("Total"), panel);
    QFont bold = totalLabel->font();
    bold.setBold(true);
    totalLabel->setFont(bold);
    grid->addWidget(totalLabel, 2, 5);
    // This call creates and registers the field, so it must come before the lookup by name on the
    // next line.
    total(QStringLiteral("Total"), kPictureTotal)->setFont(bold);
    grid->addWidget(m_totales.value(QStringLiteral("Total")), 2, 8);
    return panel;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TFCapturaDirecta::OnInitialize()
{
    CargaDatos();
}

void TFCapturaDirecta::CargaDatos()
{
    OpenCapture();
    const RowValues& p = Parametros();
    CargaMonedas();
    // The columns must exist before the grid receives its empty array.
    CreaColumnas();
    oBrwPartidas->SetArray({});

    CargaDatosAdicionales();
    // The window opens with the IVA rate of the parameters; LimpiaCaptura leaves it alone, so a
    // rate changed on purpose also holds for the next document.
    oMskPorIVA->SetValue(p.number(QStringLiteral("CAP_DIR_IVA")));
    oDteFecha->SetDate(QDate::currentDate());

    // Read when the window is loaded. Captura and MuestraImportes go by this field to decide
    // whether the local rates and amounts take part.
    lImpLocal = p.flag(QStringLiteral("INC_IMP_LOCAL"));
    if (lImpLocal) {
        oLblTras->setText(QStringLiteral("Tras. ") + p.trimmed(QStringLiteral("SIG_IL_TRASLADADO")));
        oLblRete->setText(QStringLiteral("Rete. ") + p.trimmed(QStringLiteral("SIG_IL_RETENIDO")));
        oMskPorTras->SetValue(p.number(QStringLiteral("POR_IL_TRASLADADO")));
        oMskPorRete->SetValue(p.number(QStringLiteral("POR_IL_RETENIDO")));
        // The comments give up 180 pixels to make room for the wider totals, which now include the
        // row of local taxes.
        oMemComentarios->setFixedWidth(265);
    } else {
        oMemComentarios->setFixedWidth(445);
    }
    oPnlLocales->setVisible(lImpLocal);

    satData = {};
    Boton(QStringLiteral("impdet"))->setVisible(Pipeline().Environment().DesignFlag(QStringLiteral("Preview")));
    // Called directly because setting up the window does not toggle the box, and the caption has
    // to match its state from the start.
    ActDesIEPS();
    // Shows zeros in all totals; it needs lImpLocal already set, since that decides whether the
    // local amounts are written.
    MuestraImportes(InvoiceAmounts{});
    // The series of the type shown, and the folio of the first, are there when the window opens.
    OfferFirstSeries();
    FocusControl(FocoInicial());
    StoreWaiting();
}

QString TFCapturaDirecta::SeriesKind() const
{
    // With no type selected the kind is empty instead of the text of an invalid entry.
    return oCbxTipo->currentIndex() < 0 ? QString() : oCbxTipo->Text();
}

// ---------------------------------------------------------------------------------------------
// Lines

void TFCapturaDirecta::OnLineAdded()
{
    // The IEPS choice is fixed once lines exist; generating the document frees it again.
    oChkIEPS->setEnabled(false);
}

void TFCapturaDirecta::GuardaCantidad(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    const Decimal cantidad = Numero(value);
    const Decimal precio = Numero(oBrwPartidas->Cell(row, kPrecio));
    const Decimal importe = LineAmount(cantidad, precio);
    // A line without a price has no amount to check yet: its quantity is stored alone, and
    // GuardaPrecio works out the amount when the price arrives.
    if (precio > Decimal(0) && !ImporteAdmitido(precio, importe, AmountWidth::Long))
        return;
    oBrwPartidas->SetCell(row, kCantidad, QVariant::fromValue(cantidad));
    if (precio > Decimal(0))
        oBrwPartidas->SetCell(row, kImporte, QVariant::fromValue(importe));
}

// The counterpart of GuardaCantidad: it combines the new price with the quantity already in the
// row. Here the check runs for a price of zero too, and price and amount are written together or
// not at all.
void TFCapturaDirecta::GuardaPrecio(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    const Decimal precio = Numero(value);
    const Decimal importe = LineAmount(Numero(oBrwPartidas->Cell(row, kCantidad)), precio);
    if (!ImporteAdmitido(precio, importe, AmountWidth::Long))
        return;
    oBrwPartidas->SetCell(row, kPrecio, QVariant::fromValue(precio));
    oBrwPartidas->SetCell(row, kImporte, QVariant::fromValue(importe));
}

// An amount the document cannot carry is refused where it is typed: the cell keeps its value.
// ---------------------------------------------------------------------------------------------
// Amounts

CapturedDocument TFCapturaDirecta::Captura() const
{
    // Takes a snapshot of the whole window and changes nothing in it, so it can be called at any
    // moment, even with fields still empty. Nothing is checked here; that is left to Validate in
    // the steps.
    CapturedDocument doc;
    doc.typeName = oCbxTipo->Text();
    LeeDocumento(doc, doc.currencyItem, doc.exchangeRateText);
    doc.customer = LeeCliente();

    doc.sat = satData;
    doc.discountPercent = oMskPorDescuento->Value();
    doc.ivaPercent = oMskPorIVA->Value();
    doc.iepsApplied = oChkIEPS->isChecked();
    // With local taxes off the percentages keep their default of zero, whatever the hidden fields
    // contain.
    if (lImpLocal) {
        doc.localTransferredPercent = oMskPorTras->Value();
        doc.localWithheldPercent = oMskPorRete->Value();
    }
    // The amount column is not copied: CapturedLine has no field for it, and AmountsOf derives it
    // again from quantity and price.
    for (const QVariantList& row : oBrwPartidas->Array()) {
        CapturedLine line;
        line.code = row.value(kCodigo).toString();
        line.description = row.value(kDescripcion).toString();
        line.unit = row.value(kUnidad).toString();
        // The cell holds a number while the document wants text, so the quantity is written out as
        // text, not in the two-decimal form the grid displays.
        line.quantityText = EngineText::NumberText(Numero(row.value(kCantidad)));
        line.price = Numero(row.value(kPrecio)).round(2);
        line.productKey = row.value(kCvePS).toString();
        line.unitKey = row.value(kCveUni).toString();
        line.customsNumber = row.value(kPedimento).toString();
        doc.lines.append(line);
    }
    doc.comments = oMemComentarios->toPlainText();
    doc.additionalData = aDatosAdicionales;
    return doc;
}

void TFCapturaDirecta::MuestraImportes(const InvoiceAmounts& a)
{
    m_totales.value(QStringLiteral("Subtotal"))->SetValue(a.subtotal);
    m_totales.value(QStringLiteral("Descuento"))->SetValue(a.discount);
    m_totales.value(QStringLiteral("IEPS"))->SetValue(a.ieps);
    m_totales.value(QStringLiteral("IVA"))->SetValue(a.iva);
    // Skipped when the panel is hidden; the amounts are zero then.
    if (lImpLocal) {
        oEdtImpTras->setText(FormatPicture(a.localTransferred, kPictureTotal).trimmed());
        oEdtImpRete->setText(FormatPicture(a.localWithheld, kPictureTotal).trimmed());
    }
    m_totales.value(QStringLiteral("Total"))->SetValue(a.total);
}

void TFCapturaDirecta::RecalculaImportes()
{
    // The amounts follow the line values (quantity x price, two decimals) and the rates.
    UnidadPorOmision();
    // Uses the same computation as InvoiceSteps, so the window shows what the document will carry.
    // The totals are built anew from the whole grid each time, so edited or removed lines cannot
    // leave a remainder behind.
    MuestraImportes(InvoiceSteps::AmountsOf(Captura(), Parametros()));
}

void TFCapturaDirecta::CalculaSubImpTot()
{
    // The order matters: ActualizaBotones reads the subtotal from the field that this call has
    // just filled.
    RecalculaImportes();
    ActualizaBotones();
}

void TFCapturaDirecta::ActualizaBotones()
{
    // Only a subtotal above zero counts, so lines whose price is still 0 do not allow a document
    // to be generated or a discount to be typed.
    const bool hayImporte = m_totales.value(QStringLiteral("Subtotal"))->Value() > Decimal(0);
    Boton(QStringLiteral("docfiscaldigital"))->setEnabled(hayImporte);
    oMskPorDescuento->setEnabled(hayImporte);
    if (hayImporte)
        Boton(QStringLiteral("impdet"))->setEnabled(true);
}

void TFCapturaDirecta::ActDesIEPS()
{
    QString caption = QStringLiteral("I.E.P.S. ");
    // The rate is shown only while the tax is applied; unticked, the caption is the bare name.
    if (oChkIEPS->isChecked())
        caption += RateText(Parametros().number(QStringLiteral("CAP_DIR_IEPS")));
    oLblIEPS->setText(caption);
}

// ---------------------------------------------------------------------------------------------
// Customer and article

bool TFCapturaDirecta::ValidaLong()
{
    // The checks of the base class decide; this method adds only the addenda button, and only
    // after they have passed.
    if (!LineCaptureWindow::ValidaLong())
        return false;
    Boton(QStringLiteral("adenda"))->setEnabled(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sub-dialogs

void TFCapturaDirecta::Pedimento()
{
    // Past this check the grid has at least one row, so the index below is valid.
    if (oBrwPartidas->RowCount() == 0) {
        MsgStop(QStringLiteral("No existen partidas"), QStringLiteral("Error..."));
        return;
    }
    // With no current row the index is negative, and the first line is taken instead.
    const int row = std::max(oBrwPartidas->CurrentRow(), 0);
    TFPedimentos dialog(this);
    dialog.NumeroPed = oBrwPartidas->Cell(row, kPedimento).toString();
    dialog.ShowModal();
    // The dialog reports what was chosen: 1 writes the number to the current line, 2 writes it to
    // all lines, 3 clears it from all lines. Other values, such as when the dialog was left
    // without a choice, change nothing.
    switch (dialog.TipoMovimiento) {
    case 1:
        oBrwPartidas->SetCell(row, kPedimento, dialog.NumeroPed);
        break;
    case 2:
    case 3:
        // Both cases share the loop and differ in the value written: the dialog's number for 2,
        // empty text for 3.
        for (int r = 0; r < oBrwPartidas->RowCount(); ++r)
            oBrwPartidas->SetCell(r, kPedimento, dialog.TipoMovimiento == 2 ? dialog.NumeroPed : QString());
        break;
    default:
        break;
    }
}

void TFCapturaDirecta::Adenda()
{
    // The addenda button is never shown and nothing chooses an addenda for the document
    // (anAdenda, atAdenda stay empty), so there are never sections to fill here.
    if (anAdenda.isEmpty() || atAdenda.isEmpty())
        MsgStop(QStringLiteral("NO Existen Secciones registradas"), QStringLiteral("Error..."));
}

// ---------------------------------------------------------------------------------------------
// Preview and generation

void TFCapturaDirecta::ImprimirCFD()
{
    // Brings the totals on screen up to date first, so that they match the amounts the preview
    // computes from its own snapshot.
    RecalculaImportes();
    // Set only while the preview runs and reset straight after it.
    lPrev = true;
    InvoiceSteps::Preview(Captura(), Pipeline().Environment());
    lPrev = false;
}

// Has to run before MakeSteps: Captura copies satData into the document, so defaults filled in
// later would not reach it.
void TFCapturaDirecta::PrepareGeneration()
{
    RecalculaImportes();
    // A document whose SAT data were never opened takes the parameters' defaults, as the SAT-data
    // dialog would have proposed them; without them the stamp is refused for a missing CFDI use.
    AplicaDatosSATPorDefecto();
}

std::unique_ptr<DocumentSteps> TFCapturaDirecta::MakeSteps()
{
    // InvoiceSteps keeps its own copy of this snapshot, so later changes in the window do not
    // alter a document already being processed.
    return std::make_unique<InvoiceSteps>(Captura(), Pipeline().Environment());
}

void TFCapturaDirecta::ClearAfterStored(qint64)
{
    // The identifier passed in is not needed: clearing is the same for each stored document.
    LimpiaCaptura();
}

void TFCapturaDirecta::LockWhilePending(bool free)
{
    LineCaptureWindow::LockWhilePending(free);
    // Set after the base class has run, because the series has a condition of its own: unlocking
    // must not enable a list that has no entries.
    oCbxSerie->setEnabled(free && oCbxSerie->count() > 0);
    Boton(QStringLiteral("package"))->setEnabled(free);
}

// Maps a refusal to the control the user has to correct. The discount, the IVA rate and the lines
// are handled here, as they belong to this window; other refusals go to the base class.
QWidget* TFCapturaDirecta::RefusalTarget(const CaptureRefusal& refusal)
{
    switch (refusal.focus) {
    case CaptureFocus::Discount:
        return oMskPorDescuento;
    case CaptureFocus::IvaRate:
        return oMskPorIVA;
    case CaptureFocus::Line:
        // The customs number is a hidden column, filled through its own button.
        if (refusal.column == kPedimento && refusal.row >= 0 && refusal.row < oBrwPartidas->RowCount()) {
            // The row number is checked against the grid first. The cursor goes to the code column
            // because the customs column cannot be seen, and the line then stays marked while its
            // button gets the focus.
            oBrwPartidas->SetCurrent(refusal.row, kCodigo);
            return Boton(QStringLiteral("package"));
        }
        // Refusals of the visible columns name no control here.
        return nullptr;
    default:
        return LineCaptureWindow::RefusalTarget(refusal);
    }
}

// Empties what belongs to one document: series, folio, customer, lines, comments, discount, SAT
// data and additional data. The type, date, format, currency and tax rates are not reset here, so
// similar documents can be typed one after another.
void TFCapturaDirecta::LimpiaCaptura()
{
    // The series is chosen again for the next document: leaving the type list offers them.
    oCbxSerie->SetItems({});
    oCbxSerie->setEnabled(false);
    oEdtFolio->clear();
    LimpiaCliente();
    oBrwPartidas->SetArray({});
    oMemComentarios->clear();
    oMskPorDescuento->SetValue(Decimal(0));
    satData = {};
    IniciaDatosAdicionales();
    MuestraImportes(InvoiceAmounts{});
    // With the lines gone the choice is open again. The tick itself is kept, so the next document
    // starts with the same IEPS setting.
    oChkIEPS->setEnabled(true);
}
