/*
 * Collects the definition of one addenda field in a form and appends it as a row through a query
 * that belongs to the opener. CreateForm builds the inputs and OnInitialize then fills the section
 * list from the database, closing the window when there is none. Guardar checks the field's name,
 * writes the inputs to the query and closes with 1 once the row is stored; leaving by Salir closes
 * with 0.
 */
#include "addenda/TFAgregaDatoConfAdenda.h"

#include "addenda/AddendaDefinitions.h"
#include "addenda/AddendaTypes.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// With no chosen text the first item is selected, since the box starts empty. In a box that is not
// editable, a chosen text matching no item changes nothing.
QComboBox* List(QWidget* parent, const QStringList& items, const QString& chosen = {})
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    if (!chosen.isEmpty())
        box->setCurrentText(chosen);
    return box;
}

QPlainTextEdit* Memo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setFixedHeight(54);
    return memo;
}

// The code stored for a choice is the first letter of its caption: "O - Obligatorio" is stored as
// "O". Captions in such a list must therefore begin with their code, each with a different letter.
QString FirstLetter(const QComboBox* box)
{
    return box->currentText().left(1);
}

}  // namespace

TFAgregaDatoConfAdenda::TFAgregaDatoConfAdenda(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFAgregaDatoConfAdenda::CreateForm()
{
    setWindowTitle(QStringLiteral("Diccionario de Datos"));
    auto* layout = new QVBoxLayout(this);
    m_group = MakeGroup(this, QString(), true);
    auto* form = new QFormLayout(m_group);
    // Left empty here; CargaSecciones fills it in OnInitialize, when nAdenda is used to look up
    // the sections.
    oSeccion = new QComboBox(m_group);
    oTipo = List(m_group, {QStringLiteral("O - Obligatorio"), QStringLiteral("N - Opcional")});
    oVariable = new QLineEdit(m_group);
    oCampo = new QLineEdit(m_group);
    ForceLetterCase(oCampo, LetterCase::Upper);
    oDescripcion = Memo(m_group);
    oDatos = List(m_group, {QStringLiteral("Unico"), QStringLiteral("Partida")});
    oPorDefecto = new QLineEdit(m_group);
    oTipoDato =
        List(m_group, {QStringLiteral("C - Caractér"), QStringLiteral("N - Número"), QStringLiteral("F - Fecha")});
    oMascara = new QLineEdit(m_group);
    oAncho = new QLineEdit(m_group);
    // The validator limits typing to whole numbers up to 9999, but the box can still be left
    // empty; AgregaGuardaDatos handles that case.
    oAncho->setValidator(new QIntValidator(0, 9999, oAncho));
    oAlineacion = List(m_group, AlignmentNames(), QStringLiteral("taLEFT"));
    // These names are the ones TIPEDICION tells apart, and PermiteEdicion in the configuration
    // window offers the same three. A change to one list has to be carried to the others.
    oTipoEdicion = List(m_group, {QStringLiteral("beNONE"), QStringLiteral("beGET"), QStringLiteral("beGET_LISTBOX")},
                        QStringLiteral("beNONE"));
    oListaValores = Memo(m_group);
    oConsulta = Memo(m_group);
    form->addRow(QStringLiteral("Sección"), oSeccion);
    form->addRow(QStringLiteral("Tipo"), oTipo);
    form->addRow(QStringLiteral("Dato"), oVariable);
    form->addRow(QStringLiteral("Campo"), oCampo);
    form->addRow(QStringLiteral("Descripción"), oDescripcion);
    form->addRow(QStringLiteral("Dato"), oDatos);
    form->addRow(QStringLiteral("Valor por Defecto"), oPorDefecto);
    form->addRow(QStringLiteral("Tipo de Dato"), oTipoDato);
    form->addRow(QStringLiteral("Máscara Números"), oMascara);
    form->addRow(QStringLiteral("Ancho de Columna"), oAncho);
    form->addRow(QStringLiteral("Alineación"), oAlineacion);
    form->addRow(QStringLiteral("Tipo de Edición"), oTipoEdicion);
    form->addRow(QStringLiteral("Lista de Valores Posibles"), oListaValores);
    form->addRow(QStringLiteral("Consulta de Extracción"), oConsulta);
    layout->addWidget(m_group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* guardar =
        MakeCaptionButton(this, QStringLiteral("oBtnGuardar"), QStringLiteral("&Guardar"), QStringLiteral("guardar"));
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(guardar, &QPushButton::clicked, this, &TFAgregaDatoConfAdenda::AgregaGuardaDatos);
    connect(salir, &QPushButton::clicked, this, &TFAgregaDatoConfAdenda::Salir);
    buttons->addWidget(guardar);
    buttons->addWidget(salir);
    layout->addLayout(buttons);
    // The title takes in cAdenda, so the caller's caption has to be set before the window is
    // built.
    TituloDatoNuevo();
}

void TFAgregaDatoConfAdenda::OnInitialize()
{
    CargaSecciones();
}

void TFAgregaDatoConfAdenda::TituloDatoNuevo()
{
    m_group->setTitle(QStringLiteral("Dato Nuevo en ") + cAdenda);
}

// Replaces the whole list, so calling it again leaves no doubled names. Without sections a field
// could not be assigned to one, so the user is told and the window closes with 0.
void TFAgregaDatoConfAdenda::CargaSecciones()
{
    const QStringList sections = AddendaDefinitions(AppData::Get().oDataSourceDatos.get()).SectionNames(nAdenda);
    oSeccion->clear();
    oSeccion->addItems(sections);
    if (sections.isEmpty()) {
        MsgStop(QStringLiteral("NO Existen Secciones registradas"), QStringLiteral("Error..."));
        // Closed once it is up: a modal window closed while it is being shown returns at once.
        QTimer::singleShot(0, this, [this] { CloseWith(0); });
    }
}

// The name is checked before Append, so a missing name leaves the query untouched. After Append
// the method ends either in a stored row or in Cancel, never with a half-filled row left pending.
void TFAgregaDatoConfAdenda::AgregaGuardaDatos()
{
    // The field's name is its placeholder and its column: a field without one fills nothing.
    if (oVariable->text().trimmed().isEmpty()) {
        MsgStop(QStringLiteral("Indique el nombre del Dato"), QStringLiteral("Error..."));
        oVariable->setFocus();
        return;
    }
    // Without a query, or when the row cannot be appended, the window stays open with its inputs
    // unchanged.
    if (!oSQL || !oSQL->Append())
        return;
    const QString width = oAncho->text().trimmed();
    // Two-part lists are stored as their letter, the other lists as their full text. Only the
    // field's name is trimmed; the remaining texts go in as typed. An empty width becomes a null
    // value rather than 0, while "120" becomes the number 120.
    const QList<QPair<const char*, QVariant>> values = {
        {"ADENDA", nAdenda},
        {"SECCION", oSeccion->currentText()},
        {"TIPO", FirstLetter(oTipo)},
        {"NOM_VARIABLE", oVariable->text().trimmed()},
        {"NOM_CAMPO", oCampo->text()},
        {"DESCRIPCION", oDescripcion->toPlainText()},
        {"DATOS", oDatos->currentText()},
        {"PORDEFECTO", oPorDefecto->text()},
        {"TIPODATO", FirstLetter(oTipoDato)},
        {"MASCARA", oMascara->text()},
        {"ANCHOCOLUMNA", width.isEmpty() ? QVariant() : QVariant(width.toInt())},
        {"ALINEACION", oAlineacion->currentText()},
        {"TIPOEDICION", oTipoEdicion->currentText()},
        {"LISTA_VALORES", oListaValores->toPlainText()},
        {"CONSULTA_EXTRACCION", oConsulta->toPlainText()},
    };
    // The column names are plain ASCII, so reading them as Latin-1 gives them unchanged.
    for (const auto& [field, value] : values)
        oSQL->FieldPut(QString::fromLatin1(field), value);
    if (!oSQL->Update()) {
        // The data source said why; what was typed stays for another try.
        oSQL->Cancel();
        return;
    }
    // Closing comes last, after Update has accepted the row; the result 1 sets a saved field apart
    // from the 0 of leaving.
    CloseWith(1);
}

void TFAgregaDatoConfAdenda::Salir()
{
    CloseWith(0);
}
