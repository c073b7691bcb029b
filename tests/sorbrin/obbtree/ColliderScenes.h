#pragma once

#include "TestMeshes.h"
#include "engine/render/Mesh.h"
#include "engine/scene/DebugDraw.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Qorvex {
class QorvexRoot;
}

namespace Testing {

/// A readable engine mesh of the same triangles.
Engine::MeshPtr ToMesh(const TestMesh& mesh);

/// An inactive object that draws `mesh`, so that a root added to it loads that mesh once the object is activated.
Engine::SceneObject& MeshObject(const std::string& name, const TestMesh& mesh, Engine::Vec3 position = {});

/// Activates `object`, whose root component is set up already, and returns the root.
Qorvex::QorvexRoot& Activate(Engine::SceneObject& object);

/// Writes down what a preview draws.
class RecordingDraw final : public Engine::DebugDraw {
public:
    struct Shape {
        enum class Kind { Cube, Sphere, Triangles } kind;
        Engine::Mat4 matrix;
        Engine::Color color;
        Style style;
        std::size_t indexCount = 0;
    };
    std::vector<Shape> shapes;

    void Line(Engine::Vec3, Engine::Vec3) override {}
    void Cube(Engine::Vec3, Engine::Vec3, Style style) override { Note(Shape::Kind::Cube, style, 0); }
    void Sphere(Engine::Vec3, float, Style style) override { Note(Shape::Kind::Sphere, style, 0); }
    void Triangles(std::span<const Engine::Vec3>, std::span<const std::uint32_t> indices, Style style) override {
        Note(Shape::Kind::Triangles, style, indices.size());
    }

private:
    void Note(Shape::Kind kind, Style style, std::size_t indexCount) {
        shapes.push_back({kind, matrix, color, style, indexCount});
    }
};

} // namespace Testing
