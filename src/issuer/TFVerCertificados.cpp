/*
 * Lists the certificate and key pairs and lets the user add, activate, deactivate or delete them,
 * with at most one pair meant to be active. The three actions work on the grid's query, and those
 * that change the active pair also update the expiry label and AppData's two paths.
 * MarcaCertificado writes the row first and touches label and paths after the write succeeds, so a
 * failure leaves them describing the stored state. Deleting an active pair is refused, which is
 * why that action has no paths to update.
 */
#include "issuer/TFVerCertificados.h"

#include "foundation/ActiveCertificate.h"
#include "issuer/CertificateRegister.h"
#include "issuer/TFAgregaCertificado.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString ApplicationTitle()
{
    return QApplication::applicationDisplayName();
}

}  // namespace

TFVerCertificados::TFVerCertificados(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

// Defined here because the unique_ptr needs the complete TSQLQuery type, which the header merely
// declares.
TFVerCertificados::~TFVerCertificados() = default;

void TFVerCertificados::CreateForm()
{
    setWindowTitle(QStringLiteral("Certificados"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Certificados")));

    QHBoxLayout* tools = MakeToolRow(
        this, {{QStringLiteral("oBtnAgregar"), style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                QStringLiteral("Agrega una Nueva linea"), [this] { AgregaCertificado(); }},
               {QStringLiteral("oBtnMarcar"), style()->standardIcon(QStyle::SP_DialogApplyButton),
                QStringLiteral("Marca/desmarca el Certificado como activo"), [this] { MarcaCertificado(); }},
               {QStringLiteral("oBtnEliminar"), style()->standardIcon(QStyle::SP_TrashIcon),
                QStringLiteral("Elimina la línea"), [this] { eliminarCertificado(); }}});
    oLabel1 = new QLabel(this);
    oLabel1->setObjectName(QStringLiteral("oLabel1"));
    QFont labelFont = oLabel1->font();
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    oLabel1->setFont(labelFont);
    oLabel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    oLabel1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    tools->addWidget(oLabel1, 1);
    layout->addLayout(tools);

    oDBBrowse1 = new TDBBrowse(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->verticalHeader()->setVisible(true);  // the record selector
    oDBBrowse1->setStyleSheet(QStringLiteral("alternate-background-color: silver;"));
    oDBBrowse1->setWordWrap(false);
    // Long values lose their beginning and not their end, so the file name in a path stays
    // readable.
    oDBBrowse1->setTextElideMode(Qt::ElideLeft);
    layout->addWidget(oDBBrowse1, 1);

    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFVerCertificados::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void TFVerCertificados::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    CargaCertificados();
}

// Fills the grid, then shows the expiry of the active pair. The label stays blank when the
// register is empty, the active pair cannot be read, or none is active.
void TFVerCertificados::CargaCertificados()
{
    DataSource* db = AppData::Get().oDataSourceDatos.get();
    oSQLQuery1 = CertificateRegister::ListQuery(db);
    oDBBrowse1->SetColumns({FieldColumn("Archivo del Certificado", "CERTIFICADO_FULL").ReadOnly(),
                            FieldColumn("Archivo de la Llave Privada", "PRIVADA_FULL").ReadOnly(),
                            FieldColumn("ACTIVO", "ACTIVO").ReadOnly().Align(Qt::AlignCenter),
                            FieldColumn("Fecha Inicial", "FEC_INI_CERT").ReadOnly(),
                            FieldColumn("Fecha Final", "FEC_FIN_CERT").ReadOnly()});
    oDBBrowse1->SetQuery(oSQLQuery1.get());
    QHeaderView* header = oDBBrowse1->horizontalHeader();
    header->setStretchLastSection(false);
    // The first two columns, the file paths, share the spare width; the state and date columns
    // take just what their contents need.
    for (int c = 0; c < oSQLQuery1->FieldNames().size(); ++c)
        header->setSectionResizeMode(c, c <= 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    if (oSQLQuery1->RecordCount() == 0)
        return;
    // Asked of the database and not of the grid, whose current row need not be the active pair.
    const std::optional<ActiveCertificate> active = ReadActiveCertificate(*db);
    if (active && !active->IsNone())
        muestraVencimiento(active->validTo);
}

// The text and colour depend on the end date measured against today's date, taken at the time of
// the call. The new style sheet replaces the blue one set in CreateForm.
void TFVerCertificados::muestraVencimiento(const QDate& endDate)
{
    const auto label = CertificateRegister::ExpiryLabelFor(endDate, QDate::currentDate());
    oLabel1->setText(label.text);
    oLabel1->setStyleSheet(QStringLiteral("color: %1;").arg(label.color.name()));
}

// The row actions call this first, since an empty list or a lost position leaves no row to read or
// write.
bool TFVerCertificados::hayFilaActual() const
{
    return oSQLQuery1 && oSQLQuery1->RecordCount() > 0 && oSQLQuery1->RecNo() >= 0;
}

void TFVerCertificados::AgregaCertificado()
{
    {
        // The inner block destroys the dialog before the list is read again.
        TFAgregaCertificado dialog(this);
        dialog.ShowModal();
    }
    // Runs whether or not a pair was added, as the dialog's result is not looked at.
    oSQLQuery1->Requery();
    // A failed read leaves the paths as they were.
    if (const auto pair = ReadActiveCertificate(*AppData::Get().oDataSourceDatos)) {
        AppData::Get().cArcCer = pair->certificate;
        AppData::Get().cArcKey = pair->key;
    }
}

// Toggles the current row. A row marked "S" is deactivated at once; another row is activated if
// the database counts no active pair. Example: with pair A active, marking B is refused, so the
// user marks A to clear it and then marks B.
void TFVerCertificados::MarcaCertificado()
{
    if (!hayFilaActual())
        return;
    AppData& app = AppData::Get();
    const QString activo = QStringLiteral("ACTIVO");
    if (oSQLQuery1->FieldGet(activo).toString() == QLatin1String("S")) {
        if (!oSQLQuery1->Edit())
            return;
        oSQLQuery1->FieldPut(activo, QString());
        // When the write fails the edit is cancelled, so the row does not stay in edit mode, and
        // the label and paths still describe the pair that remains active.
        if (!oSQLQuery1->Update()) {
            oSQLQuery1->Cancel();
            return;
        }
        oLabel1->clear();
        app.cArcCer.clear();
        app.cArcKey.clear();
        return;
    }
    // A count that cannot be made does not let a second pair become active.
    const std::optional<qint64> active = CountActiveCertificates(*app.oDataSourceDatos);
    if (!active)
        return;
    // The current row is known not to be active here, so a count above zero means some other pair
    // is. Counting in the database also finds one that the loaded list does not show yet.
    if (*active > 0) {
        MsgStop(QStringLiteral("Solo puede existir un Certificado Activo.\r\n\r\n"
                               "Desactive sus Certificados para activar uno nuevo."),
                QStringLiteral("Error..."));
        return;
    }
    if (!oSQLQuery1->Edit())
        return;
    oSQLQuery1->FieldPut(activo, QStringLiteral("S"));
    if (!oSQLQuery1->Update()) {
        oSQLQuery1->Cancel();
        return;
    }
    // Label and paths are taken from the row just written, so they describe the same pair without
    // another read of the database.
    muestraVencimiento(oSQLQuery1->FieldGet(QStringLiteral("FEC_FIN_CERT")).toDate());
    app.cArcCer = oSQLQuery1->FieldGet(QStringLiteral("CERTIFICADO_FULL")).toString();
    app.cArcKey = oSQLQuery1->FieldGet(QStringLiteral("PRIVADA_FULL")).toString();
}

void TFVerCertificados::eliminarCertificado()
{
    if (!hayFilaActual())
        return;
    // Checked before the question is asked, so the user does not confirm a deletion that is then
    // refused. It also keeps AppData's paths from naming a pair that is no longer registered.
    if (oSQLQuery1->FieldGet(QStringLiteral("ACTIVO")).toString() == QLatin1String("S")) {
        MsgAlert(QStringLiteral("No se puede eliminar el certificado activo"), ApplicationTitle());
        return;
    }
    if (!MsgYesNo(QStringLiteral("¿Está seguro de querer borrar el certificado?"), ApplicationTitle(), false))
        return;
    oSQLQuery1->Delete();
    // Reads the list again so that the grid shows what the database really holds after the
    // deletion.
    oSQLQuery1->Requery();
}

void TFVerCertificados::Salir()
{
    Close();
}
