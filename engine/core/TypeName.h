#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The readable C++ name of a type ("Engine::Transform"), for log lines and errors.
std::string DemangledName(const std::type_info& type);
std::string DemangledName(std::type_index type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

// The last part of a qualified name: "Game::States::LobbyState" -> "LobbyState".
std::string ShortTypeName(const std::type_info& type);

} // namespace Engine
