/*
 * Gives a text label a translucent black shadow, slightly blurred and shifted 3 right and down.
 */
#include "platform/kit/TLabelShadow.h"

#include <QGraphicsDropShadowEffect>

TLabelShadow::TLabelShadow(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 110));
    setGraphicsEffect(shadow);
}
