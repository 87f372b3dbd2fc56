#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/IParticlesFactory.h"
#include "game/Services/ServicePtr.h"

#include <functional>
#include <string>

namespace Engine {
class MeshCollider;
class MeshRenderer;
class Rigidbody;
} // namespace Engine

namespace GameLogic {

class ModelHolder;
class NewItemsModelHolder;

// An item of a level: its kind, and its moves between the field (layer 8, a falling body that taps hit), a
// holder cell (layer 7, held still at a third of its size) and the new-items window (layer 9).
class Model final : public Engine::Component {
public:
    static constexpr int FieldLayer = 8;
    static constexpr int HolderLayer = 7;
    static constexpr int NewItemsLayer = 9;

    std::string key;
    // The cell the item sits in; nothing while it is on the field.
    Engine::Ref<ModelHolder> parent;
    // Local poses inside a new-items stand and inside a holder cell, rotations in Euler degrees; set per
    // kind.
    Engine::Vector3 positionIntoNewItemWindow{0.0F};
    Engine::Vector3 rotationIntoNewItemWindow{0.0F};
    Engine::Vector3 rotationIntoModelHolder{0.0F};
    Engine::Vector3 positionIntoModelHolder{0.0F};
    // A shake impulse of this item is pending.
    bool isCullDown = false;

    // Jumps into the cell: held still, not tappable, a third of its size, in the kind's pose.
    void SetModelToHolder(ModelHolder& holder);
    // Back onto the field from a cell: a root object again, dropped from (0 or 1, 4, 0 or 1), tappable, and
    // growing back to its size over 0.3 s.
    void ReturnModel();
    // A matched item: a burst of particles after 0.05 s, and 0.05 s later its cell is emptied, onRemoved
    // is told and the item is destroyed.
    void Remove(std::function<void(Model&)> onRemoved);
    void Kill();
    // The shake: after a random wait of up to a second, an impulse straight up; never two pending at once.
    void AddForce();
    // Drops out of the new-items window onto the field, from where the player sees it, with a push away from
    // the viewer, then waits.
    Engine::Task<> FallDown(float waitTime);
    // Sits on a new-items stand, growing from nothing to its stand size over 0.5 s.
    Engine::Task<> SetModelToNewItemHolder(NewItemsModelHolder& holder);
    // Authoring aid: takes the item's current local pose as its pose in a holder cell.
    void SetTransformAndRotation();

    // A brief glow and pop, so the player sees which item was taken.
    void Highlight();

    [[nodiscard]] const Engine::Vector3& CachingScale() const { return _cachingScale; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Task<> RemoveRoutine(std::function<void(Model&)> onRemoved);
    Engine::Task<> ImpulseRoutine();
    [[nodiscard]] Engine::Vector3 EffectPosition() const;
    Engine::Vector3 LeaveStand();

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::MeshCollider> _meshCollider;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Vector3 _cachingScale{1.0F};
    Services::ServicePtr<Services::IParticlesFactory> _particlesFactory;
};

} // namespace GameLogic
