/*
 * Shows how many stamps were bought, used and remain, and lets the bought count be edited in the
 * shared parameters row. Typed text goes into the row's edit buffer, and the row's signals bring
 * its value back through showBought, so this field and other windows on the row agree. The used
 * count is read once at load, and m_count holds both figures from which the available count comes.
 * EditarTimbres serves as both begin and save, and closing drops an unsaved edit begun here.
 */
#include "issuer/TFTimbres.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/SharedRowEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one column this dialog reads and writes; showBought and the typing handler must name the
// same one.
const QString kNumTimbres = QStringLiteral("NUM_TIMBRES");

QLineEdit* CountEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

}  // namespace

TFTimbres::TFTimbres(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFTimbres::CreateForm()
{
    setWindowTitle(QStringLiteral("Consulta de Timbres"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    oEdtAdquiridos = CountEdit(this, "oEdtAdquiridos");
    oEdtAdquiridos->setMaxLength(kMaxBoughtDigits);
    // Accepts digits alone, so no sign or separator can be typed. Zero digits are allowed too,
    // otherwise the user could not clear the field before typing a new number.
    oEdtAdquiridos->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), oEdtAdquiridos));
    // The selection waits for the next turn of the event loop, so that it is made after the Enter
    // key has been fully handled.
    SetEnterHandler(oEdtAdquiridos, [this] { QTimer::singleShot(0, oEdtAdquiridos, &QLineEdit::selectAll); });
    oBtnEditar = MakeBitmapButton(this, QStringLiteral("oBtnEditar"), QStringLiteral("editar"),
                                  QStringLiteral("Edita la partida seleccionada"), QStringLiteral("Editar"));
    connect(oBtnEditar, &QToolButton::clicked, this, &TFTimbres::EditarTimbres);
    oEdtUsados = CountEdit(this, "oEdtUsados");
    oEdtUsados->setEnabled(false);
    oEdtDisponibles = CountEdit(this, "oEdtDisponibles");
    oEdtDisponibles->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Total de Timbres adquiridos"), this), 0, 0);
    grid->addWidget(oEdtAdquiridos, 0, 1);
    grid->addWidget(oBtnEditar, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Timbres aprox. usados"), this), 1, 0);
    grid->addWidget(oEdtUsados, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Timbres aprox. disponibles"), this), 2, 0);
    grid->addWidget(oEdtDisponibles, 2, 1);
    layout->addLayout(grid);
    QPushButton* salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"),
                                           QStringLiteral("salir"), QStringLiteral("Cierra la ventana."));
    connect(salir, &QPushButton::clicked, this, &TFTimbres::Salir);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(salir);
    layout->addLayout(bottom);
    // Must stay last: the size hint covers just what is in the layout by then, and the window
    // cannot be resized later.
    setFixedSize(sizeHint());
}

void TFTimbres::OnInitialize()
{
    CargaDatos();
}

void TFTimbres::CargaDatos()
{
    AppData& app = AppData::Get();
    TSQLQuery* row = app.oDataSetParametros.get();
    // Created even when the row is null, so m_shared is set from here on; showBought therefore
    // also checks the row it returns.
    m_shared = new SharedRowEdit(row, this);
    if (row) {
        // Both signals are needed: a state change switches the field between read-only and
        // editable, and a data change brings in a new count, whichever window caused it.
        connect(row, &TSQLQuery::stateChanged, this, &TFTimbres::showBought);
        connect(row, &TSQLQuery::dataChanged, this, &TFTimbres::showBought);
    }
    // textEdited fires for the user's typing and not for setText, so the text showBought writes
    // does not come back here as another change to the row.
    connect(oEdtAdquiridos, &QLineEdit::textEdited, this, [this, row](const QString& text) {
        if (!row || !row->InEditMode())
            return;
        // Text that does not convert to a count leaves the row's last value in place.
        if (const std::optional<qint64> bought = BoughtFromText(text))
            row->FieldPut(kNumTimbres, QVariant::fromValue<qint64>(*bought));
    });
    showBought();
    m_count.used = app.oDataSourceDatos ? StampsUsed(*app.oDataSourceDatos) : 0;
    oEdtUsados->setText(QString::number(m_count.used));
    showAvailable();
}

// The bought count of the shared row (its edit buffer while it is being edited).
void TFTimbres::showBought()
{
    TSQLQuery* row = m_shared ? m_shared->Row() : nullptr;
    const bool editing = row && row->InEditMode();
    m_count.bought = row ? StampsBought(row->FieldGet(kNumTimbres)) : 0;
    const QString text = QString::number(m_count.bought);
    // While typing, what is typed stays as long as it reads as the value (an empty field is 0).
    const bool typedSame = BoughtFromText(oEdtAdquiridos->text()) == m_count.bought;
    // Example: the user clears the field while editing. The row takes 0 and its text would be "0",
    // but the empty field also reads as 0, so it stays empty and the next digit is not typed
    // beside an unwanted zero. Outside an edit the row's text replaces whatever differs. Skipping
    // equal text also leaves the cursor where it is.
    if (!(editing && typedSame) && oEdtAdquiridos->text() != text)
        oEdtAdquiridos->setText(text);
    // Follows the row and not the button here, so an edit begun in another window also opens this
    // field.
    oEdtAdquiridos->setReadOnly(!editing);
}

// Called at load and after a successful save, so the figure does not change with the typing.
void TFTimbres::showAvailable()
{
    oEdtDisponibles->setText(QString::number(m_count.available()));
}

void TFTimbres::EditarTimbres()
{
    if (!m_shared)
        return;
    if (!m_shared->IsEditing()) {
        // A refused begin returns before the button is touched, so it keeps offering to edit.
        if (!m_shared->Begin())
            return;
        oBtnEditar->setToolTip(QStringLiteral("Guarda los Timbres adquiridos."));
        oBtnEditar->setIcon(Bitmap(QStringLiteral("aceptar")));
        showBought();
        oEdtAdquiridos->setFocus();
        return;
    }
    // A refused write keeps the edit and what was typed; the data source has said why.
    if (!m_shared->Save())
        return;
    oBtnEditar->setToolTip(QStringLiteral("Permite editar los Timbres adquiridos."));
    oBtnEditar->setIcon(Bitmap(QStringLiteral("editar")));
    showBought();
    showAvailable();
}

void TFTimbres::Salir()
{
    Close();
}

void TFTimbres::OnDestroy()
{
    if (m_shared)
        m_shared->CancelIfStartedHere();
}
