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
// Up to six decimals, so that the rate handed to the CFDI engine is the one typed.
const QString kPictureTipoCambio = QStringLiteral("##.######");

// The six amount fields: name, caption.
struct AmountField {
    const char* name;
    const char* caption;
};
constexpr AmountField kImportes[] = {
    {"Suma", "Hon./Sub."},     {"IVA", "I.V.A."},         {"Subtotal", "Subtotal"},
    {"RetIVA", "Ret. I.V.A."}, {"RetISR", "Ret. I.S.R."}, {"Total", "Total"},
};

}  // namespace

ReceiptWindow::ReceiptWindow(QWidget* opener, ReceiptKind kind, QString title, OptionRef option, QString rfcRule)
    : CaptureWindow(opener, option), m_kind(kind), m_title(std::move(title)), m_rfcRule(std::move(rfcRule))
{
    SetMdiStyle(true, false);
}

ReceiptWindow::~ReceiptWindow() = default;

Decimal ReceiptWindow::TasaIVA() const
{
    return Parametros().number(QStringLiteral("CAP_DIR_IVA"));
}

int ReceiptWindow::Columna(ReceiptLine::Field field) const
{
    return ReceiptColumn(m_kind, field);
}

void ReceiptWindow::ColocaIdentidad(QGridLayout* grid)
{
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
    grid->setRowStretch(5, 1);
    setTabOrder(oDteFecha->LineEdit(), oCbxSerie);
    setTabOrder(oCbxSerie, oEdtFolio);
    setTabOrder(oEdtFolio, oCbxFormato);
    setTabOrder(oCbxFormato, oCbxMoneda);
    setTabOrder(oCbxMoneda, oMskTipoCambio);
}

QLabel* ReceiptWindow::Etiqueta(const QString& text, QWidget* parent, const char* colour)
{
    auto* label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
    if (colour)
        label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    return label;
}

ArrayColumn ReceiptWindow::ColumnaCodigo(int width)
{
    ArrayColumn codigo = Column("Equivalencia", width, CellEditor::TextButton);
    codigo.onButton = [this] { BuscaArticulo(); };
    codigo.postEdit = [this](const QVariant& v) { GuardaCodigo(v); };
    return codigo;
}

ArrayColumn ReceiptWindow::ColumnaDescripcion(int width)
{
    ArrayColumn descripcion = Column("Descripción", width, CellEditor::Text, QStringLiteral("@!"));
    descripcion.postEdit = [this](const QVariant& v) { GuardaDescripcion(v); };
    return descripcion;
}

QList<ArrayColumn> ReceiptWindow::ColumnasPrecioYClaves()
{
    ArrayColumn precio = Column("Precio Unitario", 100, CellEditor::Number, QStringLiteral("#,###,###.##"));
    precio.postEdit = [this](const QVariant& v) { GuardaPrecio(v); };
    ArrayColumn importe = Column("Importe", 100, CellEditor::None, QStringLiteral("##,###,###.##"));
    ArrayColumn cvePS = Column("Cve. Pr/Se", 170, CellEditor::PickList);
    cvePS.pickList = CargaListaPrSat();
    cvePS.postEdit = [this](const QVariant& v) { GuardaCvePS(v); };
    ArrayColumn cveUni = Column("Cve. Unidad", 130, CellEditor::PickList);
    cveUni.pickList = CargaListaUnSAT();
    cveUni.postEdit = [this](const QVariant& v) { GuardaCveUni(v); };
    return {precio, importe, cvePS, cveUni};
}

ArrayColumn ReceiptWindow::Column(const char* header, int width, CellEditor editor, const QString& picture)
{
    ArrayColumn c;
    c.header = QString::fromUtf8(header);
    c.width = width;
    c.editor = editor;
    c.picture = picture;
    return c;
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
    BuildDocumentControls(documento);
    CreaDocumento(documentoGrid);
    top->addWidget(documento);
    auto* cliente = new QGroupBox(QStringLiteral("Datos Cliente"), this);
    m_cliente.Build(
        this, new QGridLayout(cliente), [this] { BuscaCliente(); }, [this] { return ValidaLong(); });
    top->addWidget(cliente, 1);
    layout->addLayout(top);

    auto* bar = new QHBoxLayout;
    CreaBotones(bar);
    layout->addLayout(bar);

    oBrwPartidas = new TArrayBrowse(this);
    oBrwPartidas->setObjectName(QStringLiteral("oBrwPartidas"));
    oBrwPartidas->verticalHeader()->setVisible(true);
    oBrwPartidas->setAlternatingRowColors(true);
    SetLinesGrid(oBrwPartidas);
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
            QTextCursor cursor = oMemConcepto->textCursor();
            const int position = cursor.position();
            const QSignalBlocker block(oMemConcepto);
            oMemConcepto->setPlainText(text.toUpper());
            cursor = oMemConcepto->textCursor();
            cursor.setPosition(position);
            oMemConcepto->setTextCursor(cursor);
        }
    });
    SetLeaveHandler(oMemConcepto, [this] {
        AfectaDescArray();
        return true;
    });
    concepto->addWidget(oMemConcepto);
    bottom->addLayout(concepto, 1);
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

void ReceiptWindow::BuildDocumentControls(QWidget* group)
{
    oDteFecha = new TDateEdit(group);
    oDteFecha->setObjectName(QStringLiteral("oDteFecha"));
    oCbxSerie = new TComboBox(group);
    oCbxSerie->setObjectName(QStringLiteral("oCbxSerie"));
    oEdtFolio = new QLineEdit(group);
    oEdtFolio->setObjectName(QStringLiteral("oEdtFolio"));
    oEdtFolio->setAlignment(Qt::AlignRight);
    oEdtFolio->setMaxLength(9);
    oCbxFormato = new TComboBox(group);
    oCbxFormato->setObjectName(QStringLiteral("oCbxFormato"));
    oCbxFormato->setMinimumWidth(180);
    oCbxMoneda = new TComboBox(group, true);
    oCbxMoneda->setObjectName(QStringLiteral("oCbxMoneda"));
    oMskTipoCambio = new TMaskEdit(group, kPictureTipoCambio);
    oMskTipoCambio->setObjectName(QStringLiteral("oMskTipoCambio"));
    oMskTipoCambio->setMaximumWidth(90);
    oMskTipoCambio->SetShownDecimals(2);
    oMskTipoCambio->SetValue(Decimal(1));
    SetIdentityRow(oDteFecha, oCbxSerie, oEdtFolio, oCbxFormato);
    SetEnterHandler(oCbxSerie, [this] { CargaSeries(); });
}

QToolButton* ReceiptWindow::AddButton(QHBoxLayout* bar, const char* bitmap, const char* caption, const QString& tip,
                                      std::function<void()> handler)
{
    auto* b = new QToolButton(this);
    const QString name = QString::fromLatin1(bitmap);
    b->setObjectName(QStringLiteral("oBtn_") + name);
    b->setIcon(Bitmap(name));
    b->setIconSize(QSize(24, 24));
    b->setText(QString::fromUtf8(caption));
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setToolTip(tip);
    connect(b, &QToolButton::clicked, this, std::move(handler));
    bar->addWidget(b);
    m_botones.insert(name, b);
    return b;
}

void ReceiptWindow::AddButtons(QHBoxLayout*) {}

void ReceiptWindow::CreaBotones(QHBoxLayout* bar)
{
    AddButton(bar, "agregar", "Agregar", TitledToolTip(QStringLiteral("Agrega partida\r\n(Ctrl + Insert)")),
              [this] { AgregaPartida(); });
    AddButton(
        bar, "emiminar", "Eliminar",
        TitledToolTip(QStringLiteral("Elimina partida seleccionada\r\n(Ctrl + Supr)"), QStringLiteral("Información")),
        [this] { EliminaPartida(); });
    AddButton(bar, "editar", "Editar", TitledToolTip(QStringLiteral("Edita la partida seleccionada")),
              [this] { EditarPartida(); });
    AddButton(bar, "row_add_before", "Datos SAT", TitledToolTip(QStringLiteral("Datos Opcionales SAT")),
              [this] { DatosOpcionales(); });
    AddButtons(bar);
    QToolButton* generar =
        AddButton(bar, "docfiscaldigital", "Generar", TitledToolTip(QStringLiteral("Genera Documento Fiscal Digital")),
                  [this] { GeneraXML_PDF(); });
    generar->setEnabled(false);
    SetGenerateButton(generar);
    // The print button is never shown: the document is printed when it is generated.
    QToolButton* imprime = AddButton(bar, "impdet", "Imprimir",
                                     TitledToolTip(QStringLiteral("Imprime PDF del Comprobante Fiscal Digital")),
                                     [this] { ImprimirCFD(); });
    imprime->setVisible(false);

    bar->addSpacing(20);
    oChkRetIVA = new QCheckBox(QStringLiteral("Aplica Retención de I.V.A."), this);
    oChkRetIVA->setObjectName(QStringLiteral("oChkRetIVA"));
    oChkRetISR = new QCheckBox(QStringLiteral("Aplica Retención de I.S.R."), this);
    oChkRetISR->setObjectName(QStringLiteral("oChkRetISR"));
    oChkManual = new QCheckBox(QStringLiteral("Permitir modificación manual\nde Importes e Impuestos"), this);
    oChkManual->setObjectName(QStringLiteral("oChkManual"));
    oChkManual->setChecked(true);
    oChkManual->setVisible(false);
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
    oBrwPartidas->SetColumns(Columnas());
    // The description takes the width the other columns leave, so that no column is cut.
    oBrwPartidas->horizontalHeader()->setSectionResizeMode(Columna(ReceiptLine::kDescription), QHeaderView::Stretch);
    oBrwPartidas->SetArray({});
    oDteFecha->SetDate(QDate::currentDate());
    // Amounts can be typed over only where the settings file allows it (exactly "True").
    if (Pipeline().Environment().DesignFlag(QStringLiteral("CambioImporteImpuesto"))) {
        oChkManual->setVisible(true);
        oChkManual->setChecked(false);
    }
    satData = {};
    CargaDatosPropios();
    MuestraImportes(ReceiptAmounts{});
    for (TMaskEdit* edit : std::as_const(m_importes))
        edit->clear();
    // The series of the kind, and the folio of the first, are there when the window opens.
    OfferFirstSeries();
    FocusControl(FocoInicial());
    StoreWaiting();
}

void ReceiptWindow::CargaMonedas()
{
    CargaMonedasEn(oCbxMoneda);
}

QStringList ReceiptWindow::CargaListaPrSat() const
{
    return SatCatalogItems(*Db(), QStringLiteral("F"));
}

QStringList ReceiptWindow::CargaListaUnSAT() const
{
    return SatCatalogItems(*Db(), QStringLiteral("G"));
}

// ---------------------------------------------------------------------------------------------
// Lines

QString ReceiptWindow::LeyendaRetencion(bool ticked, const char* parameter, const QString& base) const
{
    return ticked ? base + QLatin1Char(' ') + RateText(Parametros().number(QString::fromLatin1(parameter))) : base;
}

QVariantList ReceiptWindow::NuevaPartida() const
{
    QVariantList row(oBrwPartidas->ColumnCount(), QString());
    row[Columna(ReceiptLine::kQuantity)] = QVariant::fromValue(Decimal(1));
    row[Columna(ReceiptLine::kPrice)] = QVariant::fromValue(Decimal(0));
    row[Columna(ReceiptLine::kAmount)] = QVariant::fromValue(Decimal(0));
    return row;
}

int ReceiptWindow::NewLineColumn() const
{
    return std::max(oBrwPartidas->CurrentColumn(), 0);
}

void ReceiptWindow::OnLineAdded()
{
    // The withholdings are fixed for the document once it has a line; the reset frees them.
    oChkRetIVA->setEnabled(false);
    oChkRetISR->setEnabled(false);
    oChkManual->setEnabled(false);
    SetTotalCaption(QStringLiteral("RetIVA"),
                    LeyendaRetencion(oChkRetIVA->isChecked(), "CAP_RET_IVA", QStringLiteral("Ret. I.V.A.")));
    SetTotalCaption(QStringLiteral("RetISR"),
                    LeyendaRetencion(oChkRetISR->isChecked(), "CAP_RET_ISR", QStringLiteral("Ret. I.S.R.")));
}

void ReceiptWindow::GuardaCelda(ReceiptLine::Field field, const QVariant& value)
{
    CaptureWindow::GuardaCelda(Columna(field), value);
}

void ReceiptWindow::GuardaCodigo(const QVariant& value)
{
    if (!value.toString().isEmpty())
        GuardaCelda(ReceiptLine::kCode, value.toString());
}

void ReceiptWindow::GuardaDescripcion(const QVariant& value)
{
    GuardaCelda(ReceiptLine::kDescription, value.toString());
    oMemConcepto->setPlainText(value.toString());
}

void ReceiptWindow::GuardaUnidad(const QVariant& value)
{
    GuardaCelda(ReceiptLine::kUnit, value.toString());
}

// A quantity or price changed to 0 or less is refused where it is typed: the cell keeps its
// value, so that every line's amount stays its quantity times its price.
bool ReceiptWindow::ValorPositivo(const QVariant& value, const QString& what)
{
    if (Decimal::fromVariant(value) > Decimal())
        return true;
    MsgStop(what + QStringLiteral(" debe ser mayor que 0."), kError);
    return false;
}

// An amount the receipt cannot carry is refused where it is typed: the cell keeps its value.
bool ReceiptWindow::ImporteAdmitido(const Decimal& price, const Decimal& amount)
{
    const QString problem = LineAmountProblem(price, amount, AmountWidth::Short);
    if (!problem.isEmpty())
        MsgStop(problem, kError);
    return problem.isEmpty();
}

void ReceiptWindow::GuardaCantidad(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0 || !ValorPositivo(value, QStringLiteral("La cantidad")))
        return;
    const Decimal quantity = Decimal::fromVariant(value);
    const Decimal price = Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kPrice)));
    const Decimal amount = LineAmount(quantity, price);
    if (!ImporteAdmitido(price, amount))
        return;
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kQuantity), QVariant::fromValue(quantity));
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kAmount), QVariant::fromValue(amount));
}

void ReceiptWindow::GuardaPrecio(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    const Decimal price = Decimal::fromVariant(value).round(2);
    const Decimal stored = Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kPrice)));
    // Passing over the price of a new line (0) without typing one says nothing.
    if (price == stored && price.isZero())
        return;
    if (!ValorPositivo(QVariant::fromValue(price), QStringLiteral("El precio unitario")))
        return;
    const Decimal amount =
        LineAmount(Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kQuantity))), price);
    if (!ImporteAdmitido(price, amount))
        return;
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kPrice), QVariant::fromValue(price));
    oBrwPartidas->SetCell(row, Columna(ReceiptLine::kAmount), QVariant::fromValue(amount));
}

void ReceiptWindow::GuardaClaveSAT(ReceiptLine::Field field, const QVariant& value, const QString& obligatoria)
{
    if (value.toString().isEmpty())
        MsgStop(obligatoria, kError);
    GuardaCelda(field, value.toString());
}

void ReceiptWindow::GuardaCvePS(const QVariant& value)
{
    GuardaClaveSAT(ReceiptLine::kProductKey, value,
                   QStringLiteral("La clave producto servicio del SAT es obligatoria."));
}

void ReceiptWindow::GuardaCveUni(const QVariant& value)
{
    GuardaClaveSAT(ReceiptLine::kUnitKey, value, QStringLiteral("La clave unidad del SAT es obligatoria."));
}

void ReceiptWindow::RefrescaConcepto()
{
    const int row = oBrwPartidas->CurrentRow();
    const QSignalBlocker block(oMemConcepto);
    oMemConcepto->setPlainText(row >= 0 ? oBrwPartidas->Cell(row, Columna(ReceiptLine::kDescription)).toString()
                                        : QString());
}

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
    line.exempt = text(ReceiptLine::kExempt).startsWith(QStringLiteral("SI"));
    return line;
}

CapturedFeeLease ReceiptWindow::Captura() const
{
    CapturedFeeLease r;
    r.kind = m_kind;
    r.typeName = TipoDocumento();
    ReadIdentityRow(r);
    r.currencyItem = oCbxMoneda->Text();
    r.exchangeRateText = EngineText::NumberText(oMskTipoCambio->Value());
    r.customer = m_cliente.Read(cClaveCli);
    r.sat = satData;
    r.withholdIva = oChkRetIVA->isChecked();
    r.withholdIsr = oChkRetISR->isChecked();
    r.ivaPercent = TasaIVA();
    for (const QVariantList& row : oBrwPartidas->Array())
        r.lines.append(LineaDe(row));
    r.additionalData = aDatosAdicionales;
    if (ImportesManuales()) {
        auto value = [this](const char* name) { return m_importes.value(QString::fromLatin1(name))->Value(); };
        r.typedAmounts = TypedReceiptAmounts{value("Suma"),   value("IVA"),    value("Subtotal"),
                                             value("RetIVA"), value("RetISR"), value("Total")};
    }
    return r;
}

void ReceiptWindow::MuestraImportes(const ReceiptAmounts& a)
{
    nRetIVA = a.ivaWithheld;
    nRetISR = a.isrWithheld;
    const QPair<const char*, Decimal> values[] = {
        {"Suma", a.subtotal},      {"IVA", a.iva},     {"Subtotal", a.subtotalWithIva()}, {"RetIVA", a.ivaWithheld},
        {"RetISR", a.isrWithheld}, {"Total", a.total},
    };
    for (const auto& [name, value] : values)
        m_importes.value(QString::fromLatin1(name))->SetValue(value);
}

void ReceiptWindow::CalculaSubImpTot()
{
    // The rates are read afresh: an edit of the parameters shows at the next computation.
    Pipeline().Environment().Refresh();
    const int row = oBrwPartidas->CurrentRow();
    const int unit = Columna(ReceiptLine::kUnit);
    if (row >= 0 && oBrwPartidas->Cell(row, unit).toString().isEmpty())
        oBrwPartidas->SetCell(row, unit, QStringLiteral("-"));
    MuestraImportes(ReceiptAmountsOf(Captura(), Parametros()));
    ActualizaBotones();
}

void ReceiptWindow::ActualizaBotones()
{
    m_botones.value(QStringLiteral("docfiscaldigital"))
        ->setEnabled(m_importes.value(QStringLiteral("Suma"))->Value() > Decimal());
}

void ReceiptWindow::AbreCierraImportesImpuestos()
{
    for (TMaskEdit* edit : std::as_const(m_importes))
        edit->setEnabled(oChkManual->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Customer and article

bool ReceiptWindow::ValidaLong()
{
    if (!VALIDARFC(Rfc()->text())) {
        MsgStop(m_rfcRule, QStringLiteral("Revise su R.F.C..."));
        return false;
    }
    return true;
}

void ReceiptWindow::BuscaCliente()
{
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Customers(Db(), Nombre()->text());
    TFSeleccion picker(this);
    if (!picker.Choose(query.get(), QStringLiteral("Cliente")))
        return;
    m_cliente.Fill(picker);
    satData.paymentMethod = picker.cMetPago;
    satData.paymentForm = picker.cFopASAT;
    satData.use = picker.cUso;
    satData.accountNumber = picker.cNumCtaPago;
    cClaveCli = picker.cEquivalencia;
}

void ReceiptWindow::BuscaArticulo()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    // The text typed so far in the code cell: the open cell editor's text, else the stored code.
    QString texto = oBrwPartidas->Cell(row, Columna(ReceiptLine::kCode)).toString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        editor && oBrwPartidas->isAncestorOf(editor))
        texto = editor->text();
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::ArticlesDescribed(Db(), texto);
    TFSeleccion picker(this);
    if (!picker.Choose(query.get(), QStringLiteral("Artículo")) || picker.cDescripcion.isEmpty())
        return;
    const Decimal price = Decimal::fromString(picker.cPrecio).round(2);
    const Decimal quantity = Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(ReceiptLine::kQuantity)));
    const QPair<ReceiptLine::Field, QVariant> values[] = {
        {ReceiptLine::kCode, picker.cEquivalencia},
        {ReceiptLine::kDescription, picker.cDescripcion},
        {ReceiptLine::kUnit, picker.cUnidad},
        {ReceiptLine::kPrice, QVariant::fromValue(price)},
        {ReceiptLine::kAmount, QVariant::fromValue(LineAmount(quantity, price))},
        {ReceiptLine::kProductKey, picker.cClPrSAT},
        {ReceiptLine::kUnitKey, picker.cClUnSAT},
    };
    for (const auto& [field, value] : values)
        oBrwPartidas->SetCell(row, Columna(field), value);
    oBrwPartidas->SetEditorText(picker.cEquivalencia);
    // The totals and the generate button follow the picked line at once.
    CalculaSubImpTot();
}

// ---------------------------------------------------------------------------------------------
// SAT data

void ReceiptWindow::AplicaDatosSATPorDefecto()
{
    TFDatosOpcionales::ApplyDefaults(satData, Parametros());
}

void ReceiptWindow::DatosOpcionales()
{
    satData = TFDatosOpcionales::Edit(this, Db(), satData, Parametros());
}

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
    return std::make_unique<ReceiptSteps>(Captura(), Pipeline().Environment());
}

void ReceiptWindow::ClearAfterStored(qint64)
{
    lGeneroXML = true;
    LimpiaCaptura();
}

void ReceiptWindow::AfterGeneration()
{
    ActualizaBotones();
}

QWidget* ReceiptWindow::RefusalTarget(const CaptureRefusal& refusal)
{
    switch (refusal.focus) {
    case CaptureFocus::Rfc:
        return Rfc();
    case CaptureFocus::Name:
        return Nombre();
    case CaptureFocus::AddLine:
        return m_botones.value(QStringLiteral("agregar"));
    case CaptureFocus::Currency:
        return oCbxMoneda;
    case CaptureFocus::ExchangeRate:
        return oMskTipoCambio;
    case CaptureFocus::SatData:
        return m_botones.value(QStringLiteral("row_add_before"));
    case CaptureFocus::IvaRate:
        return FocoTasa();
    case CaptureFocus::Field: {
        static const char* const kFields[] = {"", "Suma", "IVA", "Subtotal", "RetIVA", "RetISR", "Total"};
        const bool known = refusal.field > 0 && refusal.field < int(std::size(kFields));
        return known ? m_importes.value(QString::fromLatin1(kFields[refusal.field])) : nullptr;
    }
    default:
        return nullptr;
    }
}

void ReceiptWindow::LimpiaCaptura()
{
    oEdtFolio->clear();
    m_cliente.Clear();
    cClaveCli.clear();
    {
        const QSignalBlocker block(oMemConcepto);
        oMemConcepto->clear();
    }
    oBrwPartidas->SetArray({});
    for (TMaskEdit* edit : std::as_const(m_importes))
        edit->clear();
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

// ---------------------------------------------------------------------------------------------
// A stamped document waiting to be stored

void ReceiptWindow::LockWhilePending(bool free)
{
    if (oCbxTipo)
        oCbxTipo->setEnabled(free);
    for (const char* boton : {"agregar", "emiminar", "editar"})
        m_botones.value(QString::fromLatin1(boton))->setEnabled(free);
}
