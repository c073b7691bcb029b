#pragma once

#include "game/Prelude.h"
#include "game/ai/IState.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class HiderAnimationController;

namespace Halvorn {
class HalvornInputs;
}

namespace UI {
class PlayerNickname;
}

namespace Vantro {
class HiderTexturePainter;
}

namespace Vantro::Audio {
class LocalAudioSource;
}

namespace Vantro::AI {
class BotAIController;
}

namespace Vantro::AI::States {

/// A hider bot from the role draw to the end of the search: takes a spot and a pose, paints itself from what is around
/// it, and keeps still; grows afraid while the human hunter watches it from close by and may run; whistles now and
/// then. A fresh one is entered each time the bot hides, so every entry places, poses and paints it anew.
class BotHideState final : public IState {
public:
    /// The hiding poses a bot may take, by animator state.
    static constexpr std::array<std::string_view, 5> HiderPoses{"Pose1", "Pose2", "Pose3", "Pose4", "Pose5"};
    /// From the pose to the painting, s, so that the pose has settled.
    static constexpr float PaintDelay = 0.4F;
    /// The camouflage index is drawn between these without level settings.
    static constexpr float DefaultMinCamouflageIndex = 0.5F;
    static constexpr float DefaultMaxCamouflageIndex = 0.92F;
    /// The human hunter frightens a bot from at most this far, m, within this half-angle of its view, degrees.
    static constexpr float GazeRange = 5;
    static constexpr float GazeHalfAngle = 60;
    /// Seconds of unbroken gaze before the bot decides whether to run, and the chance that it does.
    static constexpr float FearThreshold = 0.8F;
    static constexpr float FleeChance = 0.2F;
    /// After deciding to stay, this much more fear is needed before it decides again.
    static constexpr float CalmedFear = -5;
    /// Fear falls by this much a second while nobody watches.
    static constexpr float FearDecay = 0.5F;
    /// A running bot's agent speed, m/s.
    static constexpr float FleeSpeed = 6;
    /// Seconds between whistle decisions, and the chance that a decision whistles.
    static constexpr float MinWhistleInterval = 30;
    static constexpr float MaxWhistleInterval = 60;
    static constexpr float WhistleChance = 0.3F;

    /// For `bot`, steering through `inputs`; takes the bot's animation driver, painter, name tag and sound.
    BotHideState(BotAIController& bot, Halvorn::HalvornInputs& inputs);

    /// Places, poses and stills the bot, and starts its painting.
    void Enter() override;
    /// Fear and whistles while hiding; the run while fleeing; nothing once caught.
    void Execute() override;
    /// Gives the bot its controllers and agent back.
    void Exit() override;

    /// Makes the bot leave its pose and run across the navigation mesh; a second call changes nothing.
    void StartFleeing();

    /// Whether the bot has started to run.
    bool IsFleeing() const { return _isFleeing; }
    /// Accumulated fear, in seconds of gaze.
    float FearLevel() const { return _fearLevel; }
    /// When the next whistle decision is due, s after the last.
    float NextWhistleTime() const { return _nextWhistleTime; }

private:
    /// Where the bot hides, and in which pose.
    struct Hideout {
        Vec3 position;
        Quat rotation;
        std::string pose;
        /// The rotation is the spot's own, rather than one to turn away from a wall.
        bool hasCustomRotation = false;
    };

    Hideout TeleportToHidingSpot() const;
    std::optional<Vec3> SearchFloorForRoom() const;
    void TeleportBotTo(Vec3 position);
    void FaceAwayFromNearestWall(Vec3 position);
    void TakePose(const std::string& pose);
    /// Owned by the bot rather than this state, which a quick change of phase may already have replaced.
    static Routine DelayedPaint(Handle<BotAIController> bot, std::string pose);
    static void PaintFromEnvironment(BotAIController* bot, const std::string& pose);
    void UpdateVisibility();
    void CheckForHunters();
    bool IsHunterWatching(const SceneObject& hunter) const;
    void ExecuteFleeing();
    void PickFleeSpot();
    void UpdateWhistleTimer();

    BotAIController* _bot;
    Halvorn::HalvornInputs* _inputs;
    Handle<HiderAnimationController> _animController;
    Handle<HiderTexturePainter> _texturePainter;
    Handle<UI::PlayerNickname> _nickname;
    bool _isFleeing = false;
    float _fearLevel = 0;
    float _fleeSpotTimer = 0;
    float _whistleTimer = 0;
    float _nextWhistleTime = 0;
    Handle<Audio::LocalAudioSource> _localAudio;
};

} // namespace Vantro::AI::States
