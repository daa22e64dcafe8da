#pragma once
// TFDatosOpcionales: the SAT data of a document (payment form and method, CFDI use, payment
// conditions, discount reason, relation type and related UUID). The caller sets the members,
// shows the dialog modally and reads them back; "&Salir" copies what the controls hold (typed
// or chosen) into the members, the close box copies nothing. cNumCta comes back unchanged.
#include "documents/CapturedParties.h"
#include "platform/kit/TForm.h"

#include <QString>

class DataSource;
class RowValues;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TComboBox;

class TFDatosOpcionales : public TForm {
    Q_OBJECT
public:
    // `db`: where the SAT catalogues and the stored documents are read (the company database
    // when null).
    explicit TFDatosOpcionales(QWidget* opener = nullptr, DataSource* db = nullptr);

    QString cFoPaSAT, cMetPag, cUSO, cTipRel, cUUIDR, cConPag, cMotDes, cNumCta;
    bool lMotDes = true;

    // The members as the one value a capture window keeps (`lMotDes` aside).
    void SetSatData(const CapturedSatData& data);
    CapturedSatData SatData() const;

    // What a capture window does with its SAT data. The parameters' defaults (METODOPAGO,
    // FOPASAT, USOCFDI, trimmed) fill the payment method, form and use left empty; Edit applies
    // them, opens the dialog over `data` and gives back what it holds when it closes; Exchange
    // does the same over `data` as given.
    static void ApplyDefaults(CapturedSatData& data, const RowValues& parameters);
    static CapturedSatData Edit(QWidget* opener, DataSource* db, CapturedSatData data, const RowValues& parameters);
    static CapturedSatData Exchange(QWidget* opener, DataSource* db, const CapturedSatData& data);

    TComboBox* FormaPago() const { return oCbxFormaPago; }
    TComboBox* MetodoPago() const { return oCbxMetodoPago; }
    TComboBox* Uso() const { return oCbxUso; }
    TComboBox* TipoRelacion() const { return oCbxTipoRelacion; }
    QLineEdit* Uuid() const { return oEdtUuid; }
    QPlainTextEdit* Condiciones() const { return oMemCondiciones; }
    QPlainTextEdit* Motivo() const { return oMemMotivo; }

    // The UUID button: picks a stored document's UUID.
    void BuscaUUID();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    DataSource* Db() const;

    DataSource* m_db;
    TComboBox* oCbxFormaPago = nullptr;
    TComboBox* oCbxMetodoPago = nullptr;
    TComboBox* oCbxUso = nullptr;
    TComboBox* oCbxTipoRelacion = nullptr;
    QLineEdit* oEdtUuid = nullptr;
    QPlainTextEdit* oMemCondiciones = nullptr;
    QPlainTextEdit* oMemMotivo = nullptr;
    QLabel* oLblMotivo = nullptr;
};
