#include "content/levels/Artworks.h"

#include "content/levels/PropKit.h"
#include "content/shapes/ShapeBuilder.h"
#include "engine/render/Renderer.h"
#include "sorbrin/obbtree/QorvexRoot.h"

#include <fmt/core.h>

#include <array>

namespace Content {
namespace {

namespace P = PropKit::Palette;

/// The bold colours the paintings and sculptures are made of.
constexpr std::array<Color, 8> ArtColours{P::Red,  P::Yellow, P::Blue,  P::Teal, Color::Hex(0xFF7A5C),
                                          P::Pink, P::Green,  P::Orange};
constexpr std::array<Color, 4> Grounds{Color::Hex(0xF7F4EE), Color::Hex(0x2F3A6B), P::Cream, Color::Hex(0xFFE3C2)};

/// The depth of a painting's ground and of the shapes laid on it.
constexpr float CanvasDepth = 0.06F;
constexpr float PaintDepth = 0.03F;
/// Eight boxes a sculpture: enough to follow a stack of shapes without a box for every bump.
constexpr int SculptureTreeLevel = 3;

/// A repeatable number in 0..1 for the `k`th choice of painting `seed`.
float Pick(int seed, int k) {
    const float x = std::sin(float(seed) * 12.9898F + float(k) * 78.233F) * 43758.547F;
    return x - std::floor(x);
}

Color ArtColour(int seed, int k) {
    return ArtColours[std::size_t(Pick(seed, k) * float(ArtColours.size())) % ArtColours.size()];
}

/// Grows the box tree of the root beside it as soon as the root has loaded its mesh, rather than at the first frame,
/// so that the walkable surface, baked as the scene is created, already steps round the sculpture.
class CollidersAtCreation final : public Component {
protected:
    void OnCreate() override {
        if (auto* root = Object().Get<Qorvex::QorvexRoot>(); root && root->Leaves().empty())
            root->RegenerateColliders();
    }
};

MaterialPtr VertexColoured() {
    static const MaterialPtr material = PropKit::Surface(PropKit::Pattern::Plain, Colors::White, Colors::White);
    return material;
}

} // namespace

void AbstractCanvas(SceneObject& parent, const std::string& name, Vec3 center, Vec3 inward, Vec2 size, int seed) {
    constexpr float Rim = 0.12F;
    const Vec3 across = glm::cross(Axis::Up, inward);
    const Quat flat = FromToRotation(Axis::Up, inward);
    const Quat upright = glm::quatLookAtLH(inward, Axis::Up);
    ShapeBuilder paint{name};
    paint.Map(Mapping::Metres);
    // A wooden frame, then the ground inside it.
    paint.At(center + inward * (CanvasDepth / 2), upright)
        .Tint(P::Wood)
        .RoundedBox({size.x + 2 * Rim, size.y + 2 * Rim, CanvasDepth}, 0.03F, 2);
    paint.At(center + inward * (CanvasDepth + 0.005F), upright)
        .Tint(Grounds[std::size_t(seed) % Grounds.size()])
        .RoundedBox({size.x, size.y, 0.02F}, 0.005F, 1);
    const Vec3 surface = center + inward * (CanvasDepth + 0.02F);
    const auto point = [&](float u, float v) {
        return surface + across * (u - 0.5F) * size.x + Axis::Up * (v - 0.5F) * size.y;
    };
    // One big disc, one smaller, and two bars that cross the ground.
    const float big = size.y * (0.25F + 0.12F * Pick(seed, 1));
    paint.At(point(0.3F + 0.4F * Pick(seed, 2), 0.35F + 0.3F * Pick(seed, 3)), flat)
        .Tint(ArtColour(seed, 4))
        .Cylinder(big, PaintDepth, 0.01F, 28);
    paint.At(point(0.15F + 0.7F * Pick(seed, 5), 0.2F + 0.6F * Pick(seed, 6)) + inward * PaintDepth, flat)
        .Tint(ArtColour(seed, 7))
        .Cylinder(big * 0.45F, PaintDepth, 0.01F, 20);
    for (int bar = 0; bar < 2; ++bar) {
        const float tilt = -35 + 70 * Pick(seed, 8 + bar);
        const Quat turn = glm::angleAxis(glm::radians(tilt), inward) * upright;
        paint.At(point(0.2F + 0.6F * Pick(seed, 10 + bar), 0.2F + 0.6F * Pick(seed, 12 + bar)) + inward * 0.01F, turn)
            .Tint(ArtColour(seed, 14 + bar))
            .RoundedBox({size.x * 0.55F, size.y * 0.09F, PaintDepth}, 0.01F, 1);
    }
    parent.AddChild(name).Add<MeshRenderer>(paint.Finish(), VertexColoured());
}

MeshPtr SmallSculpture(int variant) {
    ShapeBuilder shape{fmt::format("Sculpture{}", variant)};
    shape.Map(Mapping::Metres);
    switch (variant % 4) {
    case 0: // Three soft stones balanced off centre.
        shape.At({0, 0.22F, 0}).Tint(P::Red).Ellipsoid({0.42F, 0.22F, 0.36F});
        shape.At({0.08F, 0.58F, 0.04F}).Tint(P::Yellow).Ellipsoid({0.3F, 0.18F, 0.28F});
        shape.At({-0.04F, 0.88F, 0}).Tint(P::Blue).Ellipsoid({0.2F, 0.14F, 0.2F});
        break;
    case 1: // Bars turning as they rise.
        for (int i = 0; i < 6; ++i)
            shape.At({0, 0.1F + 0.2F * float(i), 0}, glm::angleAxis(glm::radians(24.0F * float(i)), Axis::Up))
                .Tint(i % 2 == 0 ? P::Orange : P::Pink)
                .RoundedBox({0.8F, 0.18F, 0.2F}, 0.06F, 2);
        break;
    case 2: // A ring of beads standing on a foot.
        shape.At({0, 0.05F, 0}).Tint(Color::Hex(0x2F3A6B)).Cylinder(0.3F, 0.1F, 0.03F);
        for (int i = 0; i < 12; ++i) {
            const float angle = glm::radians(30.0F * float(i));
            shape.At({0.42F * std::sin(angle), 0.6F - 0.42F * std::cos(angle), 0})
                .Tint(P::Teal)
                .Ellipsoid(Vec3{0.13F}, 10);
        }
        break;
    default: // A golden egg on a short drum.
        shape.At({0, 0.1F, 0}).Tint(P::Purple).Cylinder(0.26F, 0.2F, 0.04F);
        shape.At({0, 0.72F, 0}).Tint(P::Yellow).Ellipsoid({0.36F, 0.52F, 0.36F}, 18);
        break;
    }
    return shape.Finish();
}

MeshPtr Totem() {
    ShapeBuilder shape{"Totem"};
    shape.Map(Mapping::Metres);
    shape.At({0, 0.15F, 0}).Tint(Color::Hex(0x2F3A6B)).Cylinder(0.8F, 0.3F, 0.06F, 28);
    shape.At({0, 0.85F, 0}).Tint(Color::Hex(0xFF7A5C)).Ellipsoid({0.72F, 0.55F, 0.72F}, 18);
    shape
        .At({0, 1.85F, 0},
            glm::angleAxis(glm::radians(45.0F), Axis::Up) * glm::angleAxis(glm::radians(35.0F), Axis::Right))
        .Tint(P::Yellow)
        .RoundedBox(Vec3{0.8F}, 0.12F, 3);
    shape.At({0, 2.7F, 0}).Tint(P::Teal).Ellipsoid({0.5F, 0.35F, 0.5F});
    shape.At({0, 3.25F, 0}).Tint(P::Pink).Ellipsoid(Vec3{0.25F});
    return shape.Finish();
}

MeshPtr Bloom() {
    constexpr int Petals = 7;
    ShapeBuilder shape{"Bloom"};
    shape.Map(Mapping::Metres);
    shape.At({0, 0, 0}).Tint(P::Green).Ellipsoid({0.9F, 0.7F, 0.9F}, 18);
    shape.At({0, 1.4F, 0}).Tint(P::Green).Cylinder(0.14F, 1.6F, 0.04F, 14);
    for (int i = 0; i < Petals; ++i) {
        const float angle = 360.0F / Petals * float(i);
        const Quat turn =
            glm::angleAxis(glm::radians(angle), Axis::Up) * glm::angleAxis(glm::radians(-20.0F), Axis::Right);
        shape.At(Vec3{0, 2.45F, 0} + turn * Vec3{0, 0, 0.55F}, turn)
            .Tint(i % 2 == 0 ? P::Pink : Color::Hex(0xFF7A5C))
            .Ellipsoid({0.3F, 0.1F, 0.45F}, 12);
    }
    shape.At({0, 2.5F, 0}).Tint(P::Yellow).Ellipsoid({0.32F, 0.22F, 0.32F});
    return shape.Finish();
}

SceneObject& Sculpture(PropSet& art, std::string name, Vec3 foot, MeshPtr mesh) {
    Bounds bounds = mesh->ComputeBounds();
    bounds.min.y = std::max(bounds.min.y, 0.0F);
    art.Note({foot + Vec3{bounds.Center().x, 0, bounds.Center().z}, bounds.Size() + Vec3{0, bounds.min.y, 0}});
    SceneObject& object = art.Zone().AddChild(std::move(name), foot);
    object.Add<MeshRenderer>(std::move(mesh), VertexColoured());
    Qorvex::QorvexRoot& colliders = object.Add<Qorvex::QorvexRoot>();
    colliders.SetRecursionLevel(SculptureTreeLevel);
    object.Add<CollidersAtCreation>();
    return object;
}

} // namespace Content
