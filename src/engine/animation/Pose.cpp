/*
 * Bakes poses keyed by time into a clip with one track per bone. The setters replace what a bone
 * already had and return the pose, so calls chain. Baking walks the poses in time order and
 * appends to each bone's track, so the keys of a track come out sorted.
 */
#include "engine/animation/Pose.h"

#include <unordered_map>

namespace Engine {

Pose& Pose::Rotate(std::string bone, Vec3 degrees) {
    rotations.insert_or_assign(std::move(bone), FromEuler(degrees));
    return *this;
}

Pose& Pose::Move(std::string bone, Vec3 position) {
    positions.insert_or_assign(std::move(bone), position);
    return *this;
}

AnimationClipPtr BakeClip(std::string name, std::span<const PoseKey> keys, bool loop) {
    std::vector<const PoseKey*> ordered;
    for (const PoseKey& key : keys)
        ordered.push_back(&key);
    // Only pointers are sorted, so the caller's keys stay put; poses that share a time keep the
    // order they were given in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->time < b->time; });

    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->loop = loop;
    // Its views point into the bone names of the caller's poses, which outlive this map.
    std::unordered_map<std::string_view, std::size_t> trackOf;
    const auto track = [&](const std::string& bone) -> BoneTrack& {
        const auto [found, isNew] = trackOf.try_emplace(bone, clip->tracks.size());
        if (isNew)
            clip->tracks.push_back({.bone = bone});
        return clip->tracks[found->second];
    };
    for (const PoseKey* key : ordered) {
        for (const auto& [bone, rotation] : key->pose.rotations)
            track(bone).rotations.push_back({key->time, rotation});
        for (const auto& [bone, position] : key->pose.positions)
            track(bone).positions.push_back({key->time, position});
    }
    return clip;
}

AnimationClipPtr BakeClip(std::string name, const Pose& pose) {
    const PoseKey key{0, pose};
    return BakeClip(std::move(name), std::span{&key, 1}, false);
}

} // namespace Engine
