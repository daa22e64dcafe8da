// Exact decimal amounts of the document: micro-units in 64 bits, never floating point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cfdi {

struct Amount {
    std::int64_t micros = 0;
    int decimals = 0;  // digits written after the point
};

// "[-]digits[.digits]" with at most six decimals and twelve integer digits; surrounding XML
// whitespace is ignored (the schema collapses it). Nothing for any other text.
std::optional<Amount> parseAmount(std::string_view text);

// Rounds to the given decimals, half away from zero.
std::int64_t roundMicros(std::int64_t micros, int decimals);

// Fixed point with the given decimals ("1234.50").
std::string formatMicros(std::int64_t micros, int decimals);

}  // namespace cfdi
