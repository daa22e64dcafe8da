// The authority's catalogues of currencies (c_Moneda) and countries (c_Pais) of CFDI 3.3. The
// published schema folder reduces both to three-letter patterns, so the schema alone lets "MXP"
// or "XYZ" through; the engine holds the two small catalogues itself, sorted by key, and the
// company template database carries the same keys (catalogues "K" and "P" of catalogosat).
#pragma once

#include <string_view>
#include <vector>

namespace cfdi {

bool isCurrencyKey(std::string_view key);
bool isCountryKey(std::string_view key);

// Every key, in order.
std::vector<std::string_view> currencyKeys();
std::vector<std::string_view> countryKeys();

}  // namespace cfdi
