#include "catalogs/selecClientePredial.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/RecordForm.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "shell/AppData.h"

#include <QHeaderView>
#include <QVBoxLayout>

selecClientePredial::selecClientePredial(QWidget* opener, PickHandler onPick)
    : TForm(opener, FormKind::Plain), m_onPick(std::move(onPick))
{
    if (auto* form = qobject_cast<TForm*>(opener))
        connect(form, &TForm::closed, this, &selecClientePredial::Close);
}

selecClientePredial::~selecClientePredial() = default;

void selecClientePredial::CreateForm()
{
    setWindowTitle(QStringLiteral("Clientes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    oBrowse = new TDBBrowse(this);
    oBrowse->setObjectName(QStringLiteral("oBrowse"));
    oBrowse->verticalHeader()->setVisible(false);
    oBrowse->horizontalHeader()->setStretchLastSection(true);
    DBColumn rfc, nombre;
    rfc.header = QStringLiteral("R.F.C.");
    rfc.field = QStringLiteral("RFC");
    nombre.header = QStringLiteral("Nombre");
    nombre.field = QStringLiteral("NOMBRE");
    oBrowse->SetColumns({rfc, nombre});
    oBrowse->SetFilterBarVisible(true);
    OnRowChosen(oBrowse, [this] { salir(); });
    layout->addWidget(oBrowse);
    resize(520, 360);
    cargaDatos();
}

void selecClientePredial::cargaDatos()
{
    oSQLQuery1 = OpenCustomerRfcs(AppData::Get().oDataSourceDatos.get());
    oBrowse->SetQuery(oSQLQuery1.get());
}

void selecClientePredial::salir()
{
    const int row = oBrowse->CurrentRow();
    // When no row is current or the query cannot move to it, the window stays open and the handler
    // is not called.
    if (row < 0 || !oSQLQuery1->GoTo(row))
        return;
    // An empty std::function would throw when called, hence the test. The fields are read and
    // handed over before Close, while the query is still in place.
    if (m_onPick)
        m_onPick(oSQLQuery1->FieldGet(QStringLiteral("RFC")).toString(),
                 oSQLQuery1->FieldGet(QStringLiteral("NOMBRE")).toString());
    Close();
}
