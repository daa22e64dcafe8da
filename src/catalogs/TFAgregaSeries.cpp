/*
 * Adds document series to the list of the window that opened it. Unlike the record dialogs it
 * derives straight from TForm, so AgregaGuardaSerie drives the list query itself: Append, the
 * FieldPut calls, then Update, or Cancel if that fails. The query belongs to the opener and is
 * held through a QPointer, and the window closes along with its opener.
 */
#include "catalogs/TFAgregaSeries.h"

#include "catalogs/SeriesCatalog.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The six document kinds a series applies to.
const QStringList kKinds = {
    QStringLiteral("Facturas"),   QStringLiteral("Notas de Crédito"), QStringLiteral("Notas de Cargo"),
    QStringLiteral("Honorarios"), QStringLiteral("Arrendamiento"),    QStringLiteral("Pago"),
};
}  // namespace

// An opener that is not a TForm gets no connection; the guarded m_listQuery then is what tells
// that the query has gone.
TFAgregaSeries::TFAgregaSeries(QWidget* opener, TSQLQuery* listQuery)
    : TForm(opener, FormKind::Plain), m_listQuery(listQuery)
{
    // The rows go through the opener's list: the window does not outlive it.
    if (auto* form = qobject_cast<TForm*>(opener))
        connect(form, &TForm::closed, this, &TFAgregaSeries::Close);
}

void TFAgregaSeries::CreateForm()
{
    setWindowTitle(QStringLiteral("Serie y Folio"));
    // setWindowFlags replaces the whole set, so what should stay is listed: a title and a close
    // button, and a fixed size on Windows. Minimise and maximise are left out.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Serie Nueva"), this);
    auto* form = new QFormLayout(group);
    oGetSerie = new QLineEdit(group);
    oGetSerie->setObjectName(QStringLiteral("oGetSerie"));
    form->addRow(QStringLiteral("Serie"), oGetSerie);
    // A folio has at most nine digits.
    oMaskFolio = new TMaskEdit(group, QStringLiteral("#########"));
    oMaskFolio->setObjectName(QStringLiteral("oMaskFolio"));
    oMaskFolio->clear();
    form->addRow(QStringLiteral("Folio siguiente"), oMaskFolio);
    oComboDocumento = new TComboBox(group, true);
    oComboDocumento->setObjectName(QStringLiteral("oComboDocumento"));
    // The chosen text itself is stored in DOCUMENTO, so rewording a kind changes what new rows
    // contain.
    oComboDocumento->SetItems(kKinds);
    form->addRow(QStringLiteral("Aplicar a"), oComboDocumento);
    layout->addWidget(group);

    auto* guardar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Guardar"), this);
    guardar->setObjectName(QStringLiteral("oBtnGuardar"));
    connect(guardar, &QPushButton::clicked, this, &TFAgregaSeries::AgregaGuardaSerie);
    auto* salir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("oBtnSalir"));
    connect(salir, &QPushButton::clicked, this, &TFAgregaSeries::Salir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(guardar);
    buttons->addWidget(salir);
    layout->addLayout(buttons);
}

// Checks the series, then adds one row. The fields are not cleared afterwards, so the next series
// can start from the last one.
void TFAgregaSeries::AgregaGuardaSerie()
{
    // Series are kept trimmed: the counter protocol finds them by their trimmed text.
    const QString serie = oGetSerie->text().trimmed();
    // A series goes into the CFDI and into the names of the document files.
    if (const QString refusal = SeriesCatalog::SeriesRefusal(serie); !refusal.isEmpty()) {
        // Refused before Append, so the list has no pending row to undo.
        MsgStop(refusal, QStringLiteral("Error..."));
        oGetSerie->setFocus();
        return;
    }
    // Stops if the list's query no longer exists or takes no new row. From a successful Append on,
    // the row is pending until Update or Cancel.
    if (!m_listQuery || !m_listQuery->Append())
        return;
    m_listQuery->FieldPut(QStringLiteral("SERIE"), serie);
    // Decimal holds a scaled integer. Rounding to no decimals and dividing by the scale gives the
    // plain number, so a typed 125 becomes the integer 125.
    const qint64 folio = oMaskFolio->Value().round(0).micros() / Decimal::kScale;
    m_listQuery->FieldPut(QStringLiteral("FOLIOSIGUIENTE"), QVariant::fromValue<qint64>(folio));
    m_listQuery->FieldPut(QStringLiteral("DOCUMENTO"), oComboDocumento->Text());
    // A row that cannot be stored is dropped, so that the query is not left with a half-finished
    // append.
    if (!m_listQuery->Update())
        m_listQuery->Cancel();
}

void TFAgregaSeries::Salir()
{
    Close();
}
