/*
 * Collects the data of one new print template and appends it as a row through the query the opener
 * puts in oSQL. The browse buttons and the text fields work in parallel: a pick leaves a full path
 * in m_chosen or m_chosenPed and a bare file name in the field, and saving hands both to
 * TemplateCatalog::Place. Only names that Place accepted reach the row. The window closes with 1
 * after a stored row and with 0 when left through Salir.
 */
#include "reports/TFAgregaFormaFR3.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/WindowParts.h"
#include "reports/TemplateCatalog.h"
#include "shell/AppData.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The function-local static starts out empty, and an empty std::function tests as false, which is
// how Browse knows to open the real file dialog.
std::function<QString(const QString&)>& Chooser()
{
    static std::function<QString(const QString&)> chooser;
    return chooser;
}

QString TemplatesFolder()
{
    // The folder is read again on each call, so a changed parameter takes effect while the window
    // is open. Without the parameter data set the result is an empty string.
    const AppData& app = AppData::Get();
    return app.oDataSetParametros ? app.oDataSetParametros->FieldGet(QStringLiteral("RUTA_FR3")).toString().trimmed()
                                  : QString();
}

}  // namespace

void TFAgregaFormaFR3::SetFileChooser(std::function<QString(const QString& folder)> chooser)
{
    // Passing an empty function brings the real dialog back. The chooser is shared by all
    // instances and stays set until replaced.
    Chooser() = std::move(chooser);
}

TFAgregaFormaFR3::TFAgregaFormaFR3(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFAgregaFormaFR3::CreateForm()
{
    setWindowTitle(QStringLiteral("Formato de Impresión"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = MakeGroup(this, QStringLiteral("Formato Nuevo"));
    auto* form = new QFormLayout(group);
    oTipo = new TComboBox(group);
    // Builds one line of field plus browse button. The field pointer is taken by reference, so
    // oFormato and oFormatoPed are assigned as their rows are added, and the member pointer lets
    // both lines share this code while each button calls its own slot.
    auto field = [this, group](QLineEdit*& edit, void (TFAgregaFormaFR3::*browse)()) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(group);
        edit->setMaxLength(50);
        edit->setMinimumWidth(260);
        QToolButton* button =
            MakeBitmapButton(group, QString(), QStringLiteral("view"), QString(), QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, browse);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    form->addRow(QStringLiteral("Tipo Documento"), oTipo);
    form->addRow(QStringLiteral("Formato Común"), field(oFormato, &TFAgregaFormaFR3::VerCarpeta));
    form->addRow(QStringLiteral("Formato para Pedimentos"), field(oFormatoPed, &TFAgregaFormaFR3::VerCarpeta1));
    oDescripcion = new QPlainTextEdit(group);
    oDescripcion->setFixedHeight(60);
    form->addRow(QStringLiteral("Descripción"), oDescripcion);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* guardar =
        MakeCaptionButton(this, QStringLiteral("oBtnGuardar"), QStringLiteral("&Guardar"), QStringLiteral("guardar"));
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(guardar, &QPushButton::clicked, this, &TFAgregaFormaFR3::AgregaForma);
    connect(salir, &QPushButton::clicked, this, &TFAgregaFormaFR3::Salir);
    buttons->addWidget(guardar);
    buttons->addWidget(salir);
    layout->addLayout(buttons);
}

void TFAgregaFormaFR3::OnInitialize()
{
    CargaDatos();
}

void TFAgregaFormaFR3::CargaDatos()
{
    // The blank first entry keeps a type from being preselected; AgregaForma rejects it, so the
    // user has to choose one.
    oTipo->SetItems(QStringList{QString()} + TemplateCatalog::KindNames());
}

// Puts the pick in two places: the full path goes to chosenPath for the later Place call, and only
// the file name is shown. For example, /tmp/factura.fr3 is kept whole in m_chosen while oFormato
// reads factura.fr3. Since cArchivo is shared by both buttons, cancelling the second dialog after
// that pick gives factura.fr3 to the second field too.
void TFAgregaFormaFR3::Browse(QLineEdit* field, QString* chosenPath)
{
    const QString folder = ResolvePath(TemplatesFolder());
    const QString picked = Chooser() ? Chooser()(folder)
                                     : QFileDialog::getOpenFileName(this, QString(), folder,
                                                                    QStringLiteral("Formatos de Impresión (*.fr3)"));
    if (!picked.isEmpty())
        cArchivo = picked;
    // As the shared dialog does: a cancelled choice gives the file chosen last.
    *chosenPath = cArchivo;
    field->setText(QFileInfo(cArchivo).fileName());
}

void TFAgregaFormaFR3::VerCarpeta()
{
    Browse(oFormato, &m_chosen);
}

void TFAgregaFormaFR3::VerCarpeta1()
{
    Browse(oFormatoPed, &m_chosenPed);
}

// Validates, places the files and writes the row in that order, so a refused entry or file leaves
// the query untouched and the window open with its contents.
void TFAgregaFormaFR3::AgregaForma()
{
    const QString kind = oTipo->currentText();
    if (kind.isEmpty()) {
        MsgStop(QStringLiteral("El Tipo de Documento es un dato obligado"));
        return;
    }
    // One template is enough; the other field may stay blank. Spaces alone count as blank.
    if (oFormato->text().trimmed().isEmpty() && oFormatoPed->text().trimmed().isEmpty()) {
        MsgStop(QStringLiteral("Por lo menos debe proporcionar un Formato"));
        return;
    }
    // The second file is tried only when the first was accepted. Otherwise customs copies the
    // failed result, and the message below shows the error of the one that failed.
    const TemplateCatalog::Placed common = TemplateCatalog::Place(TemplatesFolder(), m_chosen, oFormato->text());
    const TemplateCatalog::Placed customs =
        common.ok ? TemplateCatalog::Place(TemplatesFolder(), m_chosenPed, oFormatoPed->text()) : common;
    if (!common.ok || !customs.ok) {
        MsgStop(common.ok ? customs.error : common.error);
        return;
    }
    // The opener must set oSQL before showing the window; without it, or when Append fails,
    // nothing is written and the window stays open.
    if (!oSQL || !oSQL->Append())
        return;
    // The type is stored twice: as the code TIPODOC returns and, in NOMBREDOCUMENTO, as the name
    // picked from the list.
    oSQL->FieldPut(QStringLiteral("DOCUMENTO"), TIPODOC(kind));
    oSQL->FieldPut(QStringLiteral("PLANTILLA"), common.fileName);
    oSQL->FieldPut(QStringLiteral("PLANTILLA_PED"), customs.fileName);
    oSQL->FieldPut(QStringLiteral("DESCRIPCION"), oDescripcion->toPlainText());
    oSQL->FieldPut(QStringLiteral("NOMBREDOCUMENTO"), kind);
    if (!oSQL->Update()) {
        // The query belongs to the opener and goes on being used, so the row that failed to store
        // must not stay pending in it.
        oSQL->Cancel();
        return;
    }
    CloseWith(1);
}

void TFAgregaFormaFR3::Salir()
{
    CloseWith(0);
}
