#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/Content/PlayField.h"
#include "game/GameLogic/Model.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Content::PlayField;

class Field : public TestSupport::HeadlessAppTest {
protected:
    Field() {
        Content::RegisterItemTemplates(app->GetResources());
        PlayField::Build();
    }

    // A level's heap: kinds in turn, over the field, from the spawn heights, turned at random.
    std::vector<Engine::GameObject*> DropHeap(int count) {
        std::vector<std::string> kinds;
        for (const auto& entry :
             std::filesystem::directory_iterator(app->GetResources().Root() / "Models/ItemsForLevel")) {
            kinds.push_back(entry.path().stem().string());
        }
        std::sort(kinds.begin(), kinds.end());
        Engine::Random::InitState(7);
        std::vector<Engine::GameObject*> items;
        for (int i = 0; i < count; ++i) {
            const auto source =
                Engine::Resources::Load<Engine::Template>("Models/ItemsForLevel/" + kinds[i % kinds.size()]);
            const Engine::Vector3 at{Engine::Random::Range(-2.4F, 2.4F), Engine::Random::Range(2.0F, 9.0F),
                                     Engine::Random::Range(-2.4F, 5.9F)};
            items.push_back(&Engine::Resources::Instantiate(*source, at, Engine::Random::Rotation()));
        }
        return items;
    }
};

TEST_F(Field, AHeapDroppedFromTheSpawnHeightsRestsInsideTheFieldAndSleeps) {
    const auto items = DropHeap(60);
    Step(300);
    for (const Engine::GameObject* item : items) {
        const Engine::Vector3 p = item->GetTransform().Position();
        const std::string name = item->GetComponent<GameLogic::Model>()->key;
        EXPECT_TRUE(p.x > PlayField::MinX && p.x < PlayField::MaxX && p.z > PlayField::MinZ &&
                    p.z < PlayField::MaxZ)
            << name << " left the field at " << p.x << ", " << p.z;
        EXPECT_GT(p.y, -0.05F) << name << " went through the floor";
        EXPECT_LT(p.y, 3.0F) << name << " did not settle";
        EXPECT_TRUE(item->GetComponent<Engine::Rigidbody>()->IsSleeping()) << name << " still moves";
    }
}

TEST_F(Field, ATapThroughAnItemsScreenPointPicksThatItem) {
    const auto items = DropHeap(30);
    Step(300);
    Engine::Camera* camera = Engine::Camera::WithTag(PlayField::CameraTag);
    ASSERT_NE(camera, nullptr);
    const Engine::GameObject* top = *std::max_element(items.begin(), items.end(), [](auto* a, auto* b) {
        return a->GetTransform().Position().y < b->GetTransform().Position().y;
    });
    const Engine::Vector3 screen = camera->WorldToScreenPoint(top->GetTransform().Position());
    EXPECT_TRUE(screen.x > 0 && screen.x < 540 && screen.y > 0 && screen.y < 960) << "the field is on screen";
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), 100.0F,
                                         1 << Content::FieldItemLayer, hit));
    EXPECT_EQ(hit.gameObject, top);
}

} // namespace
