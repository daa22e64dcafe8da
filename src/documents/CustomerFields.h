#pragma once
// The "Datos Cliente" group of the capture windows of a document for a customer (invoices and
// notes, fee and lease receipts): the name with the customer picker's button, the RFC (12 to 13
// characters) with the window's leave check, and the address edits, each named by its "clientes"
// column ("oEdt" + column). The window says how many fields stand in a row.
#include "documents/CapturedParties.h"

#include <QMap>
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class QToolButton;
class TFSeleccion;
class TForm;

class CustomerFields {
public:
    // Builds the edits into `grid` (the layout of the group box) of `form`, `perRow` fields (a
    // caption and its edit) to a row: the name with its button across the first row, then the
    // RFC, its hint and the address fields; the button runs `pick`, leaving the RFC runs `checkRfc`.
    void Build(TForm* form, QGridLayout* grid, int perRow, std::function<void()> pick, std::function<bool()> checkRfc);

    QLineEdit* Name() const { return Edit(QStringLiteral("NOMBRE")); }
    QLineEdit* Rfc() const { return Edit(QStringLiteral("RFC")); }
    QLineEdit* Edit(const QString& column) const { return m_edits.value(column); }
    QToolButton* PickButton() const { return m_pick; }

    // The customer as the edits hold it, with the key of the customer picked.
    CapturedCustomer Read(const QString& key) const;
    // The customer chosen in the picker: its name, RFC and address.
    void Fill(const TFSeleccion& picker);
    void Clear();

private:
    QMap<QString, QLineEdit*> m_edits;  // by clientes column
    QToolButton* m_pick = nullptr;
};
