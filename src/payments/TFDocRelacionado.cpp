/*
 * Edits one related UUID and keeps the series and folio that belong to it in step. The public
 * members are copied into the widgets and into m_uuid, m_serie and m_folio on opening, and are
 * written again only by Salir. BsucaUUID replaces that private trio from a pick list, while typing
 * changes just the text field. Salir compares the field with m_uuid to decide whether the
 * remembered series and folio still hold or must be looked up.
 */
#include "payments/TFDocRelacionado.h"

#include "catalogs/Folio.h"
#include "documents/CaptureLookups.h"
#include "documents/TFSeleccion.h"
#include "payments/PaidDocumentLookup.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFDocRelacionado::TFDocRelacionado(QWidget* opener, DataSource* db) : TForm(opener, FormKind::Modal), m_db(db) {}

DataSource* TFDocRelacionado::Db() const
{
    // Resolved at each call rather than in the constructor. The result can be null when neither
    // source exists, so callers test it before use.
    return m_db ? m_db : AppData::Get().oDataSourceDatos.get();
}

void TFDocRelacionado::CreateForm()
{
    setWindowTitle(QStringLiteral("Documento Relacionado"));
    resize(520, 150);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    oCombobox4 = new TComboBox(this, true);
    oCombobox4->setObjectName(QStringLiteral("oCombobox4"));
    oCombobox4->setEnabled(false);
    oEditBtn1 = new QLineEdit(this);
    oEditBtn1->setObjectName(QStringLiteral("oEditBtn1"));
    // 36 is the length of a UUID written with hyphens: 32 hexadecimal digits and 4 hyphens.
    oEditBtn1->setMaxLength(36);
    oBtnBuscar = MakeBitmapButton(this, QStringLiteral("oBtnBuscar"), QStringLiteral("seleccionar"),
                                  TitledToolTip(QStringLiteral("Folios Fiscales (UUIDs)")), QStringLiteral("..."));
    connect(oBtnBuscar, &QToolButton::clicked, this, &TFDocRelacionado::BsucaUUID);
    auto* uuid = new QHBoxLayout;
    uuid->addWidget(oEditBtn1, 1);
    uuid->addWidget(oBtnBuscar);
    grid->addWidget(new QLabel(QStringLiteral("Tipo de relación"), this), 0, 0);
    grid->addWidget(oCombobox4, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("UUID"), this), 1, 0);
    grid->addLayout(uuid, 1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    QPushButton* salir =
        MakeCaptionButton(this, QStringLiteral("oBtnBmp2"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(salir, &QPushButton::clicked, this, &TFDocRelacionado::Salir);
    layout->addLayout(MakeButtonRow({salir}));
}

void TFDocRelacionado::OnInitialize()
{
    CargaDatos();
}

void TFDocRelacionado::CargaDatos()
{
    oCombobox4->SetText(cTipRel);
    oEditBtn1->setText(cUUIDDR);
    // The caller's series and folio are remembered as those of this UUID, so leaving it unchanged
    // returns them without a query.
    m_uuid = cUUIDDR;
    m_serie = cSerie;
    m_folio = cConsec;
}

void TFDocRelacionado::BsucaUUID()
{
    if (!Db())
        return;
    const std::unique_ptr<TSQLQuery> query = CaptureLookups::StoredUuids(Db());
    TFSeleccion picker(this);
    // The picker gets a bare pointer, so the query stays owned here until the choice is made.
    // Cancelling returns before the remembered trio is touched.
    if (!picker.Choose(query.get(), QStringLiteral("Folios Fiscales (UUIDs)")))
        return;
    // The pick is one document: its UUID, series and folio go back together through "&Salir".
    m_uuid = picker.cUUID.trimmed();
    m_serie = picker.cSerie.trimmed();
    m_folio = picker.cFolio.trimmed();
    oEditBtn1->setText(m_uuid);
}

void TFDocRelacionado::Salir()
{
    const QString uuid = oEditBtn1->text().trimmed();
    // No UUID means no document, so the series and folio go back empty too.
    if (uuid.isEmpty()) {
        m_serie.clear();
        m_folio.clear();
    } else if (uuid.compare(m_uuid, Qt::CaseInsensitive) != 0) {
        // A UUID typed by hand: the series and folio of the stored document that carries it.
        m_serie.clear();
        // Emptied before the search, so a UUID with no stored document, or no database, returns
        // with blank series and folio instead of those of the previous document.
        m_folio.clear();
        if (Db())
            if (const auto found = PaidDocumentLookup(*Db()).SeriesFolioOf(uuid)) {
                // The lookup gives a pair: the series first, then the folio, which FolioText turns
                // into the text the members hold.
                m_serie = found->first;
                m_folio = FolioText(found->second);
            }
    }
    // A UUID that differs from m_uuid only in letter case, such as ab12... against AB12...,
    // arrives here with its remembered series and folio, and goes back in the case shown in the
    // field.
    cTipRel = oCombobox4->Text();
    cUUIDDR = uuid;
    cSerie = m_serie;
    cConsec = m_folio;
    Close();
}
