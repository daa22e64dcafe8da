#pragma once
// TFDatosSPEI ("S P E I"): the certificate number, original string and seal of the SPEI transfer
// receipt of a payment. The caller sets the four members, shows the dialog modally and reads
// them back; only "&Salir" returns what the fields hold. Leaving the file field reads the named
// receipt (SpeiReceipt): its three values replace the fields, and a file that cannot be read
// leaves them as they were and says why.
#include "platform/kit/TForm.h"

#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TFDatosSPEI : public TForm {
    Q_OBJECT
public:
    explicit TFDatosSPEI(QWidget* opener = nullptr);

    QString cArcXMLS, cNumCerS, cCadOriS, cSelDigS;

    // The file chooser of the file field's button (tests replace it): the initial folder, the
    // chosen file's path or "" when none was chosen.
    static std::function<QString(QWidget* parent, const QString& folder)>& FileChooser();

    void CargaDatos();
    void VerCarpeta();
    void ExtraeDatos();
    void Salir();

    QLineEdit* Archivo() const { return oEditBtn1; }
    QLineEdit* Certificado() const { return oEdit1; }
    QPlainTextEdit* Cadena() const { return oEdit2; }
    QPlainTextEdit* Sello() const { return oEdit3; }

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    QLineEdit* oEditBtn1 = nullptr;
    QToolButton* oBtnArchivo = nullptr;
    QLineEdit* oEdit1 = nullptr;
    QPlainTextEdit* oEdit2 = nullptr;
    QPlainTextEdit* oEdit3 = nullptr;
    QString m_leido;  // the file text read last (or passed in)
};
