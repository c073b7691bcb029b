/*
 * Builds scenes in code for rendering tests: a small furnished room and a field of props whose
 * draw and triangle counts can be chosen. Both builders create their objects straight into the
 * current scene and return the tagged camera, so a caller needs no further setup to have a view.
 * Shapes go through one helper that sets transform, layer and material, and the box helper is a
 * thin layer over it that outside callers can also use.
 */
#include "support/engine/RenderScene.h"

#include "engine/render/Lighting.h"

namespace Testing {

namespace {

Camera& AddMainCamera(Vec3 position, Vec3 target) {
    SceneObject& object = SceneObject::Create("Main Camera");
    object.SetTag(std::string(Camera::MainTag));
    object.SetPosition(position);
    object.SetRotation(LookRotation(target - position));
    return object.Add<Camera>();
}

// Puts the shape on the Level layer; a caller that wants another layer changes it through the
// returned renderer's object, as the clay figure does.
MeshRenderer& AddShape(const MeshPtr& mesh, Vec3 position, Vec3 scale, Material material, std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetPosition(position);
    object.SetLocalScale(scale);
    object.SetLayer(Layer::Level);
    return object.Add<MeshRenderer>(mesh, MakeMaterial(std::move(material)));
}

} // namespace

MeshRenderer& AddBox(Vec3 position, Vec3 size, Material material, std::string name) {
    return AddShape(Primitives::Cube(), position, size, std::move(material), std::move(name));
}

// The side of a square is a whole number of pixels: 256 pixels and 8 squares give 32, so pixel
// (40, 10) falls in square (1, 0), whose odd sum picks `b`. The inner limit keeps zero squares
// from dividing by zero, and the outer one keeps the side at one pixel when there are more squares
// than pixels.
TexturePtr MakeCheckerTexture(int size, int squares, Color a, Color b) {
    Bitmap bitmap(size, size);
    const int square = std::max(size / std::max(squares, 1), 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            bitmap.At(x, y) = ((x / square + y / square) % 2 == 0 ? a : b).ToBytes();
    return std::make_shared<Texture>(std::move(bitmap), TextureSettings{.repeats = true, .mipmaps = true});
}

Camera& BuildLitRoom() {
    Lighting& lighting = SceneObject::Create("Lighting").Add<Lighting>();
    lighting.regions = {Bounds{{-8, -2, -8}, {8, 6, 8}}};

    const TexturePtr tiles = MakeCheckerTexture(256, 8, Color::Hex(0xF2E6CF), Color::Hex(0xE3D2B4));
    AddBox({0, -0.25F, 0}, {12, 0.5F, 12}, {.shader = Shader::SolidScenery, .texture = tiles}, "Floor");
    AddBox({0, 1.5F, 5.75F}, {12, 3, 0.5F}, {.shader = Shader::Scenery, .color = Color::Hex(0x7FB7E8)}, "Back Wall");
    AddBox({-5.75F, 1.5F, 0}, {0.5F, 3, 12}, {.shader = Shader::Scenery, .color = Color::Hex(0xF4B860)}, "Side Wall");

    const Material wood{.shader = Shader::Scenery, .color = Color::Hex(0xB9773F)};
    // Heights are worked out so that parts touch: the legs reach from 0 to 0.75, where the
    // underside of the 0.1 thick top begins.
    AddBox({-1.5F, 0.8F, 2.5F}, {2.2F, 0.1F, 1.2F}, wood, "Table Top");
    for (const Vec2& corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}})
        AddBox({-1.5F + corner.x * 0.95F, 0.375F, 2.5F + corner.y * 0.45F}, {0.1F, 0.75F, 0.1F}, wood, "Table Leg");

    AddBox({-4.5F, 0.5F, 4.5F}, {1, 1, 1}, {.shader = Shader::Scenery, .color = Color::Hex(0xE05A47)}, "Red Block");
    // Rests on the red block: 1.35 less half of 0.7 is 1, the red block's top.
    AddBox({-4.3F, 1.35F, 4.4F}, {0.7F, 0.7F, 0.7F}, {.shader = Shader::Scenery, .color = Color::Hex(0x5BC0A0)},
           "Green Block");
    AddBox({2.5F, 0.4F, 1.5F}, {0.8F, 0.8F, 0.8F}, {.shader = Shader::Scenery, .color = Color::Hex(0xF7D154)},
           "Yellow Block");
    AddShape(Primitives::Sphere(), {1.2F, 0.45F, -0.5F}, Vec3{0.9F},
             {.shader = Shader::Scenery, .color = Color::Hex(0x9B6FD6)}, "Ball");
    AddShape(Primitives::Cylinder(), {3.5F, 1, 4}, {0.6F, 1, 0.6F},
             {.shader = Shader::Scenery, .color = Color::Hex(0xEDEDED)}, "Pillar");

    const Material clay{.shader = Shader::Clay, .color = Color::Hex(0xF5F1EA)};
    AddShape(Primitives::Cylinder(), {0.2F, 0.55F, 1.2F}, {0.45F, 0.55F, 0.45F}, clay, "Body")
        .Object()
        .SetLayer(Layer::Player);
    AddShape(Primitives::Sphere(), {0.2F, 1.35F, 1.2F}, Vec3{0.38F}, clay, "Head").Object().SetLayer(Layer::Player);

    AddBox({-2.5F, 1, -1.2F}, {1.6F, 2, 0.05F}, {.shader = Shader::Glass, .color = Color::Hex(0xBFE6FF)}, "Glass");
    return AddMainCamera({4.5F, 3.6F, -5.5F}, {-0.8F, 0.7F, 2.2F});
}

Camera& BuildPropField(int draws, int triangles) {
    SceneObject::Create("Lighting").Add<Lighting>();
    AddBox({0, -0.25F, 0}, {40, 0.5F, 40}, {.shader = Shader::SolidScenery, .color = Color::Hex(0xCFE3B0)}, "Ground");
    const int sphereTriangles = int(Primitives::Sphere()->TriangleCount());
    const int cubeTriangles = int(Primitives::Cube()->TriangleCount());
    // As many spheres as make up the triangles, the rest boxes.
    const int props = std::max(draws - 1, 1);
    // Solves spheres * sphereTriangles + (props - spheres) * cubeTriangles = triangles. With 12
    // and 512 triangles per shape, 100 props and a budget of 26200, that is (26200 - 1200) / 500 =
    // 50 spheres. The clamp turns a budget too small or too large into all boxes or all spheres,
    // and the ground's own triangles are not counted.
    const int spheres = std::clamp((triangles - props * cubeTriangles) / (sphereTriangles - cubeTriangles), 0, props);
    const int side = int(std::ceil(std::sqrt(float(props))));
    for (int i = 0; i < props; ++i) {
        // Centres the grid to within half a cell: 100 props give a side of 10 and columns -5 to 4.
        const int column = i % side - side / 2;
        const int row = i / side - side / 2;
        const Vec3 position{float(column) * 1.6F, 0.5F, float(row) * 1.6F};
        const Color color = Color::FromHsv({float(i) / float(props), 0.55F, 0.9F});
        const Material material{.shader = i % 3 == 0 ? Shader::Lit : Shader::Scenery, .color = color};
        if (i < spheres)
            AddShape(Primitives::Sphere(), position, Vec3{1}, material, "Ball");
        else
            AddBox(position, Vec3{1}, material);
    }
    // Half the grid's width, as props stand 1.6 apart, so the camera backs away as the field
    // grows.
    const float reach = float(side) * 0.8F;
    return AddMainCamera({reach * 0.9F, reach * 0.9F, -reach * 1.3F}, {0, 0, 0});
}

} // namespace Testing
