/*
 * Takes a picture of a widget or of the primary screen and prints it on one page, with or without
 * preview.
 */
#include "foundation/HardCopy.h"

#include "foundation/DialogSupport.h"
#include "foundation/PrintPreview.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

void HARDCOPY(QWidget* window, bool preview, const QString& title)
{
    SetApplicationBusy(true);
    QPixmap picture;
    if (window)
        picture = window->grab();
    else if (QScreen* screen = QApplication::primaryScreen())
        picture = screen->grabWindow(0);
    PrintJob job;
    job.name = title;
    job.landscape = true;
    // The picture is captured by value, so the job does not depend on this function's local
    // variable when it paints.
    job.paint = [picture](QPrinter& printer) {
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // Leaves 100 device pixels free on each side. On a 3000x2000 page a 1600x1200 picture has
        // 2800x1800 available and is drawn at 2400x1800.
        const QSize size = picture.size().scaled(page.size() - QSize(200, 200), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(QPoint(100, 100), size), picture);
        painter.end();
    };
    // Ended before the preview opens, so that it is not used under the wait cursor.
    SetApplicationBusy(false);
    if (preview)
        PreviewPrint(job, true);
    else
        PrintDirect(job);
}
