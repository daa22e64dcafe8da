// Why a document was not stamped: a code (the tax authority's error code where it has one, or the
// engine's own word) and a plain Spanish explanation.
#pragma once

#include <string>

namespace cfdi {

struct Refusal {
    std::string code;
    std::string explanation;
    bool refused() const { return !code.empty(); }
};

}  // namespace cfdi
