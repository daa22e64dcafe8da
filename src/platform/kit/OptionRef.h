#pragma once
// A launcher by its position: option list `list`, item `item` (both as the main window numbers
// them); list kMenuBar addresses the items of the menu bar. A window opened from an option
// declares it once, as `static constexpr OptionRef kOption{list, item};`: the registry opens the
// window from there and the window keeps that option disabled while it is open.
#include <QtGlobal>
#include <cstddef>

struct OptionRef {
    static constexpr int kMenuBar = 0;
    int list = 0;
    int item = 0;
    friend bool operator==(const OptionRef&, const OptionRef&) = default;
};
size_t qHash(const OptionRef& ref, size_t seed = 0);
