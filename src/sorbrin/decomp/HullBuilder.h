#pragma once

#include "sorbrin/decomp/HullConflicts.h"
#include "sorbrin/decomp/Vec3d.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Qorvex::Decomp {

/// The working state of one convex hull, grown one farthest point at a time. ConvexHull3D keeps one per thread, so
/// that its buffers are reused from one hull to the next.
class HullBuilder {
public:
    /// The hull of the points: its vertices (used points, each once, in order of first use) and three indices per
    /// face. Replaces the contents of both outputs.
    void Build(std::span<const Vec3d> points, std::vector<Vec3d>& hullVerts, std::vector<std::uint32_t>& hullTris);

private:
    struct HorizonEdge {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        std::int32_t across = HullFace::None;
    };

    bool FindTetrahedron(std::array<std::uint32_t, 4>& tetra) const;
    void AddTetrahedron(const std::array<std::uint32_t, 4>& tetra);
    void GrowVisible(const Vec3d& eye);
    void PushNeighbours(std::int32_t face);
    bool FindHorizon(std::int32_t start, std::uint32_t eye);
    bool HorizonIsOneLoop();
    void Expand(std::uint32_t eye);
    void Extract(std::vector<Vec3d>& hullVerts, std::vector<std::uint32_t>& hullTris);
    static void Fallback(std::span<const Vec3d> points, std::vector<Vec3d>& hullVerts,
                         std::vector<std::uint32_t>& hullTris);

    std::span<const Vec3d> _p;
    std::vector<HullFace> _faces;
    HullConflicts _conflicts;
    // A face is marked +stamp when it is visible from the current eye and -stamp when it has been looked at and is
    // not; older stamps mean not looked at yet.
    std::vector<std::int32_t> _visibleMark;
    std::int32_t _stamp = 0;
    std::vector<std::int32_t> _visible;
    std::vector<std::int32_t> _stack;
    std::vector<HorizonEdge> _horizon;
    // Per point: the horizon edge starting there, and the new face ending there; None between expansions.
    std::vector<std::int32_t> _edgeFrom;
    std::vector<std::int32_t> _faceTo;
    std::vector<std::int32_t> _outputIndex;
};

} // namespace Qorvex::Decomp
