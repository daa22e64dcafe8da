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

static_assert(int(TFCapturaDirecta::kPedimento) == int(CapturedLine::kCustomsNumber),
              "grid columns follow the line fields");

namespace {

const QString kTitulo = QStringLiteral("Captura Directa de Facturas, Notas de Crédito y Cargo");
const QString kPictureTotal = QStringLiteral("###,###,###,###.##");
const QString kPicturePorcentaje = QStringLiteral("9,999,999.99");
// Up to six decimals, so that the rate handed to the CFDI engine is the one typed.
const QString kPictureTipoCambio = QStringLiteral("##.######");

// The customer edits of "Datos Cliente" below name and RFC: caption, clientes column, maximum length.
struct CampoCliente {
    const char* caption;
    const char* column;
    int maxLength;
};
constexpr CampoCliente kCamposCliente[] = {
    {"País", "PAIS", 0},
    {"Calle", "CALLE", 0},
    {"No. Exterior", "NUM_EXTERIOR", 0},
    {"No. Interior", "NUM_INTERIOR", 0},
    {"Colonia", "COLONIA", 0},
    {"Localidad", "LOCALIDAD", 0},
    {"Municipio ó\r\nDelegación", "MCPIO_DELEGA", 0},
    {"Estado", "ESTADO", 0},
    {"C.P.", "CODIGO_POSTAL", 5},
};

QLabel* Etiqueta(const QString& text, QWidget* parent, const char* colour = nullptr)
{
    auto* label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
    if (colour)
        label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    return label;
}

QString Tooltip(const QString& text, const QString& title = QStringLiteral("Información..."))
{
    return QStringLiteral("<b>%1</b><br>%2")
        .arg(title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
}

// Capitals as they are typed.
void Mayusculas(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

Decimal Numero(const QVariant& value)
{
    return Decimal::fromVariant(value);
}

}  // namespace

TFCapturaDirecta::TFCapturaDirecta(QWidget* opener) : CaptureWindow(opener, kOption)
{
    SetMdiStyle(true, false);
}

TFCapturaDirecta::~TFCapturaDirecta() = default;

QVariantList TFCapturaDirecta::NuevaPartida() const
{
    return {QString(),
            QString(),
            QString(),
            QVariant::fromValue(Decimal(1)),
            QVariant::fromValue(Decimal(0)),
            QVariant::fromValue(Decimal(0)),
            QString(),
            QString(),
            QString(),
            QString(),
            QString()};
}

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
    auto* clienteGrid = new QGridLayout(cliente);
    CreaCliente(clienteGrid);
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
    oCbxTipo = new TComboBox(group);
    oCbxTipo->setObjectName(QStringLiteral("oCbxTipo"));
    oCbxTipo->SetItems(
        {QStringLiteral("Facturas"), QStringLiteral("Notas de Crédito"), QStringLiteral("Notas de Cargo")});
    oDteFecha = new TDateEdit(group);
    oDteFecha->setObjectName(QStringLiteral("oDteFecha"));
    oCbxSerie = new TComboBox(group);
    oCbxSerie->setObjectName(QStringLiteral("oCbxSerie"));
    oCbxSerie->setEnabled(false);
    oEdtFolio = new QLineEdit(group);
    oEdtFolio->setObjectName(QStringLiteral("oEdtFolio"));
    oEdtFolio->setAlignment(Qt::AlignRight);
    oEdtFolio->setMaxLength(14);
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
    SetIdentityRow(oDteFecha, oCbxSerie, oEdtFolio, oCbxFormato);

    SetLeaveHandler(oCbxTipo, [this] {
        CargaSeries();
        return true;
    });
}

void TFCapturaDirecta::CreaCliente(QGridLayout* grid)
{
    QWidget* group = grid->parentWidget();
    grid->addWidget(Etiqueta(QStringLiteral("Nombre"), group), 0, 0);
    auto* nombre = new QHBoxLayout;
    oEdtNombre = new QLineEdit(group);
    oEdtNombre->setObjectName(QStringLiteral("oEdtNombre"));
    Mayusculas(oEdtNombre);
    nombre->addWidget(oEdtNombre);
    auto* buscar = new QToolButton(group);
    buscar->setObjectName(QStringLiteral("oBtnCliente"));
    buscar->setIcon(Bitmap(QStringLiteral("seleccionar")));
    connect(buscar, &QToolButton::clicked, this, &TFCapturaDirecta::BuscaCliente);
    nombre->addWidget(buscar);
    grid->addLayout(nombre, 0, 1, 1, 5);
    m_clienteEdits.insert(QStringLiteral("NOMBRE"), oEdtNombre);

    grid->addWidget(Etiqueta(QStringLiteral("R.F.C."), group, "red"), 1, 0);
    oEdtRfc = new QLineEdit(group);
    oEdtRfc->setObjectName(QStringLiteral("oEdtRfc"));
    oEdtRfc->setMaxLength(13);
    oEdtRfc->setMinimumWidth(oEdtRfc->fontMetrics().horizontalAdvance(QStringLiteral("XAXX010101000W")) + 8);
    Mayusculas(oEdtRfc);
    grid->addWidget(oEdtRfc, 1, 1);
    grid->addWidget(Etiqueta(QStringLiteral("(12 a 13 caracteres)"), group, "blue"), 1, 2, 1, 2);
    // The other fields three to a row after the RFC's, so that the lines grid gets the height.
    m_clienteEdits.insert(QStringLiteral("RFC"), oEdtRfc);
    SetLeaveHandler(oEdtRfc, [this] { return ValidaLong(); });

    int index = 0;
    for (const CampoCliente& campo : kCamposCliente) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QStringLiteral("oEdt") + QString::fromLatin1(campo.column));
        if (campo.maxLength > 0) {
            edit->setMaxLength(campo.maxLength);
        } else {
            Mayusculas(edit);
        }
        const int place = index + 2;  // the RFC and its hint take the first two places
        const int row = 1 + place / 3;
        const int column = (place % 3) * 2;
        grid->addWidget(Etiqueta(QString::fromUtf8(campo.caption), group), row, column);
        grid->addWidget(edit, row, column + 1);
        m_clienteEdits.insert(QString::fromLatin1(campo.column), edit);
        ++index;
    }
}

void TFCapturaDirecta::CreaBotones(QHBoxLayout* bar)
{
    // Each button carries a short caption beside its image: several images have no picture in
    // the desktop theme, and a row of blank buttons tells the user nothing.
    auto boton = [&](const char* bitmap, const char* caption, const QString& tip, void (TFCapturaDirecta::*handler)()) {
        auto* b = new QToolButton(this);
        const QString name = QString::fromLatin1(bitmap);
        b->setObjectName(QStringLiteral("oBtn_") + name);
        b->setIcon(Bitmap(name));
        b->setIconSize(QSize(24, 24));
        b->setText(QString::fromUtf8(caption));
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, handler);
        bar->addWidget(b);
        m_botones.insert(name, b);
        return b;
    };
    boton("agregar", "Agregar", Tooltip(QStringLiteral("Agrega partida\r\n(Ctrl + Insert)")),
          &TFCapturaDirecta::AgregaPartida);
    boton("emiminar", "Eliminar",
          Tooltip(QStringLiteral("Elimina partida seleccionada\r\n(Ctrl + Supr)"), QStringLiteral("Información")),
          &TFCapturaDirecta::EliminaPartida);
    boton("editar", "Editar", Tooltip(QStringLiteral("Edita la partida seleccionada")),
          &TFCapturaDirecta::EditarPartida);
    boton("package", "Pedimento", Tooltip(QStringLiteral("Consulta y llenado de información aduanal")),
          &TFCapturaDirecta::Pedimento);
    boton("row_add_before", "Datos SAT", Tooltip(QStringLiteral("Datos del SAT")), &TFCapturaDirecta::DatosOpcionales);
    boton("datosadicionales24", "Datos Adicionales", Tooltip(QStringLiteral("Datos Adicionales")),
          &TFCapturaDirecta::DatosAdicionales)
        ->setEnabled(false);
    // The addenda button is never shown: nothing in the application fills an addenda here.
    QToolButton* adenda =
        boton("adenda", "Adenda", Tooltip(QStringLiteral("Consulta y llenado de adenda")), &TFCapturaDirecta::Adenda);
    adenda->setVisible(false);
    adenda->setEnabled(false);
    QToolButton* previo = boton("impdet", "Previo",
                                Tooltip(QStringLiteral("Imprime Previo del Documento"), QStringLiteral("Información")),
                                &TFCapturaDirecta::ImprimirCFD);
    previo->setVisible(false);
    previo->setEnabled(false);
    QToolButton* generar =
        boton("docfiscaldigital", "Generar", Tooltip(QStringLiteral("Genera Documento Fiscal Digital")),
              &TFCapturaDirecta::GeneraXML_PDF);
    generar->setEnabled(false);
    SetGenerateButton(generar);

    bar->addSpacing(20);
    oChkIEPS = new QCheckBox(QStringLiteral("Aplicar I.E.P.S. en todas las partidas"), this);
    oChkIEPS->setObjectName(QStringLiteral("oChkIEPS"));
    connect(oChkIEPS, &QCheckBox::toggled, this, &TFCapturaDirecta::ActDesIEPS);
    bar->addWidget(oChkIEPS);
    bar->addStretch();
}

void TFCapturaDirecta::CreaPartidas()
{
    oBrwPartidas = new TArrayBrowse(this);
    oBrwPartidas->setObjectName(QStringLiteral("oBrwPartidas"));
    oBrwPartidas->verticalHeader()->setVisible(true);
    oBrwPartidas->setAlternatingRowColors(true);
    SetLinesGrid(oBrwPartidas);
}

QStringList TFCapturaDirecta::CargaListaPrSat() const
{
    return SatCatalogItems(*Db(), QStringLiteral("F"));
}

QStringList TFCapturaDirecta::CargaListaUnSAT() const
{
    return SatCatalogItems(*Db(), QStringLiteral("G"));
}

void TFCapturaDirecta::CreaColumnas()
{
    auto columna = [](const char* header, int width, CellEditor editor, const QString& picture = {}) {
        ArrayColumn c;
        c.header = QString::fromUtf8(header);
        c.width = width;
        c.editor = editor;
        c.picture = picture;
        return c;
    };
    ArrayColumn codigo = columna("Equivalencia", 100, CellEditor::TextButton);
    codigo.onButton = [this] { BuscaArticulo(); };
    codigo.postEdit = [this](const QVariant& v) { GuardaCodigo(v); };
    ArrayColumn descripcion = columna("Descripción", 300, CellEditor::Text, QStringLiteral("@!"));
    descripcion.postEdit = [this](const QVariant& v) { GuardaDescripcion(v); };
    ArrayColumn unidad = columna("Unidad", 70, CellEditor::Text, QStringLiteral("@!"));
    unidad.postEdit = [this](const QVariant& v) { GuardaUnidad(v); };
    ArrayColumn cantidad = columna("Cantidad", 90, CellEditor::Number, QStringLiteral("#######.######"));
    cantidad.shownDecimals = 2;  // six decimals are kept; 1 reads "1.00"
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    ArrayColumn precio = columna("Precio Unitario", 110, CellEditor::Number, kPictureTotal);
    precio.postEdit = [this](const QVariant& v) { GuardaPrecio(v); };
    ArrayColumn importe = columna("Importe", 110, CellEditor::None, kPictureTotal);
    ArrayColumn cvePS = columna("Cve. Pr/Se", 170, CellEditor::PickList);
    cvePS.pickList = CargaListaPrSat();
    cvePS.postEdit = [this](const QVariant& v) { GuardaCvePS(v); };
    ArrayColumn cveUni = columna("Cve. Unidad", 120, CellEditor::PickList);
    cveUni.pickList = CargaListaUnSAT();
    cveUni.postEdit = [this](const QVariant& v) { GuardaCveUni(v); };
    ArrayColumn pedimento = columna("Num.Pedimento", 120, CellEditor::None);
    pedimento.visible = false;
    oBrwPartidas->SetColumns({codigo, descripcion, unidad, cantidad, precio, importe, cvePS, cveUni, pedimento});
    // The description takes the width the other columns leave, so that no line scrolls sideways.
    oBrwPartidas->horizontalHeader()->setSectionResizeMode(kDescripcion, QHeaderView::Stretch);
}

QWidget* TFCapturaDirecta::CreaTotales()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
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
    CreaColumnas();
    oBrwPartidas->SetArray({});

    if (p.flag(QStringLiteral("DATOS_ADICIONALES"))) {
        m_botones.value(QStringLiteral("datosadicionales24"))->setEnabled(true);
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    } else {
        aDatosAdicionales.clear();
    }
    oMskPorIVA->SetValue(p.number(QStringLiteral("CAP_DIR_IVA")));
    oDteFecha->SetDate(QDate::currentDate());

    lImpLocal = p.flag(QStringLiteral("INC_IMP_LOCAL"));
    if (lImpLocal) {
        oLblTras->setText(QStringLiteral("Tras. ") + p.trimmed(QStringLiteral("SIG_IL_TRASLADADO")));
        oLblRete->setText(QStringLiteral("Rete. ") + p.trimmed(QStringLiteral("SIG_IL_RETENIDO")));
        oMskPorTras->SetValue(p.number(QStringLiteral("POR_IL_TRASLADADO")));
        oMskPorRete->SetValue(p.number(QStringLiteral("POR_IL_RETENIDO")));
        oMemComentarios->setFixedWidth(265);
    } else {
        oMemComentarios->setFixedWidth(445);
    }
    oPnlLocales->setVisible(lImpLocal);

    satData = {};
    m_botones.value(QStringLiteral("impdet"))
        ->setVisible(Pipeline().Environment().DesignFlag(QStringLiteral("Preview")));
    ActDesIEPS();
    MuestraImportes(InvoiceAmounts{});
    // The series of the type shown, and the folio of the first, are there when the window opens.
    OfferFirstSeries();
    oCbxTipo->setFocus();
    StoreWaiting();
}

QString TFCapturaDirecta::SeriesKind() const
{
    return oCbxTipo->currentIndex() < 0 ? QString() : oCbxTipo->Text();
}

void TFCapturaDirecta::CargaMonedas()
{
    CargaMonedasEn(oCbxMoneda);
}

// ---------------------------------------------------------------------------------------------
// Lines

void TFCapturaDirecta::OnLineAdded()
{
    // The IEPS choice is fixed once lines exist; generating the document frees it again.
    oChkIEPS->setEnabled(false);
}

void TFCapturaDirecta::GuardaCodigo(const QVariant& value)
{
    if (!value.toString().isEmpty())
        GuardaCelda(kCodigo, value.toString());
}

void TFCapturaDirecta::GuardaDescripcion(const QVariant& value)
{
    GuardaCelda(kDescripcion, value.toString());
}

void TFCapturaDirecta::GuardaUnidad(const QVariant& value)
{
    GuardaCelda(kUnidad, value.toString());
}

void TFCapturaDirecta::GuardaCvePS(const QVariant& value)
{
    GuardaClaveSAT(kCvePS, value, QStringLiteral("La clave producto servicio del SAT es obligatoria."));
}

void TFCapturaDirecta::GuardaCveUni(const QVariant& value)
{
    GuardaClaveSAT(kCveUni, value, QStringLiteral("La clave unidad del SAT es obligatoria."));
}

void TFCapturaDirecta::GuardaCantidad(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    const Decimal cantidad = Numero(value);
    const Decimal precio = Numero(oBrwPartidas->Cell(row, kPrecio));
    const Decimal importe = LineAmount(cantidad, precio);
    if (precio > Decimal(0) && !ImporteAdmitido(precio, importe))
        return;
    oBrwPartidas->SetCell(row, kCantidad, QVariant::fromValue(cantidad));
    if (precio > Decimal(0))
        oBrwPartidas->SetCell(row, kImporte, QVariant::fromValue(importe));
}

void TFCapturaDirecta::GuardaPrecio(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    const Decimal precio = Numero(value);
    const Decimal importe = LineAmount(Numero(oBrwPartidas->Cell(row, kCantidad)), precio);
    if (!ImporteAdmitido(precio, importe))
        return;
    oBrwPartidas->SetCell(row, kPrecio, QVariant::fromValue(precio));
    oBrwPartidas->SetCell(row, kImporte, QVariant::fromValue(importe));
}

// An amount the document cannot carry is refused where it is typed: the cell keeps its value.
bool TFCapturaDirecta::ImporteAdmitido(const Decimal& precio, const Decimal& importe) const
{
    const QString problem = LineAmountProblem(precio, importe);
    if (!problem.isEmpty())
        MsgStop(problem, QStringLiteral("Error..."));
    return problem.isEmpty();
}

void TFCapturaDirecta::GuardaClaveSAT(int element, const QVariant& value, const QString& obligatoria)
{
    if (value.toString().isEmpty())
        MsgStop(obligatoria, QStringLiteral("Error..."));
    GuardaCelda(element, value.toString());
}

// ---------------------------------------------------------------------------------------------
// Amounts

CapturedDocument TFCapturaDirecta::Captura() const
{
    CapturedDocument doc;
    doc.typeName = oCbxTipo->Text();
    ReadIdentityRow(doc);
    doc.currencyItem = oCbxMoneda->Text();
    doc.exchangeRateText = EngineText::NumberText(oMskTipoCambio->Value());

    doc.customer = CustomerFromFields(
        cClaveCli, [this](const char* column) { return m_clienteEdits.value(QString::fromLatin1(column))->text(); });

    doc.sat = satData;
    doc.discountPercent = oMskPorDescuento->Value();
    doc.ivaPercent = oMskPorIVA->Value();
    doc.iepsApplied = oChkIEPS->isChecked();
    if (lImpLocal) {
        doc.localTransferredPercent = oMskPorTras->Value();
        doc.localWithheldPercent = oMskPorRete->Value();
    }
    for (const QVariantList& row : oBrwPartidas->Array()) {
        CapturedLine line;
        line.code = row.value(kCodigo).toString();
        line.description = row.value(kDescripcion).toString();
        line.unit = row.value(kUnidad).toString();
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
    if (lImpLocal) {
        oEdtImpTras->setText(FormatPicture(a.localTransferred, kPictureTotal).trimmed());
        oEdtImpRete->setText(FormatPicture(a.localWithheld, kPictureTotal).trimmed());
    }
    m_totales.value(QStringLiteral("Total"))->SetValue(a.total);
}

void TFCapturaDirecta::RecalculaImportes()
{
    // The amounts follow the line values (quantity x price, two decimals) and the rates.
    const int row = oBrwPartidas->CurrentRow();
    if (row >= 0 && oBrwPartidas->Cell(row, kUnidad).toString().isEmpty())
        oBrwPartidas->SetCell(row, kUnidad, QStringLiteral("-"));
    MuestraImportes(InvoiceSteps::AmountsOf(Captura(), Parametros()));
}

void TFCapturaDirecta::CalculaSubImpTot()
{
    RecalculaImportes();
    ActualizaBotones();
}

void TFCapturaDirecta::ActualizaBotones()
{
    const bool hayImporte = m_totales.value(QStringLiteral("Subtotal"))->Value() > Decimal(0);
    m_botones.value(QStringLiteral("docfiscaldigital"))->setEnabled(hayImporte);
    oMskPorDescuento->setEnabled(hayImporte);
    if (hayImporte)
        m_botones.value(QStringLiteral("impdet"))->setEnabled(true);
}

void TFCapturaDirecta::ActDesIEPS()
{
    QString caption = QStringLiteral("I.E.P.S. ");
    if (oChkIEPS->isChecked())
        caption += RateText(Parametros().number(QStringLiteral("CAP_DIR_IEPS")));
    oLblIEPS->setText(caption);
}

// ---------------------------------------------------------------------------------------------
// Customer and article

bool TFCapturaDirecta::ValidaLong()
{
    if (!VALIDARFC(oEdtRfc->text())) {
        MsgStop(QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-'"),
                QStringLiteral("Revise su R.F.C..."));
        return false;
    }
    m_botones.value(QStringLiteral("adenda"))->setEnabled(false);
    return true;
}

void TFCapturaDirecta::BuscaCliente()
{
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Customers(Db(), oEdtNombre->text());
    TFSeleccion picker(this);
    if (!picker.Choose(query.get(), QStringLiteral("Cliente")))
        return;
    const QPair<const char*, QString> values[] = {
        {"NOMBRE", picker.cNombre},       {"RFC", picker.cRFC},
        {"CALLE", picker.cCalle},         {"NUM_EXTERIOR", picker.cNumExt},
        {"NUM_INTERIOR", picker.cNumInt}, {"COLONIA", picker.cColonia},
        {"CODIGO_POSTAL", picker.cCP},    {"LOCALIDAD", picker.cLocalidad},
        {"MCPIO_DELEGA", picker.cMD},     {"ESTADO", picker.cEstado},
        {"PAIS", picker.cPais},
    };
    for (const auto& [column, value] : values)
        m_clienteEdits.value(QString::fromLatin1(column))->setText(value);
    satData.paymentMethod = picker.cMetPago;
    satData.paymentForm = picker.cFopASAT;
    satData.use = picker.cUso;
    satData.accountNumber = picker.cNumCtaPago;
    cClaveCli = picker.cEquivalencia;
}

void TFCapturaDirecta::BuscaArticulo()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    // The code typed so far: the open cell editor's text, else the stored code.
    QString codigo = oBrwPartidas->Cell(row, kCodigo).toString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        editor && oBrwPartidas->isAncestorOf(editor))
        codigo = editor->text();
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Articles(Db(), codigo);
    TFSeleccion picker(this);
    if (!picker.Choose(query.get(), QStringLiteral("Artículo")) || picker.cDescripcion.isEmpty())
        return;
    const Decimal precio = Decimal::fromString(picker.cPrecio).round(2);
    oBrwPartidas->SetCell(row, kCodigo, picker.cEquivalencia);
    oBrwPartidas->SetCell(row, kDescripcion, picker.cDescripcion);
    oBrwPartidas->SetCell(row, kUnidad, picker.cUnidad);
    oBrwPartidas->SetCell(row, kPrecio, QVariant::fromValue(precio));
    oBrwPartidas->SetCell(row, kImporte,
                          QVariant::fromValue(LineAmount(Numero(oBrwPartidas->Cell(row, kCantidad)), precio)));
    oBrwPartidas->SetCell(row, kCvePS, picker.cClPrSAT);
    oBrwPartidas->SetCell(row, kCveUni, picker.cClUnSAT);
    oBrwPartidas->SetEditorText(picker.cEquivalencia);
    // The totals and the generate button follow the picked line at once.
    CalculaSubImpTot();
}

// ---------------------------------------------------------------------------------------------
// Sub-dialogs

void TFCapturaDirecta::AplicaDatosSATPorDefecto()
{
    TFDatosOpcionales::ApplyDefaults(satData, Parametros());
}

void TFCapturaDirecta::DatosOpcionales()
{
    satData = TFDatosOpcionales::Edit(this, Db(), satData, Parametros());
}

void TFCapturaDirecta::DatosAdicionales()
{
    TFDatosAdicionales dialog(this);
    dialog.aDatosAdic = &aDatosAdicionales;
    dialog.ShowModal();
}

void TFCapturaDirecta::Pedimento()
{
    if (oBrwPartidas->RowCount() == 0) {
        MsgStop(QStringLiteral("No existen partidas"), QStringLiteral("Error..."));
        return;
    }
    const int row = std::max(oBrwPartidas->CurrentRow(), 0);
    TFPedimentos dialog(this);
    dialog.NumeroPed = oBrwPartidas->Cell(row, kPedimento).toString();
    dialog.ShowModal();
    switch (dialog.TipoMovimiento) {
    case 1:
        oBrwPartidas->SetCell(row, kPedimento, dialog.NumeroPed);
        break;
    case 2:
    case 3:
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
    RecalculaImportes();
    lPrev = true;
    InvoiceSteps::Preview(Captura(), Pipeline().Environment());
    lPrev = false;
}

void TFCapturaDirecta::PrepareGeneration()
{
    RecalculaImportes();
    // A document whose SAT data were never opened takes the parameters' defaults, as the SAT-data
    // dialog would have proposed them; without them the stamp is refused for a missing CFDI use.
    AplicaDatosSATPorDefecto();
}

std::unique_ptr<DocumentSteps> TFCapturaDirecta::MakeSteps()
{
    return std::make_unique<InvoiceSteps>(Captura(), Pipeline().Environment());
}

void TFCapturaDirecta::ClearAfterStored(qint64)
{
    LimpiaCaptura();
}

void TFCapturaDirecta::AfterGeneration()
{
    ActualizaBotones();
}

void TFCapturaDirecta::LockWhilePending(bool free)
{
    oCbxTipo->setEnabled(free);
    oCbxSerie->setEnabled(free && oCbxSerie->count() > 0);
    for (const char* boton : {"agregar", "emiminar", "editar", "package"})
        m_botones.value(QString::fromLatin1(boton))->setEnabled(free);
}

QWidget* TFCapturaDirecta::FocoInicial() const
{
    return oCbxTipo;
}

QWidget* TFCapturaDirecta::RefusalTarget(const CaptureRefusal& refusal)
{
    switch (refusal.focus) {
    case CaptureFocus::Rfc:
        return oEdtRfc;
    case CaptureFocus::AddLine:
        return m_botones.value(QStringLiteral("agregar"));
    case CaptureFocus::Currency:
        return oCbxMoneda;
    case CaptureFocus::ExchangeRate:
        return oMskTipoCambio;
    case CaptureFocus::Name:
        return oEdtNombre;
    case CaptureFocus::Discount:
        return oMskPorDescuento;
    case CaptureFocus::IvaRate:
        return oMskPorIVA;
    case CaptureFocus::SatData:
        return m_botones.value(QStringLiteral("row_add_before"));
    case CaptureFocus::Line:
        // The customs number is a hidden column, filled through its own button.
        if (refusal.column == kPedimento && refusal.row >= 0 && refusal.row < oBrwPartidas->RowCount()) {
            oBrwPartidas->SetCurrent(refusal.row, kCodigo);
            return m_botones.value(QStringLiteral("package"));
        }
        return nullptr;
    default:
        return nullptr;
    }
}

void TFCapturaDirecta::LimpiaCaptura()
{
    // The series is chosen again for the next document: leaving the type list offers them.
    oCbxSerie->SetItems({});
    oCbxSerie->setEnabled(false);
    oEdtFolio->clear();
    for (QLineEdit* edit : std::as_const(m_clienteEdits))
        edit->clear();
    cClaveCli.clear();
    oBrwPartidas->SetArray({});
    oMemComentarios->clear();
    oMskPorDescuento->SetValue(Decimal(0));
    satData = {};
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES")))
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    else
        aDatosAdicionales.clear();
    MuestraImportes(InvoiceAmounts{});
    oChkIEPS->setEnabled(true);
}
