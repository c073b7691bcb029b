#pragma once

#include "engine/scene/SceneObject.h"

#include <optional>

namespace Engine {

class NavRegion;

/// The walkable surface of a scene. It is baked, when created, from the scene's solid colliders, so its fields are set
/// before its object is activated. Characters and loose bodies are left out, as are the insides of tall boxes.
class NavMesh final : public Component {
public:
    /// The point of the scene's mesh nearest to `point`, if there is one within `radius`.
    static std::optional<Vec3> SamplePosition(Vec3 point, float radius);

    /// Which colliders are baked.
    LayerMask layers;
    /// The boxes within which a surface is baked, each a place of its own.
    std::vector<Bounds> regions;
    float agentRadius = 0.4F;
    float agentHeight = 1.8F;
    float maxStep = 0.3F;
    float maxSlope = 45;

    /// The places baked at creation; empty when nothing walkable was found.
    const std::vector<std::shared_ptr<const NavRegion>>& BakedRegions() const { return _baked; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Bake();

    std::vector<std::shared_ptr<const NavRegion>> _baked;
};

} // namespace Engine
