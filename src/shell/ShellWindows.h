#pragma once
// The main window's option lists and menu commands, and the registry of what each one opens.
//
// Option lists are numbered 1, 2, 4, 5 and 6 (there is no list 3); an item is addressed by its
// position in its list, separators counted, from 1. Table "permisos" and the one-instance guard
// of the child windows use these numbers.
//
// A window is reachable from the main window once its opener is registered; a window declares
// its option once (`static constexpr OptionRef kOption{5, 6};`) and is registered by type:
//     ShellWindows::Register<TFParametros>();
// (the program's start-up, src/main.cpp, is the one place where windows are registered). An item
// or menu command without an opener stays disabled. This header knows no window, so every
// subsystem may include it.
#include <QList>
#include <QString>
#include <functional>

#include "platform/kit/TMdiFrame.h"

// Opens a new instance of a window with the main window as its parent.
using WindowOpener = std::function<void(TMdiFrame* frame)>;

struct OptionGroup {
    int list;  // 1, 2, 4, 5 or 6
    QString caption;
    QString icon;
    bool shown;  // list 6 (addenda) is created hidden and nothing shows it
};

struct OptionItem {
    int list;
    int position;     // in its list, separators counted, from 1
    QString caption;  // empty for separators
    QString method;   // the launcher's name ("CapturaDirecta")
    bool separator = false;
};

struct MenuCommand {
    int item;  // 1..4 in the menu bar
    QString caption;
    QString bitmap;
    QString method;
};

namespace ShellWindows {

// The groups of the explorer bar in display order.
const QList<OptionGroup>& Groups();
// Every item of every list, by list and position (separators included). The disabled, captionless
// sub-item of "Pago" is no item of its list: see PaymentSubItemMethod().
const QList<OptionItem>& Items();
QList<OptionItem> ItemsOf(int list);
// The item at (list, position); nullptr when there is none.
const OptionItem* Find(int list, int position);
bool IsOptionList(int list);
// The sub-item under list 1 item 4 ("Pago"): the payment of several documents. Its launcher
// (the window's one-instance guard addresses it so) and its caption; it is enabled once its
// opener is registered and the user may open "Pago".
QString PaymentSubItemMethod();
QString PaymentSubItemCaption();
inline constexpr OptionRef kPaymentSubItem{1, 401};
bool RegisterPaymentSubItem(WindowOpener opener);
WindowOpener PaymentSubItemOpener();

const QList<MenuCommand>& MenuCommands();
constexpr int MenuSalir = 1;
constexpr int MenuValidador = 2;
constexpr int MenuPortal = 3;
constexpr int MenuAcercaDe = 4;

// Registers the opener of an option-list item (replacing an earlier one). Registering an address
// that names no item, or a separator, is a programming error and is refused (false).
bool Register(int list, int position, WindowOpener opener);
// Registers the opener of a menu command that opens a window (MenuValidador, MenuAcercaDe).
bool RegisterMenu(int item, WindowOpener opener);
WindowOpener Opener(int list, int position);
WindowOpener MenuOpener(int item);
// Forgets every opener (tests).
void ClearOpeners();

// Work done once the company of the login is open, before the user works with it, in the order
// registered (src/main.cpp registers them).
using StartTask = std::function<void()>;
void RegisterStartTask(StartTask task);
void RunStartTasks();

// Opens a new instance of W (an MDI child or plain window, which deletes itself once closed)
// with the main window as its opener. A guarded window attaches its OptionGuard when it
// initialises: OptionGuard::Attach(this, kOption).
template <class W>
WindowOpener OpenNew()
{
    return [](TMdiFrame* frame) { (new W(frame))->Show(); };
}

// Registers OpenNew<W>() under the option W declares (W::kOption); the window's OptionGuard
// keeps that same option disabled while the window is open.
template <class W>
bool Register()
{
    return Register(W::kOption.list, W::kOption.item, OpenNew<W>());
}

// Opens W modally over the main window and releases it when it closes.
template <class W>
WindowOpener OpenModal()
{
    return [](TMdiFrame* frame) {
        W window(frame);
        window.ShowModal();
    };
}

}  // namespace ShellWindows
