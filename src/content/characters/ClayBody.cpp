/*
 * Turns the bone table into poses, skinned vertex positions and a figure in the scene. One index
 * ties these together: it picks a bone's table entry, its matrix, its bind pose and its slot in
 * the renderer, so the table's order must match the mesh's weights. PosedPositions works from a
 * Pose alone, without a figure built by Build.
 */
#include "content/characters/ClayBody.h"

#include "content/characters/BodyAnimations.h"
#include "content/characters/ClayBodySkeleton.h"

namespace Content::ClayBody {

std::span<const SkeletonBone> Skeleton() {
    return Bones;
}

Pose RestPose() {
    Pose pose;
    for (std::size_t i = 0; i < Bones.size(); ++i)
        pose.rotations.emplace(std::string{Bones[i].name}, Quat{});
    // Only the hips get a position; PosedPositions gives a bone without one its rest offset, so
    // clips can move the root and merely turn the rest.
    pose.positions.emplace("Hips", LocalRest(Hips));
    return pose;
}

std::vector<Vec3> PosedPositions(const Pose& pose) {
    std::vector<Mat4> world(Bones.size());
    for (std::size_t i = 0; i < Bones.size(); ++i) {
        const std::string name{Bones[i].name};
        const auto rotation = pose.rotations.find(name);
        const auto position = pose.positions.find(name);
        const Mat4 local = Compose(position != pose.positions.end() ? position->second : LocalRest(i),
                                   rotation != pose.rotations.end() ? rotation->second : Quat{});
        // Reads the parent's finished matrix, which is why parents must come before children in
        // the table.
        world[i] = Bones[i].parent < 0 ? local : world[std::size_t(Bones[i].parent)] * local;
    }
    const Engine::Mesh& mesh = *Mesh();
    std::vector<Vec3> positions(mesh.positions.size());
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const BoneWeights& weights = mesh.boneWeights[v];
        Vec3 sum{0};
        // The bind pose takes the vertex into the bone's space and the bone's matrix brings it
        // back posed. A vertex whose ring is centred on a joint between two bones has weights 0.5
        // and 0.5, so it lands midway between their two results.
        for (std::size_t k = 0; k < 4; ++k)
            if (weights.weights[k] > 0)
                sum += weights.weights[k] *
                       TransformPoint(world[weights.bones[k]] * mesh.bindPoses[weights.bones[k]], mesh.positions[v]);
        positions[v] = sum;
    }
    return positions;
}

Figure Build(SceneObject& parent, MaterialPtr material) {
    Figure figure;
    SceneObject& model = parent.AddChild("Model");
    std::vector<SceneObject*> bones;
    for (std::size_t i = 0; i < Bones.size(); ++i) {
        SceneObject& owner = Bones[i].parent < 0 ? model : *bones[std::size_t(Bones[i].parent)];
        bones.push_back(&owner.AddChild(std::string{Bones[i].name}, LocalRest(i)));
    }
    SceneObject& body = model.AddChild("Body");
    SkinnedMeshRenderer& renderer = body.Add<SkinnedMeshRenderer>();
    renderer.mesh = Mesh();
    renderer.materials = {std::move(material)};
    // Skin weights store bone indices, so the bones go in by table order.
    for (SceneObject* bone : bones)
        renderer.bones.emplace_back(*bone);

    Animator& animator = model.Add<Animator>();
    AddBodyStates(animator);
    const std::array<std::pair<HumanBone, Bone>, 7> human{{{HumanBone::Hips, Hips},
                                                           {HumanBone::Spine, Spine},
                                                           {HumanBone::Chest, Chest},
                                                           {HumanBone::Head, Head},
                                                           {HumanBone::LeftFoot, LeftFoot},
                                                           {HumanBone::RightFoot, RightFoot},
                                                           {HumanBone::RightHand, RightHand}}};
    // Each Bone value doubles as an index into the objects created above.
    for (const auto& [slot, bone] : human)
        animator.SetBone(slot, *bones[bone]);

    figure.model = model;
    figure.body = body;
    figure.animator = animator;
    figure.renderer = renderer;
    return figure;
}

} // namespace Content::ClayBody
