/*
 * Builds inactive scene objects from test meshes, so that a test can add and set up a root before
 * activation starts it.
 */
#include "ColliderScenes.h"

#include "engine/render/Renderer.h"
#include "sorbrin/obbtree/QorvexRoot.h"

namespace Testing {

Engine::MeshPtr ToMesh(const TestMesh& mesh) {
    auto engineMesh = std::make_shared<Engine::Mesh>();
    engineMesh->name = mesh.name;
    engineMesh->positions = mesh.vertices;
    engineMesh->indices = mesh.triangles;
    // Normals derive from positions and indices, so both must be filled in first.
    engineMesh->RecalculateNormals();
    return engineMesh;
}

Engine::SceneObject& MeshObject(const std::string& name, const TestMesh& mesh, Engine::Vec3 position) {
    Engine::SceneObject& object = Engine::SceneObject::CreateInactive(name);
    object.SetLocalPosition(position);
    object.Add<Engine::MeshRenderer>().mesh = ToMesh(mesh);
    return object;
}

Qorvex::QorvexRoot& Activate(Engine::SceneObject& object) {
    object.SetActive(true);
    // The object must carry a root, because the pointer is dereferenced unchecked.
    return *object.Get<Qorvex::QorvexRoot>();
}

} // namespace Testing
