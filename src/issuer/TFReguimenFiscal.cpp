#include "issuer/TFReguimenFiscal.h"

#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// "Régimen" is edited in place (each confirmed cell edit writes its row); "Tipo de Documento"
// is shown only.
class RegimeColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        return isRegime(index.column()) ? f : f & ~Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString name = columnName(section);
            if (name == QLatin1String("REGIMEN"))
                return QStringLiteral("Régimen");
            if (name == QLatin1String("TIPODOCUMENTO"))
                return QStringLiteral("Tipo de Documento");
        }
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && isRegime(index.column()))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QIdentityProxyModel::data(index, role);
    }

private:
    QString columnName(int section) const
    {
        return sourceModel()
            ? sourceModel()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().toUpper()
            : QString();
    }
    bool isRegime(int column) const { return columnName(column) == QLatin1String("REGIMEN"); }
};

} // namespace

TFReguimenFiscal::TFReguimenFiscal(QWidget *opener) : TForm(opener, FormKind::Modal) {}

TFReguimenFiscal::~TFReguimenFiscal() = default;

void TFReguimenFiscal::CreateForm()
{
    setWindowTitle(QStringLiteral("Regímenes Fiscales"));
    setWindowFlag(Qt::Tool, true);
    resize(560, 300);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Le recordamos que usted debe capturar todos los Regímenes "
                                            "Fiscales que maneje por Tipo de Documento"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    oDBBrowse1 = new QTableView(this);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->verticalHeader()->setVisible(true);  // the record selector
    oDBBrowse1->horizontalHeader()->setStretchLastSection(true);
    oDBBrowse1->setSelectionBehavior(QAbstractItemView::SelectRows);
    oDBBrowse1->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(oDBBrowse1);
}

void TFReguimenFiscal::OnInitialize()
{
    CargaDatos();
}

void TFReguimenFiscal::CargaDatos()
{
    m_query = std::make_unique<TSQLQuery>(AppData::Get().oDataSourceDatos.get(),
                                          QStringLiteral("select * from regimen"));
    m_query->Open();
    auto *columns = new RegimeColumns(this);
    columns->setSourceModel(m_query->Model());
    oDBBrowse1->setModel(columns);
    oDBBrowse1->resizeColumnToContents(0);
    connect(oDBBrowse1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_query->GoTo(current.row()); });
}
