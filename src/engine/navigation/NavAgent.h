#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Plans paths over the NavMesh for a body that something else moves. Enabling it snaps it to the mesh at once.
class NavAgent final : public Component {
public:
    float speed = 3.5F;
    float stoppingDistance = 0;
    float radius = 0.4F;
    float height = 1.8F;
    /// A stopped agent keeps its path but wants to go nowhere.
    bool isStopped = false;

    bool IsOnNavMesh() const;
    /// Tells the agent where its body is now; once a frame.
    void SetSimulatedPosition(Vec3 position);
    /// Puts the agent on the mesh near `position` and clears its path. False when there is no mesh there.
    bool Warp(Vec3 position);

    /// Finds the path within this call. An unreachable goal gives a path to the nearest reachable point.
    void SetDestination(Vec3 destination);
    void ResetPath();
    /// Along the path; 0 without one.
    float RemainingDistance() const;
    /// The next corner of the path.
    Vec3 SteeringTarget() const;
    /// Toward that corner at `speed`; zero without a path.
    Vec3 DesiredVelocity() const;
    /// How fast the body really moves; 0 while disabled.
    float CurrentSpeed() const;
};

} // namespace Engine
