/*
 * Shows the issuer's tax and bank data and lets the user edit them in one row shared with other
 * windows. CreateForm builds the fields from two tables and keeps them in m_edits by column name;
 * CargaDatosFiscales then binds each to its column through SharedRowEdit. One button both starts
 * and saves the edit, and showEditState sets the buttons to match.
 */
#include "issuer/TFDatosFiscales.h"

#include "issuer/TFReguimenFiscal.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/SharedRowEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// One field of the form. The column serves as the edit's object name, its key in m_edits and the
// column it is bound to, so a new entry in a table below is enough to add a field. The red flag
// colours only the label.
struct Field {
    const char* label;
    const char* column;
    bool red;
};

const Field kEmisor[] = {
    {"Versión", "VERSION", true},
    {"Razón Social", "EMISORNOMBRE", false},
    {"R.F.C.", "EMISORRFC", true},
    {"Calle", "EMISORCALLE", false},
    {"No. Exterior", "EMISORNOEXTERIOR", false},
    {"No. Interior", "EMISORNOINTERIOR", false},
    {"Cód. Postal.", "EMISORCODIGOPOSTAL", false},
    {"Colonia", "EMISORCOLONIA", false},
    {"Localidad", "EMISORLOCALIDAD", false},
    {"Estado", "EMISORESTADO", false},
    {"Municipio", "EMISORMUNICIPIO", false},
    {"País", "EMISORPAIS", true},
    {"Lugar de Expedición", "LUGAREXPEDICION", true},
};

const Field kBancarios[] = {
    {"Banco", "BANCO", false},
    {"Núm. Cuenta", "CTABANCO", false},
    {"R.F.C. Banco", "RFCBANCO", false},
    {"CLABE", "CLABE", false},
};

// The option "Configuración", item 1, that opens this window.
}  // namespace

TFDatosFiscales::TFDatosFiscales(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

void TFDatosFiscales::CreateForm()
{
    setWindowTitle(QStringLiteral("Datos Fiscales"));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(MakeBanner(this, QStringLiteral("Datos Fiscales")));

    // Takes the table by reference to its array type, so the loop knows its length and one lambda
    // serves both tables.
    auto makeGroup = [this](const QString& title, const auto& fields) {
        auto* group = new QGroupBox(title, this);
        auto* form = new QFormLayout(group);
        for (const Field& f : fields) {
            auto* label = new QLabel(QString::fromUtf8(f.label), group);
            if (f.red)
                label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
            auto* edit = new QLineEdit(group);
            edit->setObjectName(QString::fromLatin1(f.column));
            label->setBuddy(edit);
            form->addRow(label, edit);
            m_edits.insert(QString::fromLatin1(f.column), edit);
        }
        return group;
    };

    auto* emisor = makeGroup(QStringLiteral("Emisor"), kEmisor);
    oBtnRegimen = new QPushButton(QStringLiteral("&Régimen(es) Fiscal(es)"), emisor);
    oBtnRegimen->setObjectName(QStringLiteral("oBtnRegimen"));
    QFont bold = oBtnRegimen->font();
    bold.setBold(true);
    oBtnRegimen->setFont(bold);
    oBtnRegimen->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    oBtnRegimen->setToolTip(QStringLiteral("<b>Información...</b><br>Ver, Agregar y Eliminar Régimenes Fiscales."));
    // Off until an edit begins; showEditState decides from then on.
    oBtnRegimen->setEnabled(false);
    // The cast holds because makeGroup gives each group a QFormLayout.
    static_cast<QFormLayout*>(emisor->layout())->addRow(QString(), oBtnRegimen);
    connect(oBtnRegimen, &QPushButton::clicked, this, &TFDatosFiscales::VerRegimenes);

    auto* groups = new QHBoxLayout;
    groups->addWidget(emisor, 3);
    groups->addWidget(makeGroup(QStringLiteral("Datos Bancarios"), kBancarios), 2, Qt::AlignTop);
    layout->addLayout(groups);
    layout->addStretch();

    oBtnEditar = MakeCaptionButton(this, QStringLiteral("oBtnEditar"), QStringLiteral("&Editar"),
                                   QStringLiteral("editar"), QStringLiteral("Permite editar los Datos"));
    connect(oBtnEditar, &QPushButton::clicked, this, &TFDatosFiscales::EditaDatos);
    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"),
                                  QStringLiteral("Cierra la ventana"));
    connect(oBtnSalir, &QPushButton::clicked, this, &TFDatosFiscales::Salir);
    layout->addLayout(MakeButtonRow({oBtnEditar, oBtnSalir}));
}

void TFDatosFiscales::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    // Binding walks m_edits, so CreateForm must have filled it first.
    CargaDatosFiscales();
}

void TFDatosFiscales::CargaDatosFiscales()
{
    m_shared = new SharedRowEdit(AppData::Get().oDataSetDatosFiscales.get(), this);
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        m_shared->Bind(it.value(), it.key());
    // Connected after the binding, so an edit begun or ended elsewhere on the shared row also
    // changes the buttons here.
    connect(m_shared, &SharedRowEdit::editingChanged, this, &TFDatosFiscales::showEditState);
    // Opened while another window edits the same row: this one shows that edit too.
    if (m_shared->IsEditing())
        showEditState(true);
}

void TFDatosFiscales::showEditState(bool editing)
{
    if (editing) {
        oBtnEditar->setText(QStringLiteral("Guardar"));
        oBtnEditar->setToolTip(QStringLiteral("Guarda los cambios realizados."));
        oBtnEditar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        // The version is read at the moment editing is shown: "3.0" keeps the button off, "3.3"
        // turns it on. Typing another version afterwards does not by itself change the button.
        oBtnRegimen->setEnabled(!m_edits.value(QStringLiteral("VERSION"))->text().startsWith(QLatin1String("3.0")));
    } else {
        oBtnEditar->setText(QStringLiteral("Editar"));
        oBtnEditar->setToolTip(QStringLiteral("Permite editar los Datos."));
        oBtnEditar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        oBtnRegimen->setEnabled(false);
    }
}

void TFDatosFiscales::EditaDatos()
{
    if (!m_shared)
        return;
    // The same button has two meanings, told apart by the state of the shared row and not by its
    // caption. If Begin fails, the window stays as it was.
    if (!m_shared->IsEditing()) {
        if (m_shared->Begin()) {
            // May repeat what the editingChanged signal has already done; that does no harm, as
            // showEditState only sets properties.
            showEditState(true);
            m_edits.value(QStringLiteral("VERSION"))->setFocus();
        }
        return;
    }
    // A refused write keeps the edit and what was typed; the data source has said why.
    if (m_shared->Save())
        showEditState(false);
}

void TFDatosFiscales::VerRegimenes()
{
    // The dialog lives on the stack, so it must be shown modally: it is destroyed when this method
    // returns.
    TFReguimenFiscal dialog(this);
    dialog.ShowModal();
}

void TFDatosFiscales::Salir()
{
    // Called before Close, while the fields bound to the shared row still exist. The pointer is
    // null if the data were not loaded.
    if (m_shared)
        m_shared->CancelPending();
    Close();
}
