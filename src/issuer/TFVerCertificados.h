#pragma once
// "Certificados": the register of certificate / key pairs, with the active pair's expiry.
// AppData's certificate and key paths follow the active pair, and change only after the
// register's row was written.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class QLabel;
class TDBBrowse;
class TSQLQuery;

class TFVerCertificados : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{4, 1};
    explicit TFVerCertificados(QWidget* opener = nullptr);
    ~TFVerCertificados() override;

    TSQLQuery* Query() const { return oSQLQuery1.get(); }
    TDBBrowse* Grid() const { return oDBBrowse1; }
    QLabel* ExpiryLabel() const { return oLabel1; }

    void AgregaCertificado();
    void MarcaCertificado();
    void eliminarCertificado();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void CargaCertificados();
    void muestraVencimiento(const QDate& endDate);
    bool hayFilaActual() const;

    std::unique_ptr<TSQLQuery> oSQLQuery1;
    TDBBrowse* oDBBrowse1 = nullptr;
    QLabel* oLabel1 = nullptr;
};
