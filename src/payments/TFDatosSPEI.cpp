/*
 * Shows one editable path and three editable texts in a modal dialog, and fills the texts from a
 * receipt file on request. Values come in from the public members through CargaDatos and go back
 * to them in Salir. In between, the widgets hold the working copy, so closing any other way leaves
 * the caller's members as they were. ExtraeDatos is the one place where a file is read; it runs
 * when the path field is left and, if the path has changed since the last reading, once more from
 * Salir. m_leido carries that last path between the two.
 */
#include "payments/TFDatosSPEI.h"

#include "payments/SpeiReceipt.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/WindowParts.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFDatosSPEI::TFDatosSPEI(QWidget* opener) : TForm(opener, FormKind::Modal) {}

std::function<QString(QWidget*, const QString&)>& TFDatosSPEI::FileChooser()
{
    // The function object is a local static handed out by reference, so assigning to the result
    // replaces the chooser for every later call in the process.
    static std::function<QString(QWidget*, const QString&)> chooser = [](QWidget* parent, const QString& folder) {
        QFileDialog dialog(parent, QStringLiteral("Comprobante SPEI"), folder, QStringLiteral("SPEI (*.xml)"));
        dialog.setDefaultSuffix(QStringLiteral("XML"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Cancelling and an empty selection both give an empty string, which VerCarpeta takes as
        // "keep the current path".
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        // Qt reports paths with forward slashes; on Windows this turns C:/Pagos/a.xml into
        // C:\Pagos\a.xml before it is shown.
        return QDir::toNativeSeparators(dialog.selectedFiles().first());
    };
    return chooser;
}

void TFDatosSPEI::CreateForm()
{
    setWindowTitle(QStringLiteral("S P E I"));
    resize(560, 360);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame = MakeGroup(this, QString());
    auto* grid = new QGridLayout(frame);

    oEditBtn1 = new QLineEdit(frame);
    oEditBtn1->setObjectName(QStringLiteral("oEditBtn1"));
    oBtnArchivo =
        MakeBitmapButton(frame, QStringLiteral("oBtnArchivo"), QStringLiteral("view"),
                         TitledToolTip(QStringLiteral("Seleccione el comprobante SPEI")), QStringLiteral("..."));
    connect(oBtnArchivo, &QToolButton::clicked, this, &TFDatosSPEI::VerCarpeta);
    auto* archivo = new QHBoxLayout;
    archivo->addWidget(oEditBtn1, 1);
    archivo->addWidget(oBtnArchivo);
    oEdit1 = new QLineEdit(frame);
    oEdit1->setObjectName(QStringLiteral("oEdit1"));
    oEdit2 = new QPlainTextEdit(frame);
    oEdit2->setObjectName(QStringLiteral("oEdit2"));
    oEdit3 = new QPlainTextEdit(frame);
    oEdit3->setObjectName(QStringLiteral("oEdit3"));

    grid->addWidget(new QLabel(QStringLiteral("XML"), frame), 0, 0);
    grid->addLayout(archivo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Número de Certificado:"), frame), 1, 0);
    grid->addWidget(oEdit1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cadena Original:"), frame), 2, 0, Qt::AlignTop);
    grid->addWidget(oEdit2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sello Digital:"), frame), 3, 0, Qt::AlignTop);
    grid->addWidget(oEdit3, 3, 1);
    layout->addWidget(frame, 1);

    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnBmp2"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFDatosSPEI::Salir);
    layout->addLayout(MakeButtonRow({salir}));

    // Leaving the field reads the file even when the path is unchanged, so values typed by hand in
    // the three fields are then replaced by those of the file.
    SetLeaveHandler(oEditBtn1, [this] {
        ExtraeDatos();
        return true;
    });
}

void TFDatosSPEI::OnInitialize()
{
    // CargaDatos writes straight into the widgets, so CreateForm must have run before this.
    CargaDatos();
}

void TFDatosSPEI::CargaDatos()
{
    oEditBtn1->setText(cArcXMLS);
    // The incoming path counts as already read. Opening the dialog and pressing "&Salir" at once
    // therefore returns the caller's values without touching the file.
    m_leido = cArcXMLS;
    oEdit1->setText(cNumCerS);
    oEdit2->setPlainText(cCadOriS);
    oEdit3->setPlainText(cSelDigS);
}

void TFDatosSPEI::VerCarpeta()
{
    const QString chosen = FileChooser()(this, ResolvePath(QStringLiteral(".\\Pagos\\SPEI")));
    // This changes the path text only; the three values follow when the field is left or at
    // "&Salir", where the new path differs from m_leido.
    if (!chosen.isEmpty())
        oEditBtn1->setText(chosen);
}

void TFDatosSPEI::ExtraeDatos()
{
    // Recorded before the outcome is known, so a file that failed on leaving the field is not read
    // again, nor its message repeated, by "&Salir" with the same path.
    m_leido = oEditBtn1->text();
    // A blank path is no error: the certificate, chain and seal stay as they are.
    if (oEditBtn1->text().trimmed().isEmpty())
        return;
    const SpeiReading reading = ReadSpeiReceiptFile(oEditBtn1->text());
    // Returning before the first setText keeps the three values together: either all come from the
    // new file or none does.
    if (!reading.ok) {
        MsgStop(reading.error + QStringLiteral("\r\nLos datos del SPEI no cambiaron."),
                QStringLiteral("Comprobante SPEI"));
        return;
    }
    oEdit1->setText(reading.values.certificate);
    oEdit2->setPlainText(reading.values.chain);
    oEdit3->setPlainText(reading.values.seal);
}

void TFDatosSPEI::Salir()
{
    // The file named last is read before its values go back, also when "&Salir" is pressed
    // straight from the file field.
    if (oEditBtn1->text() != m_leido)
        ExtraeDatos();
    cArcXMLS = oEditBtn1->text();
    cNumCerS = oEdit1->text();
    cCadOriS = oEdit2->toPlainText();
    cSelDigS = oEdit3->toPlainText();
    Close();
}
