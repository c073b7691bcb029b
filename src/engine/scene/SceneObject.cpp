/*
 * Builds, moves, switches and tears down the nodes of the scene tree. A node sits in one list, its
 * parent's children or the scene's roots, and both reparenting and destruction take it out of
 * there. World transforms are cached: a setter marks the subtree stale, and the next read
 * recomputes what it needs from the parents down. Active flags are instead pushed down the subtree
 * at once, after which the affected components reconcile. Destroy only queues an object with the
 * scene; DestroyTogether runs the hooks and frees.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cassert>

namespace Engine {
namespace {

/// Owns the timer of DestroyAfter.
class Lifetime final : public Component {};

} // namespace

SceneObject::SceneObject(std::string name, SceneObject* parent, bool active)
    : _name(std::move(name)), _parent(parent), _layer(parent ? parent->_layer : Layer::Default), _isActiveSelf(active) {
    // A new root stays off while the scene is building; a child follows its parent. No component
    // exists yet, so this flag owes no hooks.
    _isActiveInHierarchy = active && (parent ? parent->_isActiveInHierarchy : !Scene::Get()._isBuilding);
    Siblings().push_back(this);
}

SceneObject& SceneObject::Create(std::string name) {
    return *new SceneObject(std::move(name), nullptr, true);
}

SceneObject& SceneObject::CreateInactive(std::string name) {
    return *new SceneObject(std::move(name), nullptr, false);
}

SceneObject& SceneObject::AddChild(std::string name, Vec3 localPosition, Quat localRotation) {
    SceneObject& child = *new SceneObject(std::move(name), this, true);
    child._localPosition = localPosition;
    child._localRotation = localRotation;
    return child;
}

void SceneObject::Destroy() {
    if (!std::exchange(_isDoomed, true))
        Scene::Get()._doomedObjects.emplace_back(this);
}

void SceneObject::DestroyAfter(float seconds) {
    GetOrAdd<Lifetime>().After(seconds, [this] { Destroy(); });
}

void SceneObject::DestroyImmediately() {
    DestroyTogether({this});
}

bool SceneObject::IsDoomed() const {
    return _isDoomed || (_parent && _parent->IsDoomed());
}

void SceneObject::DestroyTogether(const std::vector<Handle<SceneObject>>& objects) {
    std::vector<Handle<Component>> components;
    for (SceneObject* object : objects) {
        if (!object)
            continue;
        object->_isDoomed = true;
        for (Component* component : object->GetAllInChildren<Component>(Inactive::Include)) {
            component->_isFinishing = true;
            components.emplace_back(component);
        }
    }

    // Nothing is freed until every hook has run, so hooks may still talk to their neighbours.
    for (Component* component : components)
        if (component)
            component->Disable();
    for (Component* component : components)
        if (component)
            component->Finish();
    for (SceneObject* object : objects) {
        if (!object)
            continue;
        std::erase(object->Siblings(), object);
        object->Free();
    }
}

void SceneObject::Free() {
    ExpireHandles();
    for (SceneObject* child : std::exchange(_children, {}))
        child->Free();
    while (!_components.empty()) {
        // Components go last added first, each taken off the list before it dies, so a search on
        // this object no longer finds it.
        const std::unique_ptr<Component> last = std::move(_components.back());
        _components.pop_back();
        last->ExpireHandles();
        last->CancelTasks(false);
    }
    delete this;
}

// Under an inactive parent only the object's own flag changes: PropagateActive finds the hierarchy
// flag as it was and lists no components.
void SceneObject::SetActive(bool active) {
    if (std::exchange(_isActiveSelf, active) != active)
        RefreshActive(std::array{this});
}

void SceneObject::RefreshActive(std::span<SceneObject* const> objects) {
    // All flags first, so that a search made by an early hook finds the components whose own hooks are still to come.
    std::vector<Handle<Component>> affected;
    for (SceneObject* object : objects)
        object->PropagateActive(affected);
    for (Component* component : affected)
        if (component)
            component->Reconcile();
}

void SceneObject::PropagateActive(std::vector<Handle<Component>>& affected) {
    const bool mayBeActive = _parent ? _parent->_isActiveInHierarchy : _isPersistent || !Scene::Get()._isBuilding;
    const bool active = _isActiveSelf && mayBeActive;
    // Descendants depend on what lies above only through this flag, so if it stays the same theirs
    // do too and the walk can stop.
    if (std::exchange(_isActiveInHierarchy, active) == active)
        return;
    for (const auto& component : _components)
        affected.emplace_back(*component);
    for (SceneObject* child : _children)
        child->PropagateActive(affected);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    // Stored before it is reconciled, so that its creation hook can already find it with Get.
    _components.emplace_back(std::move(component))->Reconcile();
}

// The component must be on this object, as the search result is used unchecked. Its destructor
// runs on return, after the list has closed up.
void SceneObject::Remove(const Component& component) {
    const auto found = std::ranges::find(_components, &component, &std::unique_ptr<Component>::get);
    const std::unique_ptr<Component> removed = std::move(*found);
    _components.erase(found);
}

// The answer follows `_parent`, so an object must leave its old list before that field changes and
// join the new one after.
std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : Scene::Get()._roots;
}

SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

// A child's whole subtree comes before the next child: with children A and B, where A has a child
// also named B, asking for B returns the one under A.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : _children)
        if (SceneObject* found = child->_name == name ? child : child->FindDescendant(name))
            return found;
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent) {
    assert((!parent || !parent->IsWithin(*this)) && "An object cannot be put below itself");
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    InvalidateWorld();
    RefreshActive(std::array{this});
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(_localPosition, position) != position)
        InvalidateWorld();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(_localRotation, rotation) != rotation)
        InvalidateWorld();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(_localScale, scale) != scale)
        InvalidateWorld();
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->PointToLocal(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // The conjugate inverts a unit quaternion: under a parent turned 90 degrees, a world turn of
    // 120 about the same axis becomes a local 30.
    SetLocalRotation(glm::normalize(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation));
}

void SceneObject::SetPlacement(const Placement& placement) {
    SetPosition(placement.position);
    SetRotation(placement.rotation);
}

Quat SceneObject::Rotation() const {
    LocalToWorld();
    return _worldRotation;
}

Vec3 SceneObject::WorldScale() const {
    const Mat4& matrix = LocalToWorld();
    // The columns are the local axes in world space. Lengths lose the sign, so a mirrored axis of
    // scale -2 reads as 2.
    return {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
}

const Mat4& SceneObject::LocalToWorld() const {
    if (_isWorldStale) {
        const Mat4 local = Compose(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        // Reads the parent's cached rotation directly, which is fresh only because the line above
        // has just called its LocalToWorld.
        _worldRotation = _parent ? _parent->_worldRotation * _localRotation : _localRotation;
        _isWorldStale = false;
    }
    return _localToWorld;
}

Mat4 SceneObject::WorldToLocal() const {
    return glm::affineInverse(LocalToWorld());
}

void SceneObject::InvalidateWorld() {
    // A stale object has only stale descendants, so the walk may stop here. Components hear of no
    // further change until the transform has been read again.
    if (std::exchange(_isWorldStale, true))
        return;
    for (const auto& component : _components)
        component->OnTransformChanged();
    for (SceneObject* child : _children)
        child->InvalidateWorld();
}

SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Placement& placement, SceneObject* parent) {
    SceneObject& object = objectTemplate();
    assert(!object.IsActiveSelf() && "A template returns its root inactive");
    if (parent)
        object.SetParent(parent);
    object.SetLocalPosition(placement.position);
    object.SetLocalRotation(placement.rotation);
    // Activated last, so that creation hooks see the final parent and transform.
    object.SetActive(true);
    return object;
}

} // namespace Engine
