/*
 * Builds one Detour mesh from loose triangles and finds the nearest point on it. Bake works in a
 * fixed order: ConfigFor turns the agent's sizes into cells, Voxelise finds the open space,
 * ClearInsides strikes out floors within tall boxes, and BuildPolygons makes Detour's bytes from
 * what is left. The boxes must be cleared before the polygons are built, since those cover
 * whatever is still walkable. A failed or empty result ends in a null region.
 */
#include "engine/navigation/NavRegion.h"

#include "engine/core/Log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <numeric>

namespace Engine {
namespace {

/// Cells across: half the agent's radius gives paths that keep their distance from walls, within limits that keep
/// a 50 m place to a few hundred cells on a side.
constexpr float CellsPerRadius = 2;
constexpr float SmallestCell = 0.1F;
constexpr float LargestCell = 0.5F;
constexpr float CellHeight = 0.1F;
/// Islands smaller than this many cells are dropped; regions smaller than the second are merged into neighbours.
constexpr int SmallestIsland = 8 * 8;
constexpr int MergedRegion = 20 * 20;
constexpr float LongestEdge = 12;
constexpr float EdgeError = 1.3F;
// As many as Detour allows; dtCreateNavMeshData refuses more.
constexpr int VerticesPerPolygon = 6;
constexpr float DetailSampleCells = 6;
constexpr float DetailError = 1;
// A path search that runs out of nodes ends with a partial path.
constexpr int SearchNodes = 2048;
constexpr unsigned short Walkable = 1;

// Recast has a separate free function for each type; these pointers call the right one on early
// returns too.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* object) const { Free(object); }
};

template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using Contours = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

rcConfig ConfigFor(const NavRegion::Settings& settings) {
    rcConfig config{};
    // A radius of 0.4 gives cells of 0.2 and a walkableRadius of 2 cells. A radius of 0.1 would
    // give 0.05, which is raised to 0.1.
    config.cs = std::clamp(settings.agentRadius / CellsPerRadius, SmallestCell, LargestCell);
    config.ch = CellHeight;
    config.walkableSlopeAngle = std::clamp(settings.maxSlope, 0.0F, 89.0F);
    // Rounding goes against the agent: height up, climb down. A height of 1.85 needs 19 cells of
    // headroom, and a step of 0.25 climbs only 2. Recast asks for a height of at least 3 cells.
    config.walkableHeight = std::max(3, int(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = std::max(0, int(std::floor(settings.maxStep / config.ch)));
    config.walkableRadius = std::max(0, int(std::ceil(settings.agentRadius / config.cs)));
    config.maxEdgeLen = int(LongestEdge / config.cs);
    config.maxSimplificationError = EdgeError;
    // Counted in cells, so the real area changes with their size: 64 cells of 0.2 cover 2.56
    // square units.
    config.minRegionArea = SmallestIsland;
    config.mergeRegionArea = MergedRegion;
    config.maxVertsPerPoly = VerticesPerPolygon;
    // The detail settings are in world units, unlike the edge settings above, hence the
    // multiplication: 6 cells of 0.2 are 1.2.
    config.detailSampleDist = DetailSampleCells * config.cs;
    config.detailSampleMaxError = DetailError * config.ch;
    const Bounds& bounds = settings.bounds;
    // Reads x, y and z as three floats in a row, so Vec3 must keep that layout.
    std::copy_n(&bounds.min.x, 3, config.bmin);
    std::copy_n(&bounds.max.x, 3, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

/// Voxelises the triangles and keeps the open space above walkable ones.
CompactHeightfield Voxelise(rcContext& context, const rcConfig& config, const std::vector<Vec3>& corners) {
    Heightfield solid{rcAllocHeightfield()};
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch))
        return nullptr;
    // Triangles share no corners, so the indices are simply 0, 1, 2 and so on. Taking the address
    // of corners[0] needs a list that is not empty, which Bake has checked.
    const int triangles = int(corners.size() / 3);
    std::vector<int> indices(corners.size());
    std::iota(indices.begin(), indices.end(), 0);
    // Triangles that are too steep keep RC_NULL_AREA: they are still rasterised and block the way,
    // but nobody can stand on them.
    std::vector<unsigned char> areas(std::size_t(triangles), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, &corners[0].x, int(corners.size()), indices.data(),
                            triangles, areas.data());
    if (!rcRasterizeTriangles(&context, &corners[0].x, int(corners.size()), indices.data(), areas.data(), triangles,
                              *solid, config.walkableClimb))
        return nullptr;
    // Runs before the ledge filter, because it can make spans walkable again that the other has
    // ruled out.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield open{rcAllocCompactHeightfield()};
    // Eroding by the agent's radius keeps the mesh back from walls and drops, so a path can be
    // followed by the agent's centre.
    if (!open || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *open))
        return nullptr;
    return open;
}

/// The floor under a tall solid box is walled in on every side, but would still be baked as an island of its own.
void ClearInsides(rcContext& context, const rcConfig& config, const std::vector<NavRegion::Solid>& solids,
                  float agentHeight, rcCompactHeightfield& open) {
    for (const NavRegion::Solid& solid : solids) {
        // Inside a lower box there is too little headroom for the floor to count as walkable
        // anyway.
        if (solid.top - solid.bottom < agentHeight || solid.outline.size() < 3)
            continue;
        // The height range reaches below the box to catch a floor it stands on. With a climb of 3
        // cells, a box from 0 to 3 clears from -0.4 to 2.8, which spares the surface at 3.
        std::vector<float> outline;
        for (const Vec2& corner : solid.outline)
            outline.insert(outline.end(), {corner.x, solid.bottom, corner.y});
        // The box's own top stays walkable.
        rcMarkConvexPolyArea(&context, outline.data(), int(solid.outline.size()),
                             solid.bottom - float(config.walkableClimb + 1) * config.ch, solid.top - 2 * config.ch,
                             RC_NULL_AREA, open);
    }
}

/// The polygons over the open space, ready for Detour; empty when there are none.
std::vector<unsigned char> BuildPolygons(rcContext& context, const rcConfig& config,
                                         const NavRegion::Settings& settings, rcCompactHeightfield& open) {
    Contours contours{rcAllocContourSet()};
    PolyMesh polygons{rcAllocPolyMesh()};
    PolyMeshDetail detail{rcAllocPolyMeshDetail()};
    // Each step needs the result of the one before, and the chain stops at the first failure. Each
    // allocation is checked just before its first use.
    if (!rcBuildDistanceField(&context, open) ||
        !rcBuildRegions(&context, open, 0, config.minRegionArea, config.mergeRegionArea) || !contours ||
        !rcBuildContours(&context, open, config.maxSimplificationError, config.maxEdgeLen, *contours) || !polygons ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) || !detail ||
        !rcBuildPolyMeshDetail(&context, *polygons, open, config.detailSampleDist, config.detailSampleMaxError,
                               *detail) ||
        polygons->npolys == 0)
        return {};
    // Recast leaves the flags at 0, and Detour's filter passes only polygons that have a flag it
    // includes.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = Walkable;

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in world units, not in the cells that ConfigFor worked out.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxStep;
    std::copy_n(polygons->bmin, 3, params.bmin);
    std::copy_n(polygons->bmax, 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return {};
    // Copied so that Detour's buffer can be freed at once; Bake makes another for the mesh to
    // keep.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

} // namespace

std::shared_ptr<NavRegion> NavRegion::Bake(const Settings& settings, const std::vector<Vec3>& corners,
                                           const std::vector<Solid>& solids) {
    if (corners.size() < 3 || settings.bounds.IsEmpty())
        return nullptr;
    rcContext context{false};
    const rcConfig config = ConfigFor(settings);
    CompactHeightfield open = Voxelise(context, config, corners);
    if (!open)
        return nullptr;
    ClearInsides(context, config, solids, settings.agentHeight, *open);
    std::vector<unsigned char> bytes = BuildPolygons(context, config, settings, *open);
    if (bytes.empty())
        return nullptr;

    std::shared_ptr<NavRegion> region{new NavRegion};
    region->_mesh = dtAllocNavMesh();
    region->_query = dtAllocNavMeshQuery();
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    std::copy(bytes.begin(), bytes.end(), data);
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which will release it with dtFree, so it has
    // to come from dtAlloc. Until init succeeds it still belongs to this function.
    if (!region->_mesh || !region->_query ||
        dtStatusFailed(region->_mesh->init(data, int(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    // The mesh owns the buffer by now, so on failure the region's destructor frees everything.
    if (dtStatusFailed(region->_query->init(region->_mesh, SearchNodes)))
        return nullptr;
    return region;
}

NavRegion::~NavRegion() {
    // The query refers to the mesh, so it goes first. Either may be null when Bake gave up early;
    // Detour ignores that.
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

// `extents` reaches that far to either side of `point`: {2, 2, 2} searches a box 4 across.
std::optional<NavPoint> NavRegion::Nearest(Vec3 point, Vec3 extents) const {
    NavPoint nearest;
    // The search succeeds with no polygon when there is none in the box.
    if (!IsFinite(point) ||
        dtStatusFailed(_query->findNearestPoly(ToDetour(point), ToDetour(extents), &_filter, &nearest.polygon,
                                               &nearest.position.x)) ||
        nearest.polygon == 0)
        return std::nullopt;
    return nearest;
}

} // namespace Engine
