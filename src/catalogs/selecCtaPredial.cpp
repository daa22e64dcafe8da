#include "catalogs/selecCtaPredial.h"

#include "catalogs/RecordForm.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

selecCtaPredial::selecCtaPredial(QWidget* opener) : TForm(opener, FormKind::Modal) {}

selecCtaPredial::~selecCtaPredial() = default;

std::optional<PropertyAccountPick> selecCtaPredial::Pick(QWidget* opener, const QString& rfc,
                                                         const QString& currentAccount)
{
    DataSource* db = AppData::Get().oDataSourceDatos.get();
    if (!db)
        return std::nullopt;
    auto query = std::make_unique<TSQLQuery>(db, QString::fromLatin1(kCuentasDeRfcSql), QVariantList{rfc});
    query->Open();
    if (query->RecordCount() == 0) {
        if (!MsgYesNo(QStringLiteral("El cliente ") + rfc + QStringLiteral(" no tiene cuentas prediales asociadas") +
                          QStringLiteral("\r\n¿Desea ver todas?"),
                      QCoreApplication::applicationName(), false))
            return std::nullopt;
        query->SetSql(QString::fromLatin1(kTodasLasCuentasSql));
        query->Open();
    }
    selecCtaPredial picker(opener);
    picker.oSQLQuery1 = std::move(query);
    picker.EnsureCreated();
    picker.oBrowse->SetQuery(picker.oSQLQuery1.get());
    picker.oBrowse->resizeColumnsToContents();
    const int row = RowOfAccount(*picker.oSQLQuery1, currentAccount);
    if (row >= 0)
        picker.oBrowse->SetCurrentRow(row);
    picker.ShowModal();
    return picker.Chosen();
}

void selecCtaPredial::CreateForm()
{
    setWindowTitle(QStringLiteral("Cuentas prediales"));
    auto* layout = new QVBoxLayout(this);
    oBrowse = new TDBBrowse(this);
    oBrowse->setObjectName(QStringLiteral("oBrowse"));
    oBrowse->verticalHeader()->setVisible(false);
    oBrowse->horizontalHeader()->setStretchLastSection(true);
    oBrowse->SetColumns({FieldColumn(QStringLiteral("R.F.C."), QStringLiteral("RFC")),
                         FieldColumn(QStringLiteral("Referencia"), QStringLiteral("REFERENCIA")),
                         FieldColumn(QStringLiteral("Cuenta Predial"), QStringLiteral("CUENTA_PREDIAL"))});
    oBrowse->SetFilterBarVisible(true);
    OnRowChosen(oBrowse, [this] { salir(); });
    layout->addWidget(oBrowse, 1);
    resize(560, 360);

    oChkIncluir = new QCheckBox(QStringLiteral("Incluir en descripción"), this);
    oChkIncluir->setObjectName(QStringLiteral("oChkIncluir"));
    auto* row = new QHBoxLayout;
    row->addWidget(oChkIncluir);
    row->addStretch();
    // It picks the highlighted account for the line; nothing is saved, so it does not say "Guardar".
    QPushButton* elegir = MakeCaptionButton(this, QStringLiteral("oBtnSeleccionar"), QStringLiteral("&Seleccionar"),
                                            QStringLiteral("seleccionar"));
    QPushButton* salirButton =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(elegir, &QPushButton::clicked, this, &selecCtaPredial::salir);
    connect(salirButton, &QPushButton::clicked, this, &selecCtaPredial::Salir);
    row->addWidget(elegir);
    row->addWidget(salirButton);
    layout->addLayout(row);
    cargaDatos();
}

// The caller sets up the query (Pick()); nothing is read here.
void selecCtaPredial::cargaDatos() {}

void selecCtaPredial::salir()
{
    TSQLQuery* query = oSQLQuery1.get();
    const int row = oBrowse->CurrentRow();
    if (!query || row < 0 || !query->GoTo(row))
        return;
    PropertyAccountPick pick;
    pick.account = query->FieldGet(QStringLiteral("CUENTA_PREDIAL")).toString();
    pick.reference = query->FieldGet(QStringLiteral("REFERENCIA")).toString();
    pick.include = oChkIncluir->isChecked();
    m_chosen = pick;
    Close();
}

void selecCtaPredial::Salir()
{
    Close();
}
