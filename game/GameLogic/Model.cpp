/*
 * Moves an item between the field, a holder cell and a new-items stand by changing its parent,
 * body, scale and pose together. _cachingScale is the full size from which the others are derived:
 * a third of it in a cell, a smaller fraction of it on a stand. An item can go from
 * SetModelToNewItemHolder through FallDown to SetModelToHolder, and from there to ReturnModel or
 * Remove. Moves into and out of a cell keep two links in step, the item's parent and the cell's
 * own record. Shakes and removals run as coroutines, so they finish later than the calls that
 * start them.
 */
#include "game/GameLogic/Model.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Content/PlayField.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/GameLogic/NewItemsModelHolder.h"
#include "game/GameLogic/ShakeDetector.h"
#include "game/Services/AllServices.h"
#include "game/Services/ParticlesNames.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace GameLogic {

namespace {

constexpr float ReturnHeight = 4.0F;
constexpr float ReturnScaleSeconds = 0.3F;
constexpr double RemoveStepSeconds = 0.05;
constexpr float ShakeImpulse = 6.0F;
constexpr float NewItemsScaleSeconds = 0.5F;
constexpr float NewItemsScaleDivisor = 1.8F;
// An item leaving a new-items stand: the height it falls onto the field from, how far inside the walls, and
// the push away from the viewer.
constexpr float StandDropHeight = 6.0F;
constexpr float StandDropMargin = 0.6F;
constexpr float FallImpulse = 5.0F;
// How far in front of a removed item, towards the viewer, its burst plays, so the cell does not hide it.
constexpr float EffectDistance = 1.2F;
// The highlight of a taken item: a warm glow fading back to its own colours, and a quick pop.
constexpr Engine::Color HighlightTint{1.9F, 1.8F, 1.4F, 1.0F};
constexpr float HighlightSeconds = 0.35F;
constexpr float HighlightPop = 0.35F;

// Three decimals, halves to the even neighbour.
float RoundToThousandths(float value) {
    return std::nearbyint(value * 1000.0F) / 1000.0F;
}

} // namespace

void Model::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _meshCollider = GetComponent<Engine::MeshCollider>();
    _renderer = GetComponent<Engine::MeshRenderer>();
    _cachingScale = GetTransform().LocalScale();
}

void Model::Start() {
    _particlesFactory = Services::AllServices::Container().Single<Services::IParticlesFactory>();
    _cachingScale = GetTransform().LocalScale();
}

void Model::SetModelToHolder(ModelHolder& holder) {
    Engine::Transform& transform = GetTransform();
    transform.SetParent(&holder.GetTransform(), false);
    parent = holder;
    _rigidbody->SetIsKinematic(true);
    _meshCollider->SetEnabled(false);
    GetGameObject().SetLayer(HolderLayer);
    // Scale, rotation and position are local to the cell, so they are set after the parent.
    transform.SetLocalScale(_cachingScale / 3.0F);
    transform.SetLocalEulerAngles(rotationIntoModelHolder);
    transform.SetLocalPosition(positionIntoModelHolder);
}

void Model::ReturnModel() {
    _meshCollider->SetEnabled(true);
    _rigidbody->SetIsKinematic(false);
    Engine::Transform& transform = GetTransform();
    // Detached first, so the rotation and position set below are world values and not relative to
    // the cell.
    transform.SetParent(nullptr, true);
    // The cell is told before the link to it is dropped; otherwise it would stay busy and refuse
    // later items.
    if (parent) {
        parent->Clean();
    }
    parent = nullptr;
    transform.SetLocalRotation(Engine::IdentityRotation());
    transform.SetPosition({static_cast<float>(Engine::Random::Range(0, 2)), ReturnHeight,
                           static_cast<float>(Engine::Random::Range(0, 2))});
    GetGameObject().SetLayer(FieldLayer);
    // Stops a highlight pop that is still running, which would fight the growth over the same
    // scale.
    Engine::DOKill(transform);
    Engine::DOScale(transform, _cachingScale, ReturnScaleSeconds);
}

void Model::Remove(std::function<void(Model&)> onRemoved) {
    StartCoroutine(RemoveRoutine(std::move(onRemoved)));
}

// onRemoved is taken by value so that it outlives the waits; a reference could dangle by then.
Engine::Task<> Model::RemoveRoutine(std::function<void(Model&)> onRemoved) {
    co_await Engine::Delay(RemoveStepSeconds);
    _particlesFactory->Instantiate(Services::ParticlesNames::CollectItems, EffectPosition());
    co_await Engine::Delay(RemoveStepSeconds);
    // The cell is freed first, so it is already empty when onRemoved runs. The item is destroyed
    // last, because the callback still receives it.
    if (parent) {
        parent->Clean();
    }
    if (onRemoved) {
        onRemoved(*this);
    }
    Kill();
}

void Model::Kill() {
    Engine::Destroy(GetGameObject());
}

void Model::AddForce() {
    if (!isCullDown) {
        StartCoroutine(ImpulseRoutine());
    }
}

Engine::Task<> Model::ImpulseRoutine() {
    // Held through the whole wait: if the push is due after 0.7 s, a second shake at 0.2 s is
    // ignored. After the push, shakes count again.
    isCullDown = true;
    co_await Engine::Delay(Engine::Random::Range(0.0F, 1.0F));
    _rigidbody->AddForce({0.0F, ShakeImpulse, 0.0F}, Engine::ForceMode::Impulse);
    isCullDown = false;
}

Engine::Task<> Model::FallDown(float waitTime) {
    const Engine::Vector3 away = LeaveStand();
    // LeaveStand places the item while it is still kinematic; it is released before the push,
    // since forces do not move a kinematic body.
    _rigidbody->SetIsKinematic(false);
    const Engine::Quaternion rotation = GetTransform().Rotation();
    // The x, y and z parts of a unit quaternion form a vector no longer than 1, so the item's
    // current turn only varies the push of 5 away from the viewer.
    _rigidbody->AddForce(Engine::Vector3(rotation.x, rotation.y, rotation.z) + away * FallImpulse,
                         Engine::ForceMode::Impulse);
    co_await Engine::Delay(waitTime);
}

// A stand lies in the window's plane, far beyond the field; the item leaves it at the point above the field
// that the player sees it at, at its size on the field, and falls from there. Returns the viewer's forward.
Engine::Vector3 Model::LeaveStand() {
    Engine::Transform& transform = GetTransform();
    const Engine::Camera* viewer = Engine::Camera::WithTag(Content::PlayField::CameraTag);
    if (!viewer) {
        viewer = Engine::Camera::Main();
    }
    // The growth on the stand may still be running and would overwrite the field size set below.
    Engine::DOKill(transform);
    // Among the level's other items on the field, which a shake reaches.
    const ShakeDetector* field = Engine::FindObjectOfType<ShakeDetector>();
    // The world position is kept, because the line of sight below is measured to the item's place
    // on the stand.
    transform.SetParent(field ? &field->GetTransform() : nullptr, true);
    transform.SetLocalScale(_cachingScale);
    if (!viewer) {
        return {0.0F, 0.0F, -1.0F};
    }
    const Engine::Transform& eye = viewer->GetTransform();
    const Engine::Vector3 forward = eye.Forward();
    const Engine::Vector3 from = eye.Position();
    const Engine::Vector3 along = transform.Position() - from;
    // Where the line of sight to the item crosses the drop height, kept inside the walls.
    const float reach = std::abs(along.y) > 1e-4F ? (from.y - StandDropHeight) / -along.y : 0.0F;
    // An eye at height 16 with the item 20 lower gives a reach of (16 - 6) / 20 = 0.5, so the item
    // goes halfway along the line of sight. A nearly level line, or one that meets the drop height
    // only behind the eye, gives no positive reach, and the item drops above the origin instead.
    Engine::Vector3 at = reach > 0.0F ? from + along * reach : Engine::Vector3(0.0F, StandDropHeight, 0.0F);
    using Content::PlayField;
    at.x = std::clamp(at.x, PlayField::MinX + StandDropMargin, PlayField::MaxX - StandDropMargin);
    at.z = std::clamp(at.z, PlayField::MinZ + StandDropMargin, PlayField::MaxZ - StandDropMargin);
    at.y = StandDropHeight;
    transform.SetPosition(at);
    return forward;
}

Engine::Task<> Model::SetModelToNewItemHolder(NewItemsModelHolder& holder) {
    Engine::Transform& transform = GetTransform();
    transform.SetParent(&holder.GetTransform(), false);
    _rigidbody->SetIsKinematic(true);
    transform.SetLocalPosition(positionIntoNewItemWindow);
    // Read before the scale is zeroed, since it becomes the full size for later moves; the item
    // must therefore arrive at full size. A scale of 1.8 grows to 1.8 / 1.8 = 1 on the stand.
    _cachingScale = transform.LocalScale();
    transform.SetLocalScale(Engine::Vector3(0.0F));
    GetGameObject().SetLayer(NewItemsLayer);
    transform.SetLocalEulerAngles(rotationIntoNewItemWindow);
    Engine::DOScale(transform, _cachingScale / NewItemsScaleDivisor, NewItemsScaleSeconds);
    co_await Engine::Delay(NewItemsScaleSeconds);
}

void Model::SetTransformAndRotation() {
    const Engine::Transform& transform = GetTransform();
    rotationIntoModelHolder = transform.LocalEulerAngles();
    // Divided by 3 because the item itself is shrunk to a third in a cell: a coordinate of 0.5
    // becomes 0.16667 and is stored as 0.167.
    const Engine::Vector3 position = transform.LocalPosition() / 3.0F;
    positionIntoModelHolder = {RoundToThousandths(position.x), RoundToThousandths(position.y),
                               RoundToThousandths(position.z)};
}

void Model::Highlight() {
    if (_renderer) {
        Engine::MeshRenderer& renderer = *_renderer;
        renderer.tint = HighlightTint;
        Engine::Tweens::To<Engine::Color>([&renderer] { return renderer.tint; },
                                          [&renderer](const Engine::Color& tint) { renderer.tint = tint; },
                                          Engine::Color::White(), HighlightSeconds, renderer);
    }
    // Sized for an item in a cell: with a full scale of 0.9 the cell size is 0.3 and the pop 0.3 *
    // 0.35 = 0.105.
    Engine::DOPunchScale(GetTransform(), _cachingScale / 3.0F * HighlightPop, HighlightSeconds, 6, 0.5F);
}

Engine::Vector3 Model::EffectPosition() const {
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Camera* viewer = Engine::Camera::Main();
    if (!viewer) {
        return position + Engine::Vector3(0.0F, 0.0F, -EffectDistance);
    }
    const Engine::Vector3 towardsViewer = viewer->GetTransform().Position() - position;
    const float distance = glm::length(towardsViewer);
    // With the camera 10 units away the burst moves 1.2 units, 12 percent of the way. An item no
    // farther than EffectDistance keeps its own position, so the burst does not pass the camera
    // and a zero distance is never divided by.
    return distance > EffectDistance ? position + towardsViewer / distance * EffectDistance : position;
}

} // namespace GameLogic
