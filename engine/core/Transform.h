#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// The order of children is their sibling order (also the draw order of UI).
// The world matrix and rotation are kept once worked out, and forgotten down the subtree when a pose or a
// parent above changes: reading them costs one product with the parent's kept value, not the whole chain.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    [[nodiscard]] const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    [[nodiscard]] const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    [[nodiscard]] const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    [[nodiscard]] Vector3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(const Vector3& position);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    [[nodiscard]] Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] Matrix4x4 LocalMatrix() const;
    [[nodiscard]] Matrix4x4 LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& direction) const;
    [[nodiscard]] Vector3 Forward() const { return TransformDirection({0, 0, 1}); }
    [[nodiscard]] Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    [[nodiscard]] Vector3 Right() const { return TransformDirection({1, 0, 0}); }

    [[nodiscard]] Transform* Parent() const { return _parent; }
    // Whether this is a RectTransform (RectTransform::Of casts): a test the UI makes for every element it
    // draws, too often for a dynamic cast.
    [[nodiscard]] bool IsRect() const { return _isRect; }
    // Moves this object under parent (null: to the top of its scene), keeping its world pose if asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform& Root();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
    [[nodiscard]] Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    [[nodiscard]] std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;

    // Left out of the 2D pass with everything under it, while its layout and components run as before: set
    // by a scroll list for its rows outside the viewport.
    [[nodiscard]] bool IsDrawCulled() const { return _drawCulled; }
    void SetDrawCulled(bool culled) { _drawCulled = culled; }

protected:
    // For RectTransform, which says so at construction.
    struct RectKind {};
    explicit Transform(RectKind) : _isRect(true) {}

    // Hooks for derived transforms (layout) that must know when the hierarchy or the pose changed.
    virtual void OnHierarchyChanged() {}
    virtual void OnPoseChanged() {}

private:
    friend class World;
    friend class GameObject;

    void Adopt(Transform& from);
    void RemoveChild(Transform& child);
    void PoseChanged();
    // Forgets the kept world values here and below. A transform that keeps one always has a parent that
    // keeps it too, so the walk stops where nothing is kept.
    void ForgetWorldPose();

    const bool _isRect = false;
    Vector3 _localPosition{0.0F};
    Quaternion _localRotation = IdentityRotation();
    Vector3 _localScale{1.0F};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld{1.0F};
    mutable Quaternion _rotation = IdentityRotation();
    mutable bool _matrixKept = false;
    mutable bool _rotationKept = false;
    bool _drawCulled = false;
};

} // namespace Engine
