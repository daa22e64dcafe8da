/*
 * Collects one new definition for the data dictionary and saves it if its label is free.
 * CreateForm builds the fields and calls TituloDatoNuevo, which fixes both the caption and the
 * document set; ConfiguraCampos then forces the adding mode. AgregaGuardaDatos asks
 * DictionaryLabelRefusal about the label first and calls SaveRecord when the answer is empty.
 */
#include "catalogs/TFAgregaDatoDiccionario.h"

#include "catalogs/RecordForm.h"
#include "catalogs/ReportDataNames.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/WindowParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// An empty result means that the label is accepted, so callers test the text and need no separate
// flag. The label is tested as given; just the message trims it.
QString DictionaryLabelRefusal(const QString& label)
{
    if (!IsReportDataName(label))
        return {};
    return QStringLiteral("La etiqueta ") + label.trimmed() +
           QStringLiteral(" es el nombre de un dato que ya reciben las plantillas de los documentos.\r\n"
                          "Elija otra etiqueta.");
}

TFAgregaDatoDiccionario::TFAgregaDatoDiccionario(QWidget* opener, TSQLQuery* listQuery)
    : CatalogRecordDialog(opener, listQuery)
{}

void TFAgregaDatoDiccionario::CreateForm()
{
    setWindowTitle(QStringLiteral("Diccionario de Datos"));
    auto* layout = new QVBoxLayout(this);
    // Made without a caption, which TituloDatoNuevo sets.
    oGroup = MakeGroup(this, QString());
    auto* form = new QFormLayout(oGroup);
    oEdtCampo = MakeCaseEdit(oGroup, QStringLiteral("oEdtCampo"), TextCase::AsTyped);
    AddFieldRow(form, QStringLiteral("Campo"), oEdtCampo);
    oEdtEtiqueta = MakeCaseEdit(oGroup, QStringLiteral("oEdtEtiqueta"), TextCase::AsTyped);
    AddFieldRow(form, QStringLiteral("Etiqueta"), oEdtEtiqueta);
    oMemDescripcion = new QPlainTextEdit(oGroup);
    oMemDescripcion->setObjectName(QStringLiteral("oMemDescripcion"));
    AddFieldRow(form, QStringLiteral("Descripción"), oMemDescripcion);
    oEdtPorDefecto = MakeCaseEdit(oGroup, QStringLiteral("oEdtPorDefecto"), TextCase::AsTyped);
    AddFieldRow(form, QStringLiteral("Valor por Defecto"), oEdtPorDefecto);
    layout->addWidget(oGroup);
    // Must come after oGroup is made, because it is dereferenced there. The call also sets
    // m_documento, without which the definition would be saved with an empty DOCUMENTO.
    TituloDatoNuevo();
    const RecordButtons buttons = AddRecordButtons(this, layout);
    connect(buttons.guardar, &QPushButton::clicked, this, &TFAgregaDatoDiccionario::AgregaGuardaDatos);
    connect(buttons.salir, &QPushButton::clicked, this, &CatalogRecordDialog::Salir);
}

// The group's caption and the set the definition belongs to.
void TFAgregaDatoDiccionario::TituloDatoNuevo()
{
    oGroup->setTitle(QStringLiteral("Dato Nuevo en ") + QStringLiteral("Dato Adicional"));
    m_documento = QStringLiteral("DAD");
}

// Only new definitions are made here.
void TFAgregaDatoDiccionario::ConfiguraCampos()
{
    // Overrides whatever the opener put in nAccion, so the highlighted row of its list is not
    // taken for editing.
    nAccion = 1;
}

void TFAgregaDatoDiccionario::AgregaGuardaDatos()
{
    // Asked before SaveRecord, so a refused label writes nothing, and the focus goes back to the
    // field to be changed.
    const QString refusal = DictionaryLabelRefusal(oEdtEtiqueta->text());
    if (!refusal.isEmpty()) {
        MsgAlert(refusal, QStringLiteral("Cuidado..."));
        oEdtEtiqueta->setFocus();
        return;
    }
    // The names cross over: the field captioned "Campo" is stored in NOM_VARIABLE and the one
    // captioned "Etiqueta" in NOM_CAMPO. Keep this pairing when touching either side. DOCUMENTO
    // has no field on the form and comes from TituloDatoNuevo.
    SaveRecord({
        {QStringLiteral("NOM_VARIABLE"), oEdtCampo->text()},
        {QStringLiteral("NOM_CAMPO"), oEdtEtiqueta->text()},
        {QStringLiteral("DESCRIPCION"), oMemDescripcion->toPlainText()},
        {QStringLiteral("PORDEFECTO"), oEdtPorDefecto->text()},
        {QStringLiteral("DOCUMENTO"), m_documento},
    });
}
