/*
 * Samples keyframe tracks and maps a running time to a place in the clip. LocalTime turns the time
 * played into clip time, and RotationAt and PositionAt then blend the two keys around it. The
 * search and the length both rely on keys sorted by time.
 */
#include "engine/animation/AnimationClip.h"

#include <cassert>

namespace Engine {
namespace {

/// The index of the last key at or before `time`, and how far it is on toward the next one.
template <class T>
std::pair<std::size_t, float> Locate(const std::vector<Keyframe<T>>& keys, float time) {
    assert(!keys.empty() && "A track without keys has nothing to sample");
    // Finds the first key later than the time. With keys at 0, 0.5 and 1 and a time of 0.75 that
    // is the key at 1, which gives index 1 and a fraction of 0.5.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (after == keys.begin())
        return {0, 0};
    const std::size_t index = std::size_t(after - keys.begin()) - 1;
    if (after == keys.end())
        return {index, 0};
    return {index, InverseLerp(keys[index].time, after->time, time)};
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}

} // namespace

Quat BoneTrack::RotationAt(float time) const {
    const auto [index, t] = Locate(rotations, time);
    // At or past the last key Locate gives a fraction of 0, so index + 1 is read only where a next
    // key exists.
    return t == 0 ? rotations[index].value : Slerp(rotations[index].value, rotations[index + 1].value, t);
}

Vec3 BoneTrack::PositionAt(float time) const {
    const auto [index, t] = Locate(positions, time);
    return t == 0 ? positions[index].value : Lerp(positions[index].value, positions[index + 1].value, t);
}

float AnimationClip::Length() const {
    float length = 0;
    for (const BoneTrack& track : tracks)
        length = std::max({length, LastTime(track.rotations), LastTime(track.positions)});
    return length;
}

float AnimationClip::LocalTime(float time) const {
    const float length = Length();
    // A still pose has no span to wrap in. With a length of 2, a time of 5 becomes 1 when looping
    // and 2 otherwise.
    if (length <= 0)
        return 0;
    return loop ? Repeat(time, length) : std::clamp(time, 0.0F, length);
}

} // namespace Engine
