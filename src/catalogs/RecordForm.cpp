/*
 * Builds the edits, captioned rows and buttons of the record dialogs, and ties leave checks and
 * row choice to callbacks. The pointers returned are for use, as the widgets belong to their Qt
 * parents. The callbacks are kept and run later, so whatever they refer to must live as long as
 * the control or grid.
 */
#include "catalogs/RecordForm.h"

#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

void ForceCase(QLineEdit* edit, TextCase textCase)
{
    if (textCase != TextCase::AsTyped)
        ForceLetterCase(edit, textCase == TextCase::Upper ? LetterCase::Upper : LetterCase::Lower);
}

QLineEdit* MakeCaseEdit(QWidget* parent, const QString& objectName, TextCase textCase, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    ForceCase(edit, textCase);
    // Zero leaves Qt's own default limit in place.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLabel* AddFieldRow(QFormLayout* form, const QString& label, QWidget* field, bool required)
{
    auto* caption = new QLabel(label, form->parentWidget());
    if (required)
        caption->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // With a buddy set, an & in the label becomes a shortcut to the field.
    caption->setBuddy(field);
    form->addRow(caption, field);
    return caption;
}

RecordButtons AddRecordButtons(QWidget* parent, QBoxLayout* layout)
{
    RecordButtons buttons;
    buttons.guardar =
        MakeCaptionButton(parent, QStringLiteral("oBtnGuardar"), QStringLiteral("&Guardar"), QStringLiteral("guardar"));
    buttons.salir =
        MakeCaptionButton(parent, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.guardar);
    row->addWidget(buttons.salir);
    layout->addLayout(row);
    return buttons;
}

void SetLeaveCheck(TForm* form, QWidget* control, QWidget* exit, std::function<bool()> check)
{
    // QPointer turns null if the exit widget is destroyed first; from then on the check runs
    // without exception.
    QPointer<QWidget> way(exit);
    form->SetLeaveHandler(control, [way, check = std::move(check)] {
        // This relies on the focus having already reached the new widget when the handler runs.
        if (way && QApplication::focusWidget() == way)
            return true;
        return check();
    });
}

void OnRowChosen(TDBBrowse* grid, std::function<void()> choose)
{
    grid->SetKeyHandler([choose](QKeyEvent* event) {
        // Return is the main key and Enter the keypad's. No row is looked for here, so choose must
        // cope with an empty grid.
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        choose();
        return true;
    });
    QObject::connect(grid, &QAbstractItemView::doubleClicked, grid, [choose] { choose(); });
}
