#pragma once
// The "Datos Cliente" group of the receipt windows: the name with the customer picker's button,
// the RFC (12 to 13 characters) with the window's leave check, and the address edits, each named
// by its "clientes" column ("oEdt" + column).
#include "documents/CapturedParties.h"

#include <QMap>
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class TFSeleccion;
class TForm;

class CustomerFields {
public:
    // Builds the edits into `grid` (the layout of the group box) of `form`; the button runs
    // `pick`, leaving the RFC runs `checkRfc`.
    void Build(TForm* form, QGridLayout* grid, std::function<void()> pick, std::function<bool()> checkRfc);

    QLineEdit* Name() const { return Edit(QStringLiteral("NOMBRE")); }
    QLineEdit* Rfc() const { return Edit(QStringLiteral("RFC")); }
    QLineEdit* Edit(const QString& column) const { return m_edits.value(column); }

    // The customer as the edits hold it, with the key of the customer picked.
    CapturedCustomer Read(const QString& key) const;
    // The customer chosen in the picker: its name, RFC and address.
    void Fill(const TFSeleccion& picker);
    void Clear();

private:
    QMap<QString, QLineEdit*> m_edits;  // by clientes column
};
