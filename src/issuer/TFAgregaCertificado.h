#pragma once
// "Certificado Nuevo": registers a certificate / private key pair. The validity dates and the
// certificate number come from the certificate itself; the pair is stored only when the key
// opens with the key password of the parameters and belongs to the certificate.
#include "platform/kit/TForm.h"

class QLineEdit;
class QPushButton;
class TDateEdit;

class TFAgregaCertificado : public TForm {
    Q_OBJECT
public:
    explicit TFAgregaCertificado(QWidget* opener = nullptr);

    QLineEdit* CertificadoEdit() const { return oGetCertificado; }
    QLineEdit* LlaveEdit() const { return oGetLlave; }
    TDateEdit* FechaInicial() const { return oDateInicial; }
    TDateEdit* FechaFinal() const { return oDateFinal; }
    QPushButton* VerCertificadoButton() const { return oBtnVerCertificado; }
    bool Saved() const { return m_saved; }

    void VerCarpeta();
    void VerCarpetaKey();
    void ActivaVerCertificado();
    void VerCertificado();
    void ActivaFecha2();
    bool ValidaFecha2();
    void AgregaGuardaCertificadoe();
    void Salir();

protected:
    void CreateForm() override;

private:
    QString carpetaSat() const;
    QString eligeArchivo(const QString& title, const QString& filter, const QString& suffix);

    QLineEdit* oGetCertificado = nullptr;
    QLineEdit* oGetLlave = nullptr;
    QPushButton* oBtnVerCertificado = nullptr;
    TDateEdit* oDateInicial = nullptr;
    TDateEdit* oDateFinal = nullptr;
    bool m_saved = false;
};
