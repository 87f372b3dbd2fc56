/*
 * Builds and recognises the type names of lists, and strips recorded member names to their plain
 * form.
 */
#include "engine/serialization/TypeNames.h"

#include "engine/serialization/NrbfFormat.h"

namespace Engine::Serialization {

std::string ListTypeName(std::string_view elementFullName, std::string_view elementLibrary) {
    std::string name(kListTypePrefix);
    name.append(elementFullName).append(", ").append(elementLibrary).append("]]");
    return name;
}

bool IsListTypeName(std::string_view typeName) {
    return typeName.starts_with(kListTypePrefix);
}

std::string_view PlainMemberName(std::string_view recordedName) {
    constexpr std::string_view kBackingSuffix = ">k__BackingField";
    if (const auto plus = recordedName.rfind('+'); plus != std::string_view::npos) {
        recordedName.remove_prefix(plus + 1);
    }
    // "Base+<Name>k__BackingField" has lost "Base+" by now and becomes "Name". The size test
    // demands at least one character between the brackets, so "<>k__BackingField" stays as it is.
    if (recordedName.size() > kBackingSuffix.size() + 1 && recordedName.front() == '<' &&
        recordedName.ends_with(kBackingSuffix)) {
        recordedName = recordedName.substr(1, recordedName.size() - 1 - kBackingSuffix.size());
    }
    return recordedName;
}

} // namespace Engine::Serialization
