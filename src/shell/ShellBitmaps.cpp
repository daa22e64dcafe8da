/*
 * Paints the shell's pictures in memory at the pixel sizes asked for, so nothing is loaded or
 * scaled from disk.
 */
#include "shell/ShellBitmaps.h"

#include <QLinearGradient>
#include <QPainter>

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(20, 60, 140));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, side, side), side / 6.0, side / 6.0);
        QFont font = p.font();
        font.setBold(true);
        // The letter and the corners scale with the side: at 48 pixels the letter is 36 pixels
        // high and the corner radius is 8.
        font.setPixelSize(side * 3 / 4);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
        // Painting ends before the pixmap is copied into the icon; a pixmap should not be copied
        // while a painter is active on it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap LoginBackground(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0.0, QColor(18, 52, 112));
    band.setColorAt(1.0, QColor(8, 24, 60));
    p.fillRect(pixmap.rect(), band);
    // A light strip at the top carries the product mark.
    p.fillRect(QRect(0, 0, size.width(), 70), QColor(236, 240, 247));
    p.fillRect(QRect(0, 70, size.width(), 3), QColor(200, 160, 40));
    // The window has no frame of its own: an edge keeps it apart from what lies behind.
    p.setPen(QColor(60, 70, 90));
    // A one-pixel pen draws one pixel beyond the given width and height. For 386 x 266 the edge
    // falls on column 385 and row 265, the last ones inside the pixmap.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return pixmap;
}

QPixmap MainBackground(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0.0, QColor(232, 238, 247));
    shade.setColorAt(1.0, QColor(190, 205, 228));
    p.fillRect(pixmap.rect(), shade);
    return pixmap;
}
