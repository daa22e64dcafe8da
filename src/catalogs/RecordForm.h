#pragma once
// Building blocks of the record dialogs of the catalogues: edits that force the case of what is
// typed, labelled rows (the required ones with a red label), the "&Guardar" / "&Salir" pair, and
// a leave check that never holds back the way out of the window.
#include <QString>
#include <functional>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDBBrowse;
class TForm;

enum class TextCase { AsTyped, Upper, Lower };

// Letters typed or pasted into the edit take the case; text set by the program is shown as is.
void ForceCase(QLineEdit* edit, TextCase textCase);
// A line edit named `objectName` with that case and, when given, a maximum length.
QLineEdit* MakeCaseEdit(QWidget* parent, const QString& objectName, TextCase textCase, int maxLength = 0);

// Adds "label  field" to the form; a required field's label is red. Returns the label.
QLabel* AddFieldRow(QFormLayout* form, const QString& label, QWidget* field, bool required = false);

struct RecordButtons {
    QPushButton* guardar = nullptr;
    QPushButton* salir = nullptr;
};
// "&Guardar" and "&Salir" at the right of a new row of `layout`.
RecordButtons AddRecordButtons(QWidget* parent, QBoxLayout* layout);

// The leave check of `control` in `form`: `check` runs when the focus leaves the control for
// another one, except for `exit` (the window's "&Salir"), so a refused value never keeps the user
// from leaving the window.
void SetLeaveCheck(TForm* form, QWidget* control, QWidget* exit, std::function<bool()> check);

// A picker's grid: Enter or a double click on a row runs `choose`.
void OnRowChosen(TDBBrowse* grid, std::function<void()> choose);
