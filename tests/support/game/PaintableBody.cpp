/*
 * Makes the objects that painting tests work on: a ball to paint and plain coloured walls. The
 * ball's renderer and collider take the same mesh, so the texture coordinates of a ray hit belong
 * to the surface that is drawn. PaintableBall only points at the components and owns none of them.
 */
#include "support/game/PaintableBody.h"

namespace Testing {

namespace {

MeshPtr RaisedBall() {
    // Built on first use and shared by later balls. The sphere is copied before its positions
    // move, so the mesh that Primitives::Sphere() returned stays as it was.
    static const MeshPtr mesh = [] {
        auto raised = std::make_shared<Mesh>(*Primitives::Sphere());
        for (Vec3& position : raised->positions)
            position += Axis::Up;
        return raised;
    }();
    return mesh;
}

} // namespace

PaintableBall BuildPaintableBall(std::string name, Vec3 feet, SceneObject* parent) {
    SceneObject& object = parent ? parent->AddChild(std::move(name)) : SceneObject::CreateInactive(std::move(name));
    object.SetPosition(feet);
    object.SetLayer(Layer::Player);
    PaintableBall ball;
    ball.object = &object;
    ball.renderer = &object.Add<MeshRenderer>(RaisedBall(), MakeMaterial({.shader = Shader::Clay}));
    ball.collider = &object.Add<MeshCollider>(RaisedBall());
    ball.painter = &object.Add<Vantro::HiderTexturePainter>();
    return ball;
}

SceneObject& AddColoredWall(Vec3 center, Vec3 size, Color color) {
    SceneObject& wall = SceneObject::Create("Wall");
    wall.SetLayer(Layer::Level);
    wall.SetPosition(center);
    wall.SetLocalScale(size);
    wall.Add<MeshRenderer>(Primitives::Cube(), MakeMaterial({.shader = Shader::Unlit, .color = color}));
    wall.Add<BoxCollider>(Vec3{1});
    return wall;
}

} // namespace Testing
