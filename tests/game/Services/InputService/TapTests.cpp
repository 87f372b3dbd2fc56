#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/GameLogic/SelectItem.h"
#include "game/Services/InputService/InputService.h"
#include "tests/game/support/LevelTest.h"

namespace {

class Tap : public TestSupport::LevelTest {
protected:
    [[nodiscard]] static const Engine::Camera& GameplayCamera() {
        return *Engine::Camera::WithTag(GameLogic::SelectItem::GameplayCameraTag);
    }
    // The screen point of an item's centre, where a ray from the camera meets that item first.
    [[nodiscard]] static std::optional<Engine::Vector2> ReachablePoint(const GameLogic::Model& model) {
        const Engine::Vector3 point = GameplayCamera().WorldToScreenPoint(model.GetTransform().Position());
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(GameplayCamera().ScreenPointToRay({point.x, point.y}),
                                      Services::InputService::InputService::MaxDistance,
                                      Services::InputService::InputService::LayerMask, hit) ||
            hit.gameObject != &model.GetGameObject()) {
            return std::nullopt;
        }
        return Engine::Vector2(point.x, point.y);
    }
    void TapAt(Engine::Vector2 point) {
        platform->InjectTap(point);
        Step(2);
    }
};

TEST_F(Tap, ATapOnAnItemSendsItThroughTheInputServiceIntoTheFirstCell) {
    StartFirstLevel();
    Step(120); // the heap comes to rest
    GameLogic::Model* target = nullptr;
    std::optional<Engine::Vector2> point;
    for (const auto& model : Items().AllModels()) {
        if ((point = ReachablePoint(*model))) {
            target = model.Get();
            break;
        }
    }
    ASSERT_NE(target, nullptr) << "no item can be reached from the camera";

    // Taps on nothing: the sky beside the field, and the row's own cells, which no ray may take.
    const Engine::Vector3 cell = GameplayCamera().WorldToScreenPoint(Cells()[1]->GetTransform().Position());
    TapAt({cell.x, cell.y});
    TapAt({2.0F, 2.0F});
    EXPECT_TRUE(Collector().CollectedModels().empty());

    TapAt(*point);
    ASSERT_EQ(Collector().CollectedModels().size(), 1U);
    EXPECT_EQ(Collector().CollectedModels()[0].Get(), target);
    EXPECT_EQ(Cells()[0]->CurrentModel().Get(), target);
    EXPECT_EQ(target->GetGameObject().Layer(), GameLogic::Model::HolderLayer);
    EXPECT_FALSE(ReachablePoint(*target)) << "an item in a cell cannot be tapped again";
    Step(30); // the highlight's pop is over
    EXPECT_EQ(target->GetTransform().LocalScale(), target->CachingScale() / 3.0F);
}

} // namespace
