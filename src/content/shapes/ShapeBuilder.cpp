#include "content/shapes/ShapeBuilder.h"

namespace Content {
namespace {

constexpr float Tau = 6.2831853F;

/// The dominant axis pair of a normal, for planar texture coordinates in metres.
Vec2 PlanarUv(Vec3 position, Vec3 normal) {
    const Vec3 n = glm::abs(normal);
    if (n.x >= n.y && n.x >= n.z)
        return {position.z * (normal.x > 0 ? -1.0F : 1.0F), position.y};
    if (n.y >= n.z)
        return {position.x, position.z * (normal.y > 0 ? 1.0F : -1.0F)};
    return {position.x * (normal.z > 0 ? 1.0F : -1.0F), position.y};
}

} // namespace

ShapeBuilder::ShapeBuilder(std::string name) : _mesh(std::make_shared<Mesh>()) {
    _mesh->name = std::move(name);
}

ShapeBuilder& ShapeBuilder::At(Vec3 position, Quat rotation) {
    _frame = {position, rotation};
    return *this;
}

ShapeBuilder& ShapeBuilder::Tint(Color color) {
    _color = color.WithAlpha(1).ToBytes();
    return *this;
}

ShapeBuilder& ShapeBuilder::Map(Mapping mapping) {
    _mapping = mapping;
    return *this;
}

void ShapeBuilder::Push(Vec3 position, Vec3 normal, Vec2 uv) {
    const Vec3 world = _frame.position + _frame.rotation * position;
    const Vec3 turned = glm::normalize(_frame.rotation * normal);
    _mesh->positions.push_back(world);
    _mesh->normals.push_back(turned);
    _mesh->uvs.push_back(_mapping == Mapping::Metres ? PlanarUv(world, turned) : uv);
    _mesh->colors.push_back(_color);
}

template <class PointAt>
void ShapeBuilder::Grid(int columns, int rows, PointAt point) {
    const auto first = std::uint32_t(_mesh->positions.size());
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            const Vec2 uv{float(column) / float(columns), float(row) / float(rows)};
            const auto [position, normal] = point(uv);
            Push(position, normal, uv);
        }
    const auto stride = std::uint32_t(columns + 1);
    const auto& positions = _mesh->positions;
    const auto& normals = _mesh->normals;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t a = first + std::uint32_t(row) * stride + std::uint32_t(column);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            // The grids run either way round; the quad's diagonals tell which way it faces, and it is turned outward.
            const Vec3 facing = glm::cross(positions[d] - positions[a], positions[c] - positions[b]);
            const Vec3 outward = normals[a] + normals[b] + normals[c] + normals[d];
            if (glm::dot(facing, outward) >= 0)
                _mesh->indices.insert(_mesh->indices.end(), {a, b, c, b, d, c});
            else
                _mesh->indices.insert(_mesh->indices.end(), {a, c, b, b, c, d});
        }
}

namespace {

/// The coordinates of a rounded box's grid lines along one side: `segments` of them bend round each edge, one flat
/// stretch spans the middle.
std::vector<float> RoundedLines(float half, float inner, int segments) {
    // Without a rounding the side is one flat face: rows of zero width would only cost the renderer vertices.
    if (half <= inner)
        return {-half, half};
    std::vector<float> lines;
    for (int i = 0; i <= segments; ++i)
        lines.push_back(-half + (half - inner) * float(i) / float(segments));
    for (int i = segments; i >= 0; --i)
        lines.push_back(half - (half - inner) * float(i) / float(segments));
    return lines;
}

} // namespace

ShapeBuilder& ShapeBuilder::RoundedBox(Vec3 size, float bevel, int segments) {
    const Vec3 half = size / 2.0F;
    const float radius = std::min({bevel, half.x, half.y, half.z});
    const Vec3 inner = half - Vec3{radius};
    // Each face is a grid on the box's surface pushed out to the rounded shell: a point keeps its place on the flat
    // middle and bends round the edges within `radius` of them.
    const std::array<std::pair<Vec3, Vec3>, 6> faces{{{Axis::Right, Axis::Up},
                                                      {-Axis::Right, Axis::Up},
                                                      {Axis::Up, Axis::Forward},
                                                      {-Axis::Up, -Axis::Forward},
                                                      {Axis::Forward, -Axis::Right},
                                                      {-Axis::Forward, Axis::Right}}};
    for (const auto& face : faces) {
        // Named copies rather than a structured binding, which not every compiler lets a lambda capture.
        const Vec3 normal = face.first;
        const Vec3 up = face.second;
        const Vec3 across = glm::cross(up, normal);
        const std::vector<float> columns =
            RoundedLines(glm::dot(glm::abs(across), half), glm::dot(glm::abs(across), inner), segments);
        const std::vector<float> rows =
            RoundedLines(glm::dot(glm::abs(up), half), glm::dot(glm::abs(up), inner), segments);
        const int cells = int(columns.size()) - 1;
        Grid(cells, cells, [&](Vec2 uv) {
            const auto at = [&](const std::vector<float>& lines, float t) {
                return lines[std::size_t(std::lround(t * float(cells)))];
            };
            const Vec3 flat = normal * half + across * at(columns, uv.x) + up * at(rows, uv.y);
            const Vec3 core = glm::clamp(flat, -inner, inner);
            const Vec3 out = flat - core;
            const Vec3 direction = glm::length(out) > 1e-6F ? glm::normalize(out) : normal;
            return std::pair{core + direction * radius, direction};
        });
    }
    return *this;
}

ShapeBuilder& ShapeBuilder::Ellipsoid(Vec3 radii, int segments) {
    Grid(segments * 2, segments, [&](Vec2 uv) {
        const float around = uv.x * Tau;
        const float up = (uv.y - 0.5F) * Tau / 2;
        const Vec3 unit{std::cos(up) * std::sin(around), std::sin(up), std::cos(up) * -std::cos(around)};
        const Vec3 normal = glm::normalize(unit / radii);
        return std::pair{unit * radii, normal};
    });
    return *this;
}

ShapeBuilder& ShapeBuilder::Cylinder(float radius, float height, float bevel, int segments) {
    const float round = std::min({bevel, radius, height / 2});
    const float half = height / 2;
    // A profile from the centre of the bottom, out along the floor, round the rim, up the side and back in on top.
    struct ProfilePoint {
        float r;
        float y;
        Vec2 normal;
    };
    std::vector<ProfilePoint> profile{{0, -half, {0, -1}}};
    constexpr int RimSteps = 4;
    const auto rim = [&](float centreY, float from, float to) {
        for (int step = 0; step <= RimSteps; ++step) {
            const float angle = from + (to - from) * float(step) / RimSteps;
            const Vec2 normal{std::cos(angle), std::sin(angle)};
            profile.push_back({radius - round + normal.x * round, centreY + normal.y * round, normal});
        }
    };
    rim(-half + round, -Tau / 4, 0);
    rim(half - round, 0, Tau / 4);
    profile.push_back({0, half, {0, 1}});
    const int rows = int(profile.size()) - 1;
    Grid(segments, rows, [&](Vec2 uv) {
        const ProfilePoint& point = profile[std::size_t(std::lround(uv.y * float(rows)))];
        const float around = -uv.x * Tau;
        const Vec3 outward{std::sin(around), 0, std::cos(around)};
        const Vec3 normal = glm::normalize(outward * point.normal.x + Axis::Up * point.normal.y);
        return std::pair{outward * point.r + Axis::Up * point.y, normal};
    });
    return *this;
}

MeshPtr ShapeBuilder::Finish() {
    MeshPtr done = std::move(_mesh);
    _mesh = std::make_shared<Mesh>();
    _mesh->name = done->name;
    return done;
}

} // namespace Content
