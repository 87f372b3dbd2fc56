/*
 * Lays out one item for each entry of the items folder in a grid on the play field, and logs where
 * each stands on the screen. Build registers the templates, builds the field and places the items;
 * the CatalogSheet component added at the end does the logging from its Start, when the camera can
 * project points.
 */
#include "app/demos/CatalogDemo.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/Content/PlayField.h"
#include "game/GameLogic/Model.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Demos {

namespace {

constexpr int Columns = 6;
constexpr float Spacing = 1.0F;
constexpr float RowSpacing = 1.35F;
constexpr float Height = 0.6F;

// Says where each kind stands on the screen, once the camera has its view.
class CatalogSheet final : public Engine::Component {
protected:
    void Start() override {
        // Used without a null test: PlayField::Build must have made a camera with this tag.
        const Engine::Camera* camera = Engine::Camera::WithTag(Content::PlayField::CameraTag);
        for (const GameLogic::Model* kind :
             GetGameObject().GetWorld().FindObjectsOfType<GameLogic::Model>()) {
            const Engine::Vector3 at = kind->GetTransform().Position();
            const Engine::Vector3 center = camera->WorldToScreenPoint(at);
            // A second point half a cell to the right is projected too. The difference in x is
            // half the cell's width in pixels, which lets a reader of the log cut the cell out of
            // a picture.
            const Engine::Vector3 edge =
                camera->WorldToScreenPoint(at + Engine::Vector3(Spacing * 0.5F, 0, 0));
            char line[160];
            std::snprintf(line, sizeof line, "cell %s %.1f %.1f %.1f", kind->key.c_str(), center.x, center.y,
                          edge.x - center.x);
            Engine::Debug::Log(line);
        }
    }
};

} // namespace

void CatalogDemo::Register(Engine::Scenes& scenes) {
    scenes.Register(std::string(SceneName), &CatalogDemo::Build);
}

void CatalogDemo::Build() {
    Content::RegisterItemTemplates(Engine::ResourceStore::Current());
    Content::PlayField::Build();
    // Light from straight above and no shadows: only the kinds themselves differ from cell to cell.
    if (auto* sun = Engine::FindObjectOfType<Engine::Light>()) {
        sun->GetTransform().SetEulerAngles({90, 0, 0});
        sun->shadowStrength = 0.0F;
    }
    std::vector<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::ResourceStore::Current().Root() /
                                                                 Content::ItemsFolder)) {
        kinds.push_back(entry.path().stem().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to give each kind the same
    // cell in every run.
    std::sort(kinds.begin(), kinds.end());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Fills rows of six from the left, and from the far side towards smaller z. Item 7 is in
        // column 1 of row 1: x is MinX + 1.5 and z is MaxZ - 0.7 - 1.35.
        const float x = Content::PlayField::MinX + Spacing * (0.5F + static_cast<float>(i % Columns));
        const float z = Content::PlayField::MaxZ - 0.7F - RowSpacing * static_cast<float>(i / Columns);
        const auto source =
            Engine::Resources::Load<Engine::Template>(std::string(Content::ItemsFolder) + "/" + kinds[i]);
        Engine::GameObject& item =
            Engine::Resources::Instantiate(*source, {x, Height, z}, Engine::EulerToQuaternion({-25, 0, 0}));
        // A kinematic body is not moved by gravity or contacts, so the item stays in its cell.
        // Each template must have a Rigidbody, as the result is not tested.
        item.GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    }
    Engine::GameObject::Create("CatalogSheet").AddComponent<CatalogSheet>();
}

} // namespace Demos
