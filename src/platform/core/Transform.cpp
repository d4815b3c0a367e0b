// Transform: world pose from the parent chain, re-parenting, and lookup of children.
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace rd {

namespace {

// Derives world pose from local pose by walking the parent chain, and turns world values back into
// local ones by undoing that walk. Nothing is cached, so a change to an ancestor shows in the next
// read. Re-parenting and sibling moves keep two views of the hierarchy in step: a child's parent
// pointer and its parent's ordered child list. SetParent also tells the engine when the move
// changes the object's scene or whether it is active.
float SafeDivide(float value, float by) {
    // An axis scaled to 0 has no inverse; giving 0 keeps infinities and NaN out of the local
    // values computed from it.
    return by == 0 ? 0 : value / by;
}

Vector3 Divide(const Vector3& v, const Vector3& by) {
    return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y), SafeDivide(v.z, by.z)};
}

}  // namespace

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 p = point;
    for (const Transform* t = this; t; t = t->parent_) {
        // Order matters: scale, then rotate, then move. Unrotated, with scale 2 and position (1,
        // 0, 0), the point (3, 0, 0) becomes 2 × 3 + 1 = 7 on x.
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // The recursion reaches the root first, so the outermost transform is undone before the inner
    // ones. Each level reverses TransformPoint: x = 7 gives (7 − 1) / 2 = 3.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(point) : point;
    return Divide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Ancestors multiply from the left, so their turns apply after those below them.
    for (const Transform* t = parent_; t; t = t->parent_)
        q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent × local, so the parent's inverse on the left leaves the local part.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = Vector3::Scale(t->localScale_, s);
    return s;
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // Rotation alone is applied, so a Self offset follows the object's axes but keeps its length
    // whatever the scale.
    const Vector3 step = relativeTo == Space::Self ? rotation() * offset : offset;
    SetPosition(position() + step);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        localRotation_ = localRotation_ * turn;
    } else {
        SetRotation(turn * rotation());
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on a transform with a parent being listed in that parent's children; erasing at end()
    // would be undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (!gameObject()->alive() || (parent && !parent->gameObject()->alive())) {
        Debug::LogWarning("Cannot re-parent '", name(),
                          "': it or its new parent is being destroyed");
        return;
    }
    // Also refuses the transform itself as parent. A cycle would keep every loop up the parent
    // chain from ending.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogWarning("Cannot make '", name(), "' a child of its own descendant '",
                          parent->name(), "'");
        return;
    }
    GameObject& object = *gameObject();
    // Activity and world pose come from the old parent chain, so they must be read before Detach.
    const bool wasActive = object.activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Detach();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        Engine::current().MoveToScene(object, parent->gameObject()->scene());
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent of 2 becomes a local 3.
        localScale_ = parent ? Divide(worldScale, parent->lossyScale()) : worldScale;
    }

    // The engine hears of the move only if it flips the effective state; moving between two active
    // parents triggers neither call.
    const bool nowActive =
        object.activeSelf() && (!parent || parent->gameObject()->activeInHierarchy());
    if (wasActive && !nowActive) {
        Engine::current().OnDeactivated(object);
    } else if (!wasActive && nowActive) {
        object.RefreshActiveInHierarchy();
        Engine::current().OnActivated(object);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogWarning("Child index ", index, " is out of range: '", name(), "' has ",
                          childCount(), " children");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int last = static_cast<int>(siblings.size());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Values
    // outside the range go to the nearest end.
    siblings.insert(siblings.begin() + std::clamp(index, 0, last), this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto& kids = at->children_;
        // The first match in sibling order is taken with no backtracking: if two children share a
        // name, the second is never searched for the rest of the path.
        auto found = std::find_if(kids.begin(), kids.end(),
                                  [&](const Transform* child) { return child->name() == step; });
        if (found == kids.end()) return nullptr;
        at = *found;
    }
    // An empty path never leaves this transform and gives null, not the transform itself.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace rd
