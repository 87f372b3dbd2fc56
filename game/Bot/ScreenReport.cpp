/*
 * Writes the tappable state of the screen to the log as one line of text. A hook on the render
 * phase builds the line from the row, the field, the row's cells and the scene's buttons, and logs
 * it only when it differs from the last one logged. Screen points come from BotScreen, and an
 * object without a point is left out.
 */
#include "game/Bot/ScreenReport.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/Bot/BotScreen.h"
#include "game/Factory/IGameFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/Services/AllServices.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/ModelHoldersService/IHolder.h"

#include <cmath>
#include <cstdlib>

namespace Bot {

namespace {

using Services::AllServices;

// Rays cost: a look every few frames is soon enough for a script that waits on the log.
constexpr long FramesBetweenLooks = 6;

// Whole pixels, halves rounded away from zero: 12.5 and 40.2 become "13:40". Movement too small to
// change the rounded values therefore causes no new log line.
std::string Point(Engine::Vector2 point) {
    return std::to_string(std::lround(point.x)) + ":" + std::to_string(std::lround(point.y));
}

} // namespace

ScreenReport::ScreenReport(Engine::App& app) {
    // The hook keeps a pointer to this object, so the report must stay at its address while the
    // subscription lives.
    _frameHook = app.AddHook(Engine::FramePhase::Render, [this] { OnFrame(); });
}

bool ScreenReport::Wanted() {
    const char* value = std::getenv(Variable);
    // Unset, empty and "0" mean no; any other value means yes, even "false".
    return value && *value && std::string_view(value) != "0";
}

void ScreenReport::OnFrame() {
    // The count is tested before it is raised, so the very first frame is looked at, then frames
    // 6, 12 and so on.
    if (_frame++ % FramesBetweenLooks != 0) {
        return;
    }
    std::string view = Describe();
    if (view != _last) {
        // Logged before the move, which leaves view without its text.
        Engine::Debug::Log(view);
        _last = std::move(view);
    }
}

std::string ScreenReport::Describe() {
    // Field starts with its number, so it must directly follow "free:". The other parts bring
    // their own leading space. With two A in the row and one reachable B the line starts "view
    // row:A,A free:1 item:B:120:340".
    return "view row:" + Row() + " free:" + Field() + Cells() + Buttons();
}

std::string ScreenReport::Row() {
    std::string row;
    if (auto* collector = AllServices::Container().Single<Services::CollectService::ICollector>().Get()) {
        for (const auto& model : collector->CollectedModels()) {
            // Empty places in the row are skipped, so the list shows the kinds but not their
            // positions.
            if (model) {
                row += (row.empty() ? "" : ",") + model->key;
            }
        }
    }
    return row;
}

std::string ScreenReport::Field() {
    std::string items;
    int free = 0;
    if (auto* factory = AllServices::Container().Single<Factory::IGameFactory>().Get()) {
        for (const auto& model : factory->AllModels()) {
            // An item counts as free only without a parent and on the field's layer.
            if (!model || model->parent || model->GetGameObject().Layer() != GameLogic::Model::FieldLayer) {
                continue;
            }
            // Counted before the reach is tested, so the number can be higher than the count of
            // items listed.
            ++free;
            if (const auto point = BotScreen::ItemPoint(*model)) {
                items += " item:" + model->key + ":" + Point(*point);
            }
        }
    }
    return std::to_string(free) + items;
}

std::string ScreenReport::Cells() {
    std::string cells;
    if (auto* holder = AllServices::Container().Single<Services::ModelHoldersService::IHolder>().Get()) {
        for (const auto& cell : holder->ModelsHolders()) {
            // A missing cell, or one without a centre, is dropped without a placeholder.
            if (const auto point = cell ? BotScreen::CentreOf(cell->GetGameObject()) : std::nullopt) {
                cells += " cell:" + Point(*point);
            }
        }
    }
    return cells;
}

std::string ScreenReport::Buttons() {
    std::string buttons;
    for (const auto& object : Engine::World::Current().Objects()) {
        if (object && object->GetComponent<Engine::Button>()) {
            if (const auto point = BotScreen::ButtonPoint(*object)) {
                buttons += " button:" + object->Name() + ":" + Point(*point);
            }
        }
    }
    return buttons;
}

} // namespace Bot
