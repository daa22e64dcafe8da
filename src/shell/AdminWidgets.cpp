/*
 * Builds small, uniformly styled widgets and tooltip texts for the windows. Each widget is created
 * with the parent passed in, which owns it through Qt, and the caller still has to place it in a
 * layout.
 */
#include "shell/AdminWidgets.h"

#include "foundation/Bitmaps.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

QString TitledToolTip(const QString& text, const QString& title)
{
    // Both parts are escaped because the tags make Qt show the tooltip as rich text, where a "<"
    // would start markup. The two-argument arg replaces both places in one pass, so a "%2" inside
    // the title stays as it is.
    return QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
}

QLabel* MakeBanner(QWidget* parent, const QString& text)
{
    auto* banner = new QLabel(text, parent);
    banner->setObjectName(QStringLiteral("banner"));
    QFont font = banner->font();
    font.setPointSize(14);
    font.setBold(true);
    banner->setFont(font);
    return banner;
}

QToolButton* MakeBitmapButton(QWidget* parent, const QString& objectName, const QString& bitmap,
                              const QString& toolTip, const QString& fallbackText)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    const QIcon icon = Bitmap(bitmap);
    button->setIcon(icon);
    if (icon.isNull())
        button->setText(fallbackText);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    return button;
}

QPushButton* MakeCaptionButton(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& bitmap, const QString& toolTip)
{
    auto* button = new QPushButton(Bitmap(bitmap), caption, parent);
    button->setObjectName(objectName);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& caption, bool blue)
{
    auto* group = new QGroupBox(caption, parent);
    // The selector reaches only the caption, so the widgets inside the group keep their colours.
    if (blue)
        group->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    return group;
}
