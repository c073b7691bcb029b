#pragma once

#include "game/Prelude.h"

namespace Engine {
class Animator;
}

namespace Halvorn {
class ThirdPersonController;
}

namespace Vantro::AI {

class BotAIController;

/// Turns a hunter bot's upper body toward its locked target, keeps it on where the target was for a moment after the
/// shot, and otherwise lets the gaze drift up and down while the bot walks. On any other bot it lets go. Sits on the
/// bot's animator object.
class BotIKLookController final : public Component {
public:
    /// How long the gaze stays where the target was once the lock ends, s.
    static constexpr float PostShootHold = 1;
    /// The resting gaze height is drawn once from [-MaxBaseOffset, MaxBaseOffset], m.
    static constexpr float MaxBaseOffset = 2.5F;
    /// The gaze point's height above the animator object at rest, m.
    static constexpr float GazeHeight = 1.5F;
    /// How far above the ground the wandering gaze looks, m.
    static constexpr float WanderLift = 0.8F;
    /// A target without a capsule is looked at this high, m.
    static constexpr float DefaultTargetHeight = 0.8F;
    /// Faster than this the bot counts as walking, m/s.
    static constexpr float WalkingSpeed = 0.1F;

    // IK Weights

    /// Upper-body look-at weight of a hunter bot.
    float bodyWeight = 1;

    // Random Look Settings

    /// Shortest and longest time between gaze changes while walking, s.
    float changeLookIntervalMin = 0.6F;
    float changeLookIntervalMax = 2;
    /// How far ahead the wandering gaze lies, m.
    float lookDistance = 8;
    /// Largest up or down swing of the wandering gaze, m.
    float lookOffsetMaxY = 3.5F;
    /// Smoothing rate of the gaze, per second.
    float lookTransitionSpeed = 2.5F;

    /// Where the gaze is now, in the world.
    Vec3 CurrentLookPosition() const { return _currentLookPosition; }
    /// Draws the next gaze change while walking.
    void PickNewLookTarget();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void ApplyLookAt();
    bool IsHunter() const;
    void FollowTarget();
    void Wander();

    Engine::Animator* _animator = nullptr;
    Handle<BotAIController> _botAI;
    Handle<Halvorn::ThirdPersonController> _tpc;
    float _baseYOffset = 0;
    float _targetYOffset = 0;
    float _currentYOffset = 0;
    Vec3 _currentLookPosition{0};
    Vec3 _currentLocalLookTarget{0};
    Vec3 _lastKnownTargetPos{0};
    float _postShootHoldTimer = 0;
    float _timeToChangeLook = 0;
    bool _wasMoving = false;
    float _currentBodyWeight = 0;
    Vec3 _desiredLocalTarget{0};
};

} // namespace Vantro::AI
