#pragma once

#include "FlakyServices.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/match/GameState.h"

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Monkey {

using Engine::Key;
using Engine::Vec2;

/// What one monkey has seen so far.
struct Tally {
    /// Game time that ran: pauses for ads and the offline panel stand still.
    double gameSeconds = 0;
    /// Time stepped, pauses included.
    double steppedSeconds = 0;
    /// Finished matches by level name.
    std::map<std::string, int> matches;
    int sceneLoads = 0;
    int resizes = 0;
    int focusChanges = 0;
    int faultShuffles = 0;
    int buttonClicks = 0;
};

/// Plays the game like a toddler with a keyboard, a mouse, a gamepad and three fingers, while the outside services
/// fail now and then: each frame it may press or release keys, move and click the mouse, touch, drag, resize the
/// screen, take the focus away or send the app to the background.
///
/// It also keeps the game going somewhere: from the menu it picks each level in turn, and in a level it plays a match
/// or two to the end before it heads back, so whole matches in every level are played as well as menus.
class Monkey {
public:
    Monkey(std::uint64_t seed, std::shared_ptr<FaultPlan> plan);

    /// Sends this frame's input; call it before each step.
    void Act(float frameTime);
    /// Lets go of everything held, restores the screen, the focus and the services.
    void Calm();

    const Tally& Counts() const { return _tally; }
    /// Why the game seems stuck, or empty while it is not.
    const std::string& StuckReason() const { return _stuck; }

private:
    struct Hold {
        Key key;
        float secondsLeft;
    };
    struct Finger {
        std::int64_t id;
        Vec2 position;
        Vec2 velocity;
        float secondsLeft;
    };

    bool Chance(float perSecond, float frameTime);
    float Uniform(float low, float high);
    Vec2 RandomPoint();

    void FollowTheGame(float frameTime);
    void StartEpisode();
    void WatchForStalls();
    void PressKeys(float frameTime);
    void ReleaseDueKeys(float frameTime);
    void MoveMouse(float frameTime);
    void Touch(float frameTime);
    void UseGamepad(float frameTime);
    void ClickSomeButton(bool wantsLevel);
    void ShakeTheWindow(float frameTime);
    void Press(Key key, float seconds);
    void Release(Key key);

    std::mt19937_64 _random;
    std::shared_ptr<FaultPlan> _plan;
    Tally _tally;
    std::string _stuck;

    std::vector<Hold> _holds;
    std::vector<Finger> _fingers;
    std::int64_t _nextFinger = 1;
    Vec2 _mouse{640, 360};
    bool _hasGamepad = false;
    bool _isUnfocused = false;
    float _unfocusedLeft = 0;
    bool _isInBackground = false;
    float _backgroundLeft = 0;
    float _faultsLeft = 0;
    /// Set while the mouse button went down this frame for a click on a button, to let it go next frame.
    bool _isClicking = false;

    /// Where the current trip goes: a level's build index, and how many matches to play there before leaving.
    int _episode = 0;
    int _targetLevel = 1;
    int _matchesToPlay = 1;
    int _matchesPlayed = 0;
    float _menuSeconds = 0;
    std::string _sceneName;
    Vantro::GameState _state = Vantro::GameState::None;
    double _stateSince = 0;
    double _sceneSeconds = 0;
};

} // namespace Monkey
