/*
 * Small helpers for the payment windows, working directly on the controls or strings they are
 * handed and keeping nothing between calls.
 */
#include "payments/PaymentWindowSupport.h"

#include "catalogs/FolioCounter.h"
#include "payments/PaymentReceiptSteps.h"
#include "payments/TFDatosSPEI.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"

#include <QLineEdit>

void ReloadKeepingChoice(TComboBox* list, const QStringList& items)
{
    const QString chosen = list->Text();
    list->SetItems(items);
    // The old text is restored only if the new list has it; otherwise whatever SetItems leaves is
    // kept.
    if (items.contains(chosen))
        list->SetText(chosen);
}

qint64 ProposeReceiptFolio(DataSource& db, const PipelineEnvironment& env, const QString& series)
{
    return FolioCounter::Propose(db, series.trimmed(), PaymentReceiptSteps::ReceiptFolioGuard(env, series));
}

void EditSpei(QWidget* opener, QString& file, QString& certificate, QString& chain, QString& seal)
{
    TFDatosSPEI dialog(opener);
    dialog.cArcXMLS = file;
    dialog.cNumCerS = certificate;
    dialog.cCadOriS = chain;
    dialog.cSelDigS = seal;
    dialog.ShowModal();
    // Copied back without looking at how the dialog was closed, so its members decide what the
    // caller gets.
    file = dialog.cArcXMLS;
    certificate = dialog.cNumCerS;
    chain = dialog.cCadOriS;
    seal = dialog.cSelDigS;
}

void FocusControl(QWidget* target)
{
    if (auto* date = qobject_cast<TDateEdit*>(target))
        target = date->LineEdit();
    if (!target || !target->isEnabled())
        return;
    // The policy stays changed afterwards, so Tab can reach the widget from then on.
    if (target->focusPolicy() == Qt::NoFocus)
        target->setFocusPolicy(Qt::TabFocus);
    target->setFocus(Qt::OtherFocusReason);
}
