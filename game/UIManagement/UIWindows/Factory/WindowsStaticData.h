#pragma once

#include "engine/resources/Template.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace UIManagement::UIWindows::Factory {

// One window template and the window class it makes, by the class's full name.
struct WindowTemplate {
    std::string windowClass;
    std::shared_ptr<const Engine::Template> source;

    template <class W>
    [[nodiscard]] static WindowTemplate Of(std::shared_ptr<const Engine::Template> source) {
        return {std::string(WindowIdentity<W>::FullName), std::move(source)};
    }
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
