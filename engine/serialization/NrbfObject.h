#pragma once

#include "engine/serialization/NrbfValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Serialization {

struct NrbfMember {
    std::string name; // the recorded member name
    NrbfValue value;
};

// An instance of a registered class: its class's full name and its members by recorded name. The
// reader gives the members in the descriptor's order; the writer takes them by name.
class NrbfObject {
public:
    explicit NrbfObject(std::string className) : _className(std::move(className)) {}
    NrbfObject(NrbfObject&&) noexcept = default;
    NrbfObject& operator=(NrbfObject&&) noexcept = default;
    NrbfObject(const NrbfObject&) = delete; // a graph owns its objects; share nothing by copying
    NrbfObject& operator=(const NrbfObject&) = delete;

    const std::string& ClassName() const { return _className; }
    const std::vector<NrbfMember>& Members() const { return _members; }

    // Sets a member, replacing a value set before under the same name.
    NrbfObject& Set(std::string name, NrbfValue value);
    void Reserve(std::size_t memberCount) { _members.reserve(memberCount); }
    const NrbfValue* Find(std::string_view name) const;
    NrbfValue* Find(std::string_view name);

    // Where the object's record starts in the stream it was read from; 0 for a built object.
    std::size_t SourceOffset() const { return _sourceOffset; }
    void SetSourceOffset(std::size_t offset) { _sourceOffset = offset; }

private:
    std::string _className;
    std::vector<NrbfMember> _members;
    std::size_t _sourceOffset = 0;
};

} // namespace Engine::Serialization
