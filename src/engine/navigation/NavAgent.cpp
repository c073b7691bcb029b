#include "engine/navigation/NavAgent.h"

#include "engine/core/Time.h"
#include "engine/navigation/NavRegion.h"

#include <DetourPathCorridor.h>

namespace Engine {
namespace {

constexpr int MaxPathPolygons = 256;
constexpr int MaxCorners = 32;
/// How far from its body an agent looks for the mesh when it is enabled or warped.
constexpr Vec3 SnapExtents{2, 2, 2};
/// How far from the mesh a destination may lie; farther ones give no path at all.
constexpr Vec3 DestinationExtents{10, 20, 10};
/// A body this far from where the agent stands has been put somewhere else, rather than walked there.
constexpr float LostDistance = 1;
/// Closer than this to its goal, an agent wants to go nowhere.
constexpr float ArrivalDistance = 0.01F;

/// The live agents, so that they can look for a mesh that is baked after them.
std::vector<Handle<NavAgent>>& LiveAgents() {
    static std::vector<Handle<NavAgent>> agents;
    std::erase(agents, nullptr);
    return agents;
}

} // namespace

/// Where an agent stands, and the corridor of polygons that leads it to its goal.
struct NavAgent::Track {
    Handle<NavMesh> mesh;
    std::shared_ptr<const NavRegion> region;
    dtPathCorridor corridor;
    bool hasPath = false;

    Track(const NavLocation& location) : mesh(location.mesh), region(location.region) {
        corridor.init(MaxPathPolygons);
        corridor.reset(location.point.polygon, ToDetour(location.point.position));
    }

    Vec3 Position() const { return {corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]}; }

    /// The corners of the path ahead, the last one on the goal.
    std::vector<Vec3> Corners() {
        std::array<Vec3, MaxCorners> corners;
        std::array<unsigned char, MaxCorners> flags{};
        std::array<dtPolyRef, MaxCorners> polygons{};
        const int count = corridor.findCorners(&corners[0].x, flags.data(), polygons.data(), MaxCorners,
                                               &region->Query(), &region->Filter());
        std::vector<Vec3> ahead(corners.begin(), corners.begin() + count);
        const Vec3 target{corridor.getTarget()[0], corridor.getTarget()[1], corridor.getTarget()[2]};
        if (ahead.empty() || !(flags[std::size_t(count - 1)] & DT_STRAIGHTPATH_END))
            ahead.push_back(target);
        return ahead;
    }
};

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() = default;

NavAgent::Track* NavAgent::LiveTrack() const {
    return IsActiveAndEnabled() && _track && _track->mesh && _track->mesh->IsActiveAndEnabled() ? _track.get()
                                                                                                : nullptr;
}

bool NavAgent::IsOnNavMesh() const {
    return LiveTrack() != nullptr;
}

bool NavAgent::Snap(Vec3 position) {
    const std::optional<NavLocation> found = FindOnMeshes(position, SnapExtents);
    if (!found) {
        _track.reset();
        return false;
    }
    _track = std::make_unique<Track>(*found);
    return true;
}

void NavAgent::OnEnable() {
    LiveAgents().emplace_back(this);
    _bodyPosition = Object().Position();
    _bodyTime = -1;
    _currentSpeed = 0;
    Snap(_bodyPosition);
}

void NavAgent::OnDisable() {
    std::erase(LiveAgents(), this);
    _track.reset();
    _currentSpeed = 0;
}

void NavAgent::FindMeshes() {
    for (NavAgent* agent : LiveAgents())
        if (!agent->IsOnNavMesh())
            agent->Snap(agent->_bodyPosition);
}

void NavAgent::SetSimulatedPosition(Vec3 position) {
    if (!IsActiveAndEnabled() || !IsFinite(position))
        return;
    const double now = Time::Now();
    if (_bodyTime >= 0 && now > _bodyTime)
        _currentSpeed = glm::distance(position, _bodyPosition) / float(now - _bodyTime);
    if (_bodyTime < 0 || now > _bodyTime)
        _bodyTime = now;
    _bodyPosition = position;

    Track* track = LiveTrack();
    if (!track)
        return;
    if (glm::distance(Horizontal(track->Position()), Horizontal(position)) <= LostDistance) {
        track->corridor.movePosition(ToDetour(position), &track->region->Query(), &track->region->Filter());
        return;
    }
    // Put somewhere else: it stands where it now is, and heads for the same goal from there.
    const bool hadPath = track->hasPath;
    if (Snap(position) && hadPath)
        SetDestination(_destination);
}

bool NavAgent::Warp(Vec3 position) {
    if (!IsActiveAndEnabled() || !IsFinite(position))
        return false;
    _bodyPosition = position;
    return Snap(position);
}

void NavAgent::SetDestination(Vec3 destination) {
    _destination = destination;
    Track* track = LiveTrack();
    if (!track)
        return;
    track->hasPath = false;
    const NavRegion& region = *track->region;
    const std::optional<NavPoint> goal = region.Nearest(destination, DestinationExtents);
    const dtPolyRef start = track->corridor.getFirstPoly();
    std::array<dtPolyRef, MaxPathPolygons> path{};
    int count = 0;
    if (!goal ||
        dtStatusFailed(region.Query().findPath(start, goal->polygon, track->corridor.getPos(), ToDetour(goal->position),
                                               &region.Filter(), path.data(), &count, MaxPathPolygons)) ||
        count == 0)
        return;
    // Short of an unreachable goal, the path ends at the point of its last polygon nearest to it.
    Vec3 end = goal->position;
    if (path[std::size_t(count - 1)] != goal->polygon)
        region.Query().closestPointOnPoly(path[std::size_t(count - 1)], ToDetour(goal->position), &end.x, nullptr);
    track->corridor.setCorridor(ToDetour(end), path.data(), count);
    track->hasPath = true;
}

bool NavAgent::HasPath() const {
    const Track* track = LiveTrack();
    return track && track->hasPath;
}

void NavAgent::ResetPath() {
    if (_track) {
        _track->hasPath = false;
        _track->corridor.reset(_track->corridor.getFirstPoly(), _track->corridor.getPos());
    }
}

Vec3 NavAgent::Position() const {
    const Track* track = LiveTrack();
    return track ? track->Position() : _bodyPosition;
}

float NavAgent::RemainingDistance() const {
    Track* track = LiveTrack();
    if (!track || !track->hasPath)
        return 0;
    float distance = 0;
    Vec3 from = track->Position();
    for (const Vec3& corner : track->Corners()) {
        distance += glm::distance(from, corner);
        from = corner;
    }
    return distance;
}

Vec3 NavAgent::SteeringTarget() const {
    Track* track = LiveTrack();
    if (!track || !track->hasPath)
        return Position();
    return track->Corners().front();
}

Vec3 NavAgent::DesiredVelocity() const {
    if (!HasPath() || isStopped)
        return {};
    const float remaining = RemainingDistance();
    if (remaining <= std::max(stoppingDistance, ArrivalDistance))
        return {};
    return Normalized(SteeringTarget() - Position()) * speed;
}

float NavAgent::CurrentSpeed() const {
    return IsActiveAndEnabled() ? _currentSpeed : 0;
}

} // namespace Engine
