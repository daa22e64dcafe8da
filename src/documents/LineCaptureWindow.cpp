/*
 * Supplies the controls, grid columns and handlers shared by the capture windows with article
 * lines; a derived window places them and maps each LineField to its grid column. A cell edit
 * travels from the column's postEdit to a Guarda handler and on to the base class's GuardaCelda,
 * while the pickers fill the customer, the SAT data or the current line in one go. The Crea and
 * Add methods have to run before whatever uses their controls, because the pointers are null and
 * the buttons unregistered until then.
 */
#include "documents/LineCaptureWindow.h"

#include "documents/CaptureChecks.h"
#include "documents/CaptureLookups.h"
#include "documents/CaptureRefusal.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/DocumentIdentity.h"
#include "documents/LineAmount.h"
#include "documents/PipelineEnvironment.h"
#include "documents/TFDatosAdicionales.h"
#include "documents/TFDatosOpcionales.h"
#include "documents/TFSeleccion.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/FocusHandlers.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/Parametros.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kError = QStringLiteral("Error...");
// Up to six decimals, so that the rate handed to the CFDI engine is the one typed.
const QString kPictureTipoCambio = QStringLiteral("##.######");

}  // namespace

LineCaptureWindow::LineCaptureWindow(QWidget* opener, OptionRef option, QString rfcRule)
    : CaptureWindow(opener, option), m_rfcRule(std::move(rfcRule))
{
    SetMdiStyle(true, false);
}

LineCaptureWindow::~LineCaptureWindow() = default;

// ---------------------------------------------------------------------------------------------
// Pieces

QLabel* LineCaptureWindow::Etiqueta(const QString& text, QWidget* parent, const char* colour)
{
    // The texts are written with CR LF, reduced here to the LF at which a QLabel breaks its line.
    auto* label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
    if (colour)
        label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    return label;
}

QString LineCaptureWindow::Consejo(const QString& text, const QString& title)
{
    // The replacement runs on the finished tip, so breaks in the title are converted as well as
    // those in the text.
    return TitledToolTip(text, title).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

ArrayColumn LineCaptureWindow::Column(const char* header, int width, CellEditor editor, const QString& picture)
{
    ArrayColumn c;
    // The headers are UTF-8 literals with accents ("Descripción"), which a Latin-1 conversion
    // would garble.
    c.header = QString::fromUtf8(header);
    c.width = width;
    c.editor = editor;
    c.picture = picture;
    return c;
}

// A window without a type list leaves this out; oCbxTipo then stays null, which LockWhilePending
// and FocoInicial allow for.
void LineCaptureWindow::CreaTipo(QWidget* group, const QStringList& kinds)
{
    oCbxTipo = new TComboBox(group);
    oCbxTipo->setObjectName(QStringLiteral("oCbxTipo"));
    oCbxTipo->SetItems(kinds);
    // The series depend on the type, so they are loaded again once the user leaves the list.
    SetLeaveHandler(oCbxTipo, [this] {
        CargaSeries();
        return true;
    });
}

void LineCaptureWindow::CreaIdentidad(QWidget* group, int folioLength)
{
    oDteFecha = new TDateEdit(group);
    oDteFecha->setObjectName(QStringLiteral("oDteFecha"));
    oCbxSerie = new TComboBox(group);
    oCbxSerie->setObjectName(QStringLiteral("oCbxSerie"));
    oEdtFolio = new QLineEdit(group);
    oEdtFolio->setObjectName(QStringLiteral("oEdtFolio"));
    oEdtFolio->setAlignment(Qt::AlignRight);
    oEdtFolio->setMaxLength(folioLength);
    oCbxFormato = new TComboBox(group);
    oCbxFormato->setObjectName(QStringLiteral("oCbxFormato"));
    oCbxFormato->setMinimumWidth(180);
    oCbxMoneda = new TComboBox(group, true);
    oCbxMoneda->setObjectName(QStringLiteral("oCbxMoneda"));
    oMskTipoCambio = new TMaskEdit(group, kPictureTipoCambio);
    oMskTipoCambio->setObjectName(QStringLiteral("oMskTipoCambio"));
    oMskTipoCambio->setMaximumWidth(90);
    // Two decimals are shown although the picture takes six; LeeDocumento reads the control's
    // value and not its shown text.
    oMskTipoCambio->SetShownDecimals(2);
    oMskTipoCambio->SetValue(Decimal(1));
    // Hands the four controls to the base class, whose ReadIdentityRow is what LeeDocumento calls
    // later, so they must exist by now.
    SetIdentityRow(oDteFecha, oCbxSerie, oEdtFolio, oCbxFormato);
}

void LineCaptureWindow::CreaCliente(QGridLayout* grid, int perRow)
{
    // The lambdas call through this window, and ValidaLong is virtual, so a derived window's own
    // RFC check is the one that runs.
    m_cliente.Build(
        this, grid, perRow, [this] { BuscaCliente(); }, [this] { return ValidaLong(); });
}

void LineCaptureWindow::CreaPartidas()
{
    oBrwPartidas = new TArrayBrowse(this);
    oBrwPartidas->setObjectName(QStringLiteral("oBrwPartidas"));
    oBrwPartidas->verticalHeader()->setVisible(true);
    oBrwPartidas->setAlternatingRowColors(true);
    // The base class has to know the grid, since it is the one that stores cells by column number.
    SetLinesGrid(oBrwPartidas);
}

// The order of `columns` must agree with the window's Columna map, because handlers find their
// cells through that map alone. SetColumns goes first: the header section of the description has
// to exist before its resize mode can be set.
void LineCaptureWindow::PonColumnas(const QList<ArrayColumn>& columns)
{
    oBrwPartidas->SetColumns(columns);
    // The description takes the width the other columns leave, so that no column is cut.
    oBrwPartidas->horizontalHeader()->setSectionResizeMode(Columna(LineField::Description), QHeaderView::Stretch);
}

QToolButton* LineCaptureWindow::AddButton(QHBoxLayout* bar, const char* bitmap, const char* caption, const QString& tip,
                                          std::function<void()> handler)
{
    // Each button carries a short caption beside its image: several images have no picture in
    // the desktop theme, and a row of blank buttons tells the user nothing.
    auto* b = new QToolButton(this);
    // The bitmap's name is also the button's key in m_botones. LockWhilePending and RefusalTarget
    // ask for buttons by these names, so a rename has to be made there too.
    const QString name = QString::fromLatin1(bitmap);
    b->setObjectName(QStringLiteral("oBtn_") + name);
    b->setIcon(Bitmap(name));
    b->setIconSize(QSize(24, 24));
    b->setText(QString::fromUtf8(caption));
    // Looks at the icon just set: when it is null the button shows its caption alone, with no gap
    // for an image.
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    b->setToolTip(tip);
    connect(b, &QToolButton::clicked, this, std::move(handler));
    bar->addWidget(b);
    m_botones.insert(name, b);
    return b;
}

void LineCaptureWindow::AddLineButtons(QHBoxLayout* bar)
{
    AddButton(bar, "agregar", "Agregar", Consejo(QStringLiteral("Agrega partida\r\n(Ctrl + Insert)")),
              [this] { AgregaPartida(); });
    // "emiminar" is spelled the same way in LockWhilePending, which finds the button by it.
    AddButton(bar, "emiminar", "Eliminar",
              Consejo(QStringLiteral("Elimina partida seleccionada\r\n(Ctrl + Supr)"), QStringLiteral("Información")),
              [this] { EliminaPartida(); });
    AddButton(bar, "editar", "Editar", Consejo(QStringLiteral("Edita la partida seleccionada")),
              [this] { EditarPartida(); });
}

QToolButton* LineCaptureWindow::AddDatosAdicionalesButton(QHBoxLayout* bar)
{
    QToolButton* button = AddButton(bar, "datosadicionales24", "Datos Adicionales",
                                    Consejo(QStringLiteral("Datos Adicionales")), [this] { DatosAdicionales(); });
    button->setEnabled(false);
    return button;
}

QToolButton* LineCaptureWindow::AddGenerateButton(QHBoxLayout* bar)
{
    QToolButton* generar =
        AddButton(bar, "docfiscaldigital", "Generar", Consejo(QStringLiteral("Genera Documento Fiscal Digital")),
                  [this] { GeneraXML_PDF(); });
    generar->setEnabled(false);
    // The base class receives the button as well, so that it can reach it without knowing its
    // name.
    SetGenerateButton(generar);
    return generar;
}

// A code enters in two ways: the cell's button opens the article picker, which fills the whole
// line, while typed text goes to GuardaCodigo, which stores the code alone.
ArrayColumn LineCaptureWindow::ColumnaCodigo(int width)
{
    ArrayColumn codigo = Column("Equivalencia", width, CellEditor::TextButton);
    codigo.onButton = [this] { BuscaArticulo(); };
    codigo.postEdit = [this](const QVariant& v) { GuardaCodigo(v); };
    return codigo;
}

ArrayColumn LineCaptureWindow::ColumnaDescripcion(int width)
{
    ArrayColumn descripcion = Column("Descripción", width, CellEditor::Text, QStringLiteral("@!"));
    descripcion.postEdit = [this](const QVariant& v) { GuardaDescripcion(v); };
    return descripcion;
}

ArrayColumn LineCaptureWindow::ColumnaUnidad(int width)
{
    ArrayColumn unidad = Column("Unidad", width, CellEditor::Text, QStringLiteral("@!"));
    unidad.postEdit = [this](const QVariant& v) { GuardaUnidad(v); };
    return unidad;
}

ArrayColumn LineCaptureWindow::ColumnaPrecio(int width, const QString& picture)
{
    ArrayColumn precio = Column("Precio Unitario", width, CellEditor::Number, picture);
    // GuardaPrecio is pure virtual, so each window decides what a new price does to its line.
    precio.postEdit = [this](const QVariant& v) { GuardaPrecio(v); };
    return precio;
}

ArrayColumn LineCaptureWindow::ColumnaCvePS()
{
    ArrayColumn cvePS = Column("Cve. Pr/Se", 170, CellEditor::PickList);
    // The list is read from the database when the column is built, so keys added to the catalog
    // later appear only after the columns are built again. ColumnaCveUni works the same way.
    cvePS.pickList = CargaListaPrSat();
    cvePS.postEdit = [this](const QVariant& v) { GuardaCvePS(v); };
    return cvePS;
}

ArrayColumn LineCaptureWindow::ColumnaCveUni(int width)
{
    ArrayColumn cveUni = Column("Cve. Unidad", width, CellEditor::PickList);
    cveUni.pickList = CargaListaUnSAT();
    cveUni.postEdit = [this](const QVariant& v) { GuardaCveUni(v); };
    return cveUni;
}

// ---------------------------------------------------------------------------------------------
// What the controls hold

void LineCaptureWindow::LeeDocumento(DocumentIdentity& identity, QString& currencyItem, QString& exchangeRateText) const
{
    ReadIdentityRow(identity);
    currencyItem = oCbxMoneda->Text();
    // The rate leaves as text without padding zeros: 18.250000 is handed on as "18.25" and 1 as
    // "1".
    exchangeRateText = EngineText::NumberText(oMskTipoCambio->Value());
}

void LineCaptureWindow::LimpiaCliente()
{
    m_cliente.Clear();
    // The picked customer's key lives outside the customer fields. If it stayed, LeeCliente would
    // join the old key to whatever customer is typed next.
    cClaveCli.clear();
}

// The else branch matters when a window is reused: without it the rows of the previous document
// would carry over into the new one.
void LineCaptureWindow::IniciaDatosAdicionales()
{
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES")))
        aDatosAdicionales = INICIADATOAADICIONALES(*Db());
    else
        aDatosAdicionales.clear();
}

// Run this after AddDatosAdicionalesButton, since with the parameter on the button is used without
// a null test.
void LineCaptureWindow::CargaDatosAdicionales()
{
    IniciaDatosAdicionales();
    if (Parametros().flag(QStringLiteral("DATOS_ADICIONALES")))
        Boton(QStringLiteral("datosadicionales24"))->setEnabled(true);
}

void LineCaptureWindow::CargaMonedas()
{
    CargaMonedasEn(oCbxMoneda);
}

QStringList LineCaptureWindow::CargaListaPrSat() const
{
    return SatCatalogItems(*Db(), QStringLiteral("F"));
}

QStringList LineCaptureWindow::CargaListaUnSAT() const
{
    return SatCatalogItems(*Db(), QStringLiteral("G"));
}

// ---------------------------------------------------------------------------------------------
// Lines

QVariantList LineCaptureWindow::NuevaPartida() const
{
    // The row is as wide as the grid, so the columns must be set before a line is made. Filling it
    // with empty strings lets tests such as the one in UnidadPorOmision see an untouched cell as
    // empty.
    QVariantList row(oBrwPartidas->ColumnCount(), QString());
    row[Columna(LineField::Quantity)] = QVariant::fromValue(Decimal(1));
    row[Columna(LineField::Price)] = QVariant::fromValue(Decimal(0));
    row[Columna(LineField::Amount)] = QVariant::fromValue(Decimal(0));
    return row;
}

void LineCaptureWindow::GuardaCelda(LineField field, const QVariant& value)
{
    // Turns the field into this window's column number, which lets the handlers below serve grids
    // with different column orders.
    CaptureWindow::GuardaCelda(Columna(field), value);
}

void LineCaptureWindow::GuardaCodigo(const QVariant& value)
{
    // Leaving the code empty keeps the stored one; the description and the unit, in contrast, can
    // be emptied.
    if (!value.toString().isEmpty())
        GuardaCelda(LineField::Code, value.toString());
}

void LineCaptureWindow::GuardaDescripcion(const QVariant& value)
{
    GuardaCelda(LineField::Description, value.toString());
}

void LineCaptureWindow::GuardaUnidad(const QVariant& value)
{
    GuardaCelda(LineField::Unit, value.toString());
}

void LineCaptureWindow::GuardaClaveSAT(LineField field, const QVariant& value, const QString& obligatoria)
{
    // An empty key brings up the message but is stored all the same, so this warns and does not
    // block the edit.
    if (value.toString().isEmpty())
        MsgStop(obligatoria, kError);
    GuardaCelda(field, value.toString());
}

void LineCaptureWindow::GuardaCvePS(const QVariant& value)
{
    GuardaClaveSAT(LineField::ProductKey, value, QStringLiteral("La clave producto servicio del SAT es obligatoria."));
}

void LineCaptureWindow::GuardaCveUni(const QVariant& value)
{
    GuardaClaveSAT(LineField::UnitKey, value, QStringLiteral("La clave unidad del SAT es obligatoria."));
}

// Shows the problem and answers false but stores nothing itself; the cell keeps its value because
// the caller is expected to stop on false before writing. An empty problem text means that price
// and amount are both admitted.
bool LineCaptureWindow::ImporteAdmitido(const Decimal& price, const Decimal& amount,
                                        EngineText::AmountWidth width) const
{
    const QString problem = LineAmountProblem(price, amount, width);
    if (!problem.isEmpty())
        MsgStop(problem, kError);
    return problem.isEmpty();
}

void LineCaptureWindow::UnidadPorOmision()
{
    const int row = oBrwPartidas->CurrentRow();
    const int unit = Columna(LineField::Unit);
    // The row is negative when no line is current. The test is for a text of no length, so a unit
    // of blanks is left alone.
    if (row >= 0 && oBrwPartidas->Cell(row, unit).toString().isEmpty())
        oBrwPartidas->SetCell(row, unit, QStringLiteral("-"));
}

// ---------------------------------------------------------------------------------------------
// Customer, article, SAT data and additional data

bool LineCaptureWindow::ValidaLong()
{
    // VALIDARFC decides and m_rfcRule only explains, so the wording given to the constructor has
    // to match what that check accepts.
    if (!VALIDARFC(Rfc()->text())) {
        MsgStop(m_rfcRule, QStringLiteral("Revise su R.F.C..."));
        return false;
    }
    return true;
}

void LineCaptureWindow::BuscaCliente()
{
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::Customers(Db(), Nombre()->text());
    TFSeleccion picker(this);
    // The picker borrows the query through a raw pointer. The query is declared first and
    // therefore destroyed last, after the picker that reads it.
    picker.oSQLDatos = query.get();
    picker.cTitulo = QStringLiteral("Cliente");
    picker.ShowModal();
    // Closing the picker without a choice leaves the customer, the SAT data and the key as they
    // were.
    if (!picker.lElegido)
        return;
    m_cliente.Fill(picker);
    // The pick overwrites these four values, including any chosen earlier in the SAT data dialog;
    // the rest of satData, such as the relation type and related UUID, is kept.
    satData.paymentMethod = picker.cMetPago;
    satData.paymentForm = picker.cFopASAT;
    satData.use = picker.cUso;
    satData.accountNumber = picker.cNumCtaPago;
    cClaveCli = picker.cEquivalencia;
}

std::unique_ptr<TSQLQuery> LineCaptureWindow::ArticulosDe(const QString& typed) const
{
    return CaptureLookups::Articles(Db(), typed);
}

void LineCaptureWindow::BuscaArticulo()
{
    const int row = oBrwPartidas->CurrentRow();
    if (row < 0)
        return;
    // The text typed so far in the code cell: the open cell editor's text, else the stored code.
    QString texto = oBrwPartidas->Cell(row, Columna(LineField::Code)).toString();
    // Text in an open editor is not in the cell yet, so the editor is read first. The ancestor
    // test leaves out a focused edit elsewhere in the window, such as the customer's name.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        editor && oBrwPartidas->isAncestorOf(editor))
        texto = editor->text();
    const std::unique_ptr<TSQLQuery> query = ArticulosDe(texto);
    TFSeleccion picker(this);
    picker.oSQLDatos = query.get();
    picker.cTitulo = QStringLiteral("Artículo");
    picker.ShowModal();
    // An article without a description counts as no choice, and the line stays untouched.
    if (!picker.lElegido || picker.cDescripcion.isEmpty())
        return;
    // The price is rounded before it is multiplied, so that the amount agrees with the price on
    // the line: 10.456 becomes 10.46, and three units give 31.38, where the unrounded price would
    // give 31.37.
    const Decimal price = Decimal::fromString(picker.cPrecio).round(2);
    // The quantity already on the line is kept and used for the new amount.
    const Decimal quantity = Decimal::fromVariant(oBrwPartidas->Cell(row, Columna(LineField::Quantity)));
    const QPair<LineField, QVariant> values[] = {
        {LineField::Code, picker.cEquivalencia},
        {LineField::Description, picker.cDescripcion},
        {LineField::Unit, picker.cUnidad},
        {LineField::Price, QVariant::fromValue(price)},
        {LineField::Amount, QVariant::fromValue(LineAmount(quantity, price))},
        {LineField::ProductKey, picker.cClPrSAT},
        {LineField::UnitKey, picker.cClUnSAT},
    };
    // Cells are set directly and not through the Guarda handlers, so a picked article with an
    // empty SAT key does not raise their message.
    for (const auto& [field, value] : values)
        oBrwPartidas->SetCell(row, Columna(field), value);
    // The code cell's editor may still hold the search text; it is given the picked code so that
    // closing it does not put that text back over the code.
    oBrwPartidas->SetEditorText(picker.cEquivalencia);
    // The totals and the generate button follow the picked line at once.
    CalculaSubImpTot();
}

void LineCaptureWindow::AplicaDatosSATPorDefecto()
{
    TFDatosOpcionales::ApplyDefaults(satData, Parametros());
}

void LineCaptureWindow::DatosOpcionales()
{
    // The dialog starts from the current data and its result replaces the whole structure.
    satData = TFDatosOpcionales::Edit(this, Db(), satData, Parametros());
}

void LineCaptureWindow::DatosAdicionales()
{
    TFDatosAdicionales dialog(this);
    // The dialog works on the window's own list through this pointer, so no copying back is needed
    // after it closes.
    dialog.aDatosAdic = &aDatosAdicionales;
    dialog.ShowModal();
}

// ---------------------------------------------------------------------------------------------
// Generation

void LineCaptureWindow::LockWhilePending(bool free)
{
    // `free` is false while a document is pending. The type list may be missing in a window, but
    // the three line buttons may not, so AddLineButtons must have run before this.
    if (oCbxTipo)
        oCbxTipo->setEnabled(free);
    for (const char* boton : {"agregar", "emiminar", "editar"})
        Boton(QString::fromLatin1(boton))->setEnabled(free);
}

QWidget* LineCaptureWindow::FocoInicial() const
{
    // Falls back to the base class's choice where there is no type list.
    return oCbxTipo ? oCbxTipo : CaptureWindow::FocoInicial();
}

// Translates the reason of a refusal into the control the user has to correct, such as the add
// button when a line is missing.
QWidget* LineCaptureWindow::RefusalTarget(const CaptureRefusal& refusal)
{
    switch (refusal.focus) {
    case CaptureFocus::Rfc:
        return Rfc();
    case CaptureFocus::Name:
        return Nombre();
    case CaptureFocus::AddLine:
        return Boton(QStringLiteral("agregar"));
    case CaptureFocus::Currency:
        return oCbxMoneda;
    case CaptureFocus::ExchangeRate:
        return oMskTipoCambio;
    case CaptureFocus::SatData:
        // None of the shared button methods here adds "row_add_before"; a window that can refuse
        // its SAT data has to create it under that name with AddButton.
        return Boton(QStringLiteral("row_add_before"));
    default:
        // Null tells the caller that the refusal points at none of the shared controls, so a
        // derived window can look among its own.
        return nullptr;
    }
}
