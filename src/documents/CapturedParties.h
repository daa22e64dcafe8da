#pragma once
// What every capture window captures the same way, whatever its document: the receiver of the
// "Datos Cliente" group and the optional SAT data of the "Datos del SAT" dialog. Plain data.
//
// Items chosen from SAT lists are kept whole ("01 Efectivo"): the stored row keeps the whole
// item and the engine gets the key cut from it.
#include <QString>

// Receiver data of the "Datos Cliente" group.
struct CapturedCustomer {
    QString key;  // EQUIVALENCIA of the customer picked; empty when typed
    QString name;
    QString rfc;
    QString country;
    QString street;
    QString exteriorNumber;
    QString interiorNumber;
    QString colony;
    QString postalCode;
    QString locality;
    QString municipality;
    QString state;
};

// The customer as the fields of a "Datos Cliente" group hold it: `text` answers the text of the
// field of each column of the customers table ("NOMBRE", "RFC", "PAIS", ...).
template <class FieldText>
CapturedCustomer CustomerFromFields(const QString& key, FieldText text)
{
    CapturedCustomer c;
    c.key = key;
    c.name = text("NOMBRE");
    c.rfc = text("RFC");
    c.country = text("PAIS");
    c.street = text("CALLE");
    c.exteriorNumber = text("NUM_EXTERIOR");
    c.interiorNumber = text("NUM_INTERIOR");
    c.colony = text("COLONIA");
    c.postalCode = text("CODIGO_POSTAL");
    c.locality = text("LOCALIDAD");
    c.municipality = text("MCPIO_DELEGA");
    c.state = text("ESTADO");
    return c;
}

// Optional SAT data of the "Datos del SAT" dialog, each item whole.
struct CapturedSatData {
    QString paymentForm;        // cFopASAT, e.g. "03 Transferencia electrónica de fondos"
    QString paymentMethod;      // cMetodoPago, e.g. "PUE Pago en una sola exhibición"
    QString use;                // cUso, e.g. "G03 Gastos en general"
    QString relationType;       // cTipRel, e.g. "01 Nota de crédito de los documentos relacionados"
    QString relatedUuid;        // cUUIDR
    QString accountNumber;      // cNumCtaPago (carried, not printed nor handed on)
    QString paymentConditions;  // cCondicionesPago
    QString discountReason;     // cMotivoDescuento

    // The keys the engine receives, cut from the items as typed or chosen.
    QString paymentFormKey() const { return paymentForm.left(2); }
    QString paymentMethodKey() const { return paymentMethod.left(3); }
    QString useKey() const { return use.left(3); }
    QString relationTypeKey() const { return relationType.left(2); }
};
