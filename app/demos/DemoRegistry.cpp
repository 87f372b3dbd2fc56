/*
 * Holds the fixed table that ties a demo's command-line name to its starting scene and the
 * function that registers its scenes. The lookups all read this one table, so a new demo needs
 * just a row here and its include.
 */
#include "app/demos/DemoRegistry.h"

#include "app/demos/AdsDemo.h"
#include "app/demos/CatalogDemo.h"
#include "app/demos/DailyDemo.h"
#include "app/demos/LevelEndDemo.h"
#include "app/demos/LevelMapDemo.h"
#include "app/demos/PhysicsDemo.h"
#include "app/demos/RenderDemo.h"
#include "app/demos/RewardWindowsDemo.h"
#include "app/demos/UiDemo.h"
#include "app/demos/WindowsDemo.h"

#include <algorithm>
#include <array>

namespace Demos {

namespace {

// The array's size follows from the rows, and their order is the order of KnownNames. A class may
// fill several rows, as LevelEndDemo does for "win" and "fail".
constexpr std::array Registered{
    Demo{"render", RenderDemo::SceneName, &RenderDemo::Register},
    Demo{"physics", PhysicsDemo::SceneName, &PhysicsDemo::Register},
    Demo{"catalog", CatalogDemo::SceneName, &CatalogDemo::Register},
    Demo{"ui", UiDemo::SceneName, &UiDemo::Register},
    Demo{"windows", WindowsDemo::SceneName, &WindowsDemo::Register},
    Demo{"ads", AdsDemo::SceneName, &AdsDemo::Register},
    Demo{"win", LevelEndDemo::WinScene, &LevelEndDemo::RegisterWin},
    Demo{"fail", LevelEndDemo::FailScene, &LevelEndDemo::RegisterFail},
    Demo{"levelmap", LevelMapDemo::SceneName, &LevelMapDemo::Register},
    Demo{"daily", DailyDemo::SceneName, &DailyDemo::Register},
    Demo{"achievements", RewardWindowsDemo::AchievementsScene, &RewardWindowsDemo::RegisterAchievements},
    Demo{"piggy", RewardWindowsDemo::PiggyScene, &RewardWindowsDemo::RegisterPiggy},
};

} // namespace

std::span<const Demo> All() {
    return Registered;
}

// The match is exact and case-sensitive: "Render" finds nothing and gives null. The result points
// into the static table, so it stays valid and is not the caller's to free.
const Demo* Find(std::string_view name) {
    const auto* const found = std::find_if(Registered.begin(), Registered.end(),
                                           [name](const Demo& demo) { return demo.name == name; });
    return found == Registered.end() ? nullptr : found;
}

std::string KnownNames() {
    std::string names;
    for (const Demo& demo : Registered) {
        // The separator goes before each name but the first: "render, physics, ...".
        if (!names.empty()) {
            names += ", ";
        }
        names += demo.name;
    }
    return names;
}

} // namespace Demos
