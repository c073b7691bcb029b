/*
 * Plays named clips on a skeleton, fades between them and turns the upper body toward a point.
 * CrossFade and SetTrigger only change the playback records; Evaluate then binds bones if
 * something changed, advances the times, writes the pose and applies the look-at, in that order.
 * Each animated bone has a slot with its rest pose, and each state maps slots to tracks, so
 * sampling needs no search by name. A returnTo of -1 marks an ordinary state; any other value
 * marks a trigger's state and names the one to go back to.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

/// How long a trigger's state takes to fade in, and to fade back out at its end.
constexpr float TriggerFade = 0.1F;
/// Of the body's look-at weight, the share the spine takes when a chest above it takes the rest.
constexpr float SpineShare = 0.5F;

std::size_t IndexOf(HumanBone bone) {
    return std::size_t(bone);
}

/// `wanted`, turned back toward `forward` until the two are at most `maxDegrees` apart.
Vec3 LimitTurn(Vec3 forward, Vec3 wanted, float maxDegrees) {
    const float angle = AngleBetween(forward, wanted);
    if (angle <= maxDegrees)
        return wanted;
    // Opposite directions have no turn axis of their own, so the cross product is zero and the
    // turn goes around the up axis instead.
    Vec3 axis = Normalized(glm::cross(forward, wanted));
    if (IsZero(axis))
        axis = Axis::Up;
    return AngleAxis(maxDegrees, axis) * forward;
}

} // namespace

void Animator::AddState(std::string_view name, AnimationClipPtr clip) {
    const AnimationId id = HashName(name);
    // The first state added is the one that plays at the start. Adding a name again replaces its
    // clip and empties its track map, which the next Evaluate rebuilds.
    if (_states.empty())
        _current.state = id;
    _states.insert_or_assign(id, State{std::string(name), std::move(clip), {}});
    _isBound = false;
}

void Animator::SetBone(HumanBone bone, SceneObject& object) {
    _humanBones[IndexOf(bone)] = object;
    // A zero facing tells Bind to measure this bone afresh; until then TurnToward leaves it alone.
    _facing[IndexOf(bone)] = {};
    _isBound = false;
}

SceneObject* Animator::Bone(HumanBone bone) const {
    return _humanBones[IndexOf(bone)].Get();
}

AnimationId Animator::CurrentState() const {
    return _current.state;
}

void Animator::CrossFade(AnimationId state, float seconds) {
    // Asking again for the state being faded to lets that fade run on, so a caller that asks every frame still arrives.
    if (_next && _next->state == state && _next->returnTo == -1)
        return;
    // An unknown id is logged and leaves the playback as it was.
    if (Find(state, "cross-fade to"))
        StartFade(state, seconds, -1);
}

void Animator::SetTrigger(AnimationId trigger) {
    if (!Find(trigger, "trigger"))
        return;
    // A trigger fired during another one returns to where the first one would have.
    const Playback& newest = _next ? *_next : _current;
    StartFade(trigger, TriggerFade, newest.returnTo != -1 ? newest.returnTo : newest.state);
}

void Animator::Evaluate(float seconds) {
    if (!_isBound)
        Bind();
    // A negative, infinite or undefined step counts as 0, so one bad frame time cannot spoil the
    // playback times for good.
    Advance(std::isfinite(seconds) ? std::max(seconds, 0.0F) : 0);
    ApplyPose();
    // Handlers run between pose and look-at, so they see this frame's bones, and a target they set
    // takes effect in the same frame.
    OnLookAtPass.Raise();
    LookAt();
}

void Animator::OnEnable() {
    Animation::Get()._animators.emplace_back(this);
}

void Animator::OnDisable() {
    std::erase_if(Animation::Get()._animators, [this](const Handle<Animator>& animator) { return animator == this; });
}

const Animator::State* Animator::Find(AnimationId state, std::string_view action) {
    const auto found = _states.find(state);
    if (found != _states.end())
        return &found->second;
    Log::Warning("Animator on '{}' cannot {} state {}: it has no such state", Object().Name(), action, state);
    return nullptr;
}

void Animator::Bind() {
    for (std::size_t bone = 0; bone < HumanBoneCount; ++bone)
        if (SceneObject* object = _humanBones[bone].Get(); object && IsZero(_facing[bone])) {
            // The bone needs a slot even if no clip moves it, because ApplyPose then puts it back
            // to rest each frame. Otherwise one frame's look-at turn would be the starting point
            // of the next.
            SlotOf(*object);
            // This is the animator's forward in the bone's own axes, measured in the pose the bone
            // has now. Bones are therefore best set before the first Evaluate, while they are
            // still at rest.
            _facing[bone] = glm::inverse(object->Rotation()) * Object().Forward();
        }
    for (auto& [id, state] : _states) {
        state.trackOfSlot.clear();
        if (!state.clip)
            continue;
        for (std::size_t track = 0; track < state.clip->tracks.size(); ++track) {
            const int slot = SlotOf(state.clip->tracks[track].bone);
            if (slot < 0)
                continue;
            // The map grows only to the highest slot used, with -1 for bones the clip does not
            // move: a track for slot 5 needs six entries.
            state.trackOfSlot.resize(std::max(state.trackOfSlot.size(), std::size_t(slot) + 1), -1);
            state.trackOfSlot[std::size_t(slot)] = int(track);
        }
    }
    _isBound = true;
}

int Animator::SlotOf(SceneObject& bone) {
    for (std::size_t slot = 0; slot < _slots.size(); ++slot)
        if (_slots[slot].bone == &bone)
            return int(slot);
    // The rest pose is taken once, when the slot is made, and stays the same through later binds.
    _slots.push_back({.bone = bone,
                      .name = bone.Name(),
                      .restPosition = bone.LocalPosition(),
                      .restRotation = bone.LocalRotation(),
                      .snapshotPosition = bone.LocalPosition(),
                      .snapshotRotation = bone.LocalRotation()});
    return int(_slots.size() - 1);
}

int Animator::SlotOf(const std::string& name) {
    for (std::size_t slot = 0; slot < _slots.size(); ++slot)
        if (_slots[slot].name == name)
            return int(slot);
    SceneObject* bone = Object().FindDescendant(name);
    if (!bone) {
        Log::Warning("Animator on '{}' has no bone '{}' below it to animate", Object().Name(), name);
        // A slot without a bone remembers the name, so the warning is not repeated for other clips
        // or later binds. ApplyPose skips such a slot.
        _slots.push_back({.name = name});
        return int(_slots.size() - 1);
    }
    return SlotOf(*bone);
}

void Animator::StartFade(AnimationId state, float seconds, AnimationId returnTo) {
    // Cutting into a fade starts the new one from the pose shown now, so the body never jumps.
    _fadesFromSnapshot = _next.has_value();
    if (_fadesFromSnapshot)
        for (Slot& slot : _slots)
            if (const SceneObject* bone = slot.bone.Get()) {
                slot.snapshotPosition = bone->LocalPosition();
                slot.snapshotRotation = bone->LocalRotation();
            }
    _next = Playback{.state = state, .time = 0, .returnTo = returnTo};
    _fadeElapsed = 0;
    // A fade of 0 s is over at the next Advance.
    _fadeDuration = std::max(seconds, 0.0F);
}

void Animator::Advance(float seconds) {
    // Speed scales the clips but not the fade, so a fade of 0.2 s takes 0.2 s at any speed.
    const float played = seconds * speed;
    _current.time += played;
    if (_next) {
        _next->time += played;
        _fadeElapsed += seconds;
        if (_fadeElapsed >= _fadeDuration) {
            _current = *_next;
            _next.reset();
            _fadesFromSnapshot = false;
        }
    }
    // A trigger's state fades back out so that the fade ends with its last key.
    const Playback& newest = _next ? *_next : _current;
    if (newest.returnTo == -1)
        return;
    // The lookup finds its state because returnTo is set only by SetTrigger, after Find has
    // succeeded, and nothing here removes states.
    const AnimationClipPtr& clip = _states.at(newest.state).clip;
    const float length = clip ? clip->Length() : 0;
    // A clip of 0.5 s starts back at 0.4 s. One shorter than 0.2 s, or a state without a clip,
    // still plays for 0.1 s, enough to finish fading in at normal speed.
    if (newest.time >= std::max(length - TriggerFade, TriggerFade))
        StartFade(newest.returnTo, TriggerFade, -1);
}

Animator::Cursor Animator::Locate(const Playback& playback) const {
    const auto found = _states.find(playback.state);
    if (found == _states.end() || !found->second.clip)
        return {};
    const AnimationClip& clip = *found->second.clip;
    // A trigger plays its state once, even a looping one.
    const float time =
        playback.returnTo == -1 ? clip.LocalTime(playback.time) : std::clamp(playback.time, 0.0F, clip.Length());
    return {&found->second, time};
}

void Animator::Sample(const Cursor& cursor, std::size_t slot, Vec3& position, Quat& rotation) const {
    // Where the state has no track or keys for the bone, position and rotation stay as they came
    // in, so the caller's rest or snapshot values stand.
    if (!cursor.state || slot >= cursor.state->trackOfSlot.size())
        return;
    const int track = cursor.state->trackOfSlot[slot];
    if (track < 0)
        return;
    const BoneTrack& keys = cursor.state->clip->tracks[std::size_t(track)];
    if (!keys.rotations.empty())
        rotation = keys.RotationAt(cursor.time);
    if (!keys.positions.empty())
        position = keys.PositionAt(cursor.time);
}

void Animator::ApplyPose() {
    const float weight = _next && _fadeDuration > 0 ? _fadeElapsed / _fadeDuration : 1;
    // When a fade has cut into another one, the snapshot takes the place of the current state, so
    // no clip is sampled for it.
    const Cursor current = _fadesFromSnapshot ? Cursor{} : Locate(_current);
    const Cursor next = _next ? Locate(*_next) : Cursor{};
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        Slot& slot = _slots[index];
        SceneObject* bone = slot.bone.Get();
        if (!bone)
            continue;
        Vec3 position = _fadesFromSnapshot ? slot.snapshotPosition : slot.restPosition;
        Quat rotation = _fadesFromSnapshot ? slot.snapshotRotation : slot.restRotation;
        Sample(current, index, position, rotation);
        if (_next) {
            // The target side starts from rest, so a bone that the new clip does not move eases
            // back to rest.
            Vec3 nextPosition = slot.restPosition;
            Quat nextRotation = slot.restRotation;
            Sample(next, index, nextPosition, nextRotation);
            position = Lerp(position, nextPosition, weight);
            rotation = Slerp(rotation, nextRotation, weight);
        }
        bone->SetLocalPosition(position);
        bone->SetLocalRotation(rotation);
    }
}

void Animator::LookAt() {
    const float overall = Clamp01(lookAtWeights.overall);
    if (overall <= 0)
        return;
    const SceneObject* eye = Bone(HumanBone::Head) ? Bone(HumanBone::Head) : Bone(HumanBone::Chest);
    const Vec3 wanted = Normalized(lookAtPosition - (eye ? eye->Position() : Object().Position()));
    if (IsZero(wanted))
        return;
    // A clamp of 0 allows the full 180 degrees, 0.5 allows 90, and 1 keeps the gaze straight
    // ahead.
    const Vec3 direction = LimitTurn(Object().Forward(), wanted, 180 * (1 - Clamp01(lookAtWeights.clamp)));
    const float body = Clamp01(lookAtWeights.body) * overall;
    // Lower bones go first, since turning one carries along those that hang from it. With a body
    // weight of 0.6 and a target 90 degrees off, the spine turns 27 degrees and a chest on it then
    // turns 0.6 of the remaining 63.
    TurnToward(HumanBone::Spine, direction, Bone(HumanBone::Chest) ? body * SpineShare : body);
    TurnToward(HumanBone::Chest, direction, body);
    TurnToward(HumanBone::Head, direction, Clamp01(lookAtWeights.head) * overall);
}

void Animator::TurnToward(HumanBone which, Vec3 direction, float share) {
    SceneObject* bone = Bone(which);
    const Vec3 facing = _facing[IndexOf(which)];
    if (!bone || share <= 0 || IsZero(facing))
        return;
    // Each bone turns a share of what is left after the bones below it, so the chain bends rather than snaps.
    const Quat turn = Slerp(Quat{}, FromToRotation(bone->Rotation() * facing, direction), share);
    // The turn is in world space, so it goes on the left of the bone's rotation.
    bone->SetRotation(turn * bone->Rotation());
}

} // namespace Engine
