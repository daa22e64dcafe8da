/*
 * Holds the fixed tables of option lists, items and menu commands, and a registry of the functions
 * that open their windows. An opener is stored under a pair of numbers and looked up by the same
 * pair; an empty result means that none is registered. Menu commands and the payment sub-item
 * share that map with the option items. Start tasks form a separate list, run in the order of
 * registration.
 */
#include "shell/ShellWindows.h"

#include <QHash>
#include <QPair>

namespace ShellWindows {

// FoldPermissionRows matches these list numbers against num_modulo of the stored rows, so
// renumbering a group would detach or misdirect existing permissions. The numbers need not be
// consecutive: 3 is no option list.
const QList<OptionGroup>& Groups()
{
    static const QList<OptionGroup> groups = {
        {1, QStringLiteral("Documentos"), QStringLiteral("doc_1"), true},
        {2, QStringLiteral("Reportes"), QStringLiteral("reportes"), true},
        {4, QStringLiteral("Datos SAT"), QStringLiteral("sat"), true},
        {5, QStringLiteral("Configuración"), QStringLiteral("configuracion"), true},
        {6, QStringLiteral("Adendas"), QStringLiteral("xadenda"), false},
    };
    return groups;
}

// Positions are matched against num_opcion in the same way. A separator takes up a position too,
// which is why "Seguridad" is 5 in its list although it is the fourth real option.
const QList<OptionItem>& Items()
{
    static const QList<OptionItem> items = {
        {1, 1, QStringLiteral("Facturas y Notas"), QStringLiteral("CapturaDirecta")},
        {1, 2, QStringLiteral("Honorarios"), QStringLiteral("CapturaHono")},
        {1, 3, QStringLiteral("Arrendamiento"), QStringLiteral("CapturaArre")},
        {1, 4, QStringLiteral("Pago"), QStringLiteral("CapturaPago")},
        {1, 5, QString(), QString(), true},
        {1, 6, QStringLiteral("Gestión de Documentos"), QStringLiteral("GestionDocumentos")},
        {2, 1, QStringLiteral("Reporte de Documentos"), QStringLiteral("ReporteDocumentos")},
        {4, 1, QStringLiteral("Certificados"), QStringLiteral("VerCertificados")},
        {4, 2, QStringLiteral("Series y Folios"), QStringLiteral("SeriesFolios")},
        {5, 1, QStringLiteral("Datos Fiscales"), QStringLiteral("DatosFiscales")},
        {5, 2, QStringLiteral("Diseño de Documentos"), QStringLiteral("DisenaDoc")},
        {5, 3, QStringLiteral("Catálogos"), QStringLiteral("Catalogos")},
        {5, 4, QString(), QString(), true},
        {5, 5, QStringLiteral("Seguridad"), QStringLiteral("Seguridad")},
        {5, 6, QStringLiteral("Parámetros"), QStringLiteral("Parametros")},
        {5, 7, QStringLiteral("Datos Adicionales"), QStringLiteral("DiccionarioDatos")},
        {5, 8, QStringLiteral("PACs"), QStringLiteral("PACs")},
        {5, 9, QStringLiteral("Empresas"), QStringLiteral("Empresas")},
        {6, 1, QStringLiteral("Configuración"), QStringLiteral("ConfigAdendas")},
    };
    return items;
}

QList<OptionItem> ItemsOf(int list)
{
    QList<OptionItem> out;
    for (const OptionItem& item : Items()) {
        if (item.list == list)
            out.append(item);
    }
    return out;
}

// The pointer leads into the static table, so it stays valid between calls and is not the caller's
// to delete. Separators are found as well, so callers that need a real option have to test the
// flag, as Register does.
const OptionItem* Find(int list, int position)
{
    for (const OptionItem& item : Items()) {
        if (item.list == list && item.position == position)
            return &item;
    }
    return nullptr;
}

bool IsOptionList(int list)
{
    for (const OptionGroup& group : Groups()) {
        if (group.list == list)
            return true;
    }
    return false;
}

QString PaymentSubItemMethod()
{
    return QStringLiteral("CapturaPagoM");
}

QString PaymentSubItemCaption()
{
    return QStringLiteral("Varios documentos");
}

const QList<MenuCommand>& MenuCommands()
{
    static const QList<MenuCommand> commands = {
        {MenuSalir, QStringLiteral("&Salir"), QStringLiteral("salirdesistema16"), QStringLiteral("SalirSistemas")},
        {MenuValidador, QStringLiteral("&Validador CFD"), QStringLiteral("document_ok"),
         QStringLiteral("Menu1Item2Click")},
        {MenuPortal, QStringLiteral("P&ortal Contribuyente"), QStringLiteral("window_earth"),
         QStringLiteral("Menu1Item3Click")},
        {MenuAcercaDe, QStringLiteral("&Acerca de..."), QStringLiteral("about"), QStringLiteral("AcercaDe")},
    };
    return commands;
}

namespace {
// Menu commands are kept under list 0 beside the option lists.
constexpr int MenuKey = 0;

// A function-local static is created on first use, so registering works even while other files'
// static objects are still being initialised.
QHash<QPair<int, int>, WindowOpener>& Openers()
{
    static QHash<QPair<int, int>, WindowOpener> openers;
    return openers;
}
}  // namespace

// Registering the same item again replaces the earlier opener, because QHash::insert overwrites
// the value of an existing key.
bool Register(int list, int position, WindowOpener opener)
{
    const OptionItem* item = Find(list, position);
    if (!item || item->separator || !opener)
        return false;
    Openers().insert({list, position}, std::move(opener));
    return true;
}

bool RegisterMenu(int item, WindowOpener opener)
{
    // The other commands of the table, such as MenuSalir and MenuPortal, take no opener and are
    // refused.
    if ((item != MenuValidador && item != MenuAcercaDe) || !opener)
        return false;
    Openers().insert({MenuKey, item}, std::move(opener));
    return true;
}

WindowOpener Opener(int list, int position)
{
    // Without this test a list number of 0 would reach the menu commands' openers, which are meant
    // to be read through MenuOpener.
    if (list == MenuKey)
        return {};
    return Openers().value({list, position});
}

WindowOpener MenuOpener(int item)
{
    return Openers().value({MenuKey, item});
}

// The sub-item is not in Items, so no Find check applies. Its constant pair has to differ from the
// pairs of the real items and menu commands, or one opener would overwrite the other.
bool RegisterPaymentSubItem(WindowOpener opener)
{
    if (!opener)
        return false;
    Openers().insert({kPaymentSubItem.list, kPaymentSubItem.item}, std::move(opener));
    return true;
}

WindowOpener PaymentSubItemOpener()
{
    return Openers().value({kPaymentSubItem.list, kPaymentSubItem.item});
}

// Empties option, menu and sub-item openers together, as they share one map; the start tasks stay
// registered.
void ClearOpeners()
{
    Openers().clear();
}

namespace {
QList<StartTask>& StartTasks()
{
    static QList<StartTask> tasks;
    return tasks;
}
}  // namespace

void RegisterStartTask(StartTask task)
{
    // Empty tasks are dropped here because RunStartTasks calls its entries without testing them. A
    // task registered twice runs twice.
    if (task)
        StartTasks().append(std::move(task));
}

void RunStartTasks()
{
    // The tasks stay in the list, so a second call runs them again. A task must not register
    // another one, since appending can invalidate the iterators of this loop.
    for (const StartTask& task : std::as_const(StartTasks()))
        task();
}

}  // namespace ShellWindows
