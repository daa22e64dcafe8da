/*
 * Shows one PDF in a modal window that CreateForm leaves empty and FormInitialize fills. The
 * caller sets cNombreArchivo beforehand, and View() stays null unless a file is found at the
 * resolved path.
 */
#include "documents/TFVisualizaPDF.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/web/PdfView.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TFVisualizaPDF::TFVisualizaPDF(QWidget* opener) : TForm(opener, FormKind::Modal) {}

void TFVisualizaPDF::CreateForm()
{
    setWindowTitle(QStringLiteral("Vista previa del archivo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a screen the fallback of 1024 x 768 gives a window of 900 x 708.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    resize(qMin(900, screen.width() - 40), qMin(760, screen.height() - 60));
}

void TFVisualizaPDF::OnInitialize()
{
    FormInitialize();
}

void TFVisualizaPDF::FormInitialize()
{
    QString shown = cNombreArchivo;
    shown.remove(QStringLiteral("Data\\"));
    setWindowTitle(QStringLiteral("Vista previa del archivo [ ") + shown + QStringLiteral(" ]"));
    const QString path = ResolvePath(cNombreArchivo);
    if (!QFileInfo(path).isFile()) {
        MsgInfo(QStringLiteral("No se ha encontrado el PDF"), QStringLiteral("Error Vista previa del PDF"));
        // Closing is left to the event loop, so that initialization returns first.
        QTimer::singleShot(0, this, [this] { CloseWith(0); });
        return;
    }
    m_view = new PdfView(this);
    layout()->addWidget(m_view);
    QString error;
    // A file that exists but fails to load leaves the window open, with the reason only in the
    // debug output.
    if (!m_view->Load(path, &error))
        WebBrowser1NavigateError(error);
}

void TFVisualizaPDF::WebBrowser1NavigateError(const QString& error)
{
    qDebug().noquote() << "NavigateError:" << error;
}
