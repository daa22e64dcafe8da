/*
 * Builds the bank dialog around column names: CreateForm makes an edit per column and files it in
 * m_edits, and loading and saving are then plain loops over that map. ConfiguraCampos fills the
 * edits from the current row when editing, and GuardaBanco hands their texts to SaveRecord of the
 * base dialog. A further field needs one more call of the edit lambda, with a column that the page
 * query has.
 */
#include "catalogs/TFAgregaBanco.h"

#include "catalogs/RecordForm.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/WindowParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFAgregaBanco::TFAgregaBanco(QWidget* opener, TSQLQuery* pageQuery) : CatalogRecordDialog(opener, pageQuery) {}

void TFAgregaBanco::CreateForm()
{
    setWindowTitle(QStringLiteral("Banco"));
    auto* layout = new QVBoxLayout(this);
    // The column name names the widget (oEdtCLAVE), keys the edit in m_edits and is later the
    // column read and written, so it must match the query's column exactly.
    auto edit = [this](QWidget* parent, const QString& column, TextCase textCase) {
        QLineEdit* e = MakeCaseEdit(parent, QStringLiteral("oEdt") + column, textCase);
        m_edits.insert(column, e);
        return e;
    };
    QGroupBox* generales = MakeGroup(this, QStringLiteral("Datos Generales"));
    auto* form = new QFormLayout(generales);
    AddFieldRow(form, QStringLiteral("Clave"), edit(generales, QStringLiteral("CLAVE"), TextCase::Upper));
    AddFieldRow(form, QStringLiteral("Nom. comercial"), edit(generales, QStringLiteral("NOMCORTO"), TextCase::AsTyped));
    AddFieldRow(form, QStringLiteral("Razón social"), edit(generales, QStringLiteral("RAZONSOC"), TextCase::AsTyped));
    layout->addWidget(generales);

    QGroupBox* cuentas = MakeGroup(this, QStringLiteral("RFC y Cuentas"));
    auto* grid = new QGridLayout(cuentas);
    // The columns count from 1 and the grid rows from 0: n = 2 puts CUENTA2 and RFC2 in row 1.
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(n);
        grid->addWidget(new QLabel(QStringLiteral("Cuenta ") + number, cuentas), n - 1, 0);
        grid->addWidget(edit(cuentas, QStringLiteral("CUENTA") + number, TextCase::Upper), n - 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("RFC ") + number, cuentas), n - 1, 2);
        grid->addWidget(edit(cuentas, QStringLiteral("RFC") + number, TextCase::Upper), n - 1, 3);
    }
    layout->addWidget(cuentas);

    const RecordButtons buttons = AddRecordButtons(this, layout);
    connect(buttons.guardar, &QPushButton::clicked, this, &TFAgregaBanco::GuardaBanco);
    connect(buttons.salir, &QPushButton::clicked, this, &CatalogRecordDialog::Salir);
}

void TFAgregaBanco::ConfiguraCampos()
{
    // A new bank keeps its blank edits.
    if (!Editing())
        return;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setText(Current(it.key()).toString());
}

void TFAgregaBanco::GuardaBanco()
{
    // QMap iterates by key, so the columns go out sorted by name and not in screen order.
    ColumnValues values;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        values.append({it.key(), it.value()->text()});
    SaveRecord(values);
}
