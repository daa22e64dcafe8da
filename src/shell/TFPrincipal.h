#pragma once
// TFPrincipal: the main window, an MDI frame. Before its controls exist it runs the login
// (TFClaveAcceso); then it builds its menu, its explorer bar with option lists 1, 2, 4, 5 and 6,
// its status bar and product label, applies the user's permissions and creates the shared
// members of AppData. A cancelled login closes it before it is ever shown.
//
// Option items open what ShellWindows registered for them; an item without an opener is disabled.
#include "platform/kit/TMdiFrame.h"

#include <QHash>
#include <QString>

class QAction;
class QLabel;
class QMenuBar;
class QSplitter;
class QTimer;
class QPushButton;
class TExplorerBar;
class TLabelShadow;
class TOptionList;

class TFPrincipal : public TMdiFrame {
    Q_OBJECT
public:
    explicit TFPrincipal(QWidget* parent = nullptr);
    ~TFPrincipal() override;

    QString Empresa;  // the company chosen at login

    bool LoginCancelled() const { return m_loginCancelled; }

    // Controls by their place: option list 1, 2, 4, 5 or 6; an item by position (separators
    // counted); a menu command 1..4.
    TOptionList* OptionList(int list) const { return m_lists.value(list); }
    QPushButton* OptionButton(int list, int position) const;
    QPushButton* PaymentSubItem() const { return m_paymentSubItem; }
    QAction* MenuItem(int item) const { return m_menuItems.value(item); }
    TExplorerBar* ExplorerBar() const { return oExplorerBar1; }
    TLabelShadow* ProductLabelControl() const { return oLabelShadow1; }
    QLabel* StatusPanel(int panel) const;

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void ClaveAcceso();
    void CargaConexionesDatos();
    void AplicaPermisos();
    void AsignaNombreEmpresa();
    void ColorExplorer();
    void CreaMenu();
    void CreaOpciones();
    void CreaBarraEstado();
    void RefrescaFechaHora();

    void SalirSistemas();
    void AcercaDe();
    void Menu1Item2Click();
    void Menu1Item3Click();
    void AbreOpcion(int list, int position);

    QMenuBar* oMenu1 = nullptr;
    QWidget* oPanel1 = nullptr;
    TExplorerBar* oExplorerBar1 = nullptr;
    QSplitter* oSplitter1 = nullptr;
    TLabelShadow* oLabelShadow1 = nullptr;
    QHash<int, TOptionList*> m_lists;
    QHash<int, QAction*> m_menuItems;
    QPushButton* m_paymentSubItem = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
    QTimer* m_clock = nullptr;
    bool m_loginCancelled = false;
};
