#pragma once
// The tax authority's codes of the taxes the documents carry and the factor type of their rates,
// as the engine receives them in each transfer and withholding.
#include <QString>

inline const QString kTaxIsr = QStringLiteral("001");
inline const QString kTaxIva = QStringLiteral("002");
inline const QString kTaxIeps = QStringLiteral("003");
inline const QString kFactorRate = QStringLiteral("Tasa");  // TipoFactor
