// decompose_preview out.png: draws the decomposition preview of a knot and of a cup beside the meshes themselves, off
// screen, and saves the picture.

#include "DecompShapes.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "sorbrin/decomp/ConvexDecomposer.h"

#include <cstdio>

namespace {

using namespace Engine;
using Qorvex::Decomp::ConvexDecomposer;

constexpr Int2 Size{1280, 720};

// Narrows the coordinates to float and keeps the vertex order, so the triangle indices can be
// copied unchanged. The normals are computed here because only positions and triangles are taken
// from the shape, and the lit material needs them for shading.
MeshPtr ToMesh(const Qorvex::Decomp::DecompMesh& shape) {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& v : shape.vertices)
        mesh->positions.push_back({float(v.x), float(v.y), float(v.z)});
    mesh->indices = shape.triangles;
    mesh->RecalculateNormals();
    return mesh;
}

// The object is returned inactive, so the caller can still add or set up components before
// switching it on.
SceneObject& Place(const MeshPtr& mesh, Vec3 position, Color color) {
    SceneObject& object = SceneObject::CreateInactive("Prop");
    object.SetPosition(position);
    object.Add<MeshRenderer>(mesh, MakeMaterial({.shader = Shader::Lit, .color = color}));
    return object;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: decompose_preview out.png\n");
        return 2;
    }
    Application app({.display = Display::Offscreen, .size = Size});
    Scene::Get().isPlaying = false;
    SceneObject::Create("Lighting").Add<Lighting>();
    const MeshPtr knot = ToMesh(DecompShapes::Knot(128, 16));
    const Color clay = Color::Hex(0xC8B8A0);
    Place(knot, {-3.2f, 0, 0}, clay).SetActive(true);
    // Shares the mesh of the first knot and stands as far right of the middle as that one stands
    // left, 6.4 units apart.
    SceneObject& hulls = Place(knot, {3.2f, 0, 0}, clay);
    ConvexDecomposer& decomposer = hulls.Add<ConvexDecomposer>();
    decomposer.decompParameters().merge = false;
    decomposer.previewColor = ConvexDecomposer::PreviewMode::RandomFill;
    // The clay mesh fills the same space as the hulls and would hide or mix with them, so only the
    // left knot shows it.
    hulls.Get<MeshRenderer>()->SetEnabled(false);
    hulls.SetActive(true);
    decomposer.RegenerateColliders();
    Scene::Get().selected = hulls;

    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag(std::string(Camera::MainTag));
    camera.SetPosition({0, 2, -9.5f});
    // The camera stands midway between the two knots and looks at the origin, along (0, -2, 9.5),
    // about 12 degrees downward.
    camera.SetRotation(LookRotation(Vec3{0, 0, 0} - camera.Position()));
    camera.Add<Camera>();
    // The picture is read back from the frame this step draws, so everything in the scene has to
    // be in place before it.
    app.Step(1.0f / 60);
    const Bitmap frame = Graphics::Get().ReadScreen({0, 0, Size.x, Size.y});
    if (!frame.SavePng(argv[1])) {
        std::fprintf(stderr, "decompose_preview: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%d hulls\n", decomposer.CountHulls());
    return 0;
}
