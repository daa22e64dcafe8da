/*
 * Runs the window in which invoices, credit notes and debit notes are typed, previewed and
 * generated. CreateForm builds the controls and CargaDatos fills them, creating first the pipeline
 * that also supplies the parameters. Edited cells pass through the Guarda methods into the grid,
 * and the totals are then recomputed from a snapshot made by Captura. GeneraXML_PDF gives such a
 * snapshot to the pipeline and afterwards clears the window, proposes another folio or moves the
 * focus to the refused field. While a stamped document waits to be stored, the controls that
 * identify it and its lines stay locked.
 */
#include "capture/TFCapturaDirecta.h"

#include "documents/CaptureLookups.h"
#include "capture/InvoiceSteps.h"
#include "documents/TFDatosAdicionales.h"
#include "documents/TFDatosOpcionales.h"
#include "capture/TFPedimentos.h"
#include "documents/TFSeleccion.h"
#include "catalogs/CargaSeries.h"
#include "catalogs/FolioCounter.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/DocumentPipeline.h"
#include "documents/EngineText.h"
#include "documents/PendingStorePrompt.h"
#include "documents/SerieFolioRegistrado.h"
#include "platform/kit/Bitmaps.h"
#include "foundation/Monedas.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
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

// EnfocaRechazo uses the column of a refusal directly as a grid column. A field inserted in just
// one of the two enumerations would shift the later ones and stop the build here.
static_assert(int(TFCapturaDirecta::kPedimento) == int(CapturedLine::kCustomsNumber), "grid columns follow the line fields");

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
    // 0 sets no limit and also turns on capitals while typing; a positive length sets the limit
    // and leaves the text as typed. Here just the postal code has one.
    int maxLength;
};
constexpr CampoCliente kCamposCliente[] = {
    {"País", "PAIS", 0},           {"Calle", "CALLE", 0},       {"No. Exterior", "NUM_EXTERIOR", 0},
    {"No. Interior", "NUM_INTERIOR", 0}, {"Colonia", "COLONIA", 0}, {"Localidad", "LOCALIDAD", 0},
    {"Municipio ó\r\nDelegación", "MCPIO_DELEGA", 0}, {"Estado", "ESTADO", 0}, {"C.P.", "CODIGO_POSTAL", 5},
};

QLabel* Etiqueta(const QString& text, QWidget* parent, const char* colour = nullptr)
{
    // Captions may hold CR LF, as the municipality's does; the label needs a plain line feed for
    // the break.
    auto* label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
    if (colour)
        label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    return label;
}

QString Tooltip(const QString& text, const QString& title = QStringLiteral("Información..."))
{
    // The tag makes Qt read the tip as rich text, where a line feed is mere white space, so breaks
    // have to become <br>. Text passed in must not hold markup characters it wants shown.
    return QStringLiteral("<b>%1</b><br>%2").arg(title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
}

// Capitals as they are typed.
void Mayusculas(QLineEdit* edit)
{
    // textEdited comes from typing and not from setText, so the call below does not start this
    // handler again. Text set by the program, such as a customer picked from the list, keeps its
    // own case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end. Without putting it back, typing in the middle
            // of a name would jump to the end after the first small letter.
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

TFCapturaDirecta::TFCapturaDirecta(QWidget* opener) : TForm(opener, FormKind::MdiChild)
{
    SetMdiStyle(true, false);
}

TFCapturaDirecta::~TFCapturaDirecta() = default;

// The elements follow the grid's column constants: three texts, then quantity 1, price 0 and
// amount 0, then texts. Numbers are stored as Decimal from the start. Quantity 1 lets a price
// alone give the line its amount.
QVariantList TFCapturaDirecta::NuevaPartida()
{
    return {QString(), QString(), QString(), QVariant::fromValue(Decimal(1)), QVariant::fromValue(Decimal(0)),
            QVariant::fromValue(Decimal(0)), QString(), QString(), QString(), QString(), QString()};
}

DataSource* TFCapturaDirecta::Db() const
{
    return AppData::Get().oDataSourceDatos.get();
}

// Usable once CargaDatos has created the pipeline. The reference belongs to the pipeline's
// environment, so the rates read here are the ones the document is generated with.
const RowValues& TFCapturaDirecta::Parametros() const
{
    return m_pipeline->Environment().parameters;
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
    // The grid already has its group box as parent, and the called method gets the box back
    // through parentWidget(). A grid without a parent would give it a null parent for its
    // controls.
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
    // Creates oBrwPartidas, so it has to come before the grid is put in the layout on the next
    // line.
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
    oCbxTipo->SetItems({QStringLiteral("Facturas"), QStringLiteral("Notas de Crédito"), QStringLiteral("Notas de Cargo")});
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
    // The rate starts at 1, the one for pesos, so a document in pesos needs nothing typed here.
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

    // The result of loading the series is dropped and true returned, so a failed load does not
    // count as a refusal of the type. Contrast ValidaLong, whose false does report one.
    SetLeaveHandler(oCbxTipo, [this] { CargaSeries(); return true; });
    SetLeaveHandler(oCbxSerie, [this] { AsignaFolio(); return true; });
    // Entering the folio asks for a fresh proposal and replaces what the edit held. It also runs
    // on leaving the series, as each series has its own folios.
    SetEnterHandler(oEdtFolio, [this] { AsignaFolio(); });
    // The templates depend on the document type, so the list is read again on each entry instead
    // of once at opening.
    SetEnterHandler(oCbxFormato, [this] { CargaFormatos(); });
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
    // m_clienteEdits is keyed by the clientes column. Captura and BuscaCliente look edits up by
    // these names and use the result unchecked, so each name they use must be inserted in this
    // method.
    m_clienteEdits.insert(QStringLiteral("NOMBRE"), oEdtNombre);

    grid->addWidget(Etiqueta(QStringLiteral("R.F.C."), group, "red"), 1, 0);
    oEdtRfc = new QLineEdit(group);
    oEdtRfc->setObjectName(QStringLiteral("oEdtRfc"));
    oEdtRfc->setMaxLength(13);
    // The sample has fourteen characters, one more than the longest RFC allowed, so a full RFC
    // fits without scrolling.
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
        // Three fields go to a row, each taking a caption column and an edit column. The first,
        // index 0, has place 2: row 1, column 4. The next has place 3: row 2, column 0. The last,
        // index 8, has place 10: row 4, column 2.
        const int place = index + 2;    // the RFC and its hint take the first two places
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
        // Without a picture the button shows its caption alone, which avoids an empty space where
        // the icon would be.
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, handler);
        bar->addWidget(b);
        // The image name is also the key under which other methods find the button, so it has to
        // be spelt the same there, "emiminar" included. A key that is not found gives a null
        // pointer, which those methods use unchecked.
        m_botones.insert(name, b);
        return b;
    };
    boton("agregar", "Agregar", Tooltip(QStringLiteral("Agrega partida\r\n(Ctrl + Insert)")), &TFCapturaDirecta::AgregaPartida);
    boton("emiminar", "Eliminar", Tooltip(QStringLiteral("Elimina partida seleccionada\r\n(Ctrl + Supr)"), QStringLiteral("Información")),
          &TFCapturaDirecta::EliminaPartida);
    boton("editar", "Editar", Tooltip(QStringLiteral("Edita la partida seleccionada")), &TFCapturaDirecta::EditarPartida);
    boton("package", "Pedimento", Tooltip(QStringLiteral("Consulta y llenado de información aduanal")), &TFCapturaDirecta::Pedimento);
    boton("row_add_before", "Datos SAT", Tooltip(QStringLiteral("Datos del SAT")), &TFCapturaDirecta::DatosOpcionales);
    boton("datosadicionales24", "Datos Adicionales", Tooltip(QStringLiteral("Datos Adicionales")), &TFCapturaDirecta::DatosAdicionales)
        ->setEnabled(false);
    // The addenda button is never shown: nothing in the application fills an addenda here.
    QToolButton* adenda = boton("adenda", "Adenda", Tooltip(QStringLiteral("Consulta y llenado de adenda")), &TFCapturaDirecta::Adenda);
    adenda->setVisible(false);
    adenda->setEnabled(false);
    QToolButton* previo = boton("impdet", "Previo", Tooltip(QStringLiteral("Imprime Previo del Documento"), QStringLiteral("Información")),
                                &TFCapturaDirecta::ImprimirCFD);
    // Hidden and disabled to begin with. CargaDatos shows it if the design flag "Preview" is on,
    // and ActualizaBotones enables it once the document has an amount.
    previo->setVisible(false);
    previo->setEnabled(false);
    boton("docfiscaldigital", "Generar", Tooltip(QStringLiteral("Genera Documento Fiscal Digital")), &TFCapturaDirecta::GeneraXML_PDF)
        ->setEnabled(false);

    bar->addSpacing(20);
    oChkIEPS = new QCheckBox(QStringLiteral("Aplicar I.E.P.S. en todas las partidas"), this);
    oChkIEPS->setObjectName(QStringLiteral("oChkIEPS"));
    // Toggling changes just the caption of the IEPS total. The amounts follow at the next
    // recalculation.
    connect(oChkIEPS, &QCheckBox::toggled, this, &TFCapturaDirecta::ActDesIEPS);
    bar->addWidget(oChkIEPS);
    bar->addStretch();
}

void TFCapturaDirecta::CreaPartidas()
{
    // Just the empty grid is made here. Its columns are set later by CreaColumnas, because their
    // pick lists come from the database.
    oBrwPartidas = new TArrayBrowse(this);
    oBrwPartidas->setObjectName(QStringLiteral("oBrwPartidas"));
    oBrwPartidas->verticalHeader()->setVisible(true);
    oBrwPartidas->setAlternatingRowColors(true);
    // Runs the totals after an edit. The postEdit handlers of the columns just store the cell
    // values, so without this hook the totals would stay as they were.
    oBrwPartidas->SetAfterEdit([this] { CalculaSubImpTot(); });
    oBrwPartidas->SetKeyHandler([this](QKeyEvent* event) { return AccionBrowse(event); });
}

// True tells the grid that the key was dealt with, false leaves it to the grid's own handling.
// Ctrl must be down; a further modifier such as Shift is not looked at.
bool TFCapturaDirecta::AccionBrowse(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() == Qt::Key_Insert) {
        AgregaPartida();
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        EliminaPartida();
        return true;
    }
    return false;
}

QStringList TFCapturaDirecta::CargaListaPrSat() const
{
    return SatCatalogItems(*Db(), QStringLiteral("F"));
}

QStringList TFCapturaDirecta::CargaListaUnSAT() const
{
    return SatCatalogItems(*Db(), QStringLiteral("G"));
}

// The order in SetColumns must match the column constants, since the Guarda methods, Captura and
// NuevaPartida address cells by those numbers. Needs an open database, as both SAT pick lists are
// read while the columns are built.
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
    cantidad.postEdit = [this](const QVariant& v) { GuardaCantidad(v); };
    ArrayColumn precio = columna("Precio Unitario", 110, CellEditor::Number, kPictureTotal);
    precio.postEdit = [this](const QVariant& v) { GuardaPrecio(v); };
    // Has no editor because the amount is derived: GuardaCantidad, GuardaPrecio and BuscaArticulo
    // write it whenever quantity or price changes.
    ArrayColumn importe = columna("Importe", 110, CellEditor::None, kPictureTotal);
    ArrayColumn cvePS = columna("Cve. Pr/Se", 170, CellEditor::PickList);
    cvePS.pickList = CargaListaPrSat();
    cvePS.postEdit = [this](const QVariant& v) { GuardaCvePS(v); };
    ArrayColumn cveUni = columna("Cve. Unidad", 120, CellEditor::PickList);
    cveUni.pickList = CargaListaUnSAT();
    cveUni.postEdit = [this](const QVariant& v) { GuardaCveUni(v); };
    ArrayColumn pedimento = columna("Num.Pedimento", 120, CellEditor::None);
    // Hidden, yet part of the grid: the Pedimento dialog writes this cell and Captura reads it.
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
        // Registered by name so that MuestraImportes can set the value and ActualizaBotones can
        // read the subtotal back. Each name used there must be created through this lambda.
        m_totales.insert(name, edit);
        return edit;
    };
    auto porcentaje = [&](const char* name) {
        auto* edit = new TMaskEdit(panel, kPicturePorcentaje);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(64);
        // A new percentage changes the taxes or the discount but not the subtotal, so the amounts
        // are recomputed and the buttons left alone.
        SetLeaveHandler(edit, [this] { RecalculaImportes(); return true; });
        return edit;
    };
    grid->addWidget(Etiqueta(QStringLiteral("Subtotal"), panel), 0, 0);
    grid->addWidget(total(QStringLiteral("Subtotal"), kPictureTotal), 0, 3);
    grid->addWidget(Etiqueta(QStringLiteral("Descuento"), panel), 1, 0);
    oMskPorDescuento = porcentaje("oMskPorDescuento");
    oMskPorDescuento->SetValue(Decimal(0));
    // Stays off until the lines add up to more than zero; ActualizaBotones then turns it on.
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
    oMskPorIVA = porcentaje("oMskPorIVA");
    grid->addWidget(oMskPorIVA, 0, 6);
    grid->addWidget(Etiqueta(QStringLiteral("%"), panel), 0, 7);
    grid->addWidget(total(QStringLiteral("IVA"), kPictureTotal), 0, 8);

    // The local taxes sit in a panel of their own, so CargaDatos can show or hide captions, rates
    // and amounts with one call.
    oPnlLocales = new QWidget(panel);
    auto* locales = new QGridLayout(oPnlLocales);
    locales->setContentsMargins(0, 0, 0, 0);
    oLblTras = Etiqueta(QStringLiteral("Trasladado"), oPnlLocales);
    oLblRete = Etiqueta(QStringLiteral("Retenido"), oPnlLocales);
    oMskPorTras = porcentaje("oMskPorTras");
    oMskPorRete = porcentaje("oMskPorRete");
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
    // The lambda creates and registers the edit, which is then fetched by name for the layout. The
    // panel owns it, as it does the other totals.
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

// Order matters: the pipeline comes first because Parametros reads from it, and lImpLocal is set
// before MuestraImportes, which fills the local amounts according to it. CreateForm must have
// built the controls by then.
void TFCapturaDirecta::CargaDatos()
{
    OptionGuard::Attach(this, kOption);
    m_pipeline = std::make_unique<DocumentPipeline>(PipelineEnvironment::FromAppData());
    const RowValues& p = Parametros();
    CargaMonedas();
    CreaColumnas();
    // The window opens without lines; the first comes from AgregaPartida or Ctrl + Insert.
    oBrwPartidas->SetArray({});

    if (p.flag(QStringLiteral("DATOS_ADICIONALES"))) {
        m_botones.value(QStringLiteral("datosadicionales24"))->setEnabled(true);
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    } else {
        aDatosAdicionales.clear();
    }
    // The IVA rate is a proposal from the parameters. The user may change it, and LimpiaCaptura
    // leaves the changed value for the next document.
    oMskPorIVA->SetValue(p.number(QStringLiteral("CAP_DIR_IVA")));
    oDteFecha->SetDate(QDate::currentDate());

    lImpLocal = p.flag(QStringLiteral("INC_IMP_LOCAL"));
    if (lImpLocal) {
        oLblTras->setText(QStringLiteral("Tras. ") + p.trimmed(QStringLiteral("SIG_IL_TRASLADADO")));
        oLblRete->setText(QStringLiteral("Rete. ") + p.trimmed(QStringLiteral("SIG_IL_RETENIDO")));
        oMskPorTras->SetValue(p.number(QStringLiteral("POR_IL_TRASLADADO")));
        oMskPorRete->SetValue(p.number(QStringLiteral("POR_IL_RETENIDO")));
        // The local taxes need the width beside the comments, so these shrink from 445 to 265
        // pixels while the panel is shown.
        oMemComentarios->setFixedWidth(265);
    } else {
        oMemComentarios->setFixedWidth(445);
    }
    oPnlLocales->setVisible(lImpLocal);

    satData = {};
    m_botones.value(QStringLiteral("impdet"))->setVisible(m_pipeline->Environment().DesignFlag(QStringLiteral("Preview")));
    // Run once by hand, since the caption otherwise changes just when the box is toggled.
    ActDesIEPS();
    MuestraImportes(InvoiceAmounts{});
    // The series of the type shown, and the folio of the first, are there when the window opens.
    if (Db()) {
        const QStringList series = FolioCounter::SeriesOfKind(*Db(), oCbxTipo->Text());
        // With no series for the type the combo stays disabled and no folio is proposed.
        if (!series.isEmpty()) {
            oCbxSerie->SetItems(series);
            oCbxSerie->setEnabled(true);
            AsignaFolio();
        }
    }
    oCbxTipo->setFocus();
    // Stamped documents of an earlier run that were never stored are stored now, or named.
    m_pipeline->StoreWaiting();
}

// The user may decide to stay while a stamped document is not yet stored; the window then remains
// open as it was.
void TFCapturaDirecta::Salir()
{
    if (!DejaDocumentoPendiente())
        return;
    Close();
}

// ---------------------------------------------------------------------------------------------
// A stamped document waiting to be stored

void TFCapturaDirecta::BloqueaPendiente()
{
    // While it waits, its series, folio and lines stay as stamped: generating again only retries
    // its store.
    const bool libre = !m_pipeline->HasPendingStore();
    oCbxTipo->setEnabled(libre);
    // An empty series list stays disabled even when nothing is waiting.
    oCbxSerie->setEnabled(libre && oCbxSerie->count() > 0);
    oEdtFolio->setEnabled(libre);
    oBrwPartidas->setEnabled(libre);
    for (const char* boton : {"agregar", "emiminar", "editar", "package"})
        m_botones.value(QString::fromLatin1(boton))->setEnabled(libre);
    // The button is needed to retry the store, so it is enabled regardless of the amounts. When
    // nothing waits it is left as ActualizaBotones set it, which is why that method has to run
    // before this one.
    if (!libre)
        m_botones.value(QStringLiteral("docfiscaldigital"))->setEnabled(true);
}

bool TFCapturaDirecta::DejaDocumentoPendiente()
{
    return ConfirmLeavingPendingStore(m_pipeline.get());
}

// ---------------------------------------------------------------------------------------------
// Series, folio, template, currency

bool TFCapturaDirecta::CargaSeries()
{
    // False means nothing was loaded because no type is selected or the database is missing.
    if (oCbxTipo->currentIndex() < 0 || !Db())
        return false;
    return ::CargaSeries(*Db(), oCbxTipo->Text(), oCbxSerie);
}

void TFCapturaDirecta::AsignaFolio()
{
    DataSource* db = Db();
    // A waiting document keeps the folio it was stamped with; a new proposal would make the window
    // show a different one.
    if (!db || m_pipeline->HasPendingStore())
        return;
    const QString serie = oCbxSerie->Text().trimmed();
    // The guard comes from the pipeline and is made for this series, so series and guard have to
    // be taken from the same text. A proposal of zero or less means there is none, and the edit is
    // then emptied.
    const FirstFreeFolio guard = m_pipeline->ProposalGuard(serie);
    const qint64 folio = FolioCounter::Propose(*db, serie, guard);
    oEdtFolio->setText(folio > 0 ? FolioText(folio) : QString());
}

void TFCapturaDirecta::CargaFormatos()
{
    if (Db())
        oCbxFormato->SetItems(CARGAFORMATOSFR3(*Db(), oCbxTipo->Text().trimmed()));
}

void TFCapturaDirecta::CargaMonedas()
{
    oCbxMoneda->SetItems(CurrencyItems(CARGAMONEDASFE_INI(m_pipeline->Environment().IniPath())));
    // Leaves the currency unchosen after filling the list: no item is selected and the edit text
    // is blank.
    oCbxMoneda->setCurrentIndex(-1);
    oCbxMoneda->setEditText(QString());
}

// ---------------------------------------------------------------------------------------------
// Lines

void TFCapturaDirecta::AgregaPartida()
{
    // The row is appended at the end, made current and opened for editing, in that order:
    // EditCurrentCell works on the current cell, which would otherwise still be one of an older
    // line.
    oBrwPartidas->AppendRow(NuevaPartida());
    oBrwPartidas->Refresh();
    oBrwPartidas->SetCurrent(oBrwPartidas->RowCount() - 1, 0);
    oBrwPartidas->setFocus();
    oBrwPartidas->EditCurrentCell();
    // The IEPS choice is fixed once lines exist; generating the document frees it again.
    oChkIEPS->setEnabled(false);
}

void TFCapturaDirecta::EliminaPartida()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    oBrwPartidas->DeleteRow(row);
    // Deleting is no cell edit, so the totals are recomputed here. When the last line goes, the
    // subtotal falls to zero and generating is disabled again.
    CalculaSubImpTot();
}

void TFCapturaDirecta::EditarPartida()
{
    if (oBrwPartidas->RowCount() > 0)
        oBrwPartidas->EditCurrentCell();
}

// Writes to the current row, the one whose editor has just closed. Without a current row the value
// is dropped.
void TFCapturaDirecta::GuardaCelda(int element, const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row >= 0)
        oBrwPartidas->SetCell(row, element, value);
}

void TFCapturaDirecta::GuardaCodigo(const QVariant& value)
{
    // An empty code is ignored, so clearing the editor leaves the old code in the line. The other
    // text columns accept an empty value.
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

// Computes the new amount before changing anything, so a refused quantity leaves both quantity and
// amount as they were. With price 19.99, typing 3 stores quantity 3 and amount 59.97.
void TFCapturaDirecta::GuardaCantidad(const QVariant& value)
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    const Decimal cantidad = Numero(value);
    const Decimal precio = Numero(oBrwPartidas->Cell(row, kPrecio));
    const Decimal importe = LineAmount(cantidad, precio);
    // A line still without a price takes the quantity unchecked and keeps its amount. The check
    // and the amount follow when GuardaPrecio receives the price.
    if (precio > Decimal(0) && !ImporteAdmitido(precio, importe))
        return;
    oBrwPartidas->SetCell(row, kCantidad, QVariant::fromValue(cantidad));
    if (precio > Decimal(0))
        oBrwPartidas->SetCell(row, kImporte, QVariant::fromValue(importe));
}

// The counterpart of GuardaCantidad, using the quantity already in the row. Here the check runs
// for every price, zero included, and a refusal leaves price and amount unchanged.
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
    // The message is shown here, so the callers just return without storing and need no message of
    // their own.
    return problem.isEmpty();
}

void TFCapturaDirecta::GuardaClaveSAT(int element, const QVariant& value, const QString& obligatoria)
{
    // The message is a warning and does not stop the store: the empty key still goes into the
    // cell.
    if (value.toString().isEmpty())
        MsgStop(obligatoria, QStringLiteral("Error..."));
    GuardaCelda(element, value.toString());
}

// ---------------------------------------------------------------------------------------------
// Amounts

CapturedDocument TFCapturaDirecta::Captura() const
{
    // A snapshot by value of what the window holds. Totals, preview and generation all start from
    // it, so a control that is to count in the document has to be read here.
    CapturedDocument doc;
    doc.typeName = oCbxTipo->Text();
    doc.series = oCbxSerie->Text();
    doc.folioText = oEdtFolio->text();
    doc.date = oDteFecha->Date();
    doc.templateFile = oCbxFormato->Text();
    doc.currencyItem = oCbxMoneda->Text();
    doc.exchangeRateText = EngineText::NumberText(oMskTipoCambio->Value());

    CapturedCustomer& c = doc.customer;
    // The edits were registered under these same names in CreaCliente; the lookup result is used
    // without a check.
    auto text = [this](const char* column) { return m_clienteEdits.value(QString::fromLatin1(column))->text(); };
    c.key = cClaveCli;
    c.name = text("NOMBRE");
    c.rfc = text("RFC");
    c.country = text("PAIS");
    c.street = text("CALLE");
    c.exteriorNumber = text("NUM_EXTERIOR");
    c.interiorNumber = text("NUM_INTERIOR");
    c.colony = text("COLONIA");
    c.postalCode = text("CODIGO_POSTAL");
    c.locality = text("LOCALIDAD");
    c.municipality = text("MCPIO_DELEGA");
    c.state = text("ESTADO");

    doc.sat = satData;
    doc.discountPercent = oMskPorDescuento->Value();
    doc.ivaPercent = oMskPorIVA->Value();
    doc.iepsApplied = oChkIEPS->isChecked();
    // With local taxes off the hidden edits are not read, and the document keeps the default
    // percentages.
    if (lImpLocal) {
        doc.localTransferredPercent = oMskPorTras->Value();
        doc.localWithheldPercent = oMskPorRete->Value();
    }
    for (const QVariantList& row : oBrwPartidas->Array()) {
        CapturedLine line;
        line.code = row.value(kCodigo).toString();
        line.description = row.value(kDescripcion).toString();
        line.unit = row.value(kUnidad).toString();
        // The quantity is carried as text so that its decimals survive: 1.125 stays 1.125, whereas
        // the price below is rounded to two.
        line.quantityText = EngineText::NumberText(Numero(row.value(kCantidad)));
        // Rounded before the amount is computed, so that the line amount is the product of the
        // very price the CFDI states. A price of 10.004 counts as 10.00.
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

// Puts amounts on screen and computes nothing; a default InvoiceAmounts serves to blank the
// totals. The local amounts are skipped when local taxes are off, as their panel is hidden.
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
    // A line without a unit gets "-". Just the current row is looked at, which is the line being
    // worked on. It has to happen before Captura below so that the snapshot includes it.
    if (row >= 0 && oBrwPartidas->Cell(row, kUnidad).toString().isEmpty())
        oBrwPartidas->SetCell(row, kUnidad, QStringLiteral("-"));
    // The amounts are worked out from the whole document each time, not adjusted by the changed
    // line. No difference can build up, and the result is that of the pipeline for the same data.
    MuestraImportes(InvoiceSteps::AmountsOf(Captura(), Parametros()));
}

void TFCapturaDirecta::CalculaSubImpTot()
{
    // The buttons are decided from the subtotal on screen, so the amounts must be shown first.
    RecalculaImportes();
    ActualizaBotones();
}

// Reads the subtotal edit, not the grid. Generating and the discount go on and off with it. The
// preview button is switched on here but not off, so it stays enabled once a document has had an
// amount.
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
    // The percentage is shown just while IEPS applies. It is the one from the parameters, as the
    // window has no edit for the IEPS rate.
    if (oChkIEPS->isChecked())
        caption += FormatPicture(Parametros().number(QStringLiteral("CAP_DIR_IEPS")), QStringLiteral("##.##")).trimmed() +
                   QStringLiteral(" %");
    oLblIEPS->setText(caption);
}

// ---------------------------------------------------------------------------------------------
// Customer and article

bool TFCapturaDirecta::ValidaLong()
{
    // False reports the RFC as not accepted to the leave handler, after telling the user why.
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
    // The name typed so far is passed to the lookup. The picker keeps a plain pointer to the
    // query, which is declared first and so destroyed last.
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Customers(Db(), oEdtNombre->text());
    TFSeleccion picker(this);
    picker.oSQLDatos = query.get();
    picker.cTitulo = QStringLiteral("Cliente");
    picker.ShowModal();
    if (!picker.lElegido)
        return;
    const QPair<const char*, QString> values[] = {
        {"NOMBRE", picker.cNombre},     {"RFC", picker.cRFC},           {"CALLE", picker.cCalle},
        {"NUM_EXTERIOR", picker.cNumExt}, {"NUM_INTERIOR", picker.cNumInt}, {"COLONIA", picker.cColonia},
        {"CODIGO_POSTAL", picker.cCP},  {"LOCALIDAD", picker.cLocalidad}, {"MCPIO_DELEGA", picker.cMD},
        {"ESTADO", picker.cEstado},     {"PAIS", picker.cPais},
    };
    // Overwrites the fields listed, also with empty values, so nothing of the customer chosen
    // before remains in them.
    for (const auto& [column, value] : values)
        m_clienteEdits.value(QString::fromLatin1(column))->setText(value);
    // Just the customer's payment data and CFDI use are replaced. Other SAT data already entered,
    // such as a related document, are kept.
    satData.paymentMethod = picker.cMetPago;
    satData.paymentForm = picker.cFopASAT;
    satData.use = picker.cUso;
    satData.accountNumber = picker.cNumCtaPago;
    // Remembered apart from the visible fields. Changing name or RFC by hand afterwards does not
    // change this key, and Captura passes it on.
    cClaveCli = picker.cEquivalencia;
}

void TFCapturaDirecta::BuscaArticulo()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    // The code typed so far: the open cell editor's text, else the stored code.
    QString codigo = oBrwPartidas->Cell(row, kCodigo).toString();
    // The button is pressed while the cell is still open, so the typed text is not in the grid
    // yet. The check that the focused edit lies inside the grid keeps text from elsewhere in the
    // window out of the search.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        editor && oBrwPartidas->isAncestorOf(editor))
        codigo = editor->text();
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Articles(Db(), codigo);
    TFSeleccion picker(this);
    picker.oSQLDatos = query.get();
    picker.cTitulo = QStringLiteral("Artículo");
    picker.ShowModal();
    // Cancelling, or an article without a description, leaves the line untouched.
    if (!picker.lElegido || picker.cDescripcion.isEmpty())
        return;
    const Decimal precio = Decimal::fromString(picker.cPrecio).round(2);
    oBrwPartidas->SetCell(row, kCodigo, picker.cEquivalencia);
    oBrwPartidas->SetCell(row, kDescripcion, picker.cDescripcion);
    oBrwPartidas->SetCell(row, kUnidad, picker.cUnidad);
    oBrwPartidas->SetCell(row, kPrecio, QVariant::fromValue(precio));
    // The amount comes from the quantity already in the row and the article's price. SetCell does
    // not pass through GuardaPrecio, so it has to be written along with the price.
    oBrwPartidas->SetCell(row, kImporte,
                          QVariant::fromValue(LineAmount(Numero(oBrwPartidas->Cell(row, kCantidad)), precio)));
    oBrwPartidas->SetCell(row, kCvePS, picker.cClPrSAT);
    oBrwPartidas->SetCell(row, kCveUni, picker.cClUnSAT);
    // The code editor may still be open with the partial text. Closing it would send that text to
    // GuardaCodigo and replace the chosen code, so the editor is given the chosen code too.
    oBrwPartidas->SetEditorText(picker.cEquivalencia);
}

// ---------------------------------------------------------------------------------------------
// Sub-dialogs

void TFCapturaDirecta::AplicaDatosSATPorDefecto()
{
    TFDatosOpcionales::ApplyDefaults(satData, Parametros());
}

void TFCapturaDirecta::DatosOpcionales()
{
    // The dialog works on a copy and its result replaces satData as a whole, so it has to return
    // the old data when the user changes nothing.
    satData = TFDatosOpcionales::Edit(this, Db(), satData, Parametros());
}

void TFCapturaDirecta::DatosAdicionales()
{
    TFDatosAdicionales dialog(this);
    // The dialog gets the address of the list and not a copy, so what it changes there is in the
    // window's own data at once. The list outlives the dialog.
    dialog.aDatosAdic = &aDatosAdicionales;
    dialog.ShowModal();
}

void TFCapturaDirecta::Pedimento()
{
    if (oBrwPartidas->RowCount() == 0) {
        MsgStop(QStringLiteral("No existen partidas"), QStringLiteral("Error..."));
        return;
    }
    // Without a current row the first line is taken; the check above makes sure there is one.
    const int row = std::max(oBrwPartidas->CurrentRow(), 0);
    TFPedimentos dialog(this);
    dialog.NumeroPed = oBrwPartidas->Cell(row, kPedimento).toString();
    dialog.ShowModal();
    // The dialog tells how far its number reaches: 1 sets it on the current line, 2 on every line,
    // 3 empties it on every line. Any other value changes nothing.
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
    // The addenda button is never shown and nothing chooses an addenda for the document, so
    // there are never sections to fill here.
    MsgStop(QStringLiteral("NO Existen Secciones registradas"), QStringLiteral("Error..."));
}

// ---------------------------------------------------------------------------------------------
// Preview and generation

void TFCapturaDirecta::ImprimirCFD()
{
    // Brings the totals up to date and fills a blank unit of the current line before the snapshot
    // is taken, so the preview shows what the window does.
    RecalculaImportes();
    InvoiceSteps::Preview(Captura(), m_pipeline->Environment());
}

void TFCapturaDirecta::GeneraXML_PDF()
{
    QToolButton* generar = m_botones.value(QStringLiteral("docfiscaldigital"));
    // Disabled before the work starts, so it cannot be pressed again meanwhile. ActualizaBotones
    // and BloqueaPendiente decide its state at the end.
    generar->setEnabled(false);
    RecalculaImportes();
    // A document whose SAT data were never opened takes the parameters' defaults, as the SAT-data
    // dialog would have proposed them; without them the stamp is refused for a missing CFDI use.
    AplicaDatosSATPorDefecto();
    const CapturedDocument documento = Captura();
    InvoiceSteps steps(documento, m_pipeline->Environment());
    bool limpia = false;
    // The callback just sets a flag, so the window is not cleared in the middle of Generate. It
    // refers to a local variable, which holds as long as the callback is called before this method
    // ends; Clone drops it for copies.
    steps.onReset = [&limpia] { limpia = true; };
    m_lastResult = std::make_unique<GenerationResult>(m_pipeline->Generate(steps));
    const GenerationResult& r = *m_lastResult;
    // A run that brought no stamp keeps the values of the last one that did.
    if (!r.stamp.isEmpty())
        cCFDI = r.stamp;
    // Clearing empties the folio edit, so it has to come before the proposed folio is written
    // there.
    if (limpia)
        LimpiaCaptura();
    if (r.outcome == GenerationResult::Outcome::FolioTaken)
        oEdtFolio->setText(r.proposedFolio > 0 ? FolioText(r.proposedFolio) : QString());
    // The three steps depend on their order. The amounts decide the buttons first, then a waiting
    // document overrides them, and the focus moves last, because a control that is still disabled
    // cannot take it.
    ActualizaBotones();
    BloqueaPendiente();
    if (r.refusal)
        EnfocaRechazo(*r.refusal);
}

void TFCapturaDirecta::EnfocaRechazo(const CaptureRefusal& refusal)
{
    QWidget* target = nullptr;
    switch (refusal.focus) {
    case CaptureFocus::Series: target = oCbxSerie; break;
    case CaptureFocus::Folio: target = oEdtFolio; break;
    case CaptureFocus::Template:
        // The template list is otherwise filled on entering the combo; loading it first lets the
        // user choose at once.
        CargaFormatos();
        target = oCbxFormato;
        break;
    case CaptureFocus::Date: target = oDteFecha->LineEdit(); break;
    case CaptureFocus::Rfc: target = oEdtRfc; break;
    case CaptureFocus::AddLine: target = m_botones.value(QStringLiteral("agregar")); break;
    case CaptureFocus::Currency: target = oCbxMoneda; break;
    case CaptureFocus::ExchangeRate: target = oMskTipoCambio; break;
    case CaptureFocus::Name: target = oEdtNombre; break;
    case CaptureFocus::Discount: target = oMskPorDescuento; break;
    case CaptureFocus::IvaRate: target = oMskPorIVA; break;
    case CaptureFocus::SatData: target = m_botones.value(QStringLiteral("row_add_before")); break;
    case CaptureFocus::Line:
        target = oBrwPartidas;
        // A row outside the grid leaves the current cell alone, and just the grid itself gets the
        // focus.
        if (refusal.row >= 0 && refusal.row < oBrwPartidas->RowCount()) {
            // The customs number is a hidden column, filled through its own button.
            const bool aduana = refusal.column == kPedimento;
            // A negative column means the refusal names no cell, and the first column is selected.
            // For the hidden customs number the code cell is selected, so the line is current when
            // the button opens its dialog.
            oBrwPartidas->SetCurrent(refusal.row, aduana ? kCodigo : qMax(refusal.column, 0));
            if (aduana)
                target = m_botones.value(QStringLiteral("package"));
        }
        break;
    case CaptureFocus::Control:
    case CaptureFocus::None: break;
    }
    if (target) {
        // A button may refuse the focus by its policy. The change stays in force afterwards, so
        // the button can then be reached with Tab as well.
        if (target->focusPolicy() == Qt::NoFocus)
            target->setFocusPolicy(Qt::TabFocus);
        target->setFocus(Qt::OtherFocusReason);
    }
}

// Empties what belongs to one document. Type, date, template, currency, exchange rate and the tax
// percentages are kept for the next one. The IEPS box is freed but keeps its tick.
void TFCapturaDirecta::LimpiaCaptura()
{
    // With no series selected and the folio empty, the next document gets its folio after a series
    // has been chosen.
    oCbxSerie->setCurrentIndex(-1);
    oEdtFolio->clear();
    for (QLineEdit* edit : std::as_const(m_clienteEdits))
        edit->clear();
    cClaveCli.clear();
    oBrwPartidas->SetArray({});
    oMemComentarios->clear();
    oMskPorDescuento->SetValue(Decimal(0));
    satData = {};
    // The list is set up afresh instead of just emptied, so the next document starts with the
    // initial entries and not with the values typed for this one.
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES")))
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    else
        aDatosAdicionales.clear();
    // The grid was emptied by the program and not by an edit, so the totals are zeroed here. The
    // caller's ActualizaBotones then finds a subtotal of zero and disables generating.
    MuestraImportes(InvoiceAmounts{});
    oChkIEPS->setEnabled(true);
}
