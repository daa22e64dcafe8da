/*
 * Runs the main window from login to closing. CreateForm asks for the login first and then builds
 * the menu, the option lists and the status bar from the tables in ShellWindows. Each command is
 * registered under a list and position, and this pair ties together its button, its permission and
 * the window it opens. OnInitialize then closes the frame if the login gave no usable user, or
 * applies the permissions and starts the shared services.
 */
#include "shell/TFPrincipal.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TLabelShadow.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"
#include "shell/ExplorerBar.h"
#include "shell/Permisos.h"
#include "shell/ShellBitmaps.h"
#include "shell/ShellWindows.h"
#include "shell/StartUp.h"
#include "shell/TFClaveAcceso.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QFont ListFont()
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

}  // namespace

TFPrincipal::TFPrincipal(QWidget* parent) : TMdiFrame(parent)
{
    setWindowTitle(QStringLiteral("Gestor de Documentos Fiscales Digitales Internet, Ver.3.3"));
    setWindowIcon(ApplicationIcon());
    setMinimumSize(1000, 665);
    resize(1235, 665);
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Uses the size set by resize above, so it must come after it. On a free area of 1920 by
        // 1040 the centre is (959, 519), and the window's corner goes to (342, 187).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TFPrincipal::~TFPrincipal() = default;

void TFPrincipal::CreateForm()
{
    // Has to come first because CreaBarraEstado shows the company name that the login leaves in
    // Empresa. A cancelled login does not stop the building here; CargaConexionesDatos closes the
    // frame afterwards.
    ClaveAcceso();

    CreaMenu();
    CreaOpciones();
    CreaBarraEstado();

    MdiArea()->setBackground(QBrush(MainBackground(QSize(1600, 1000))));
    oLabelShadow1 = new TLabelShadow(QStringLiteral("TALMIRA"), MdiArea()->viewport());
    QFont labelFont;
    labelFont.setPointSize(18);
    labelFont.setBold(true);
    oLabelShadow1->setFont(labelFont);
    oLabelShadow1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    SetProductLabel(oLabelShadow1);
    oLabelShadow1->show();
}

void TFPrincipal::OnInitialize()
{
    CargaConexionesDatos();
}

// Before the frame's controls exist: the login, modal over the not yet shown main window.
void TFPrincipal::ClaveAcceso()
{
    // Clears any earlier user, so that a login which ends without setting one is seen as 0 in
    // CargaConexionesDatos.
    AppData::Get().nId_Usuario = 0;
    TFClaveAcceso login(this);
    login.ShowModal();
    Empresa = login.cNombreEmpresa;
}

void TFPrincipal::CreaMenu()
{
    oMenu1 = menuBar();
    for (const MenuCommand& command : ShellWindows::MenuCommands()) {
        // Commands of the bar itself: their captions show; their bitmaps would hide them.
        QAction* action = oMenu1->addAction(command.caption);
        m_menuItems.insert(command.item, action);
        // Menu commands share the registry of the option lists, with kMenuBar standing in place of
        // a list number.
        RegisterOption({OptionRef::kMenuBar, command.item}, action);
    }
    // The map gives null for an item it does not hold, and nothing would then be connected. The
    // four numbers used here must therefore be among those MenuCommands returns.
    connect(m_menuItems.value(ShellWindows::MenuSalir), &QAction::triggered, this, &TFPrincipal::SalirSistemas);
    connect(m_menuItems.value(ShellWindows::MenuValidador), &QAction::triggered, this, &TFPrincipal::Menu1Item2Click);
    connect(m_menuItems.value(ShellWindows::MenuPortal), &QAction::triggered, this, &TFPrincipal::Menu1Item3Click);
    connect(m_menuItems.value(ShellWindows::MenuAcercaDe), &QAction::triggered, this, &TFPrincipal::AcercaDe);
}

void TFPrincipal::CreaOpciones()
{
    oPanel1 = new QWidget;
    auto* panelLayout = new QVBoxLayout(oPanel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    oExplorerBar1 = new TExplorerBar(oPanel1);
    panelLayout->addWidget(oExplorerBar1);
    ColorExplorer();

    // The option lists by their numbers (there is no list 3).
    static const QHash<int, const char*> kListNames = {
        {1, "oOptionList1"}, {2, "oOptionList2"}, {4, "oOptionList4"}, {5, "oOptionList5"}, {6, "oOptionList6"}};
    for (const OptionGroup& group : ShellWindows::Groups()) {
        auto* list = new TOptionList;
        list->setObjectName(QString::fromLatin1(kListNames.value(group.list, "oOptionList")));
        if (group.list != 6)
            list->setFont(ListFont());
        for (const OptionItem& item : ShellWindows::ItemsOf(group.list)) {
            // A separator has no button and is not registered, and AplicaPermisos passes over it
            // in the same way.
            if (item.separator) {
                list->AddSeparator();
                continue;
            }
            QPushButton* button = list->AddItem(item.caption);
            // Copied out of the loop's item, since the click handler runs long after the loop has
            // ended.
            const int listNo = item.list;
            const int position = item.position;
            connect(button, &QPushButton::clicked, this, [this, listNo, position] { AbreOpcion(listNo, position); });
            // The registry may keep this function longer than the button exists. The guarded
            // pointer turns null when the button is destroyed, and the call then does nothing.
            QPointer<QPushButton> guarded(button);
            RegisterOption({listNo, position}, [guarded](bool enabled) {
                if (guarded)
                    guarded->setEnabled(enabled);
            });
            // The same pair, list 1 and position 4, is written out again in AplicaPermisos, where
            // the sub-item takes its permission from. The two must change together.
            if (listNo == 1 && position == 4) {
                // The payment of several documents, under "Pago".
                m_paymentSubItem = list->AddSubItem(ShellWindows::PaymentSubItemCaption());
                m_paymentSubItem->setObjectName(ShellWindows::PaymentSubItemMethod());
                // Stays disabled until AplicaPermisos decides.
                m_paymentSubItem->setEnabled(false);
                connect(m_paymentSubItem, &QPushButton::clicked, this,
                        [this] { AbreOpcion(ShellWindows::kPaymentSubItem.list, ShellWindows::kPaymentSubItem.item); });
                QPointer<QPushButton> sub(m_paymentSubItem);
                RegisterOption(ShellWindows::kPaymentSubItem, [sub](bool enabled) {
                    if (sub)
                        sub->setEnabled(enabled);
                });
            }
        }
        m_lists.insert(group.list, list);
        oExplorerBar1->AddGroup(group.caption, Bitmap(group.icon), list, group.shown);
    }

    // Releases the area without deleting it, so it can move into the splitter; setCentralWidget
    // deletes a central widget that it replaces.
    QWidget* area = takeCentralWidget();
    oSplitter1 = new QSplitter(Qt::Horizontal);
    oSplitter1->setHandleWidth(5);
    oSplitter1->addWidget(oPanel1);
    oSplitter1->addWidget(area);
    oSplitter1->setStretchFactor(1, 1);
    oSplitter1->setCollapsible(1, false);
    // 180 wide, or wider when the captions need it in the desktop's font.
    const int panelWidth = qMax(180, oExplorerBar1->widget()->sizeHint().width() + 4);
    oPanel1->setMinimumWidth(panelWidth);
    // The 5 is the handle width set above. With a frame 1235 wide and a panel of 180, the area
    // gets 1050.
    oSplitter1->setSizes({panelWidth, width() - panelWidth - 5});
    setCentralWidget(oSplitter1);
}

void TFPrincipal::ColorExplorer()
{
    oExplorerBar1->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: rgb(192, 192, 192); }"));
}

void TFPrincipal::CreaBarraEstado()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("oStatusBar1"));
    // The loop variable is a reference to the pointer, so the labels land in m_panels itself. The
    // methods that set the texts depend on that.
    for (QLabel*& panel : m_panels) {
        panel = new QLabel(bar);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumWidth(110);
    }
    m_panels[0]->setMinimumWidth(600);
    bar->addWidget(m_panels[0]);
    bar->addWidget(m_panels[1]);
    bar->addWidget(m_panels[2]);
    // After the three panels: what just happened (the series, folio and UUID of a stored document).
    auto* notice = new QLabel(bar);
    notice->setObjectName(QStringLiteral("oAviso"));
    bar->addWidget(notice, 1);
    SetNoticePanel(notice);
    AsignaNombreEmpresa();
    RefrescaFechaHora();
    m_clock = new QTimer(this);
    // Two ticks for each second shown, so a slightly late tick does not make the clock jump.
    m_clock->setInterval(500);
    connect(m_clock, &QTimer::timeout, this, &TFPrincipal::RefrescaFechaHora);
    m_clock->start();
}

void TFPrincipal::AsignaNombreEmpresa()
{
    m_panels[0]->setText(Empresa);
}

void TFPrincipal::RefrescaFechaHora()
{
    // Date and time come from one reading, so they cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[1]->setText(now.date().toString(kDateFormat));
    m_panels[2]->setText(now.time().toString(QStringLiteral("hh:mm:ss")));
}

// Panels are counted from 1: 1 gives m_panels[0], while 0 or 4 gives null.
QLabel* TFPrincipal::StatusPanel(int panel) const
{
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1] : nullptr;
}

// Returns null for a list number that does not exist, such as 3.
QPushButton* TFPrincipal::OptionButton(int list, int position) const
{
    const TOptionList* options = m_lists.value(list);
    return options ? options->Item(position) : nullptr;
}

void TFPrincipal::CargaConexionesDatos()
{
    AppData& app = AppData::Get();
    // Covers a cancelled login, a login that set no user and a missing data source. Past this
    // point the source exists, which AplicaPermisos relies on when it dereferences it.
    if (app.nId_Usuario == AppData::CancelledLoginId || app.nId_Usuario == 0 || !app.oDataSourceDatos) {
        // Set before close(), so that whatever runs during the closing already finds it true.
        m_loginCancelled = true;
        close();
        return;
    }
    AplicaPermisos();
    CreateSharedMembers(app);
    app.oFR = std::make_shared<frReportManager>();
    // Comes last, when permissions, shared members and the report manager are in place for the
    // tasks.
    ShellWindows::RunStartTasks();
}

// Every item starts enabled when its window can be opened; the user's rows of "permisos" then
// disable what they deny. First-run access applies no rows. A failed read denies everything.
void TFPrincipal::AplicaPermisos()
{
    AppData& app = AppData::Get();
    UserPermissions permissions;
    if (app.nId_Usuario != AppData::FirstRunUserId)
        permissions = ReadUserPermissions(*app.oDataSourceDatos, app.nId_Usuario);
    for (const OptionItem& item : ShellWindows::Items()) {
        if (item.separator)
            continue;
        const bool opens = bool(ShellWindows::Opener(item.list, item.position));
        // No entry means allowed. An item with a stored false is disabled even if its window
        // exists, and an item without an opener is disabled even if the user may use it.
        const bool allowed = !permissions.readFailed && permissions.states.value({item.list, item.position}, true);
        SetOptionEnabled({item.list, item.position}, opens && allowed);
    }
    // The sub-item of "Pago" follows the permission of "Pago".
    SetOptionEnabled(ShellWindows::kPaymentSubItem, bool(ShellWindows::PaymentSubItemOpener()) &&
                                                        !permissions.readFailed &&
                                                        permissions.states.value({1, 4}, true));
    // These two depend only on whether their window can be opened, not on the user's rows.
    for (int item : {ShellWindows::MenuValidador, ShellWindows::MenuAcercaDe})
        SetOptionEnabled({OptionRef::kMenuBar, item}, bool(ShellWindows::MenuOpener(item)));
    if (permissions.readFailed)
        MsgStop(QStringLiteral("No se pudieron leer los permisos del usuario; todas las opciones "
                               "quedan deshabilitadas."));
}

void TFPrincipal::AbreOpcion(int list, int position)
{
    // Checks the registry again instead of trusting the button's state, so a direct call obeys the
    // permissions too.
    if (!IsOptionEnabled({list, position}))
        return;
    if (const WindowOpener opener = ShellWindows::Opener(list, position))
        opener(this);
}

void TFPrincipal::SalirSistemas()
{
    close();
}

void TFPrincipal::AcercaDe()
{
    if (const WindowOpener opener = ShellWindows::MenuOpener(ShellWindows::MenuAcercaDe))
        opener(this);
}

void TFPrincipal::Menu1Item2Click()
{
    if (!IsOptionEnabled({OptionRef::kMenuBar, ShellWindows::MenuValidador}))
        return;
    if (const WindowOpener opener = ShellWindows::MenuOpener(ShellWindows::MenuValidador))
        opener(this);
}

void TFPrincipal::Menu1Item3Click()
{
    const QString address = InstallationSettings::Value(QStringLiteral("sat_portal_url"));
    // An empty setting is caught first, so the browser is never asked to open an empty address.
    if (address.isEmpty()) {
        MsgAlert(QStringLiteral("La dirección del Portal Contribuyente no está configurada en los "
                                "ajustes de la instalación."));
        return;
    }
    // Without a browser to start, the user gets the address to copy into one.
    if (!QDesktopServices::openUrl(QUrl(address)))
        MsgInfo(QStringLiteral("No se pudo abrir un navegador de Internet.\r\n"
                               "La dirección del Portal Contribuyente es:\r\n\r\n") +
                    address,
                QStringLiteral("Portal Contribuyente"));
}
