#pragma once

#include "engine/resources/Template.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace UIManagement::UIWindows::Factory {

// One window template and the window class it makes.
struct WindowTemplate {
    std::type_index windowClass;
    std::shared_ptr<const Engine::Template> source;
};

// The list of window templates the game ships, loaded from resources by the window factory.
class WindowsStaticData {
public:
    static constexpr std::string_view ResourcePath = "UIManagement/Windows/Configs";

    WindowsStaticData() = default;
    explicit WindowsStaticData(std::vector<WindowTemplate> windows) : _windows(std::move(windows)) {}

    // A copy, so the factory's map never aliases the asset.
    [[nodiscard]] std::vector<WindowTemplate> Windows() const { return _windows; }

private:
    std::vector<WindowTemplate> _windows;
};

} // namespace UIManagement::UIWindows::Factory
