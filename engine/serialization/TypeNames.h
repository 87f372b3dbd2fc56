#pragma once

#include <string>
#include <string_view>

// How the stream names types and members.
namespace Engine::Serialization {

// "System.Collections.Generic.List`1[[Element, Library]]".
std::string ListTypeName(std::string_view elementFullName, std::string_view elementLibrary);
bool IsListTypeName(std::string_view typeName);

// The field name a recorded member name stands for: the part after the last '+' (a private field
// of a base class is recorded as "Base+field"), unwrapped from "<Name>k__BackingField" (the field
// behind an auto-property).
std::string_view PlainMemberName(std::string_view recordedName);

} // namespace Engine::Serialization
