/*
 * Holds the bank controls and the SPEI dialog for the payment windows, and ties each generated
 * receipt to the clearing that follows it. MakeSteps keeps a copy of the working record of the
 * steps it returns; ClearAfterStored clears the window and writes that copy back into cCFDI, so it
 * relies on MakeSteps having run for the same receipt.
 */
#include "payments/PaymentWindow.h"

#include "documents/DocumentPipeline.h"
#include "payments/PaymentReceiptSteps.h"
#include "payments/TFDatosSPEI.h"
#include "platform/kit/TComboBox.h"

#include <QToolButton>

PaymentWindow::PaymentWindow(QWidget* opener, OptionRef option) : CaptureWindow(opener, option) {}

PaymentWindow::~PaymentWindow() = default;

FirstFreeFolio PaymentWindow::FolioProposalGuard(const QString& series)
{
    return PaymentReceiptSteps::ReceiptFolioGuard(Pipeline().Environment(), series);
}

void PaymentWindow::CreaControlesBanco(QWidget* payer, QWidget* beneficiary)
{
    m_banco.Create(payer, beneficiary);
    connect(m_banco.speiButton, &QToolButton::clicked, this, &PaymentWindow::DatosSPEI);
    connect(m_banco.chain, &QComboBox::currentIndexChanged, this, &PaymentWindow::ActivaBoton);
}

void PaymentWindow::ActivaBoton()
{
    m_banco.FollowChain();
}

void PaymentWindow::DatosSPEI()
{
    TFDatosSPEI dialog(this);
    dialog.cArcXMLS = cArcXMLS;
    dialog.cNumCerS = cNumCerS;
    dialog.cCadOriS = cCadOriS;
    dialog.cSelDigS = cSelDigS;
    // The result of ShowModal is not looked at: the members take whatever the dialog's own members
    // hold once it closes.
    dialog.ShowModal();
    cArcXMLS = dialog.cArcXMLS;
    cNumCerS = dialog.cNumCerS;
    cCadOriS = dialog.cCadOriS;
    cSelDigS = dialog.cSelDigS;
}

void PaymentWindow::LimpiaBanco()
{
    m_banco.ClearPayer();
    cNumCerS.clear();
    cCadOriS.clear();
    cSelDigS.clear();
}

std::unique_ptr<DocumentSteps> PaymentWindow::MakeSteps()
{
    std::unique_ptr<PaymentReceiptSteps> steps = MakeReceiptSteps();
    // The record is copied now because the steps leave with the return value and this window keeps
    // no pointer to them.
    m_registro = steps->WorkingRecord();
    return steps;
}

void PaymentWindow::ClearAfterStored(qint64 folioUsed)
{
    // The clearing goes first because it may blank entries that the record also holds; in the
    // opposite order the receipt's values would be lost.
    LimpiaCaptura(folioUsed);
    // What the receipt set of the working record stays there after the reset.
    for (auto it = m_registro.cbegin(); it != m_registro.cend(); ++it)
        cCFDI.insert(it.key(), it.value());
}
