/*
 * Shows which templates one document type can use and which are its defaults. The opener sets
 * TipoDocumento before the window initialises; CargaPlantillas then builds the title from it,
 * fills both lists with the same template names and selects the default pair. Changing a selection
 * has no further effect here.
 */
#include "reports/TFCambioPlantillasFR3.h"

#include "documents/CargaFormatosFR3.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/WindowParts.h"
#include "reports/TemplateCatalog.h"
#include "shell/AppData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFCambioPlantillasFR3::TFCambioPlantillasFR3(QWidget* opener) : TForm(opener, FormKind::Plain) {}

void TFCambioPlantillasFR3::CreateForm()
{
    setWindowTitle(QStringLiteral("Cambio de los Formatos por Defecto para generación de PDFs"));
    // Qt hides a window already on screen when its flags change, so they are cleared while the
    // form is still being built.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    oTitulo = new QLabel(this);
    oTitulo->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    layout->addWidget(oTitulo);
    auto* form = new QFormLayout;
    oFormato = new TComboBox(this);
    oFormatoPed = new TComboBox(this);
    form->addRow(QStringLiteral("Formato Común"), oFormato);
    form->addRow(QStringLiteral("Formato para Pedimento"), oFormatoPed);
    layout->addLayout(form);
    auto* note = new QLabel(
        QStringLiteral("Esta acción deberá realizarce antes del Sellado\r\nSolo aplica a documentos transferidos"),
        this);
    note->setStyleSheet(QStringLiteral("color: blue;"));
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFCambioPlantillasFR3::Salir);
    buttons->addWidget(salir);
    layout->addLayout(buttons);
}

void TFCambioPlantillasFR3::OnInitialize()
{
    CargaPlantillas();
}

// Can be called again after TipoDocumento changes, since the title, both lists and both selections
// are set anew. The data source is dereferenced without a check, so it must exist before this
// runs.
void TFCambioPlantillasFR3::CargaPlantillas()
{
    oTitulo->setText(QStringLiteral("Plantillas de ") + TipoDocumento);
    DataSource& db = *AppData::Get().oDataSourceDatos;
    const QStringList names = CARGAFORMATOSFR3(db, TipoDocumento);
    oFormato->SetItems(names);
    oFormatoPed->SetItems(names);
    const QPair<QString, QString> defaults = TemplateCatalog::Defaults(db, TipoDocumento);
    // The defaults are set after the names because they select among the items just loaded; first
    // is the common template, second the one for pedimentos.
    oFormato->SetText(defaults.first);
    oFormatoPed->SetText(defaults.second);
}

void TFCambioPlantillasFR3::Salir()
{
    Close();
}
