#pragma once

#include <functional>
#include <string>

namespace Engine {

class GameObject;

// A recipe for an object hierarchy (what a designer would save as a prefab): given a fresh root object,
// it adds the children and components and fills in their fields.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string path, Builder builder);

    [[nodiscard]] const std::string& Path() const { return _path; }
    // The name an instance's root gets: the last part of the path.
    [[nodiscard]] const std::string& Name() const { return _name; }
    void Build(GameObject& root) const { _builder(root); }

private:
    std::string _path;
    std::string _name;
    Builder _builder;
};

} // namespace Engine
