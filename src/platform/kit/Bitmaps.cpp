/*
 * Maps the image names used by windows to standard icons of the current Qt style, or to short
 * captions for buttons. Both lookups trim the name and lower its case before searching a table
 * fixed in the code. The two tables are independent: a name may be in one, in both, as "editar"
 * is, or in neither, and a caller can tell a miss by the null icon or the empty caption.
 */
#include "platform/kit/Bitmaps.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

QIcon Bitmap(const QString& name)
{
    // Built once, on the first call. The keys must be written in lower case without outer blanks,
    // because the lookup changes the name to that form; a key with a capital would not be found.
    // Several names may share one picture, as "salir" and "salirdesistema16" do.
    static const QHash<QString, QStyle::StandardPixmap> kIcons{
        {QStringLiteral("salir"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("salirdesistema16"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("aceptar"), QStyle::SP_DialogOkButton},
        {QStringLiteral("aceptar16"), QStyle::SP_DialogOkButton},
        {QStringLiteral("cancelar"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("guardar"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("guardarmedio"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("editar"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("view"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("visor"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("seleccionar"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("siguient"), QStyle::SP_ArrowForward},
        {QStringLiteral("impdet"), QStyle::SP_FileIcon},
        {QStringLiteral("imlis"), QStyle::SP_FileDialogListView},
        {QStringLiteral("generararch"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("codigodeautoriza"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("spei"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("document_ok"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("window_earth"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("doc_1"), QStyle::SP_FileIcon},
        {QStringLiteral("reportes"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("sat"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("configuracion"), QStyle::SP_ComputerIcon},
        {QStringLiteral("xadenda"), QStyle::SP_FileLinkIcon},
    };
    // " Salir " and "SALIR" both become "salir" here.
    const auto it = kIcons.constFind(name.trimmed().toLower());
    // The icon is asked of the style at each call and not stored in the table, so it follows a
    // change of style. QApplication must exist before a known name is looked up.
    return it == kIcons.constEnd() ? QIcon() : QApplication::style()->standardIcon(*it);
}

QString BitmapCaption(const QString& name)
{
    // The same key rule holds as for the icons. Both "eliminar" and "emiminar" are keys, so a
    // window using either spelling gets the caption "Eliminar".
    static const QHash<QString, QString> kCaptions{
        {QStringLiteral("agregar"), QStringLiteral("Agregar")},
        {QStringLiteral("eliminar"), QStringLiteral("Eliminar")},
        {QStringLiteral("emiminar"), QStringLiteral("Eliminar")},
        {QStringLiteral("editar"), QStringLiteral("Editar")},
        {QStringLiteral("docfiscaldigital"), QStringLiteral("Generar")},
        {QStringLiteral("xml"), QStringLiteral("XML")},
        {QStringLiteral("pdf"), QStringLiteral("PDF")},
        {QStringLiteral("cadena"), QStringLiteral("Cadena")},
        {QStringLiteral("correo"), QStringLiteral("Correo")},
        {QStringLiteral("imprimir"), QStringLiteral("Imprimir")},
        {QStringLiteral("adenda"), QStringLiteral("Adenda")},
        {QStringLiteral("form_red24"), QStringLiteral("Muestra")},
        {QStringLiteral("package"), QStringLiteral("Pedimento")},
        {QStringLiteral("row_add_before"), QStringLiteral("Datos SAT")},
        {QStringLiteral("datosadicionales24"), QStringLiteral("Datos Adicionales")},
        {QStringLiteral("editor24"), QStringLiteral("Carta")},
        {QStringLiteral("doccancelados24"), QStringLiteral("Carta de cancelados")},
    };
    // For an unknown name value() gives a default QString, which is empty.
    return kCaptions.value(name.trimmed().toLower());
}
