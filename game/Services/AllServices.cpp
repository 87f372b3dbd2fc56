/*
 * Holds the process-wide registry and tears it down, resetting the static service pointers before
 * destroying the owned services.
 */
#include "game/Services/AllServices.h"

#include <algorithm>

namespace Services {

AllServices& AllServices::Container() {
    static AllServices instance;
    return instance;
}

bool AllServices::Contains(std::type_index type) const {
    return std::any_of(_dictionary.begin(), _dictionary.end(),
                       [type](const Entry& e) { return e.type == type; });
}

void AllServices::Clear() {
    for (const auto& forget : _forget) {
        forget();
    }
    _forget.clear();
    _dictionary.clear();
    // Popping from the back fixes the order of destruction, which clear() would leave unspecified.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

} // namespace Services
