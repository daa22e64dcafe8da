#include "catalogs/TFSeriesFolios.h"

#include "catalogs/Folio.h"
#include "catalogs/TFAgregaSeries.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr OptionRef kLauncher{4, 2};
constexpr int kSerie = 0, kFolio = 1, kDocumento = 2, kDefecto = 3;

// The in-place editor of the next folio: one to nine digits, never 0.
class FolioDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), edit));
        return edit;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const std::optional<qint64> folio = FolioFromText(static_cast<QLineEdit *>(editor)->text());
        if (folio)
            model->setData(index, QVariant::fromValue<qint64>(*folio), Qt::EditRole);
    }
};

} // namespace

// Captions of the list; only the next folio becomes editable, and only after PermiteEdicion.
class SeriesColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    bool folioEditable = false;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags f = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        return folioEditable && index.column() == kFolio ? f | Qt::ItemIsEditable : f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case kSerie: return QStringLiteral("Serie");
            case kFolio: return QStringLiteral("Folio por Asignar");
            case kDocumento: return QStringLiteral("Aplicar a");
            case kDefecto: return QStringLiteral("Por Defecto");
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

TFSeriesFolios::TFSeriesFolios(QWidget *opener) : TForm(opener, FormKind::MdiChild) {}

TFSeriesFolios::~TFSeriesFolios() = default;

void TFSeriesFolios::CreateForm()
{
    setWindowTitle(QStringLiteral("Series y Folios"));
    auto *layout = new QVBoxLayout(this);
    auto *banner = new QLabel(QStringLiteral("Series y Folios"), this);
    QFont bannerFont = banner->font();
    bannerFont.setPointSize(14);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    layout->addWidget(banner);

    auto tool = [this](const char *name, QStyle::StandardPixmap icon, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        return b;
    };
    auto *tools = new QHBoxLayout;
    QToolButton *add = tool("oBtnAgregar", QStyle::SP_FileDialogNewFolder,
                            QStringLiteral("<b>Información</b><br>Agrega una Nueva linea"));
    QToolButton *del = tool("oBtnEliminar", QStyle::SP_TrashIcon, QStringLiteral("Elimina la linea seleccionada"));
    QToolButton *edit = tool("oBtnEditar", QStyle::SP_FileDialogDetailedView,
                             QStringLiteral("Permite la Modificación de Folio por asignar y Aplicar a..."));
    connect(add, &QToolButton::clicked, this, &TFSeriesFolios::AgregaSeries);
    connect(del, &QToolButton::clicked, this, &TFSeriesFolios::EliminaSeleccion);
    connect(edit, &QToolButton::clicked, this, &TFSeriesFolios::PermiteEdicion);
    tools->addWidget(add);
    tools->addWidget(del);
    tools->addWidget(edit);
    tools->addStretch();
    layout->addLayout(tools);

    oDBBrowse1 = new QTableView(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->setAlternatingRowColors(true);
    oDBBrowse1->setSelectionBehavior(QAbstractItemView::SelectRows);
    oDBBrowse1->setSelectionMode(QAbstractItemView::SingleSelection);
    oDBBrowse1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    oDBBrowse1->horizontalHeader()->setStretchLastSection(true);
    oDBBrowse1->setItemDelegateForColumn(kFolio, new FolioDelegate(oDBBrowse1));
    layout->addWidget(oDBBrowse1, 1);

    auto *salir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                  QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    connect(salir, &QPushButton::clicked, this, &TFSeriesFolios::Salir);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}

void TFSeriesFolios::OnInitialize()
{
    OptionGuard::Attach(this, kLauncher);
    CargaSeriesFolios();
}

void TFSeriesFolios::CargaSeriesFolios()
{
    if (oSQLQuery1)
        oSQLQuery1->Close();
    oSQLQuery1 = std::make_unique<TSQLQuery>(
        AppData::Get().oDataSourceDatos.get(),
        QStringLiteral("select Serie, foliosiguiente, documento, defecto from seriesfolios"));
    oSQLQuery1->Open();
    m_columns = new SeriesColumns(this);
    m_columns->setSourceModel(oSQLQuery1->Model());
    oDBBrowse1->setModel(m_columns);
    oDBBrowse1->setColumnHidden(kDefecto, true);
    oDBBrowse1->resizeColumnsToContents();
    connect(oDBBrowse1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { oSQLQuery1->GoTo(current.row()); });
    if (oSQLQuery1->RecordCount() > 0)
        oDBBrowse1->setCurrentIndex(m_columns->index(0, kSerie));
}

void TFSeriesFolios::AgregaSeries()
{
    auto *window = new TFAgregaSeries(this, oSQLQuery1.get());
    window->Show();
    oSQLQuery1->Requery();
}

void TFSeriesFolios::PermiteEdicion()
{
    m_columns->folioEditable = true;
}

void TFSeriesFolios::EliminaSeleccion()
{
    if (oSQLQuery1->RecordCount() == 0 || oSQLQuery1->RecNo() < 0)
        return;
    const QString serie = oSQLQuery1->FieldGet(QStringLiteral("SERIE")).toString();
    if (!MsgYesNo(QStringLiteral("Desea eliminar la Serie ") + serie + QStringLiteral("\r\n\r\n(Proceso irreversible)"),
                  QStringLiteral("Cuidado..."), false))
        return;
    oSQLQuery1->Delete();
    oDBBrowse1->viewport()->update();
}

void TFSeriesFolios::Salir()
{
    Close();
}
