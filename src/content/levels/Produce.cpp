#include "content/levels/Produce.h"

#include "content/levels/PropKit.h"
#include "content/shapes/ShapeBuilder.h"

#include <array>

namespace Content {
namespace {

namespace P = PropKit::Palette;

/// Fruit by colour and size: apples, oranges, lemons, limes, plums and melons.
struct Fruit {
    Color colour;
    Vec3 radii;
};
constexpr std::array<Fruit, 6> Fruits{{
    {Color::Hex(0xE5484D), Vec3{0.09F}},
    {Color::Hex(0xF59E3B), Vec3{0.1F}},
    {Color::Hex(0xF7D046), {0.1F, 0.075F, 0.075F}},
    {Color::Hex(0x7CC04A), Vec3{0.08F}},
    {Color::Hex(0x8E4FA8), Vec3{0.075F}},
    {Color::Hex(0x9BCB5A), {0.2F, 0.16F, 0.16F}},
}};
constexpr Color CrateWood = Color::Hex(0xD8B47C);
/// Fruit and flowers come by the hundred and are never seen from closer than an arm's length: a coarse sphere with
/// smooth normals reads as round, and keeps the Market's triangle count near the other levels'.
constexpr int FruitSegments = 6;

/// Fills a `size.x` by `size.z` tray with rows of one fruit, heaped a little in the middle, from `base` up.
void Heap(ShapeBuilder& shape, Vec3 base, Vec2 size, const Fruit& fruit) {
    const float step = 2.1F * fruit.radii.x;
    const int columns = std::max(1, int(size.x / step));
    const int rows = std::max(1, int(size.y / step));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const float u = (float(column) + 0.5F) / float(columns) - 0.5F;
            const float v = (float(row) + 0.5F) / float(rows) - 0.5F;
            const float mound = 0.6F * fruit.radii.y * (1 - 2 * (std::abs(u) + std::abs(v)) / 2);
            shape.At(base + Vec3{u * size.x, fruit.radii.y + mound, v * size.y})
                .Tint(fruit.colour)
                .Ellipsoid(fruit.radii, FruitSegments);
        }
}

} // namespace

MaterialPtr ProduceMaterial() {
    static const MaterialPtr material = PropKit::Surface(PropKit::Pattern::Plain, Colors::White, Colors::White);
    return material;
}

MeshPtr CounterProduce(int variant) {
    constexpr Vec3 Crate{0.9F, 0.22F, 0.7F};
    ShapeBuilder shape{"CounterProduce"};
    shape.Map(Mapping::Metres);
    for (int i = 0; i < 3; ++i) {
        const Vec3 at{-1.0F + 1.0F * float(i), 0, -0.05F};
        // Tipped toward the shoppers, as on a real stall.
        shape.At(at + Vec3{0, Crate.y / 2, 0}).Tint(CrateWood).RoundedBox(Crate, 0.03F, 1);
        Heap(shape, at + Vec3{0, Crate.y * 0.6F, 0}, {Crate.x - 0.1F, Crate.z - 0.1F},
             Fruits[std::size_t(variant + i) % Fruits.size()]);
    }
    return shape.Finish();
}

MeshPtr CrateFruit(int variant) {
    ShapeBuilder shape{"CrateFruit"};
    shape.Map(Mapping::Metres);
    Heap(shape, {0, -0.08F, 0}, {0.8F, 0.6F}, Fruits[std::size_t(variant) % Fruits.size()]);
    return shape.Finish();
}

MeshPtr Flowers(float length) {
    constexpr std::array<Color, 4> Petals{P::Pink, P::Yellow, P::Red, P::Purple};
    ShapeBuilder shape{"Flowers"};
    shape.Map(Mapping::Metres);
    const int count = int(length / 0.3F);
    for (int i = 0; i < count; ++i) {
        const float x = (float(i) + 0.5F) / float(count) * length - length / 2;
        const float z = (i % 2 == 0 ? 0.12F : -0.12F);
        const float height = 0.25F + 0.1F * float(i % 3);
        shape.At({x, 0.05F, z}).Tint(P::Green).Ellipsoid({0.14F, 0.1F, 0.14F}, FruitSegments);
        shape.At({x, height, z})
            .Tint(Petals[std::size_t(i) % Petals.size()])
            .Ellipsoid({0.11F, 0.07F, 0.11F}, FruitSegments);
    }
    return shape.Finish();
}

MeshPtr Bunting(float length, int seed) {
    constexpr std::array<Color, 5> Flags{P::Red, P::Yellow, P::Blue, P::Green, P::Orange};
    constexpr float Spacing = 0.6F;
    constexpr float Sag = 0.8F;
    ShapeBuilder shape{"Bunting"};
    shape.Map(Mapping::Metres);
    const int count = int(length / Spacing);
    for (int i = 0; i < count; ++i) {
        const float t = (float(i) + 0.5F) / float(count);
        const float x = (t - 0.5F) * length;
        const float y = -Sag * 4 * t * (1 - t);
        // A diamond hung by a corner reads as a pennant from below.
        shape.At({x, y - 0.16F, 0}, glm::angleAxis(glm::radians(45.0F), Axis::Forward))
            .Tint(Flags[std::size_t(i + std::abs(seed)) % Flags.size()])
            .RoundedBox({0.22F, 0.22F, 0.02F}, 0);
        // Flat-sided: seven metres up nobody sees a bevel, and a hall's width of them would cost thousands of faces.
        shape.At({x, y, 0}).Tint(P::Cream).RoundedBox({Spacing, 0.02F, 0.02F}, 0);
    }
    return shape.Finish();
}

MeshPtr WaterDisc(float radius) {
    ShapeBuilder shape{"Water"};
    shape.Map(Mapping::Metres).Cylinder(radius, 0.04F, 0.01F, 28);
    return shape.Finish();
}

MeshPtr LampMesh() {
    ShapeBuilder shape{"Lamp"};
    shape.Map(Mapping::Metres);
    shape.At({0, 0.7F, 0}).Cylinder(0.03F, 1.2F);
    shape.At({0, 0, 0}).Ellipsoid({0.6F, 0.35F, 0.6F}, 14);
    return shape.Finish();
}

} // namespace Content
