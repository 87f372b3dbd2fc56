/*
 * Keeps a local pose and derives the world pose from it through the parent chain. The local
 * setters store a value and go through PoseChanged, which drops the cached world values of the
 * subtree before the virtual hook runs; reading a world value fills its cache again. The world
 * setters convert into the parent's space and call the local ones. Hierarchy edits must keep two
 * raw links in step, a child's _parent and the parent's _children.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    PoseChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // The matrix conversion and the products in Rotation() expect a unit quaternion; another
    // length would distort the pose.
    _localRotation = glm::normalize(rotation);
    PoseChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    PoseChanged();
}

void Transform::PoseChanged() {
    ForgetWorldPose();
    OnPoseChanged();
}

void Transform::ForgetWorldPose() {
    if (!_matrixKept && !_rotationKept) {
        return;
    }
    _matrixKept = false;
    _rotationKept = false;
    for (Transform* child : _children) {
        child->ForgetWorldPose();
    }
}

Matrix4x4 Transform::LocalMatrix() const {
    // Translate * rotate * scale: a point is scaled first, then turned, then moved.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0F), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (!_matrixKept) {
        _localToWorld = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _matrixKept = true;
    }
    return _localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    if (!_rotationKept) {
        _rotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationKept = true;
    }
    return _rotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so local is inverse(parent) * world; the order matters
    // because quaternion products do not commute.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies axis by axis and ignores rotation, so a turned child under an unevenly scaled parent
// gets an approximation. Nothing is cached; each call climbs to the root.
Vector3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(LocalToWorldMatrix() * Vector4(point, 1.0F));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.0F));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Debug::LogError("Cannot make '" + GetGameObject().Name() + "' a child of its own descendant");
        return;
    }
    // Taken before the links change, while the getters still follow the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (_parent) {
        _parent->RemoveChild(*this);
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
    }
    ForgetWorldPose();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3(1.0F);
        // A world scale of 3 under a parent scale of 2 gives a local 1.5. On an axis where the
        // parent's scale is 0 the world value is kept as it is.
        auto divide = [](float a, float b) { return b == 0.0F ? a : a / b; };
        SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    GetGameObject().GetWorld().OnParentChanged(GetGameObject());
    OnHierarchyChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    // The index counts among the other siblings, since this one is taken out first: moving A to 1
    // in A, B, C gives B, A, C. SetAsLastSibling passes 3 here, which is clamped to 2.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    GetGameObject().GetWorld().OnSiblingOrderChanged();
    _parent->OnHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent) {
        SetSiblingIndex(_parent->_children.size());
    }
}

// "Panel/Title" looks for "Title" under the first child named "Panel". A second child of that name
// is not tried if the first has no match.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() == head) {
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// Puts this transform in the place of another: same pose, children and sibling slot. Both
// directions of each link are redirected, and the old transform is left with no parent or
// children.
void Transform::Adopt(Transform& from) {
    _localPosition = from._localPosition;
    _localRotation = from._localRotation;
    _localScale = from._localScale;
    _parent = from._parent;
    _children = std::move(from._children);
    from._children.clear();
    for (Transform* child : _children) {
        child->_parent = this;
        // Nothing is kept here yet, so what the children keep must go too.
        child->ForgetWorldPose();
    }
    if (_parent) {
        std::replace(_parent->_children.begin(), _parent->_children.end(), &from, this);
    }
    from._parent = nullptr;
}

// Leaves the child's own _parent untouched; SetParent overwrites it straight after.
void Transform::RemoveChild(Transform& child) {
    std::erase(_children, &child);
    OnHierarchyChanged();
}

} // namespace Engine
