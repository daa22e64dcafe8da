/*
 * Lets the user pick a certificate and a key, shows the certificate's dates and stores the pair.
 * Choosing or leaving the certificate path runs ActivaVerCertificado, which refreshes the dates
 * and the view button. Guardar hands both paths and the password held in AppData to
 * CertificateRegister, and the window closes with 1 only after the insert succeeds. A refusal
 * leaves it open with the paths as typed.
 */
#include "issuer/TFAgregaCertificado.h"

#include "foundation/MsgMemo.h"
#include "issuer/CertificateRegister.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDateEdit.h"
#include "shell/AppData.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TFAgregaCertificado::TFAgregaCertificado(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFAgregaCertificado::CreateForm()
{
    setWindowTitle(QStringLiteral("Certificado Nuevo"));
    auto* layout = new QVBoxLayout(this);

    // Builds one row of path field and folder button. The field is passed as a reference to the
    // member pointer, so the call itself fills oGetCertificado or oGetLlave.
    auto pathRow = [this](QWidget* parent, QLineEdit*& edit, const char* name, void (TFAgregaCertificado::*pick)()) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(420);
        auto* button = new QToolButton(parent);
        button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        connect(button, &QToolButton::clicked, this, pick);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };

    auto* certificado = new QGroupBox(QStringLiteral("Certificado"), this);
    auto* cerForm = new QFormLayout(certificado);
    cerForm->addRow(pathRow(certificado, oGetCertificado, "oGetCertificado", &TFAgregaCertificado::VerCarpeta));
    oBtnVerCertificado = new QPushButton(QStringLiteral("Ver Certificado"), certificado);
    oBtnVerCertificado->setObjectName(QStringLiteral("oBtnVerCertificado"));
    // Stays off until ActivaVerCertificado finds a path in the field.
    oBtnVerCertificado->setEnabled(false);
    connect(oBtnVerCertificado, &QPushButton::clicked, this, &TFAgregaCertificado::VerCertificado);
    cerForm->addRow(QString(), oBtnVerCertificado);
    // The dates are the certificate's own: shown, never typed.
    oDateInicial = new TDateEdit(certificado, true);
    oDateInicial->setObjectName(QStringLiteral("oDateInicial"));
    oDateInicial->SetReadOnly(true);
    oDateFinal = new TDateEdit(certificado, true);
    oDateFinal->setObjectName(QStringLiteral("oDateFinal"));
    oDateFinal->SetReadOnly(true);
    // Turned on by a certificate that can be read or by leaving the start date.
    oDateFinal->setEnabled(false);
    cerForm->addRow(QStringLiteral("Fecha Inicial"), oDateInicial);
    cerForm->addRow(QStringLiteral("Fecha Final"), oDateFinal);
    layout->addWidget(certificado);

    auto* llave = new QGroupBox(QStringLiteral("Llave Privada"), this);
    auto* keyForm = new QFormLayout(llave);
    keyForm->addRow(pathRow(llave, oGetLlave, "oGetLlave", &TFAgregaCertificado::VerCarpetaKey));
    layout->addWidget(llave);

    auto* guardar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Guardar"), this);
    guardar->setObjectName(QStringLiteral("oBtnGuardar"));
    connect(guardar, &QPushButton::clicked, this, &TFAgregaCertificado::AgregaGuardaCertificadoe);
    auto* salir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    connect(salir, &QPushButton::clicked, this, &TFAgregaCertificado::Salir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(guardar);
    buttons->addWidget(salir);
    layout->addLayout(buttons);

    // These handlers use the fields through the member pointers, so they are set once the fields
    // exist. The first two always return true; only the end date's can return false.
    SetLeaveHandler(oGetCertificado, [this] {
        ActivaVerCertificado();
        return true;
    });
    SetLeaveHandler(oDateInicial->LineEdit(), [this] {
        ActivaFecha2();
        return true;
    });
    SetLeaveHandler(oDateFinal->LineEdit(), [this] { return ValidaFecha2(); });
}

QString TFAgregaCertificado::carpetaSat() const
{
    // Without an open parameters data set the folder is empty text, which eligeArchivo still
    // passes to ResolvePath.
    TSQLQuery* parametros = AppData::Get().oDataSetParametros.get();
    return parametros ? parametros->FieldGet(QStringLiteral("RUTA_SAT")).toString().trimmed() : QString();
}

QString TFAgregaCertificado::eligeArchivo(const QString& title, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(this, title, ResolvePath(carpetaSat()), filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog gives empty text, which both callers take as "keep the path already in
    // the field".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

void TFAgregaCertificado::VerCarpeta()
{
    MSGMEMO(carpetaSat());
    const QString chosen = eligeArchivo(QStringLiteral("Seleccione el Certificado..."),
                                        QStringLiteral("CERTIFICADOS (*.cer)"), QStringLiteral("CER"));
    if (!chosen.isEmpty()) {
        oGetCertificado->setText(chosen);
        // Setting the text from code does not take the focus out of the field, so the leave
        // handler cannot be relied on to refresh the dates.
        ActivaVerCertificado();
    }
}

void TFAgregaCertificado::VerCarpetaKey()
{
    const QString chosen = eligeArchivo(QStringLiteral("Seleccione la Llave Privada..."),
                                        QStringLiteral("LLAVE PRIVADA (*.key)"), QStringLiteral("KEY"));
    // Nothing else is refreshed: the key is checked only on saving, when the certificate and
    // password are at hand too.
    if (!chosen.isEmpty())
        oGetLlave->setText(chosen);
}

void TFAgregaCertificado::ActivaVerCertificado()
{
    const QString path = oGetCertificado->text().trimmed();
    // The button depends only on there being a path, while the dates need a file that can be read.
    // A path to a missing file thus enables the button, and VerCertificado reports the problem.
    oBtnVerCertificado->setEnabled(!path.isEmpty());
    const auto facts = path.isEmpty() ? std::nullopt : CertificateReader::Read(ResolvePath(path));
    // An empty QDate clears the dates of the certificate chosen before, so they never stand beside
    // a path they do not belong to.
    oDateInicial->SetDate(facts ? facts->validFrom : QDate());
    oDateFinal->SetDate(facts ? facts->validTo : QDate());
    oDateFinal->setEnabled(facts.has_value());
}

void TFAgregaCertificado::VerCertificado()
{
    const QString path = ResolvePath(oGetCertificado->text().trimmed());
    // The blank test looks at the typed text, not at the resolved path, which need not be empty
    // for a blank entry.
    if (oGetCertificado->text().trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        MsgStop(QStringLiteral("El Certificado proporcionado NO existe."), QStringLiteral("Error..."));
        return;
    }
    // Without a program for certificates the button would do nothing: the user is told which file
    // to open by other means.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MsgInfo(QStringLiteral("No se pudo abrir un programa que muestre el certificado.\r\n"
                               "El archivo del certificado es:\r\n\r\n") +
                    QDir::toNativeSeparators(path),
                QStringLiteral("Ver Certificado"));
}

void TFAgregaCertificado::ActivaFecha2()
{
    oDateFinal->setEnabled(true);
}

bool TFAgregaCertificado::ValidaFecha2()
{
    const QDate inicial = oDateInicial->Date(), final = oDateFinal->Date();
    // Compared only when both dates are valid. From 10 May to 9 May is refused; the same day twice
    // passes.
    if (inicial.isValid() && final.isValid() && final < inicial) {
        MsgInfo(QStringLiteral("La Fecha Final NO puede ser menor que la Incial"), QStringLiteral("Error..."));
        return false;
    }
    return true;
}

void TFAgregaCertificado::AgregaGuardaCertificadoe()
{
    QString refusal;
    // The password comes from AppData, not from this window, and is passed as UTF-8 bytes.
    const auto pair = CertificateRegister::CheckNewPair(oGetCertificado->text(), oGetLlave->text(),
                                                        AppData::Get().cSuClave.toUtf8(), &refusal);
    if (!pair) {
        MsgStop(refusal, QStringLiteral("Error..."));
        return;
    }
    // The dates shown are replaced by those just read from the certificate. InsertPair stores the
    // dates in pair, so nothing in the date fields reaches the table.
    oDateInicial->SetDate(pair->facts.validFrom);
    oDateFinal->SetDate(pair->facts.validTo);
    DataSource* db = AppData::Get().oDataSourceDatos.get();
    if (!db || !CertificateRegister::InsertPair(*db, *pair))
        return;
    // Set before closing, so that Saved() already answers true when the opener regains control.
    m_saved = true;
    CloseWith(1);
}

void TFAgregaCertificado::Salir()
{
    CloseWith(0);
}
