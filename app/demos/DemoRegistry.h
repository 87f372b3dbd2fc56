#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Engine {
class Scenes;
}

// The demo scenes: each shows one facility of the engine on its own, for people and for window tests, and
// runs the same with or without a window.
namespace Demos {

struct Demo {
    std::string_view name;  // as --demo takes it
    std::string_view scene; // the scene the demo starts in
    void (*registerScenes)(Engine::Scenes& scenes);
};

std::span<const Demo> All();
[[nodiscard]] const Demo* Find(std::string_view name);
// The names, for messages: "render".
[[nodiscard]] std::string KnownNames();

} // namespace Demos
