#include "catalogs/TFDiccionarioDatos.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/TFAgregaDatoDiccionario.h"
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
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The in-place editor of the label: a label that names a report value is not written.
class LabelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString label = static_cast<QLineEdit*>(editor)->text();
        const QString refusal = DictionaryLabelRefusal(label);
        if (!refusal.isEmpty()) {
            MsgAlert(refusal, QStringLiteral("Cuidado..."));
            return;
        }
        model->setData(index, label, Qt::EditRole);
    }
};

DBColumn Column(const QString& header, const char* field, int width)
{
    DBColumn c;
    c.header = header;
    c.field = QString::fromLatin1(field);
    c.width = width;
    c.editor = CellEditor::Text;
    return c;
}

}  // namespace

TFDiccionarioDatos::TFDiccionarioDatos(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

TFDiccionarioDatos::~TFDiccionarioDatos() = default;

void TFDiccionarioDatos::CreateForm()
{
    setWindowTitle(QStringLiteral("Diccionario de Datos"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Datos Adicionales")));
    auto* folder = new QTabWidget(this);
    auto* page = new QWidget(folder);
    auto* pageLayout = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    struct Tool {
        const char *name, *bitmap, *tip, *fallback;
        void (TFDiccionarioDatos::*slot)();
    };
    const Tool kTools[] = {
        {"oBtnAgregar", "agregar", "Agrega una Nueva línea", "Agregar", &TFDiccionarioDatos::AgregaLinea},
        {"oBtnEliminar", "eliminar", "Elimina la línea seleccionada", "Eliminar",
         &TFDiccionarioDatos::EliminaSeleccion},
        {"oBtnEditar", "editar", "Permite la Modificación de Datos en toda la Tabla", "Editar",
         &TFDiccionarioDatos::PermiteEdicion},
    };
    for (const Tool& t : kTools) {
        QToolButton* b = MakeBitmapButton(page, QString::fromLatin1(t.name), QString::fromLatin1(t.bitmap),
                                          TitledToolTip(QString::fromUtf8(t.tip), QStringLiteral("Información")),
                                          QString::fromLatin1(t.fallback));
        connect(b, &QToolButton::clicked, this, t.slot);
        tools->addWidget(b);
    }
    tools->addStretch();
    pageLayout->addLayout(tools);
    oDBBrowse7 = new TDBBrowse(page);
    oDBBrowse7->setObjectName(QStringLiteral("oDBBrowse7"));
    oDBBrowse7->verticalHeader()->setVisible(true);  // the record selector
    oDBBrowse7->setAlternatingRowColors(true);
    pageLayout->addWidget(oDBBrowse7, 1);
    folder->addTab(page, QStringLiteral("&Datos Adicionales"));
    layout->addWidget(folder, 1);
    FiltraCamposDelBrow7();

    QPushButton* salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"),
                                           QStringLiteral("salir"), TitledToolTip(QStringLiteral("Cierra la ventana")));
    connect(salir, &QPushButton::clicked, this, &TFDiccionarioDatos::Salir);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}

void TFDiccionarioDatos::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
}

void TFDiccionarioDatos::FiltraCamposDelBrow7()
{
    if (oSQLQuery1)
        oSQLQuery1->Close();
    oSQLQuery1 = OpenDictionaryList(AppData::Get().oDataSourceDatos.get());
    DBColumn documento = Column(QStringLiteral("Documento"), "DOCUMENTO", 0);
    documento.visible = false;
    documento.readOnly = true;
    oDBBrowse7->SetColumns({Column(QStringLiteral("Campo"), "NOM_VARIABLE", 100),
                            Column(QStringLiteral("Etiqueta"), "NOM_CAMPO", 100),
                            Column(QStringLiteral("Descripción"), "DESCRIPCION", 300),
                            Column(QStringLiteral("Por Defecto"), "PORDEFECTO", 100), documento});
    oDBBrowse7->SetQuery(oSQLQuery1.get());
}

void TFDiccionarioDatos::AgregaLinea()
{
    {
        // The inner block destroys the dialog, which works through this query, before the list is
        // read again.
        TFAgregaDatoDiccionario dialog(this, oSQLQuery1.get());
        dialog.ShowModal();
    }
    // Reading again puts a new row in its place in the statement's order. It also runs when the
    // dialog was left without saving, which just reloads the list.
    oSQLQuery1->Requery();
}

void TFDiccionarioDatos::PermiteEdicion()
{
    // Editing stays on once enabled, so a second click has nothing to do and does not create
    // another delegate.
    if (oDBBrowse7->Editable())
        return;
    oDBBrowse7->SetEditable(true);
    // The field's index in the query is used as the grid column. They agree because NOM_CAMPO is
    // second both in the select and in the column list, index 1, so reordering one means
    // reordering the other. The grid is the delegate's parent because Qt views do not take
    // ownership of delegates.
    oDBBrowse7->setItemDelegateForColumn(oSQLQuery1->FieldIndex(QStringLiteral("NOM_CAMPO")),
                                         new LabelDelegate(oDBBrowse7));
}

void TFDiccionarioDatos::EliminaSeleccion()
{
    if (oSQLQuery1->RecordCount() == 0 || oDBBrowse7->CurrentRow() < 0)
        return;
    oSQLQuery1->GoTo(oDBBrowse7->CurrentRow());
    const QString label = oSQLQuery1->FieldGet(QStringLiteral("NOM_CAMPO")).toString();
    oDBBrowse7->SetBeforeDelete([label] {
        return MsgYesNo(QStringLiteral("Desea eliminar la Etiqueta ") + label +
                            QStringLiteral("\r\n\r\n(Proceso irreversible)"),
                        QStringLiteral("Cuidado..."), false);
    });
    oDBBrowse7->DeleteCurrent();
}

void TFDiccionarioDatos::Salir()
{
    Close();
}
