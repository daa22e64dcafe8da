#include "payments/PaymentWindowSupport.h"

#include "payments/TFDatosSPEI.h"

void EditSpei(QWidget* opener, QString& file, QString& certificate, QString& chain, QString& seal)
{
    TFDatosSPEI dialog(opener);
    dialog.cArcXMLS = file;
    dialog.cNumCerS = certificate;
    dialog.cCadOriS = chain;
    dialog.cSelDigS = seal;
    dialog.ShowModal();
    file = dialog.cArcXMLS;
    certificate = dialog.cNumCerS;
    chain = dialog.cCadOriS;
    seal = dialog.cSelDigS;
}
