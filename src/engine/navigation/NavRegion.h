#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <vector>

// The navigation folder's own view of baked surfaces. Nothing outside src/engine/navigation includes this.
namespace Engine {

/// A point on a baked surface, and the polygon that holds it.
struct NavPoint {
    Vec3 position;
    dtPolyRef polygon = 0;
};

/// The baked surface of one place, with the query object that searches it. Main thread only.
class NavRegion {
public:
    /// What a baked surface is made for.
    struct Settings {
        Bounds bounds;
        float agentRadius = 0.4F;
        float agentHeight = 1.8F;
        float maxStep = 0.3F;
        float maxSlope = 45;
    };

    /// A solid box whose inside is no place to walk, even where its floor has room.
    struct Solid {
        /// The corners of its outline seen from above, in order.
        std::vector<Vec2> outline;
        float bottom = 0;
        float top = 0;
    };

    /// Null when nothing walkable lies within the bounds. `corners` holds triangles, three corners each.
    static std::shared_ptr<NavRegion> Bake(const Settings& settings, const std::vector<Vec3>& corners,
                                           const std::vector<Solid>& solids);

    NavRegion(const NavRegion&) = delete;
    NavRegion& operator=(const NavRegion&) = delete;
    ~NavRegion();

    dtNavMeshQuery& Query() const { return *_query; }
    const dtQueryFilter& Filter() const { return _filter; }

    /// The nearest point of the surface within the box of half size `extents` around `point`.
    std::optional<NavPoint> Nearest(Vec3 point, Vec3 extents) const;

private:
    NavRegion() = default;

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtQueryFilter _filter;
};

inline const float* ToDetour(const Vec3& v) {
    return &v.x;
}

/// A point on one of the scene's enabled meshes.
struct NavLocation {
    Handle<NavMesh> mesh;
    std::shared_ptr<const NavRegion> region;
    NavPoint point;
};

/// The nearest point of any enabled mesh within the box of half size `extents` around `point`.
std::optional<NavLocation> FindOnMeshes(Vec3 point, Vec3 extents);

} // namespace Engine
