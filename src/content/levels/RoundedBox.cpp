#include "content/levels/RoundedBox.h"

#include <array>

namespace Content {
namespace {

/// Where the grid lines of a face fall within each rounded band, from its outer edge (0) to where it turns flat (1).
constexpr std::array BandSteps{0.0F, 0.3F, 0.65F, 1.0F};

/// The grid coordinates along one axis of half length `half`: dense in the two rounded bands, none in between.
std::vector<float> GridLines(float half, float radius) {
    std::vector<float> lines;
    for (const float step : BandSteps)
        lines.push_back(-half + radius * step);
    for (auto step = BandSteps.rbegin(); step != BandSteps.rend(); ++step)
        lines.push_back(half - radius * *step);
    return lines;
}

struct Face {
    /// Outward, and the two axes that span the face.
    Vec3 normal;
    Vec3 u;
    Vec3 v;
};

constexpr std::array<Face, 6> Faces{{
    {Axis::Right, Axis::Forward, Axis::Up},
    {-Axis::Right, Axis::Forward, Axis::Up},
    {Axis::Up, Axis::Right, Axis::Forward},
    {-Axis::Up, Axis::Right, Axis::Forward},
    {Axis::Forward, Axis::Right, Axis::Up},
    {-Axis::Forward, Axis::Right, Axis::Up},
}};

void AddFace(Mesh& mesh, const Face& face, Vec3 half, float radius) {
    const std::vector<float> us = GridLines(glm::dot(half, glm::abs(face.u)), radius);
    const std::vector<float> vs = GridLines(glm::dot(half, glm::abs(face.v)), radius);
    const Vec3 core = half - Vec3{radius};
    const auto first = std::uint32_t(mesh.positions.size());
    for (const float v : vs)
        for (const float u : us) {
            const Vec3 onBox = face.normal * glm::dot(half, glm::abs(face.normal)) + face.u * u + face.v * v;
            // Pushed out from the nearest point of the inner box, which rounds edges and corners alike.
            const Vec3 inner = glm::clamp(onBox, -core, core);
            const Vec3 normal = glm::normalize(onBox - inner);
            const Vec3 position = inner + normal * radius;
            mesh.positions.push_back(position);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({glm::dot(position, face.u), glm::dot(position, face.v)});
        }
    const auto columns = std::uint32_t(us.size());
    for (std::uint32_t row = 0; row + 1 < vs.size(); ++row)
        for (std::uint32_t column = 0; column + 1 < columns; ++column) {
            const std::uint32_t a = first + row * columns + column;
            std::array corners{a, a + 1, a + columns + 1, a + columns};
            const Vec3 facing = glm::cross(mesh.positions[corners[1]] - mesh.positions[corners[0]],
                                           mesh.positions[corners[2]] - mesh.positions[corners[0]]);
            if (glm::dot(facing, face.normal) < 0)
                std::swap(corners[1], corners[3]);
            for (const std::uint32_t index : {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]})
                mesh.indices.push_back(index);
        }
}

} // namespace

MeshPtr RoundedBox(Vec3 size, float radius) {
    const Vec3 half = size * 0.5F;
    radius = std::clamp(radius, 1e-4F, std::min({half.x, half.y, half.z}));
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "RoundedBox";
    for (const Face& face : Faces)
        AddFace(*mesh, face, half, radius);
    return mesh;
}

} // namespace Content
