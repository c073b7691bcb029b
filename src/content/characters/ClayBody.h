#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/render/Renderer.h"
#include "game/Prelude.h"

#include <span>

namespace Content {

/// One bone of the clay figure's skeleton, where it stands in the pose the body was modelled in.
struct SkeletonBone {
    std::string_view name;
    /// -1 for the root bone.
    int parent = -1;
    /// Relative to the figure's feet.
    Vec3 position;
};

/// A rectangle of the body's texture into which one part of the body is unwrapped. The rectangles never overlap and
/// leave gutters between them wider than the largest brush.
struct BodyChart {
    std::string_view part;
    Vec2 min;
    Vec2 max;

    bool Contains(Vec2 uv) const { return uv.x >= min.x && uv.y >= min.y && uv.x <= max.x && uv.y <= max.y; }
};

/// A smooth white clay figure, 1.8 m tall, with friendly proportions: one closed skinned mesh on a humanoid skeleton,
/// unwrapped so that painting it is even everywhere.
namespace ClayBody {

/// The figure's height, from the soles to the top of the head.
inline constexpr float Height = 1.8F;
/// The texture size the charts are laid out for, and the gap between charts and around the edge, in its pixels.
inline constexpr int TextureSize = 1024;
inline constexpr int ChartGutter = 48;
inline constexpr int ChartMargin = 24;

/// Every bone, parents before children.
std::span<const SkeletonBone> Skeleton();
/// Shared by every figure; skinned to Skeleton() in its order.
const MeshPtr& Mesh();
const std::vector<BodyChart>& Charts();
/// The chart that holds `uv`, or null in a gutter.
const BodyChart* ChartAt(Vec2 uv);

/// A pose in which every bone stands as modelled, for clips to change.
Pose RestPose();
/// Where each vertex of the mesh is in `pose`, relative to the feet.
std::vector<Vec3> PosedPositions(const Pose& pose);

/// The figure below `parent`: an object "Model" carrying the animator, the skeleton from "Hips" down, and "Body", which
/// carries the skinned renderer and has its origin at the feet. `material` colours the body.
struct Figure {
    Handle<SceneObject> model;
    Handle<SceneObject> body;
    Handle<Animator> animator;
    Handle<SkinnedMeshRenderer> renderer;
};
Figure Build(SceneObject& parent, MaterialPtr material);

} // namespace ClayBody
} // namespace Content
