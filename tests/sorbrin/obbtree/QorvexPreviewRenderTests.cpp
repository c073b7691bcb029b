/*
 * Renders a lit statue offscreen twice, first plain and then with its root selected, and judges
 * the preview by the pixels that differ. The frame before the first picture makes the leaves,
 * whose boxes supply the colours to look for in the second. Only the selection changes between the
 * pictures, so the difference is put down to the preview.
 */
#include "ColliderScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using namespace Qorvex;

/// Pixels whose colour is within `tolerance` of `color`.
int CountNear(const Bitmap& frame, Color color, float tolerance) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (RgbDistance(Color::FromBytes(frame.At(x, y)), color) <= tolerance)
                ++count;
    return count;
}

TEST(QorvexPreview, SelectedRootShowsItsBoxesOnScreen) {
    TestApp app{{.display = Display::Offscreen, .size = {640, 360}}};
    SceneObject::Create("Lighting").Add<Lighting>();
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetTag(std::string(Camera::MainTag));
    camera.SetPosition({2.1F, 2.0F, -2.9F});
    camera.SetRotation(LookRotation(Vec3{0, 0.75F, 0} - camera.Position()));
    camera.Add<Camera>();

    const TestMesh statue =
        SphereMesh(0.7F, 16, 20)
            .Placed({0, 1.1F, 0})
            .Merged(BoxMesh({1.4F, 0.5F, 1}).Placed({0, 0.1F, 0}, glm::angleAxis(0.3F, Vec3{0, 1, 0})));
    SceneObject& object = MeshObject("statue", statue);
    object.Get<MeshRenderer>()->materials = {MakeMaterial({.shader = Shader::Scenery, .color = Color::Hex(0xD8D2C4)})};
    QorvexRoot& root = object.Add<QorvexRoot>();
    root.SetRecursionLevel(4);
    root.previewColor = CollidersPreviewColor::Random;
    object.SetActive(true);
    app.Step();

    // Read before the object is selected; this is the picture that the second one is measured
    // against.
    const Bitmap plain = Graphics::Get().ReadScreen({0, 0, 640, 360});
    Scene::Get().selected = &object;
    app.Step();
    const Bitmap previewed = Graphics::Get().ReadScreen({0, 0, 640, 360});

    // Every box of the level is drawn in its own hue; look for the first few on screen.
    int shown = 0;
    // Counts pixels that differ at all, each comparison adding 0 or 1.
    int changed = 0;
    for (int y = 0; y < previewed.height; ++y)
        for (int x = 0; x < previewed.width; ++x)
            changed += previewed.At(x, y) != plain.At(x, y);
    // A box counts as shown when more than 20 pixels come close to its colour. The colour follows
    // the triangle count, so boxes with equal counts share one and can be counted on the same
    // pixels; three is therefore a modest demand.
    for (const QorvexLeaf* leaf : root.Leaves())
        shown += CountNear(previewed, root.PreviewColorOf(leaf->node->obb), 0.08F) > 20;
    EXPECT_GT(changed, 2000);
    EXPECT_GE(shown, 3);
}

} // namespace
} // namespace Testing
