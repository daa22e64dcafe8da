#pragma once
// The parts that windows share: the bold banner across a window's top, tooltips with a title,
// bitmap and caption buttons, a row of tool buttons under the banner, the row of buttons at a
// window's foot, a group box with the blue caption of the configuration windows, and grid columns
// as wide as what they show.
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

// A tooltip whose first line, in bold, is its title ("Información..." unless told).
QString TitledToolTip(const QString& text, const QString& title = QStringLiteral("Información..."));

// The window's name in large bold letters, across its top.
QLabel* MakeBanner(QWidget* parent, const QString& text);

// A tool button without caption showing `icon`; while the icon is null, `fallbackText` names the
// button instead.
QToolButton* MakeToolButton(QWidget* parent, const QString& objectName, const QIcon& icon, const QString& toolTip,
                            const QString& fallbackText = QString());
// The same with the named bitmap ("agregar", "emiminar", ... see Bitmaps.h).
QToolButton* MakeBitmapButton(QWidget* parent, const QString& objectName, const QString& bitmap, const QString& toolTip,
                              const QString& fallbackText = QString());

// A push button with caption and bitmap ("&Guardar", "&Salir", ...).
QPushButton* MakeCaptionButton(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& bitmap, const QString& toolTip = QString());

// One button of a tool row: what MakeToolButton takes, and what a click runs.
struct ToolButtonSpec {
    QString objectName;
    QIcon icon;
    QString toolTip;
    std::function<void()> run;
    QString fallbackText = {};
};
// A tool shown by the named bitmap, its tooltip titled "Información...".
ToolButtonSpec BitmapTool(const QString& objectName, const QString& bitmap, const QString& toolTip,
                          std::function<void()> run, const QString& fallbackText = QString());
// The row of tool buttons under a window's banner, in the given order from the left, the free
// space after them. `made`, when given, receives the buttons in the same order.
QHBoxLayout* MakeToolRow(QWidget* parent, const QList<ToolButtonSpec>& tools, QList<QToolButton*>* made = nullptr);

// The row at a window's foot: the buttons pressed to the right, in the given order.
QHBoxLayout* MakeButtonRow(std::initializer_list<QWidget*> buttons);

// A group box; `blue` gives its caption the blue of the configuration windows.
QGroupBox* MakeGroup(QWidget* parent, const QString& caption, bool blue = false);

// Gives every shown column of `grid` the width its header and its texts need (the rows in sight
// and the first ones), up to `maxChars` average characters, so that keys, RFCs and short texts are
// read whole and a long description does not push the other columns out of sight. A stretched
// last column still takes the room that is left.
void FitColumnsToContents(QTableView* grid, int maxChars = 60);

// A read-only field looks read-only: the window's colour behind its text while it is read-only, the
// usual field colour while it can be typed into; it follows every later change of the state.
void GiveReadOnlyLook(QLineEdit* edit);
