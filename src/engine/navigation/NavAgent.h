#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

class NavMesh;

/// Plans paths over the NavMesh for a body that something else moves. Enabling it snaps it to the mesh at once.
class NavAgent final : public Component {
public:
    NavAgent();
    ~NavAgent() override;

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
    /// Paths are found within SetDestination, so none is ever waiting.
    bool PathPending() const { return false; }
    bool HasPath() const;
    /// The last point asked for by SetDestination.
    Vec3 Destination() const { return _destination; }
    void ResetPath();
    /// Where the agent stands on the mesh: the nearest point to its body that it could reach.
    Vec3 Position() const;
    /// Along the path; 0 without one.
    float RemainingDistance() const;
    /// The next corner of the path.
    Vec3 SteeringTarget() const;
    /// Toward that corner at `speed`; zero without a path.
    Vec3 DesiredVelocity() const;
    /// How fast the body really moves; 0 while disabled.
    float CurrentSpeed() const;

private:
    friend class NavMesh;
    struct Track;

    void OnEnable() override;
    void OnDisable() override;
    /// Puts the agent on the nearest mesh near `position`, without a path. False, and off the mesh, when none is near.
    bool Snap(Vec3 position);
    /// Called when a mesh is baked or goes: agents that stand on no mesh look again.
    static void FindMeshes();
    Track* LiveTrack() const;

    std::unique_ptr<Track> _track;
    Vec3 _destination;
    Vec3 _bodyPosition;
    double _bodyTime = -1;
    float _currentSpeed = 0;
};

} // namespace Engine
