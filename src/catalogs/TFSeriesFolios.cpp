#include "catalogs/TFSeriesFolios.h"

#include "catalogs/Folio.h"
#include "catalogs/SeriesCatalog.h"
#include "catalogs/TFAgregaSeries.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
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

constexpr OptionRef kLauncher{4, 2};
constexpr int kFolio = 1;  // FOLIOSIGUIENTE, second field of the list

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

    oDBBrowse1 = new TDBBrowse(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->verticalHeader()->setVisible(true);  // the record selector
    oDBBrowse1->horizontalHeader()->setStretchLastSection(true);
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
    oSQLQuery1 = SeriesCatalog::ListQuery(AppData::Get().oDataSourceDatos.get());
    // Only the next folio becomes editable, and only after PermiteEdicion.
    auto column = [](const char *header, const char *field, bool readOnly) {
        DBColumn c;
        c.header = QString::fromUtf8(header);
        c.field = QString::fromLatin1(field);
        c.readOnly = readOnly;
        return c;
    };
    DBColumn defecto = column("Por Defecto", "DEFECTO", true);
    defecto.visible = false;
    oDBBrowse1->SetColumns({column("Serie", "SERIE", true), column("Folio por Asignar", "FOLIOSIGUIENTE", false),
                            column("Aplicar a", "DOCUMENTO", true), defecto});
    oDBBrowse1->SetQuery(oSQLQuery1.get());
    oDBBrowse1->resizeColumnsToContents();
}

void TFSeriesFolios::AgregaSeries()
{
    auto *window = new TFAgregaSeries(this, oSQLQuery1.get());
    window->Show();
    oSQLQuery1->Requery();
}

void TFSeriesFolios::PermiteEdicion()
{
    oDBBrowse1->SetEditable(true);
    oDBBrowse1->setItemDelegateForColumn(kFolio, new FolioDelegate(oDBBrowse1));
}

void TFSeriesFolios::EliminaSeleccion()
{
    if (oSQLQuery1->RecordCount() == 0 || oSQLQuery1->RecNo() < 0)
        return;
    const QString serie = oSQLQuery1->FieldGet(QStringLiteral("SERIE")).toString();
    oDBBrowse1->SetBeforeDelete([serie] {
        return MsgYesNo(QStringLiteral("Desea eliminar la Serie ") + serie + QStringLiteral("\r\n\r\n(Proceso irreversible)"),
                        QStringLiteral("Cuidado..."), false);
    });
    oDBBrowse1->DeleteCurrent();
}

void TFSeriesFolios::Salir()
{
    Close();
}
