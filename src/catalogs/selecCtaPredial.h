#pragma once
// "Cuentas prediales": the modal picker of a property-tax account for a lease line. The caller
// runs the whole protocol with Pick(): the accounts of the document's customer (or, when it has
// none and the user agrees, every account), the grid opened on the line's current account, and
// the pick handed back to the caller, which applies it to its own line:
//
//     if (auto pick = selecCtaPredial::Pick(this, rfc, currentAccount)) {
//         line.description = DescriptionWithReference(line.description, *pick);
//         line.account = pick->account;
//     }
#include "catalogs/PropertyAccounts.h"
#include "platform/kit/TForm.h"

#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class TDBBrowse;
class TSQLQuery;

class selecCtaPredial : public TForm {
    Q_OBJECT
public:
    explicit selecCtaPredial(QWidget* opener = nullptr);
    ~selecCtaPredial() override;

    // The accounts of `rfc`; when there are none, asks whether to list every account (No: nothing
    // is shown and nothing picked). Opens on the first row holding `currentAccount`, else on the
    // first row, and waits for the pick. Nothing when the picker was closed without one.
    static std::optional<PropertyAccountPick> Pick(QWidget* opener, const QString& rfc, const QString& currentAccount);

    // The picker's query, set up by Pick() (or by a caller that opens its own).
    std::unique_ptr<TSQLQuery> oSQLQuery1;

    // The highlighted row chosen ("&Seleccionar", Enter or a double click in the grid); closes.
    // Nothing is chosen from an empty grid.
    void salir();
    void Salir();
    std::optional<PropertyAccountPick> Chosen() const { return m_chosen; }

    TDBBrowse* Grid() const { return oBrowse; }
    QCheckBox* Incluir() const { return oChkIncluir; }

protected:
    void CreateForm() override;

private:
    void cargaDatos();

    TDBBrowse* oBrowse = nullptr;
    QCheckBox* oChkIncluir = nullptr;
    std::optional<PropertyAccountPick> m_chosen;
};
