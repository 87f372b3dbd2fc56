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
    explicit NrbfObject(std::string className) : _ownedName(std::move(className)) {}
    // Of a class whose name outlives the object (a registered descriptor's): the name is not copied, which
    // for graphs of many small objects is much of their cost.
    static NrbfObject WithLastingName(const std::string& className) {
        NrbfObject object;
        object._name = &className;
        return object;
    }
    NrbfObject(NrbfObject&& other) noexcept { *this = std::move(other); }
    NrbfObject& operator=(NrbfObject&& other) noexcept {
        if (this == &other) {
            return *this;
        }
        _ownedName = std::move(other._ownedName);
        _name = other._name == &other._ownedName ? &_ownedName : other._name;
        _members = std::move(other._members);
        _sourceOffset = other._sourceOffset;
        return *this;
    }
    ~NrbfObject() = default;
    NrbfObject(const NrbfObject&) = delete; // a graph owns its objects; share nothing by copying
    NrbfObject& operator=(const NrbfObject&) = delete;

    const std::string& ClassName() const { return *_name; }
    const std::vector<NrbfMember>& Members() const { return _members; }

    // Sets a member, replacing a value set before under the same name.
    NrbfObject& Set(std::string name, NrbfValue value);
    // Adds a member the object does not hold yet (a builder that sets each member once).
    void Append(std::string name, NrbfValue value) {
        _members.push_back(NrbfMember{std::move(name), std::move(value)});
    }
    void Reserve(std::size_t memberCount) { _members.reserve(memberCount); }
    const NrbfValue* Find(std::string_view name) const;
    // Find, looking first at the member in place `index`, where an object built in member order has it.
    const NrbfValue* Find(std::string_view name, std::size_t index) const {
        return index < _members.size() && _members[index].name == name ? &_members[index].value : Find(name);
    }
    NrbfValue* Find(std::string_view name);

    // Where the object's record starts in the stream it was read from; 0 for a built object.
    std::size_t SourceOffset() const { return _sourceOffset; }
    void SetSourceOffset(std::size_t offset) { _sourceOffset = offset; }

private:
    NrbfObject() = default;

    std::string _ownedName;
    const std::string* _name = &_ownedName;
    std::vector<NrbfMember> _members;
    std::size_t _sourceOffset = 0;
};

} // namespace Engine::Serialization
