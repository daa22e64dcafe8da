/*
 * Edits the SAT data of a document in a modal dialog and hands back the result as a value. The
 * data passes through the member fields: SetSatData fills them, OnInitialize copies them into the
 * widgets, Salir copies the widgets back, and SatData packs them again. Callers use Edit when
 * blank fields should first take the company's parameters, or Exchange to show the data as it is.
 */
#include "documents/TFDatosOpcionales.h"

#include "documents/CaptureLookups.h"
#include "documents/CargaFormatosFR3.h"
#include "documents/PipelineEnvironment.h"
#include "documents/TFSeleccion.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "shell/AppData.h"
#include "shell/Parametros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFDatosOpcionales::TFDatosOpcionales(QWidget* opener, DataSource* db) : TForm(opener, FormKind::Modal), m_db(db) {}

DataSource* TFDatosOpcionales::Db() const
{
    // A data source given by the caller wins over the application's shared one. The result may
    // still be null, so users of it test it.
    return m_db ? m_db : AppData::Get().oDataSourceDatos.get();
}

// Fills in blanks only, so a value already captured is kept. A payment form of "03" stays even if
// the FOPASAT parameter says otherwise.
void TFDatosOpcionales::ApplyDefaults(CapturedSatData& data, const RowValues& p)
{
    if (data.paymentMethod.isEmpty())
        data.paymentMethod = p.trimmed(QStringLiteral("METODOPAGO"));
    if (data.paymentForm.isEmpty())
        data.paymentForm = p.trimmed(QStringLiteral("FOPASAT"));
    if (data.use.isEmpty())
        data.use = p.trimmed(QStringLiteral("USOCFDI"));
}

CapturedSatData TFDatosOpcionales::Edit(QWidget* opener, DataSource* db, CapturedSatData data,
                                        const RowValues& parameters)
{
    // data was taken by value, so the caller's copy does not receive the defaults; they reach it
    // only through the result.
    ApplyDefaults(data, parameters);
    return Exchange(opener, db, data);
}

// The dialog lives on the stack for one exchange, and its fields must be set before ShowModal so
// that OnInitialize finds them. The fields are read afterwards however it was closed: if Salir did
// not run, they still hold what SetSatData put there.
CapturedSatData TFDatosOpcionales::Exchange(QWidget* opener, DataSource* db, const CapturedSatData& data)
{
    TFDatosOpcionales dialog(opener, db);
    dialog.SetSatData(data);
    dialog.lMotDes = true;
    dialog.ShowModal();
    return dialog.SatData();
}

void TFDatosOpcionales::SetSatData(const CapturedSatData& data)
{
    cFoPaSAT = data.paymentForm;
    cMetPag = data.paymentMethod;
    cUSO = data.use;
    cTipRel = data.relationType;
    cUUIDR = data.relatedUuid;
    // The account number has no widget in this dialog; it is carried through so that the result
    // returns it unchanged.
    cNumCta = data.accountNumber;
    cConPag = data.paymentConditions;
    cMotDes = data.discountReason;
}

CapturedSatData TFDatosOpcionales::SatData() const
{
    // Filled by position, so this order must follow the order of the members of CapturedSatData.
    // Most are texts that could be swapped without the compiler noticing.
    return {cFoPaSAT, cMetPag, cUSO, cTipRel, cUUIDR, cNumCta, cConPag, cMotDes};
}

void TFDatosOpcionales::CreateForm()
{
    setWindowTitle(QStringLiteral("Datos Adicionales SAT"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto label = [this](const QString& text, const char* colour) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
        return l;
    };
    // The combos are created as children of the dialog; adding one to the layout of a group box,
    // as with the relation type, moves it to that box.
    auto combo = [this](const char* name) {
        auto* c = new TComboBox(this, true);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(380);
        return c;
    };
    oCbxFormaPago = combo("oCbxFormaPago");
    oCbxMetodoPago = combo("oCbxMetodoPago");
    oCbxUso = combo("oCbxUso");
    grid->addWidget(label(QStringLiteral("Forma de Pago"), "red"), 0, 0);
    grid->addWidget(oCbxFormaPago, 0, 1);
    grid->addWidget(label(QStringLiteral("Método de pago"), "red"), 1, 0);
    grid->addWidget(oCbxMetodoPago, 1, 1);
    grid->addWidget(label(QStringLiteral("Uso CFDI"), "red"), 2, 0);
    grid->addWidget(oCbxUso, 2, 1);
    grid->addWidget(label(QStringLiteral("Condiciones de Pago"), "blue"), 3, 0);
    auto* conditions = new QVBoxLayout;
    conditions->addWidget(new QLabel(QStringLiteral("Condiciones comerciales "), this));
    oMemCondiciones = new QPlainTextEdit(this);
    oMemCondiciones->setObjectName(QStringLiteral("oMemCondiciones"));
    oMemCondiciones->setFixedHeight(60);
    conditions->addWidget(oMemCondiciones);
    grid->addLayout(conditions, 3, 1);
    // Kept as a member because the label must be hidden together with its memo.
    oLblMotivo = new QLabel(QStringLiteral("Motivo del Descuento"), this);
    grid->addWidget(oLblMotivo, 4, 0);
    oMemMotivo = new QPlainTextEdit(this);
    oMemMotivo->setObjectName(QStringLiteral("oMemMotivo"));
    oMemMotivo->setFixedHeight(60);
    grid->addWidget(oMemMotivo, 4, 1);
    layout->addLayout(grid);

    auto* related = new QGroupBox(QStringLiteral("Documento Relacionado"), this);
    auto* relatedGrid = new QGridLayout(related);
    oCbxTipoRelacion = combo("oCbxTipoRelacion");
    relatedGrid->addWidget(new QLabel(QStringLiteral("Tipo de relación"), related), 0, 0);
    relatedGrid->addWidget(oCbxTipoRelacion, 0, 1, 1, 2);
    relatedGrid->addWidget(new QLabel(QStringLiteral("UUID"), related), 1, 0);
    oEdtUuid = new QLineEdit(related);
    oEdtUuid->setObjectName(QStringLiteral("oEdtUuid"));
    relatedGrid->addWidget(oEdtUuid, 1, 1);
    auto* pick = new QToolButton(related);
    pick->setObjectName(QStringLiteral("oBtnUuid"));
    pick->setIcon(Bitmap(QStringLiteral("seleccionar")));
    connect(pick, &QToolButton::clicked, this, &TFDatosOpcionales::BuscaUUID);
    relatedGrid->addWidget(pick, 1, 2);
    layout->addWidget(related);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* salir = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    connect(salir, &QPushButton::clicked, this, &TFDatosOpcionales::Salir);
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}

// Needs the widgets made by CreateForm. The lists are loaded before the texts are set, so each
// text meets a combo that already has its items. Without a data source the lists are not loaded,
// but the captured texts are still put in.
void TFDatosOpcionales::OnInitialize()
{
    if (DataSource* db = Db()) {
        oCbxMetodoPago->SetItems(SatCatalogItems(*db, QStringLiteral("D")));
        oCbxFormaPago->SetItems(SatCatalogItems(*db, QStringLiteral("J")));
        oCbxUso->SetItems(SatCatalogItems(*db, QStringLiteral("U")));
        oCbxTipoRelacion->SetItems(SatCatalogItems(*db, QStringLiteral("S")));
    }
    oCbxFormaPago->SetText(cFoPaSAT);
    oCbxMetodoPago->SetText(cMetPag);
    oCbxUso->SetText(cUSO);
    oCbxTipoRelacion->SetText(cTipRel);
    oEdtUuid->setText(cUUIDR);
    oMemCondiciones->setPlainText(cConPag);
    oMemMotivo->setPlainText(cMotDes);
    // lMotDes hides the discount reason only from view: the memo is filled anyway and Salir reads
    // it back, so a hidden reason is not lost.
    oMemMotivo->setVisible(lMotDes);
    oLblMotivo->setVisible(lMotDes);
}

// Puts the chosen UUID in the edit box and not in cUUIDR, which is updated by Salir. Cancelling
// the choice leaves the box as it was.
void TFDatosOpcionales::BuscaUUID()
{
    DataSource* db = Db();
    if (!db)
        return;
    // Declared before the picker, so the query outlives the dialog that is given a plain pointer
    // to it.
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::StoredUuids(db);
    TFSeleccion picker(this);
    if (picker.Choose(query.get(), QStringLiteral("Folios Fiscales (UUIDs)")))
        oEdtUuid->setText(picker.cUUID);
}

// The one place where the widgets are copied back into the fields. It must finish before Close,
// since SatData reads the fields and not the widgets. A widget added to the form needs a line here
// and one in OnInitialize, or its edits are dropped.
void TFDatosOpcionales::Salir()
{
    cFoPaSAT = oCbxFormaPago->Text();
    cMetPag = oCbxMetodoPago->Text();
    cUSO = oCbxUso->Text();
    cTipRel = oCbxTipoRelacion->Text();
    cConPag = oMemCondiciones->toPlainText();
    cMotDes = oMemMotivo->toPlainText();
    cUUIDR = oEdtUuid->text();
    Close();
}
