/*
 * Turns the compiler's type names into readable ones through the C++ ABI demangler, and can cut
 * them down to the part after the last scope.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

namespace {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must go back through free.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
} // namespace

std::string DemangledName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string DemangledName(std::type_index type) {
    return Demangle(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = DemangledName(type);
    // Skip template arguments when looking for the last scope separator.
    const auto angle = full.find('<');
    const auto head = full.substr(0, angle);
    const auto colon = head.rfind("::");
    // Cut from the full name, so arguments stay: "Game::Box<Engine::Transform>" becomes
    // "Box<Engine::Transform>".
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace Engine
