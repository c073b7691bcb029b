#include "content/characters/ClayBody.h"
#include "content/characters/ClayBodySkeleton.h"

#include <map>
#include <numeric>

// The figure's skin: each part swept along its sections, weighted to its bones, and unwrapped into a chart of its own.
namespace Content::ClayBody {
namespace {

constexpr float Tau = 6.2831853F;
constexpr float HeadRadius = 0.15F;
constexpr Vec3 HeadCenter{0, 1.65F, 0};
/// Rings of the head between the neck and the crown, which its cap closes.
constexpr int HeadSections = 8;

/// A cross-section of a part of the body: where its centre lies and its two half-widths.
struct Section {
    Vec3 center;
    Vec2 radii;
};

/// A part of the body swept along a path of sections and closed by round caps at both ends; the chain of bones it
/// bends with runs through `joints`, bone `bones[i]` from joint i to joint i + 1.
struct Part {
    std::string_view name;
    std::vector<Section> sections;
    std::vector<int> bones;
    std::vector<Vec3> joints;
    int around = 12;
    int rings = 16;
};

/// How far either side of a joint the skin blends between its two bones.
constexpr float JointBlend = 0.05F;
constexpr int CapRings = 5;

/// Trunk, neck and head: one piece, so the neck never tears.
Part Trunk() {
    Part trunk{.name = "Trunk", .around = 22, .rings = 29};
    const std::array<std::array<float, 3>, 11> profile{{
        {0.84F, 0.11F, 0.085F},
        {0.9F, 0.172F, 0.12F},
        {0.97F, 0.184F, 0.125F},
        {1.05F, 0.176F, 0.12F},
        {1.12F, 0.168F, 0.117F},
        {1.22F, 0.182F, 0.124F},
        {1.32F, 0.196F, 0.13F},
        {1.4F, 0.196F, 0.127F},
        {1.45F, 0.17F, 0.113F},
        {1.485F, 0.095F, 0.085F},
        {1.51F, 0.064F, 0.064F},
    }};
    for (const auto& [y, rx, rz] : profile)
        trunk.sections.push_back({{0, y, 0}, {rx, rz}});
    // A round head, a little large for the body, as toys have.
    for (int step = 1; step <= HeadSections; ++step) {
        // Down to the crown itself, so the cap that closes the part adds nothing there.
        const float angle = -Tau / 7 + (Tau / 4 + Tau / 7) * float(step - 1) / float(HeadSections - 1);
        const float y = HeadCenter.y + std::sin(angle) * HeadRadius;
        const float r = std::max(std::cos(angle) * HeadRadius, 0.004F);
        trunk.sections.push_back({{0, y, HeadCenter.z}, {r, r * 0.97F}});
    }
    trunk.bones = {Hips, Spine, Chest, Neck, Head};
    trunk.joints = {{0, 0.7F, 0}, {0, 1.08F, 0}, {0, 1.25F, 0}, {0, 1.48F, 0}, {0, 1.56F, 0}, {0, 1.9F, 0}};
    return trunk;
}

/// An arm from the shoulder ball to a mitten hand; `side` is -1 for the left, 1 for the right.
Part Arm(float side) {
    const bool left = side < 0;
    Part arm{.name = left ? "LeftArm" : "RightArm", .around = 12, .rings = 18};
    const std::array<std::array<float, 4>, 7> profile{{
        {ShoulderX, 1.41F, 0.07F, 0.07F},
        {0.234F, 1.3F, 0.064F, 0.065F},
        {0.246F, 1.15F, 0.055F, 0.056F},
        {0.256F, 1.02F, 0.054F, 0.055F},
        {0.264F, 0.9F, 0.042F, 0.044F},
        {0.268F, 0.84F, 0.031F, 0.054F},
        {0.27F, 0.79F, 0.028F, 0.047F},
    }};
    for (const auto& [x, y, rx, rz] : profile)
        arm.sections.push_back({{side * x, y, 0}, {rx, rz}});
    arm.bones = left ? std::vector<int>{LeftUpperArm, LeftLowerArm, LeftHand}
                     : std::vector<int>{RightUpperArm, RightLowerArm, RightHand};
    arm.joints = {
        {side * 0.21F, 1.5F, 0}, {side * 0.246F, 1.15F, 0}, {side * 0.264F, 0.9F, 0}, {side * 0.27F, 0.7F, 0}};
    return arm;
}

/// A leg from inside the hips down to the ankle.
Part Leg(float side) {
    const bool left = side < 0;
    Part leg{.name = left ? "LeftLeg" : "RightLeg", .around = 12, .rings = 20};
    const std::array<std::array<float, 3>, 7> profile{{
        {0.94F, 0.092F, 0.092F},
        {0.8F, 0.09F, 0.092F},
        {0.66F, 0.077F, 0.08F},
        {0.5F, 0.064F, 0.067F},
        {0.38F, 0.066F, 0.072F},
        {0.22F, 0.053F, 0.056F},
        {0.12F, 0.046F, 0.048F},
    }};
    for (const auto& [y, rx, rz] : profile)
        leg.sections.push_back({{side * (y > 0.6F ? HipX + (0.94F - y) * 0.015F : 0.1F), y, 0}, {rx, rz}});
    leg.bones = left ? std::vector<int>{LeftUpperLeg, LeftLowerLeg, LeftFoot}
                     : std::vector<int>{RightUpperLeg, RightLowerLeg, RightFoot};
    leg.joints = {{side * HipX, 1.05F, 0}, {side * 0.1F, 0.5F, 0}, {side * 0.1F, 0.1F, 0}, {side * 0.1F, 0, 0.2F}};
    return leg;
}

/// A rounded foot from heel to toe, flat enough underneath to stand on.
Part Foot(float side) {
    const bool left = side < 0;
    Part foot{.name = left ? "LeftFoot" : "RightFoot", .around = 10, .rings = 6};
    foot.sections = {{{side * 0.1F, 0.06F, -0.02F}, {0.052F, 0.06F}},
                     {{side * 0.102F, 0.054F, 0.05F}, {0.058F, 0.054F}},
                     {{side * 0.104F, 0.047F, 0.115F}, {0.056F, 0.044F}}};
    foot.bones = {left ? LeftFoot : RightFoot};
    foot.joints = {{side * 0.1F, 0.1F, -0.2F}, {side * 0.1F, 0.1F, 0.3F}};
    return foot;
}

std::vector<Part> Parts() {
    std::vector<Part> parts{Trunk()};
    for (const float side : {-1.0F, 1.0F}) {
        parts.push_back(Arm(side));
        parts.push_back(Leg(side));
        parts.push_back(Foot(side));
    }
    return parts;
}

/// A smooth path through the sections, `count` samples long, by Catmull-Rom interpolation.
std::vector<Section> Resample(const std::vector<Section>& keys, int count) {
    std::vector<Section> samples;
    const auto key = [&](int i) { return keys[std::size_t(std::clamp(i, 0, int(keys.size()) - 1))]; };
    for (int s = 0; s < count; ++s) {
        const float t = float(s) / float(count - 1) * float(keys.size() - 1);
        const int i = std::min(int(t), int(keys.size()) - 2);
        const float f = t - float(i);
        const auto spline = [f](auto p0, auto p1, auto p2, auto p3) {
            return 0.5F * ((2.0F * p1) + (p2 - p0) * f + (2.0F * p0 - 5.0F * p1 + 4.0F * p2 - p3) * f * f +
                           (3.0F * p1 - p0 - 3.0F * p2 + p3) * f * f * f);
        };
        samples.push_back(
            {spline(key(i - 1).center, key(i).center, key(i + 1).center, key(i + 2).center),
             glm::max(spline(key(i - 1).radii, key(i).radii, key(i + 1).radii, key(i + 2).radii), Vec2{0.005F})});
    }
    return samples;
}

/// The two bones that move a point of a part, found from where it lies along the part's chain of joints.
BoneWeights WeightsAt(const Part& part, Vec3 point) {
    float best = Infinity;
    std::size_t segment = 0;
    float along = 0;
    for (std::size_t i = 0; i + 1 < part.joints.size(); ++i) {
        const Vec3 a = part.joints[i];
        const Vec3 ab = part.joints[i + 1] - a;
        const float t = std::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0F, 1.0F);
        const float distance = glm::distance(point, a + ab * t);
        if (distance < best) {
            best = distance;
            segment = i;
            along = t * glm::length(ab);
        }
    }
    BoneWeights weights;
    weights.bones[0] = std::uint8_t(part.bones[segment]);
    const float length = glm::distance(part.joints[segment], part.joints[segment + 1]);
    // Near the start of a segment the bone before shares the skin; near its end, the bone after.
    const auto share = [](float distance) { return 0.5F * (1 - glm::smoothstep(0.0F, JointBlend, distance)); };
    if (segment > 0 && along < JointBlend) {
        weights.bones[1] = std::uint8_t(part.bones[segment - 1]);
        weights.weights = {1 - share(along), share(along), 0, 0};
    } else if (segment + 2 < part.joints.size() && length - along < JointBlend) {
        weights.bones[1] = std::uint8_t(part.bones[segment + 1]);
        weights.weights = {1 - share(length - along), share(length - along), 0, 0};
    }
    return weights;
}

/// The rings of a part, caps included: each a centre, a frame and two half-widths, with its distance along the part.
struct Ring {
    Vec3 center;
    Vec3 side;
    Vec3 front;
    Vec2 radii;
    float along = 0;
};

std::vector<Ring> Rings(const Part& part) {
    const std::vector<Section> path = Resample(part.sections, part.rings);
    std::vector<Ring> rings;
    const auto frame = [&](std::size_t i) {
        const Vec3 direction =
            glm::normalize(path[std::min(i + 1, path.size() - 1)].center - path[i == 0 ? 0 : i - 1].center);
        // Upright parts keep their seam down the back, parts that lie forward (the feet) under the sole.
        const Vec3 reference = std::abs(direction.z) < 0.7F ? Axis::Forward : Axis::Up;
        const Vec3 front = glm::normalize(reference - direction * glm::dot(direction, reference));
        return std::tuple{direction, glm::normalize(glm::cross(direction, front)), front};
    };
    const auto cap = [&](std::size_t at, float sign, bool before) {
        const auto [direction, side, front] = frame(at);
        const Section& end = path[at];
        const float length = (end.radii.x + end.radii.y) / 2;
        for (int step = 1; step <= CapRings; ++step) {
            const int k = before ? CapRings - step + 1 : step;
            const float angle = float(k) / CapRings * Tau / 4;
            rings.push_back(
                {end.center + direction * sign * length * std::sin(angle), side, front, end.radii * std::cos(angle)});
        }
    };
    cap(0, -1, true);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto [direction, side, front] = frame(i);
        rings.push_back({path[i].center, side, front, path[i].radii});
    }
    cap(path.size() - 1, 1, false);
    for (std::size_t i = 1; i < rings.size(); ++i)
        rings[i].along = rings[i - 1].along + glm::length(Vec2{glm::distance(rings[i].center, rings[i - 1].center),
                                                               glm::length(rings[i].radii - rings[i - 1].radii)});
    return rings;
}

/// The size of a part's chart in metres of its surface: once round, by its length.
Vec2 ChartExtent(const std::vector<Ring>& rings) {
    float girth = 0;
    for (const Ring& ring : rings)
        girth = std::max(girth, Tau * (ring.radii.x + ring.radii.y) / 2);
    return {girth, rings.back().along};
}

/// Shelves of charts in the texture at `scale` pixels a metre; false when they do not fit.
bool Pack(const std::vector<Vec2>& extents, float scale, std::vector<Vec2>& corners) {
    std::vector<std::size_t> order(extents.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return extents[a].y > extents[b].y; });
    corners.assign(extents.size(), {});
    float x = ChartMargin;
    float y = ChartMargin;
    float shelf = 0;
    const float limit = TextureSize - ChartMargin;
    for (const std::size_t i : order) {
        const Vec2 size = glm::ceil(extents[i] * scale);
        if (x + size.x > limit) {
            x = ChartMargin;
            y += shelf + ChartGutter;
            shelf = 0;
        }
        if (x + size.x > limit || y + size.y > limit)
            return false;
        corners[i] = {x, y};
        x += size.x + ChartGutter;
        shelf = std::max(shelf, size.y);
    }
    return true;
}

struct Unwrap {
    std::vector<BodyChart> charts;
    std::vector<std::vector<Ring>> rings;
};

const Unwrap& Layout() {
    static const Unwrap layout = [] {
        Unwrap unwrap;
        std::vector<Vec2> extents;
        const std::vector<Part> parts = Parts();
        for (const Part& part : parts) {
            unwrap.rings.push_back(Rings(part));
            extents.push_back(ChartExtent(unwrap.rings.back()));
        }
        // The largest scale at which every chart fits gives the most pixels to every part alike.
        float low = 10;
        float high = TextureSize * 2;
        std::vector<Vec2> corners;
        for (int step = 0; step < 30; ++step) {
            const float middle = (low + high) / 2;
            (Pack(extents, middle, corners) ? low : high) = middle;
        }
        Pack(extents, low, corners);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Vec2 size = glm::ceil(extents[i] * low);
            unwrap.charts.push_back(
                {parts[i].name, corners[i] / float(TextureSize), (corners[i] + size) / float(TextureSize)});
        }
        return unwrap;
    }();
    return layout;
}

/// Normals averaged over vertices that share a place, so the seams of the unwrap do not show in the light.
void SmoothNormals(Engine::Mesh& mesh) {
    mesh.RecalculateNormals();
    std::map<std::tuple<int, int, int>, Vec3> sums;
    const auto key = [](Vec3 p) {
        return std::tuple{int(std::lround(p.x * 1e4F)), int(std::lround(p.y * 1e4F)), int(std::lround(p.z * 1e4F))};
    };
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        sums[key(mesh.positions[i])] += mesh.normals[i];
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 sum = sums[key(mesh.positions[i])];
        if (glm::length(sum) > 1e-8F)
            mesh.normals[i] = glm::normalize(sum);
    }
}

void AppendPart(Engine::Mesh& mesh, const Part& part, const std::vector<Ring>& rings, const BodyChart& chart) {
    const auto first = std::uint32_t(mesh.positions.size());
    const auto columns = std::uint32_t(part.around + 1);
    const float length = rings.back().along;
    for (const Ring& ring : rings)
        for (int column = 0; column <= part.around; ++column) {
            // The seam runs down the back of each part, where it is least seen.
            const float angle = float(column) / float(part.around) * Tau;
            const Vec3 offset =
                ring.side * std::sin(angle) * ring.radii.x - ring.front * std::cos(angle) * ring.radii.y;
            const Vec3 position = ring.center + offset;
            mesh.positions.push_back(position);
            mesh.uvs.push_back(
                glm::mix(chart.min, chart.max, Vec2{float(column) / float(part.around), ring.along / length}));
            mesh.boneWeights.push_back(WeightsAt(part, ring.center));
        }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t c = 0; c < std::uint32_t(part.around); ++c) {
            const std::uint32_t a = first + r * columns + c;
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + columns;
            const std::uint32_t e = d + 1;
            // Faces out: the rings advance along the part and the columns turn round it.
            const Vec3 facing =
                glm::cross(mesh.positions[e] - mesh.positions[a], mesh.positions[d] - mesh.positions[b]);
            const Vec3 outward =
                (mesh.positions[a] + mesh.positions[e]) / 2.0F - (rings[r].center + rings[r + 1].center) / 2.0F;
            if (glm::dot(facing, outward) >= 0)
                mesh.indices.insert(mesh.indices.end(), {a, b, d, b, e, d});
            else
                mesh.indices.insert(mesh.indices.end(), {a, d, b, b, d, e});
        }
}

MeshPtr MakeMesh() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "ClayBody";
    const Unwrap& layout = Layout();
    const std::vector<Part> parts = Parts();
    for (std::size_t i = 0; i < parts.size(); ++i)
        AppendPart(*mesh, parts[i], layout.rings[i], layout.charts[i]);
    SmoothNormals(*mesh);
    for (const SkeletonBone& bone : Bones)
        mesh->bindPoses.push_back(glm::translate(Mat4{1}, -bone.position));
    return mesh;
}
} // namespace

const MeshPtr& Mesh() {
    static const MeshPtr mesh = MakeMesh();
    return mesh;
}

const std::vector<BodyChart>& Charts() {
    return Layout().charts;
}

const BodyChart* ChartAt(Vec2 uv) {
    for (const BodyChart& chart : Charts())
        if (chart.Contains(uv))
            return &chart;
    return nullptr;
}

} // namespace Content::ClayBody
