#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A loaded scene. Objects belong to the scene of their root; the persistent scene holds the objects
// kept alive across scene loads.
class Scene {
public:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Handle() const { return _handle; }
    [[nodiscard]] bool IsLoaded() const { return _isLoaded; }
    void MarkUnloaded() { _isLoaded = false; }

private:
    std::string _name;
    int _handle;
    bool _isLoaded = true;
};

} // namespace Engine
