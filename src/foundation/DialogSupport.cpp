#include "foundation/DialogSupport.h"

#include "platform/kit/Decimal.h"

#include <QApplication>
#include <QDate>
#include <QStyle>

namespace {

bool g_busy = false;

} // namespace

QIcon DialogBitmap(const QString& name)
{
    const QString key = name.trimmed().toLower();
    QStyle::StandardPixmap pixmap;
    if (key.startsWith(QStringLiteral("salir")))
        pixmap = QStyle::SP_DialogCloseButton;
    else if (key.startsWith(QStringLiteral("aceptar")))
        pixmap = QStyle::SP_DialogOkButton;
    else if (key == QStringLiteral("visor"))
        pixmap = QStyle::SP_FileDialogContentsView;
    else if (key.startsWith(QStringLiteral("cancelar")))
        pixmap = QStyle::SP_DialogCancelButton;
    else if (key == QStringLiteral("imprimir") || key == QStringLiteral("print"))
        pixmap = QStyle::SP_FileIcon;
    else if (key == QStringLiteral("clave") || key == QStringLiteral("llave"))
        pixmap = QStyle::SP_MessageBoxWarning;
    else
        return {};
    return QApplication::style()->standardIcon(pixmap);
}

QChar ValueTypeLetter(const QVariant& value)
{
    if (!value.isValid())
        return u'U';
    if (IsNumberValue(value))
        return u'N';
    switch (value.typeId()) {
    case QMetaType::QString: return u'C';
    case QMetaType::QDate: return u'D';
    case QMetaType::Bool: return u'L';
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return u'A';
    default: return u'O';
    }
}

void SetApplicationBusy(bool busy)
{
    if (busy != g_busy) {
        g_busy = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    QApplication::processEvents();
}

bool ApplicationBusy()
{
    return g_busy;
}
