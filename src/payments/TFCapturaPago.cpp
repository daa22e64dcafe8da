/*
 * Runs the window in which a user captures one payment against one stored document. CreateForm
 * builds the controls, CargaDatos gives them their starting values, and DatosDocumento looks up
 * the paid document and shows its balance, part and method. Captura gathers the fields into a
 * CapturedPayment, which PaymentSteps checks against a new look-up. Once the receipt is stored,
 * LimpiaCaptura empties the window for the next one. The look-up, the related-document dialog and
 * Captura share the working record cCFDI.
 */
#include "payments/TFCapturaPago.h"

#include "catalogs/CargaSeries.h"
#include "documents/DocumentPipeline.h"
#include "payments/PaidDocumentLookup.h"
#include "payments/PaymentForms.h"
#include "payments/PaymentSteps.h"
#include "payments/TFDocRelacionado.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/Parametros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAmountPicture = QStringLiteral("##,###,###.##");
// The form that LimpiaCaptura selects for the next receipt. When the window opens, no form is
// selected.
const QString kCashForm = QStringLiteral("01 Efectivo");

// Red marks a field as mandatory for the user; it enforces nothing, the checks are made by the
// steps.
QLabel* Caption(const QString& text, QWidget* parent, bool mandatory = false)
{
    auto* label = new QLabel(text, parent);
    if (mandatory)
        label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

QLineEdit* TextEdit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A length of 0 leaves Qt's own limit in place.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// A field the window fills and the user only reads.
void ReadOnly(QLineEdit* edit)
{
    // Read-only rather than disabled, so the user can still select and copy the text, such as the
    // UUID. The grey background shows that it cannot be typed in.
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
}

TMaskEdit* AmountEdit(QWidget* parent, const char* name, const QString& picture = kAmountPicture)
{
    auto* edit = new TMaskEdit(parent, picture);
    edit->setObjectName(QString::fromLatin1(name));
    // Both pictures in use are 13 characters long: eight digits, two commas, the point and two
    // decimals, so 99,999,999.99 is the largest amount that fits. A longer picture needs a higher
    // limit here.
    edit->setMaxLength(13);
    return edit;
}

}  // namespace

TFCapturaPago::TFCapturaPago(QWidget* opener) : PaymentWindow(opener, kOption)
{
    SetMdiStyle(false, true);
}

TFCapturaPago::~TFCapturaPago() = default;

// ---------------------------------------------------------------------------------------------
// Controls

void TFCapturaPago::CreateForm()
{
    setWindowTitle(QStringLiteral("Captura de Pagos"));
    resize(507, 536);
    auto* layout = new QVBoxLayout(this);
    CreaEncabezado(layout);
    CreaDocumentoPagado(layout);
    CreaDatosPago(layout);
    CreaEntidades(layout);
    layout->addStretch();

    oBtnBmp6 = MakeCaptionButton(this, QStringLiteral("oBtnBmp6"), QStringLiteral("Timbrar o Sellar Pago"),
                                 QStringLiteral("docfiscaldigital"),
                                 TitledToolTip(QStringLiteral("Genera Documento Fiscal Digital")));
    connect(oBtnBmp6, &QPushButton::clicked, this, &TFCapturaPago::GeneraXML_PDF);
    SetGenerateButton(oBtnBmp6);
    oBtnBmp2 = MakeCaptionButton(this, QStringLiteral("oBtnBmp2"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnBmp2, &QPushButton::clicked, this, &TFCapturaPago::Salir);
    layout->addLayout(MakeButtonRow({oBtnBmp6, oBtnBmp2}));
}

void TFCapturaPago::CreaEncabezado(QVBoxLayout* layout)
{
    auto* row = new QGridLayout;
    auto* fecha = new TDateEdit(this);
    fecha->setObjectName(QStringLiteral("oDateEdit1"));
    auto* serie = new TComboBox(this);
    serie->setObjectName(QStringLiteral("oCombobox6"));
    QLineEdit* folio = TextEdit(this, "oMaskEdit9", 14);
    folio->setAlignment(Qt::AlignRight);
    auto* formato = new TComboBox(this);
    formato->setObjectName(QStringLiteral("oCombobox7"));
    oBtnBmp8 =
        MakeBitmapButton(this, QStringLiteral("oBtnBmp8"), QStringLiteral("row_add_before"),
                         TitledToolTip(QStringLiteral("Datos del Documento Relacionado")), QStringLiteral("Rel."));
    connect(oBtnBmp8, &QToolButton::clicked, this, &TFCapturaPago::DatosDR);
    row->addWidget(Caption(QStringLiteral("Fecha"), this, true), 0, 0);
    row->addWidget(Caption(QStringLiteral("Serie"), this, true), 0, 1);
    row->addWidget(Caption(QStringLiteral("Folio"), this, true), 0, 2);
    row->addWidget(Caption(QStringLiteral("Formato"), this, true), 0, 3);
    row->addWidget(fecha, 1, 0);
    row->addWidget(serie, 1, 1);
    row->addWidget(folio, 1, 2);
    row->addWidget(formato, 1, 3);
    row->addWidget(oBtnBmp8, 1, 4);
    row->setColumnStretch(3, 1);
    layout->addLayout(row);
    // The rest of the window reaches these four through the base class (Fecha(), Folio(),
    // ReadIdentityRow), so they have to be handed over while the form is being built, before
    // CargaDatos uses them.
    SetIdentityRow(fecha, serie, folio, formato);
    // The series are loaded each time the user enters the list, so one added while the window is
    // open can be chosen.
    SetEnterHandler(serie, [this] { CargaSeries(); });
}

void TFCapturaPago::CreaDocumentoPagado(QVBoxLayout* layout)
{
    QGroupBox* group = MakeGroup(this, QStringLiteral("Pago Documento Relacionado - PDR"));
    auto* grid = new QGridLayout(group);
    oCombobox1 = new TComboBox(group);
    oCombobox1->setObjectName(QStringLiteral("oCombobox1"));
    oCombobox1->SetItems(PaidDocumentLookup::PaidKinds());
    oCombobox2 = new TComboBox(group);
    oCombobox2->setObjectName(QStringLiteral("oCombobox2"));
    // Disabled at the start because it has no series until a kind is chosen. LockWhilePending
    // keeps to the same idea and enables it just when it has items.
    oCombobox2->setEnabled(false);
    oMaskEdit7 = TextEdit(group, "oMaskEdit7", 14);
    oMaskEdit7->setAlignment(Qt::AlignRight);
    // The whole UUID of the paid document, as its look-up found it.
    oMaskEdit8 = TextEdit(group, "oMaskEdit8");
    ReadOnly(oMaskEdit8);
    oCombobox3 = new TComboBox(group, true);
    oCombobox3->setObjectName(QStringLiteral("oCombobox3"));
    // The method belongs to the paid document, so the look-up fills it and the user cannot choose
    // another.
    oCombobox3->setEnabled(false);
    grid->addWidget(Caption(QStringLiteral("Tipo"), group, true), 0, 0);
    grid->addWidget(oCombobox1, 0, 1);
    grid->addWidget(Caption(QStringLiteral("Serie"), group, true), 0, 2);
    grid->addWidget(oCombobox2, 0, 3);
    grid->addWidget(Caption(QStringLiteral("Folio"), group, true), 0, 4);
    grid->addWidget(oMaskEdit7, 0, 5);
    grid->addWidget(Caption(QStringLiteral("UUID"), group, true), 1, 0);
    grid->addWidget(oMaskEdit8, 1, 1, 1, 5);
    grid->addWidget(Caption(QStringLiteral("Met.Pago PDR"), group, true), 2, 0);
    grid->addWidget(oCombobox3, 2, 1, 1, 5);
    layout->addWidget(group);

    // Leaving the kind loads its series; leaving the series or the folio starts the look-up, which
    // searches once both are filled.
    SetLeaveHandler(oCombobox1, [this] {
        CargaSeriesDocOri();
        return true;
    });
    SetLeaveHandler(oCombobox2, [this] {
        DatosDocumento();
        return true;
    });
    // The handler returns true whatever the look-up gave; DatosDocumento sends the focus back
    // itself when nothing is found.
    SetLeaveHandler(oMaskEdit7, [this] {
        DatosDocumento();
        return true;
    });
}

void TFCapturaPago::CreaDatosPago(QVBoxLayout* layout)
{
    QGroupBox* group = MakeGroup(this, QStringLiteral("Datos de Pago"));
    auto* grid = new QGridLayout(group);
    // Three characters are enough, as a document takes at most 999 parts.
    oEdit1 = TextEdit(group, "oEdit1", 3);
    oEdit1->setAlignment(Qt::AlignRight);
    ReadOnly(oEdit1);
    oDateEdit2 = new TDateEdit(group);
    oDateEdit2->setObjectName(QStringLiteral("oDateEdit2"));
    oMaskEdit11 = TextEdit(group, "oMaskEdit11");
    // The mask asks for digits but knows nothing of hours: 25:70:00 fits it, and an empty field
    // reads as "::".
    oMaskEdit11->setInputMask(QStringLiteral("99:99:99"));
    oEdit2 = AmountEdit(group, "oEdit2");
    oMaskEdit10 = AmountEdit(group, "oMaskEdit10");
    ReadOnly(oMaskEdit10);
    oEdit3 = AmountEdit(group, "oEdit3", QStringLiteral("99,999,999.99"));
    ReadOnly(oEdit3);
    oEdit5 = AmountEdit(group, "oEdit5");
    ReadOnly(oEdit5);
    oCombobox4 = new TComboBox(group);
    oCombobox4->setObjectName(QStringLiteral("oCombobox4"));
    oEdit6 = TextEdit(group, "oEdit6", 100);

    grid->addWidget(Caption(QStringLiteral("No. de Parcialidad"), group, true), 0, 0);
    grid->addWidget(oEdit1, 0, 1);
    grid->addWidget(Caption(QStringLiteral("Fecha"), group, true), 0, 2);
    grid->addWidget(oDateEdit2, 0, 3);
    grid->addWidget(Caption(QStringLiteral("Hora"), group, true), 0, 4);
    grid->addWidget(oMaskEdit11, 0, 5);
    grid->addWidget(Caption(QStringLiteral("Importe Pago"), group, true), 1, 0);
    grid->addWidget(oEdit2, 1, 1);
    grid->addWidget(Caption(QStringLiteral("Importe Total"), group), 1, 2);
    grid->addWidget(oMaskEdit10, 1, 3, 1, 3);
    grid->addWidget(Caption(QStringLiteral("Saldo Anterior"), group, true), 2, 0);
    grid->addWidget(oEdit3, 2, 1);
    grid->addWidget(Caption(QStringLiteral("Saldo Neto Insoluto"), group, true), 2, 2);
    grid->addWidget(oEdit5, 2, 3, 1, 3);
    grid->addWidget(Caption(QStringLiteral("Forma de Pago"), group, true), 3, 0);
    grid->addWidget(oCombobox4, 3, 1, 1, 5);
    grid->addWidget(Caption(QStringLiteral("Núm. Operación"), group), 4, 0);
    grid->addWidget(oEdit6, 4, 1, 1, 5);
    layout->addWidget(group);

    // The new balance is worked out when the amount is left, not at each key, so half-typed
    // amounts do not make it jump.
    SetLeaveHandler(oEdit2, [this] {
        CalculaSaldo();
        return true;
    });
    SetLeaveHandler(oCombobox4, [this] {
        BloqueEntidades();
        return true;
    });
    // Qt sends activated when the user picks an item, not when code changes the selection. Code
    // that sets the form must therefore call BloqueEntidades itself, as LimpiaCaptura does.
    connect(oCombobox4, &QComboBox::activated, this, [this] { BloqueEntidades(); });
}

void TFCapturaPago::CreaEntidades(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    QGroupBox* emisora = MakeGroup(this, QStringLiteral("Entidad Emisora"));
    auto* e = new QGridLayout(emisora);
    QGroupBox* destino = MakeGroup(this, QStringLiteral("Entidad Destino"));
    auto* d = new QGridLayout(destino);
    // This creates the controls that m_banco points to, so it must come before they are placed in
    // the two grids.
    CreaControlesBanco(emisora, destino);
    e->addWidget(Caption(QStringLiteral("Banco/Nombre"), emisora), 0, 0);
    e->addWidget(m_banco.payerBank, 0, 1, 1, 2);
    e->addWidget(Caption(QStringLiteral("Cuenta"), emisora), 1, 0);
    e->addWidget(m_banco.payerAccount, 1, 1, 1, 2);
    e->addWidget(Caption(QStringLiteral("R.F.C."), emisora), 2, 0);
    e->addWidget(m_banco.payerRfc, 2, 1, 1, 2);
    e->addWidget(Caption(QStringLiteral("T/Cta. Pago"), emisora), 3, 0);
    e->addWidget(m_banco.chain, 3, 1);
    e->addWidget(m_banco.speiButton, 3, 2);
    row->addWidget(emisora, 3);

    d->addWidget(Caption(QStringLiteral("Cuenta"), destino), 0, 0);
    d->addWidget(m_banco.beneficiaryAccount, 0, 1);
    d->addWidget(Caption(QStringLiteral("R.F.C."), destino), 1, 0);
    d->addWidget(m_banco.beneficiaryRfc, 1, 1);
    d->setRowStretch(2, 1);
    row->addWidget(destino, 2);
    layout->addLayout(row);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void TFCapturaPago::OnInitialize()
{
    CargaDatos();
}

void TFCapturaPago::CargaDatos()
{
    OpenCapture();
    oDateEdit2->SetDate(QDate::currentDate());
    oMaskEdit11->setText(QStringLiteral("00:00:00"));
    Fecha()->SetDate(QDate::currentDate());
    // Without a data source the two catalog lists stay empty, and the window still opens.
    if (DataSource* db = Db()) {
        oCombobox3->SetItems(SatCatalogItems(*db, QStringLiteral("D")));
        oCombobox3->SetText(QString());
        oCombobox4->SetItems(SatCatalogItems(*db, QStringLiteral("J")));
    }
    oCombobox4->setCurrentIndex(-1);
    cArcXMLS.clear();
    cNumCerS.clear();
    cCadOriS.clear();
    cSelDigS.clear();
    // The beneficiary of the payment is the issuer of the receipt, so its bank data comes from the
    // environment and not from the paid document.
    m_banco.ShowBeneficiary(Pipeline().Environment().issuer);
    // The relation type is preset while its UUID, series and folio are empty. LimpiaCaptura
    // returns to this same state, so a change to these defaults belongs in both places.
    cCFDI.insert(QStringLiteral("TIPREL"), kPaymentRelationType);
    for (const char* entry : {"DRSERIE", "DRCONSEC", "UUIDDR"})
        cCFDI.insert(QString::fromLatin1(entry), QString());
    // The payment series, and the folio of the first, are there when the window opens.
    OfferFirstSeries();
    Fecha()->LineEdit()->setFocus();
    // Receipts still waiting in the journal are taken up last, when the controls and cCFDI have
    // their starting values.
    StoreWaiting();
}

void TFCapturaPago::OnDestroy()
{
    ActivaOpcion();
}

void TFCapturaPago::ActivaOpcion()
{
    // The option is enabled again by the window's guard; a receipt still waiting to be stored
    // stays in the journal, which stores it at the next opening or start.
    CaptureWindow::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Series, folio, template

void TFCapturaPago::AvanzaFolio(qint64 folioUsed)
{
    // Counts from the folio just used, not from the one shown: after 41 the field offers 42.
    Folio()->setText(FolioText(folioUsed + 1));
}

void TFCapturaPago::CargaSeriesDocOri()
{
    DataSource* db = Db();
    // Without a kind there is nothing to load, and the present list stays. The leading :: on the
    // next call picks the free function, because the bare name would find the window's own
    // CargaSeries.
    if (!db || oCombobox1->Text().isEmpty())
        return;
    ::CargaSeries(*db, oCombobox1->Text(), oCombobox2);
}

// ---------------------------------------------------------------------------------------------
// The paid document and the payment

bool TFCapturaPago::DatosDocumento()
{
    DataSource* db = Db();
    // With the series or the folio blank, the old data goes and the remembered key is forgotten
    // too, so typing the same folio again starts a new search.
    if (!db || oCombobox2->Text().trimmed().isEmpty() || oMaskEdit7->text().trimmed().isEmpty()) {
        LimpiaDocumentoPagado();
        m_lookedUp.clear();
        return false;
    }
    // The same series and folio looked up again (the user leaving the field once more, the
    // window closing) says nothing new: what it found, or that it found nothing, still stands.
    const QString key = oCombobox1->Text() + QLatin1Char('|') + oCombobox2->Text().trimmed() + QLatin1Char('|') +
                        oMaskEdit7->text().trimmed();
    // The shown UUID stands for the result of the earlier search, as LimpiaDocumentoPagado empties
    // it when the search fails or finds nothing.
    if (key == m_lookedUp)
        return !oMaskEdit8->text().isEmpty();
    // Remembered before the search, so a miss counts as well and its message does not come back
    // each time the field is left.
    m_lookedUp = key;
    const PaidDocumentLookup lookup(*db);
    const PaidDocumentLookup::Result found = lookup.Find(oCombobox1->Text(), oCombobox2->Text(), oMaskEdit7->text());
    if (found.failed || !found.state) {
        // Nothing of an earlier look-up may stay beside a folio it does not belong to.
        LimpiaDocumentoPagado();
        if (found.failed)
            return false;  // the data source has said why
        MsgStop(QStringLiteral("Documento NO localizado o cancelado..."), QStringLiteral("Verifique"));
        // The field is being left at this moment, so setting the focus now could be undone by the
        // change under way; a zero timer sets it once that has finished. With the edit as its
        // context object, the timer does nothing if the field is destroyed first.
        QTimer::singleShot(0, oMaskEdit7, [edit = oMaskEdit7] { edit->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    const PaidDocumentState& state = *found.state;
    const PaidDocument& d = state.document;
    // Both messages inform the user, and the document is shown all the same. An empty method is
    // refused later, in PaymentSteps::ValidatePaid.
    if (d.method.isEmpty())
        MsgStop(QStringLiteral("Documento sin Método de Pago,\r\nNO aplica para Comprobante de Pago"),
                QStringLiteral("Verifique!"));
    else if (d.MethodKey() == QLatin1String("PUE"))
        MsgInfo(QStringLiteral("Método de pago, no válido\r\npara Comprobante de Pago...\r\n\r\nRevise el Anexo 20"),
                QStringLiteral("Verifique"));

    oMaskEdit8->setText(d.uuid);
    oMaskEdit10->SetValue(d.total);
    oCombobox3->SetText(d.method);
    // The customer and the currency have no control in this window, so they are kept in cCFDI; the
    // receipt itself takes them from the steps' own look-up.
    cCFDI.insert(QStringLiteral("NOMCLI"), d.customerName);
    cCFDI.insert(QStringLiteral("RFCCLI"), d.customerRfc);
    cCFDI.insert(QStringLiteral("DRMONEDA"), d.currency);
    cCFDI.insert(QStringLiteral("DRTIPCAM"), d.exchangeRate.toString());
    if (const std::optional<CustomerBank> bank = lookup.BankOf(d.customerName))
        m_banco.ShowPayer(bank->bank, bank->account, bank->rfc);
    nPagosAnte = state.earlierPaid;
    oEdit3->SetValue(state.Balance());
    oEdit1->setText(QString::number(state.NextPart()));
    // The amount restarts at zero for each document found, so one typed for another document is
    // not carried over. HoldsCapture is then false until the user enters an amount.
    oEdit2->SetValue(Decimal());
    CalculaSaldo();
    return true;
}

void TFCapturaPago::LimpiaDocumentoPagado()
{
    // Everything that DatosDocumento shows of the document itself is emptied together, so no
    // balance or customer stays beside another folio. The amount and the bank fields are left
    // alone.
    nPagosAnte = Decimal();
    oMaskEdit8->clear();
    for (TMaskEdit* amount : {oMaskEdit10, oEdit3, oEdit5})
        amount->clear();
    oEdit1->clear();
    oCombobox3->SetText(QString());
    for (const char* entry : {"NOMCLI", "RFCCLI", "DRMONEDA", "DRTIPCAM"})
        cCFDI.insert(QString::fromLatin1(entry), QString());
}

void TFCapturaPago::CalculaSaldo()
{
    // A balance of 1500.00 and a payment of 400.00 show 1100.00; a payment above the balance shows
    // a negative figure. This field is for display: Captura does not read it, and the receipt uses
    // PaymentSteps::BalanceAfter.
    oEdit5->SetValue(oEdit3->Value() - oEdit2->Value());
}

void TFCapturaPago::BloqueEntidades()
{
    m_banco.FollowForm(oCombobox4->Text());
}

void TFCapturaPago::DatosDR()
{
    TFDocRelacionado dialog(this, Db());
    // The dialog works on its own copies of the four entries. What it returns goes to cCFDI and to
    // no control of this window, and Captura reads it from there.
    dialog.cTipRel = cCFDI.value(QStringLiteral("TIPREL"));
    dialog.cUUIDDR = cCFDI.value(QStringLiteral("UUIDDR"));
    dialog.cSerie = cCFDI.value(QStringLiteral("DRSERIE"));
    dialog.cConsec = cCFDI.value(QStringLiteral("DRCONSEC"));
    dialog.ShowModal();
    cCFDI.insert(QStringLiteral("TIPREL"), dialog.cTipRel);
    cCFDI.insert(QStringLiteral("UUIDDR"), dialog.cUUIDDR);
    cCFDI.insert(QStringLiteral("DRSERIE"), dialog.cSerie);
    cCFDI.insert(QStringLiteral("DRCONSEC"), dialog.cConsec);
}

// ---------------------------------------------------------------------------------------------
// Generation

CapturedPayment TFCapturaPago::Captura() const
{
    // Takes a copy of the whole window in one go. The steps work on that copy, so later typing
    // does not change a receipt already under way.
    CapturedPayment p;
    ReadIdentityRow(p);
    CapturedPaymentData& pay = p.payment;
    pay.date = oDateEdit2->Date();
    pay.time = oMaskEdit11->text();
    pay.form = oCombobox4->Text();
    pay.operationNumber = oEdit6->text();
    pay.bank = m_banco.Sent();
    pay.chainType = m_banco.chain->Text();
    // Filled by position: file, certificate number, original string, seal. Since all four are
    // strings, the compiler would not notice two that changed places.
    pay.spei = {cArcXMLS, cNumCerS, cCadOriS, cSelDigS};
    p.related.relationType = cCFDI.value(QStringLiteral("TIPREL"));
    p.related.uuid = cCFDI.value(QStringLiteral("UUIDDR"));
    p.related.series = cCFDI.value(QStringLiteral("DRSERIE"));
    p.related.folio = cCFDI.value(QStringLiteral("DRCONSEC"));
    p.paidKind = oCombobox1->Text();
    p.paidSeries = oCombobox2->Text();
    p.paidFolioText = oMaskEdit7->text();
    p.amount = oEdit2->Value();
    // The shown UUID, balance and part are passed for comparison alone. If the window shows a
    // balance of 1500.00 and another workstation has meanwhile stored a payment of 500.00, the new
    // look-up gives 1000.00 and ValidatePaid refuses.
    p.shownUuid = oMaskEdit8->text();
    p.shownBalance = oEdit3->Value();
    // An empty field gives 0, as toInt does for a text that is not a number.
    p.shownPart = oEdit1->text().toInt();
    return p;
}

void TFCapturaPago::PrepareGeneration()
{
    // Covers a generation that starts while the amount still has the focus, when its leave handler
    // has not yet brought the new balance up to date.
    CalculaSaldo();
}

std::unique_ptr<PaymentReceiptSteps> TFCapturaPago::MakeReceiptSteps()
{
    return std::make_unique<PaymentSteps>(Captura());
}

void TFCapturaPago::ClearAfterStored(qint64 folioUsed)
{
    cRegimen = LookupRegime(*Db(), QStringLiteral("Facturas")).regimen;
    // The base clears the window through LimpiaCaptura and then puts the receipt's working record
    // back, so entries of cCFDI that were blanked can hold a value again afterwards.
    PaymentWindow::ClearAfterStored(folioUsed);
}

bool TFCapturaPago::HoldsCapture() const
{
    // The amount alone decides: a window with a document looked up but no amount counts as empty.
    return !oEdit2->Value().isZero();
}

void TFCapturaPago::LimpiaCaptura(qint64 folioUsed)
{
    oCombobox2->setCurrentIndex(-1);
    oMaskEdit7->clear();
    LimpiaDocumentoPagado();
    // The next receipt may pay the same document again. With the key forgotten, its look-up runs
    // anew and shows the reduced balance and the next part.
    m_lookedUp.clear();
    AvanzaFolio(folioUsed);
    oEdit2->clear();
    oCombobox4->SetText(kCashForm);
    oEdit6->clear();
    LimpiaBanco();
    // The issuer stays the same for the next receipt, so its data is shown again after the bank
    // fields are cleared.
    m_banco.ShowBeneficiary(Pipeline().Environment().issuer);
    // A related CFDI belongs to the receipt it was chosen for: the next one starts without it.
    cCFDI.insert(QStringLiteral("TIPREL"), kPaymentRelationType);
    for (const char* entry : {"UUIDDR", "DRSERIE", "DRCONSEC"})
        cCFDI.insert(QString::fromLatin1(entry), QString());
    // Comes last because the form was set by code, which does not send activated; without this
    // call the bank fields would still follow the form of the previous receipt.
    BloqueEntidades();
}

void TFCapturaPago::LockWhilePending(bool free)
{
    // Its paid document stays as stamped too.
    for (QWidget* w : std::initializer_list<QWidget*>{oCombobox1, oMaskEdit7, oEdit2})
        w->setEnabled(free);
    // Unlocking does not enable an empty series list, so the user has to choose a kind first.
    oCombobox2->setEnabled(free && oCombobox2->count() > 0);
}

QWidget* TFCapturaPago::RefusalTarget(const CaptureRefusal& refusal)
{
    // A refusal that concerns no field of this window gives null, so there is no control to focus.
    if (refusal.focus != CaptureFocus::Field)
        return nullptr;
    using namespace PaymentField;
    switch (refusal.field) {
    case kPaidSeries:
        return oCombobox2;
    case kPaidFolio:
        return oMaskEdit7;
    case kPaidUuid:
        return oMaskEdit8;
    case kAmount:
        return oEdit2;
    case kPaymentDate:
        return oDateEdit2;
    case kPaymentTime:
        return oMaskEdit11;
    case kPaymentForm:
        return oCombobox4;
    case kOperationNumber:
        return oEdit6;
    case kRelatedButton:
        return oBtnBmp8;
    // A field that is not among this window's own is passed to the bank controls, which know the
    // widgets they created. A new field of this window needs its own case before this one.
    default:
        return m_banco.Target(refusal.field);
    }
}
