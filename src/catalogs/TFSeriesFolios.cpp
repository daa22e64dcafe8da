#include "catalogs/TFSeriesFolios.h"

#include "catalogs/Folio.h"
#include "catalogs/SeriesCatalog.h"
#include "catalogs/TFAgregaSeries.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Must match the position of FOLIOSIGUIENTE in the SetColumns list of CargaSeriesFolios, counted
// from 0. PermiteEdicion puts the folio editor on this column, so reordering the columns means
// changing it too.
constexpr int kFolio = 1;  // FOLIOSIGUIENTE, second field of the list

// The in-place editor of the next folio: one to nine digits, never 0.
class FolioDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), edit));
        return edit;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const std::optional<qint64> folio = FolioFromText(static_cast<QLineEdit*>(editor)->text());
        if (folio)
            model->setData(index, QVariant::fromValue<qint64>(*folio), Qt::EditRole);
    }
};

}  // namespace

TFSeriesFolios::TFSeriesFolios(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

TFSeriesFolios::~TFSeriesFolios() = default;

void TFSeriesFolios::CreateForm()
{
    setWindowTitle(QStringLiteral("Series y Folios"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Series y Folios")));
    layout->addLayout(
        MakeToolRow(this, {{QStringLiteral("oBtnAgregar"), style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                            QStringLiteral("<b>Información</b><br>Agrega una Nueva línea"), [this] { AgregaSeries(); }},
                           {QStringLiteral("oBtnEliminar"), style()->standardIcon(QStyle::SP_TrashIcon),
                            QStringLiteral("Elimina la línea seleccionada"), [this] { EliminaSeleccion(); }},
                           {QStringLiteral("oBtnEditar"), style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                            QStringLiteral("Permite la Modificación de Folio por asignar y Aplicar a..."),
                            [this] { PermiteEdicion(); }}}));

    oDBBrowse1 = new TDBBrowse(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->verticalHeader()->setVisible(true);  // the record selector
    oDBBrowse1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(oDBBrowse1, 1);

    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFSeriesFolios::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void TFSeriesFolios::OnInitialize()
{
    // The guard ties this window to its menu option, kOption.
    OptionGuard::Attach(this, kOption);
    CargaSeriesFolios();
}

void TFSeriesFolios::CargaSeriesFolios()
{
    if (oSQLQuery1)
        oSQLQuery1->Close();
    oSQLQuery1 = SeriesCatalog::ListQuery(AppData::Get().oDataSourceDatos.get());
    // Only the next folio becomes editable, and only after PermiteEdicion.
    oDBBrowse1->SetColumns(
        {FieldColumn("Serie", "SERIE").ReadOnly(), FieldColumn("Folio por Asignar", "FOLIOSIGUIENTE"),
         FieldColumn("Aplicar a", "DOCUMENTO").ReadOnly(), FieldColumn("Por Defecto", "DEFECTO").ReadOnly().Hidden()});
    oDBBrowse1->SetQuery(oSQLQuery1.get());
    oDBBrowse1->resizeColumnsToContents();
}

void TFSeriesFolios::AgregaSeries()
{
    auto* window = new TFAgregaSeries(this, oSQLQuery1.get());
    window->Show();
    oSQLQuery1->Requery();
}

void TFSeriesFolios::PermiteEdicion()
{
    // This opens the grid as a whole. The ReadOnly marks from CargaSeriesFolios are what keep the
    // other columns locked.
    oDBBrowse1->SetEditable(true);
    // A Qt view does not take ownership of its delegates, so the grid is passed as parent to free
    // it.
    oDBBrowse1->setItemDelegateForColumn(kFolio, new FolioDelegate(oDBBrowse1));
}

void TFSeriesFolios::EliminaSeleccion()
{
    if (oSQLQuery1->RecordCount() == 0 || oSQLQuery1->RecNo() < 0)
        return;
    const QString serie = oSQLQuery1->FieldGet(QStringLiteral("SERIE")).toString();
    oDBBrowse1->SetBeforeDelete([serie] {
        return MsgYesNo(QStringLiteral("Desea eliminar la Serie ") + serie +
                            QStringLiteral("\r\n\r\n(Proceso irreversible)"),
                        QStringLiteral("Cuidado..."), false);
    });
    oDBBrowse1->DeleteCurrent();
}

void TFSeriesFolios::Salir()
{
    Close();
}
