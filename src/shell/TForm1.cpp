/*
 * Builds a modal form from short tables of field descriptions, one table for each group box, and
 * keeps the resulting edits in a map keyed by caption, through which Field finds them. The folder
 * buttons write their choice back into their own edit. What is typed stays in the controls:
 * Aceptar answers with a message, and Cancela marks the login as cancelled in AppData before
 * closing.
 */
#include "shell/TForm1.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TForm1::TForm1(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TForm1::CreateForm()
{
    setWindowTitle(QStringLiteral("Parámetros de Instalación y Configuración"));
    resize(733, 438);
    auto* layout = new QVBoxLayout(this);
    struct FieldSpec {
        const char* caption;
        const char* value;
        int limit;    // 0: none
        bool folder;  // with a folder button
        bool masked;
    };
    auto group = [this, layout](const QString& caption, std::initializer_list<FieldSpec> fields) {
        QGroupBox* box = MakeGroup(this, caption);
        auto* form = new QFormLayout(box);
        for (const FieldSpec& f : fields) {
            // Default values are read as Latin-1 but captions as UTF-8, so keep the defaults to
            // plain ASCII.
            auto* edit = new QLineEdit(QString::fromLatin1(f.value), box);
            // setMaxLength also cuts text already in the edit. The folder defaults fit exactly,
            // "C:\CDF_DORVAN\SAT" being 17 characters with a limit of 17, so a longer default
            // needs a higher limit.
            if (f.limit > 0)
                edit->setMaxLength(f.limit);
            if (f.masked)
                edit->setEchoMode(QLineEdit::Password);
            const QString label = QString::fromUtf8(f.caption);
            // Captions share one map across the three groups and must be unique; a repeated one
            // would replace the earlier edit in it.
            m_fields.insert(label, edit);
            if (!f.folder) {
                form->addRow(label, edit);
                continue;
            }
            auto* line = new QHBoxLayout;
            line->addWidget(edit);
            QToolButton* button = MakeBitmapButton(box, label, QStringLiteral("view"), QString());
            // The edit is captured by value because the click comes long after this loop and its
            // local variable are gone.
            connect(button, &QToolButton::clicked, this, [this, edit] { VerCarpeta(edit); });
            line->addWidget(button);
            form->addRow(label, line);
        }
        layout->addWidget(box);
    };
    group(QStringLiteral("Conexión a la Base de Datos"), {{"Servidor", "", 0, false, false},
                                                          {"Base de Datos", "CDF_DORVAN", 0, false, false},
                                                          {"Clave sa", "", 0, false, true}});
    group(QStringLiteral("Datos SAT"),
          {{"Clave Contribuyente", "", 0, false, true}, {"Llave Publica", "", 0, true, false}});
    group(QStringLiteral("Rutas de Alojamiento"),
          {{"Archivos SAT", "C:\\CDF_DORVAN\\SAT", 17, true, false},
           {"Archivos Temporales", "C:\\CDF_DORVAN\\DATA", 18, true, false},
           {"Archivos XML", "C:\\CDF_DORVAN\\DATA", 18, true, false},
           {"Archivos PDF", "C:\\CDF_DORVAN\\DATA", 18, true, false},
           {"Archivos TXT (Reportes Mensuales)", "C:\\CDF_DORVAN\\REPS", 18, true, false}});

    oBtnSiguiente = MakeCaptionButton(this, QStringLiteral("oBtnSiguiente"), QStringLiteral("Siguiente"),
                                      QStringLiteral("aceptar16"));
    // Hidden but still connected, so showing it is enough to make it reach Aceptar.
    oBtnSiguiente->hide();
    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnSiguiente, &QPushButton::clicked, this, &TForm1::Aceptar);
    connect(oBtnSalir, &QPushButton::clicked, this, &TForm1::Cancela);
    layout->addLayout(MakeButtonRow({oBtnSiguiente, oBtnSalir}));
}

void TForm1::Aceptar()
{
    MsgStop(QStringLiteral("Las bases de datos en un servidor no están disponibles en esta instalación: cada "
                           "empresa usa su propia base de datos local."),
            QStringLiteral("Error..."));
}

void TForm1::Cancela()
{
    // Written before Close, so code that runs during or after the closing already finds the
    // cancelled mark.
    AppData::Get().nId_Usuario = AppData::CancelledLoginId;
    Close();
}

void TForm1::VerCarpeta(QLineEdit* field)
{
    // The dialog starts at the root folder, whatever the field holds. Cancelling it returns an
    // empty string, which leaves the field as it was; otherwise a choice such as C:/Datos is
    // written as C:\Datos on Windows.
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Seleccione una carpeta"), QDir::rootPath());
    if (!chosen.isEmpty() && field)
        field->setText(QDir::toNativeSeparators(chosen));
}
