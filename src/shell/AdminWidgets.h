#pragma once
// Small building blocks that the administration windows share: the bold banner across a
// window's top, tooltips with a title, bitmap buttons and a blue group caption.
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// A tooltip whose first line, in bold, is its title ("Información..." unless told).
QString TitledToolTip(const QString& text, const QString& title = QStringLiteral("Información..."));

QLabel* MakeBanner(QWidget* parent, const QString& text);

// A bitmap button without caption (the window's tool buttons "agregar", "emiminar", ...); while
// the bitmap has no image, `fallbackText` names the button instead.
QToolButton* MakeBitmapButton(QWidget* parent, const QString& objectName, const QString& bitmap,
                              const QString& toolTip, const QString& fallbackText = QString());

// A push button with caption and bitmap ("&Guardar", "&Salir", ...).
QPushButton* MakeCaptionButton(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& bitmap, const QString& toolTip = QString());

// A group box; `blue` gives its caption the blue of the configuration windows.
QGroupBox* MakeGroup(QWidget* parent, const QString& caption, bool blue = false);
