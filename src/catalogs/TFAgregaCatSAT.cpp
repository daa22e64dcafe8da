/*
 * Edits one entry of a SAT catalogue, a key and a description, where the catalogue itself is fixed
 * by the text given to the constructor. That text serves twice: ConfiguraCampos shows it in the
 * title, and GuardaCatSAT turns it into the code stored with the entry. CreateForm must have made
 * both edits before either method runs.
 */
#include "catalogs/TFAgregaCatSAT.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/RecordForm.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/WindowParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFAgregaCatSAT::TFAgregaCatSAT(QWidget* opener, TSQLQuery* pageQuery, const QString& catalogue)
    : CatalogRecordDialog(opener, pageQuery), m_catalogue(catalogue)
{}

void TFAgregaCatSAT::CreateForm()
{
    setWindowTitle(QStringLiteral("FAgregaCatSAT"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* datos = MakeGroup(this, QStringLiteral("Datos"));
    auto* form = new QFormLayout(datos);
    oEdtClave = MakeCaseEdit(datos, QStringLiteral("oEdtClave"), TextCase::Upper);
    AddFieldRow(form, QStringLiteral("Clave"), oEdtClave);
    oEdtDescripcion = MakeCaseEdit(datos, QStringLiteral("oEdtDescripcion"), TextCase::AsTyped);
    AddFieldRow(form, QStringLiteral("Descripción"), oEdtDescripcion);
    layout->addWidget(datos);
    const RecordButtons buttons = AddRecordButtons(this, layout);
    connect(buttons.guardar, &QPushButton::clicked, this, &TFAgregaCatSAT::GuardaCatSAT);
    connect(buttons.salir, &QPushButton::clicked, this, &CatalogRecordDialog::Salir);
}

void TFAgregaCatSAT::ConfiguraCampos()
{
    // Replaces the title set in CreateForm, and comes before the Editing test so that adding and
    // editing both show, for example, "Catálogo SAT - Monedas".
    setWindowTitle(QStringLiteral("Catálogo SAT - ") + m_catalogue);
    if (!Editing())
        return;
    oEdtClave->setText(Current(QStringLiteral("CLAVE")).toString());
    oEdtDescripcion->setText(Current(QStringLiteral("DESCRIPCION")).toString());
}

void TFAgregaCatSAT::GuardaCatSAT()
{
    // CVETAB is written on an edit too, derived again from the catalogue's text and not read from
    // the row.
    const ColumnValues values = {
        {QStringLiteral("CVETAB"), SatCatalogueCode(m_catalogue)},
        {QStringLiteral("CLAVE"), oEdtClave->text()},
        {QStringLiteral("DESCRIPCION"), oEdtDescripcion->text()},
    };
    SaveRecord(values);
}
