/*
 * Builds the field and hands the rest to one component that lives in the scene. When it starts,
 * the component gathers the item names from the items' folder and loads the pick sound. From then
 * on each frame adds items until the full count has been dropped, handles a press, writes a heap
 * report at intervals and feeds the acceleration to the shake sensor, whose answer throws the heap
 * up. The heap itself is kept in no list: the report and the throw search the world for the items'
 * components.
 */
#include "app/demos/PhysicsDemo.h"

#include "app/demos/ShakeSensor.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/TransformTweens.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/Content/PlayField.h"
#include "game/GameLogic/Model.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Demos {

namespace {

using Content::PlayField;

// Drops the heap a few items a frame, as a level's items arrive, and then picks and shakes.
class HeapDemo final : public Engine::Component {
protected:
    void Start() override {
        // The iterator throws if the folder can't be opened. The stem drops the extension, as
        // resource paths have none.
        for (const auto& entry : std::filesystem::directory_iterator(Engine::ResourceStore::Current().Root() /
                                                                     Content::ItemsFolder)) {
            _kinds.push_back(entry.path().stem().string());
        }
        // A directory is read in no specified order; sorted, the names give item number n the same
        // kind on each run with the same files.
        std::sort(_kinds.begin(), _kinds.end());
        _sound = &GetGameObject().AddComponent<Engine::AudioSource>();
        if (auto clip = Engine::AudioClip::Load("Sounds/MoveToCollectHolder")) {
            _pick = *clip;
        } else {
            // The scene goes on without the clip: _pick stays empty and picks are silent.
            Engine::Debug::LogWarning(clip.error());
        }
    }

    void Update() override {
        Spawn();
        Pick();
        // Counted in frames, not seconds: about one report a second at 60 frames a second.
        if (Engine::Time::FrameCount() % 60 == 0) {
            ReportHeap();
        }
        // Unscaled time keeps the sensor's filter and cooldown in real seconds, whatever the
        // game's time scale.
        if (_shake.Sample(Engine::Input::Acceleration(), Engine::Time::UnscaledDeltaTime())) {
            ThrowUp();
        }
    }

private:
    void Spawn() {
        // Three a frame, so 60 items take 20 frames. With no names found the loop doesn't run,
        // which also keeps the modulo below from dividing by zero.
        for (int i = 0; i < 3 && _spawned < PhysicsDemo::ItemCount && !_kinds.empty(); ++i, ++_spawned) {
            // The kinds are taken in turn: with 25 names, items 0, 25 and 50 are the same kind.
            const std::string path = std::string(Content::ItemsFolder) + "/" +
                                     _kinds[static_cast<std::size_t>(_spawned) % _kinds.size()];
            const auto source = Engine::Resources::Load<Engine::Template>(path);
            const Engine::Vector3 at{Engine::Random::Range(-2.4F, 2.4F), Engine::Random::Range(2.0F, 9.0F),
                                     Engine::Random::Range(-2.4F, 5.9F)};
            Engine::Resources::Instantiate(*source, at, Engine::Random::Rotation());
        }
    }

    // The topmost item under the pointer: a ray from the camera, hitting only the items' layer.
    void Pick() {
        if (!Engine::Input::GetMouseButtonDown(0)) {
            return;
        }
        Engine::Camera* camera = Engine::Camera::WithTag(PlayField::CameraTag);
        Engine::RaycastHit hit;
        // The mask has one bit set, the items' layer, so the ray passes through anything on
        // another layer.
        if (!camera || !Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()),
                                                 100.0F, 1 << Content::FieldItemLayer, hit)) {
            return;
        }
        Engine::GameObject& item = *hit.gameObject;
        Engine::Debug::Log("picked " + item.GetComponent<GameLogic::Model>()->key);
        // Off the items' layer, the item can't be picked again while it rises. Kinematic, it is
        // moved by the tween and not by the physics, and ThrowUp leaves it alone.
        item.SetLayer(0);
        item.GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        Engine::Transform& t = item.GetTransform();
        Engine::DOMove(t, t.Position() + Engine::Vector3(0, 4, 0), 0.35F)
            .OnComplete([target = Engine::Ref<Engine::GameObject>(item)] {
                if (target) {
                    Engine::Destroy(*target);
                }
            });
        // As long as the move, so the item is at its smallest when it is destroyed.
        Engine::DOScale(t, 0.2F, 0.35F);
        if (_pick) {
            _sound->PlayOneShot(_pick, 1.0F);
        }
    }

    // "heap N sleeping S inside I": how many items there are, how many are at rest, how many are on the
    // field.
    void ReportHeap() const {
        // A picked item counts until its tween ends and destroys it, as it keeps its Model.
        int count = 0;
        int sleeping = 0;
        int inside = 0;
        for (const GameLogic::Model* kind :
             GetGameObject().GetWorld().FindObjectsOfType<GameLogic::Model>()) {
            ++count;
            const Engine::Vector3 p = kind->GetTransform().Position();
            inside += p.x > PlayField::MinX && p.x < PlayField::MaxX && p.z > PlayField::MinZ &&
                      p.z < PlayField::MaxZ && p.y > -0.05F;
            // An item without a body is counted, but not as sleeping.
            const auto* body = kind->GetGameObject().GetComponent<Engine::Rigidbody>();
            sleeping += body && body->IsSleeping();
        }
        Engine::Debug::Log("heap " + std::to_string(count) + " sleeping " + std::to_string(sleeping) +
                           " inside " + std::to_string(inside));
    }

    void ThrowUp() {
        Engine::Debug::Log("shake");
        for (Engine::Rigidbody* body : GetGameObject().GetWorld().FindObjectsOfType<Engine::Rigidbody>()) {
            if (!body->IsKinematic()) {
                // A resting body is woken before it is pushed. A velocity change ignores mass, so
                // light and heavy items jump alike.
                body->WakeUp();
                body->AddForce({Engine::Random::Range(-1.5F, 1.5F), Engine::Random::Range(5.0F, 8.0F),
                                Engine::Random::Range(-1.5F, 1.5F)},
                               Engine::ForceMode::VelocityChange);
            }
        }
    }

    std::vector<std::string> _kinds;
    // Items dropped so far, which also chooses the next kind. Picks don't lower it, so the heap
    // isn't refilled.
    int _spawned = 0;
    ShakeSensor _shake;
    Engine::AudioSource* _sound = nullptr;
    std::shared_ptr<const Engine::AudioClip> _pick;
};

} // namespace

void PhysicsDemo::Register(Engine::Scenes& scenes) {
    scenes.Register(std::string(SceneName), &PhysicsDemo::Build);
}

void PhysicsDemo::Build() {
    // The templates come first: Spawn loads the items by path once the component runs.
    Content::RegisterItemTemplates(Engine::ResourceStore::Current());
    PlayField::Build();
    Engine::GameObject::Create("HeapDemo").AddComponent<HeapDemo>();
}

} // namespace Demos
