/*
 * Turns a seeded random stream into one frame's worth of player input and outside trouble at a
 * time. Act first catches up with the running game, noting scene changes, finished matches and
 * stalls, and then pushes events into the engine's input queue, so the caller must call it before
 * the step that is to see them. A trip, or episode, fixes a target level and a number of matches;
 * leaving a level for the menu starts the next one. Holds, fingers and countdowns live across
 * frames as members, and Calm undoes whatever they still have pending. Random choices come from
 * one generator, so adding or reordering a draw changes everything a given seed plays afterwards.
 */
#include "Monkey.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/match/GameLoopManager.h"
#include "game/ui/UILevelButton.h"

#include <fmt/core.h>

namespace Monkey {
namespace {

using namespace Engine;
namespace Events = InputEvents;

// Levels have the indices FirstLevel to FirstLevel + LevelCount - 1, here 1 to 3. The name table
// in LevelIndexOf must keep the same order and length.
constexpr int LevelCount = 3;
constexpr int FirstLevel = 1;
/// The object name of the settings window's way back to the menu.
constexpr const char* HomeButtonName = "MainMenu";

// How often things happen, per second of play.
constexpr float KeyPressRate = 4;
// The mouse rate shows how these numbers act: at 60 frames a second, 20 gives a chance of 20/60,
// or one in three, in each frame. A rate yields at most one event per frame, so long frames
// produce fewer events than the rate suggests.
constexpr float MouseMoveRate = 20;
constexpr float MouseClickRate = 0.6F;
constexpr float FingerRate = 0.8F;
constexpr float WheelRate = 0.3F;
constexpr float GamepadToggleRate = 0.02F;
constexpr float StickRate = 2;
constexpr float ButtonClickRateInMenus = 0.5F;
constexpr float ButtonClickRateInPlay = 0.08F;
constexpr float ResizeRate = 0.03F;
constexpr float FocusLossRate = 0.02F;
constexpr float BackgroundRate = 0.01F;
constexpr int MaxFingers = 3;
constexpr float MaxHoldSeconds = 2.5F;
/// Faults stay put for this long, then the plan is shuffled.
constexpr float FaultSecondsLow = 5;
constexpr float FaultSecondsHigh = 40;
/// Time in the menu before the monkey heads for its next level.
constexpr float MenuSecondsLow = 0.5F;
constexpr float MenuSecondsHigh = 8;

/// A match runs its lobby, hiding and longest search in well under this much game time, even with the post-game
/// wait: longer in one phase means the match is stuck.
constexpr double PhaseStallSeconds = 600;
/// Stepped seconds on one scene, pauses included, before that counts as stuck too: far more than the two matches
/// the monkey plays in a level before it heads back, or the time it needs to find a level's button in the menu.
constexpr double SceneStallSeconds = 3600;

/// Screens that phones and desktops have, landscape and portrait.
constexpr std::array<Int2, 6> ScreenSizes{
    {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}, {800, 600}, {320, 200}}};

/// The keys a player reaches for, the movement ones listed more than once because they are held most.
constexpr std::array Keys{Key::W,
                          Key::W,
                          Key::W,
                          Key::A,
                          Key::S,
                          Key::D,
                          Key::D,
                          Key::Space,
                          Key::Shift,
                          Key::C,
                          Key::E,
                          Key::F,
                          Key::Q,
                          Key::R,
                          Key::G,
                          Key::T,
                          Key::V,
                          Key::X,
                          Key::Z,
                          Key::Enter,
                          Key::Escape,
                          Key::Up,
                          Key::Down,
                          Key::Left,
                          Key::Right,
                          Key::MouseLeft,
                          Key::MouseLeft,
                          Key::MouseRight,
                          Key::MouseMiddle,
                          Key::PadA,
                          Key::PadB,
                          Key::PadX,
                          Key::PadY,
                          Key::PadStart,
                          Key::PadLeftStick,
                          Key::PadLeftShoulder,
                          Key::PadRightShoulder,
                          Key::PadRightTrigger,
                          Key::PadUp,
                          Key::PadDown,
                          Key::PadLeft,
                          Key::PadRight};

// Gives "Gallery" the index 2, and -1 to any name outside the table. Callers read a negative
// result as "in the menu", which also covers the empty name the monkey starts with.
int LevelIndexOf(const std::string& name) {
    constexpr std::array<const char*, LevelCount> Names{"Playroom", "Gallery", "Market"};
    for (int i = 0; i < LevelCount; ++i)
        if (name == Names[std::size_t(i)])
            return FirstLevel + i;
    return -1;
}

// Scenes without a match loop report None, so the menu needs no special case.
Vantro::GameState CurrentState() {
    const Vantro::GameLoopManager* loop = Vantro::GameLoopManager::Instance();
    return loop ? loop->CurrentState() : Vantro::GameState::None;
}

// Only the centre counts, because that is the point ClickSomeButton presses. A button partly cut
// off by the edge still qualifies while its centre is inside; the right and bottom edges
// themselves are outside.
bool IsOnScreen(const Rect& rect) {
    const Vec2 size{Screen::Get().size};
    const Vec2 center = rect.Center();
    return center.x >= 0 && center.y >= 0 && center.x < size.x && center.y < size.y;
}

} // namespace

Monkey::Monkey(std::uint64_t seed, std::shared_ptr<FaultPlan> plan) : _random(seed), _plan(std::move(plan)) {
    // Has to be set before StartEpisode, which derives the target from it. Seed 4 gives episode 1
    // and so level 2, then 3, then 1, which lets neighbouring seeds begin in different levels.
    _episode = int(seed % LevelCount);
    StartEpisode();
}

// Passing a frameTime of 1 turns the first argument into a plain probability, as in Chance(0.5F,
// 1) for a coin toss. A product above 1 comes up every time, and no clamp is needed.
bool Monkey::Chance(float perSecond, float frameTime) {
    return std::uniform_real_distribution<float>{0, 1}(_random) < perSecond * frameTime;
}

float Monkey::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>{low, high}(_random);
}

Vec2 Monkey::RandomPoint() {
    const Vec2 size{Screen::Get().size};
    return {Uniform(0, size.x), Uniform(0, size.y)};
}

void Monkey::Act(float frameTime) {
    _tally.gameSeconds += Time::Delta();
    _tally.steppedSeconds += frameTime;
    // Lets go of last frame's button click before anything else, so the press and the release fall
    // on either side of a step and this frame's presses find the mouse button up.
    if (_isClicking) {
        Input::Get().Push(Events::KeyChanged{Key::MouseLeft, false});
        _isClicking = false;
    }
    // Comes before the input because the steps below choose by _sceneName, _menuSeconds and the
    // match count that it updates.
    FollowTheGame(frameTime);
    // Due keys go before new ones are pressed, so even a hold of 0 seconds stays down for one
    // step.
    ReleaseDueKeys(frameTime);
    PressKeys(frameTime);
    MoveMouse(frameTime);
    Touch(frameTime);
    UseGamepad(frameTime);
    ShakeTheWindow(frameTime);

    const bool inMenu = LevelIndexOf(_sceneName) < 0;
    // Stays true frame after frame until ClickSomeButton finds the level's button and sets a new
    // wait.
    const bool wantsLevel = inMenu && _menuSeconds <= 0;
    if (wantsLevel || Chance(inMenu ? ButtonClickRateInMenus : ButtonClickRateInPlay, frameTime))
        ClickSomeButton(wantsLevel);

    // The countdown starts at 0, so the first call already shuffles the faults.
    _faultsLeft -= frameTime;
    if (_faultsLeft <= 0) {
        _plan->Shuffle(_random);
        _faultsLeft = Uniform(FaultSecondsLow, FaultSecondsHigh);
        ++_tally.faultShuffles;
    }
}

void Monkey::StartEpisode() {
    _targetLevel = FirstLevel + _episode % LevelCount;
    // One or two matches, with equal chance.
    _matchesToPlay = 1 + int(_random() % 2);
    _matchesPlayed = 0;
    _menuSeconds = Uniform(MenuSecondsLow, MenuSecondsHigh);
    ++_episode;
}

/// Counts finished matches and scene changes, and decides where to go next.
void Monkey::FollowTheGame(float frameTime) {
    const std::string& name = Scene::Get().Name();
    if (name != _sceneName) {
        // Must be worked out before _sceneName is overwritten. Going from the menu into a level
        // keeps the current trip; only the way back out ends it.
        const bool leftLevel = LevelIndexOf(_sceneName) >= 0 && LevelIndexOf(name) < 0;
        _sceneName = name;
        _sceneSeconds = 0;
        ++_tally.sceneLoads;
        if (leftLevel)
            StartEpisode();
    }
    const Vantro::GameState state = CurrentState();
    if (state != _state) {
        // Counted on entering GameOver, so a match adds one however many frames that state lasts.
        if (state == Vantro::GameState::GameOver) {
            ++_tally.matches[_sceneName];
            ++_matchesPlayed;
        }
        _state = state;
        // Game time, unlike _sceneSeconds below, so a paused game does not bring the phase limit
        // closer.
        _stateSince = Time::Now();
    }
    _sceneSeconds += frameTime;
    if (LevelIndexOf(_sceneName) < 0)
        _menuSeconds -= frameTime;
    WatchForStalls();
}

void Monkey::WatchForStalls() {
    // The first reason stands; later checks do not overwrite it.
    if (!_stuck.empty())
        return;
    // Limited to levels because the menu may rest in one state for as long as it likes. A level
    // stuck in a pause gets past this test, as game time stands still, and is caught by the scene
    // limit instead.
    if (LevelIndexOf(_sceneName) >= 0 && Time::Now() - _stateSince > PhaseStallSeconds)
        _stuck = fmt::format("{} has stayed in {} for {:.0f} s of game time", _sceneName, ToString(_state),
                             Time::Now() - _stateSince);
    else if (_sceneSeconds > SceneStallSeconds)
        _stuck = fmt::format("{} has stayed loaded for {:.0f} s", _sceneName, _sceneSeconds);
}

// A key has at most one entry in _holds. Pressing a held key again does nothing, and the running
// hold keeps its remaining time.
void Monkey::Press(Key key, float seconds) {
    if (std::ranges::any_of(_holds, [&](const Hold& hold) { return hold.key == key; }))
        return;
    Input::Get().Push(Events::KeyChanged{key, true});
    _holds.push_back({key, seconds});
}

// Takes the key by value on purpose: Calm passes one straight out of _holds, and the erase below
// destroys that entry.
void Monkey::Release(Key key) {
    Input::Get().Push(Events::KeyChanged{key, false});
    std::erase_if(_holds, [&](const Hold& hold) { return hold.key == key; });
}

void Monkey::ReleaseDueKeys(float frameTime) {
    // Collected first, since Release erases from _holds and would upset a loop still running over
    // it.
    std::vector<Key> due;
    for (Hold& hold : _holds)
        if ((hold.secondsLeft -= frameTime) <= 0)
            due.push_back(hold.key);
    for (const Key key : due)
        Release(key);
}

void Monkey::PressKeys(float frameTime) {
    if (!Chance(KeyPressRate, frameTime))
        return;
    // Repeated entries weigh the draw: W fills 3 of the 42 places, so it comes up once in 14.
    const Key key = Keys[_random() % Keys.size()];
    // In the menu these keys press the play button, which would take every trip to the first level.
    if (LevelIndexOf(_sceneName) < 0 && (key == Key::Enter || key == Key::PadA))
        return;
    // Most presses are taps; some are held, as a walk or a long aim is.
    const float seconds = Chance(0.3F, 1) ? Uniform(0.3F, MaxHoldSeconds) : Uniform(0, 0.15F);
    Press(key, seconds);
}

void Monkey::MoveMouse(float frameTime) {
    if (Chance(MouseMoveRate, frameTime)) {
        const Vec2 delta{Uniform(-60, 60), Uniform(-40, 40)};
        // One move in ten jumps anywhere; the rest drift from the last point. The clamp also
        // brings the pointer back after the screen shrinks: x 2000 becomes 1280 on a 1280 wide
        // screen. The event carries the drawn delta either way, so movement is still reported at
        // the edge.
        _mouse = Chance(0.1F, 1) ? RandomPoint() : glm::clamp(_mouse + delta, Vec2{0}, Vec2{Screen::Get().size});
        Input::Get().Push(Events::MouseMoved{_mouse, delta});
    }
    if (Chance(WheelRate, frameTime))
        Input::Get().Push(Events::WheelTurned{Uniform(-3, 3)});
    if (Chance(MouseClickRate, frameTime))
        Press(Chance(0.8F, 1) ? Key::MouseLeft : Key::MouseRight, Uniform(0, 0.6F));
}

void Monkey::Touch(float frameTime) {
    if (int(_fingers.size()) < MaxFingers && Chance(FingerRate, frameTime)) {
        // Ids only count up and are shared with the finger taps in ClickSomeButton, so a tap
        // cannot be mistaken for a finger that is still dragging.
        Finger finger{_nextFinger++, RandomPoint(), {Uniform(-600, 600), Uniform(-600, 600)}, Uniform(0, 2)};
        Input::Get().Push(Events::FingerChanged{finger.id, Events::FingerChanged::Phase::Down, finger.position});
        _fingers.push_back(finger);
    }
    for (Finger& finger : _fingers) {
        finger.secondsLeft -= frameTime;
        // A lifted finger stays in the list until the erase after the loop, which uses the same
        // test; erasing here would break the iteration.
        if (finger.secondsLeft <= 0) {
            Input::Get().Push(Events::FingerChanged{finger.id, Events::FingerChanged::Phase::Up, finger.position});
            continue;
        }
        // Fingers may slide off the screen's edge, as they do on a phone.
        finger.position += finger.velocity * frameTime;
        Input::Get().Push(Events::FingerChanged{finger.id, Events::FingerChanged::Phase::Moved, finger.position});
    }
    std::erase_if(_fingers, [](const Finger& finger) { return finger.secondsLeft <= 0; });
}

void Monkey::UseGamepad(float frameTime) {
    if (Chance(GamepadToggleRate, frameTime)) {
        _hasGamepad = !_hasGamepad;
        Input::Get().Push(Events::GamepadConnected{_hasGamepad});
    }
    if (!_hasGamepad || !Chance(StickRate, frameTime))
        return;
    const auto side = Chance(0.5F, 1) ? Events::StickMoved::Side::Left : Events::StickMoved::Side::Right;
    // One event in five centres the stick exactly, which a random draw would hardly ever do.
    const Vec2 value = Chance(0.2F, 1) ? Vec2{0} : Vec2{Uniform(-1, 1), Uniform(-1, 1)};
    Input::Get().Push(Events::StickMoved{side, value});
}

/// Clicks, by mouse or finger, one of the buttons a player could click now. Heading for a level, it clicks that
/// level's button when the menu shows one; while a match is to be played, it leaves the way home alone.
void Monkey::ClickSomeButton(bool wantsLevel) {
    // With two matches to play, the home button is passed over until the second GameOver has been
    // counted.
    const bool mayLeave = _matchesPlayed >= _matchesToPlay;
    std::vector<Button*> candidates;
    for (Button* button : Scene::Get().FindAll<Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable())
            continue;
        const RectTransform* rect = button->Object().Get<RectTransform>();
        // Buttons without a rectangle are dropped here, which is what lets the click below use the
        // chosen one's rectangle unchecked.
        if (!rect || !IsOnScreen(rect->ScreenRect()))
            continue;
        const auto* level = button->Object().Get<UI::UILevelButton>();
        if (wantsLevel && !(level && level->targetSceneIndex == _targetLevel))
            continue;
        if (!mayLeave && button->Object().Name() == HomeButtonName)
            continue;
        candidates.push_back(button);
    }
    // The menu wait is left as it was, so a monkey looking for its level tries again next frame.
    if (candidates.empty())
        return;
    const Vec2 point = candidates[_random() % candidates.size()]->Object().Get<RectTransform>()->ScreenRect().Center();
    ++_tally.buttonClicks;
    // Gives a wait of 0.125 to 2 seconds. If the click did load the level, the value goes unused
    // until the next trip draws a new one.
    if (wantsLevel)
        _menuSeconds = Uniform(MenuSecondsLow, MenuSecondsHigh) / 4; // retry soon if a form was in the way
    if (Chance(0.5F, 1)) {
        const std::int64_t id = _nextFinger++;
        // Down and up go out together, and the finger is not added to _fingers, so Touch neither
        // drags it nor counts it towards MaxFingers.
        Input::Get().Push(Events::FingerChanged{id, Events::FingerChanged::Phase::Down, point});
        Input::Get().Push(Events::FingerChanged{id, Events::FingerChanged::Phase::Up, point});
        return;
    }
    _mouse = point;
    Input::Get().Push(Events::MouseMoved{point, {}});
    // A left button already held belongs to its entry in _holds. Clicking on top of it would send
    // the release next frame and cut that hold short, so only the pointer moves.
    if (std::ranges::none_of(_holds, [](const Hold& hold) { return hold.key == Key::MouseLeft; })) {
        Input::Get().Push(Events::KeyChanged{Key::MouseLeft, true});
        _isClicking = true;
    }
}

void Monkey::ShakeTheWindow(float frameTime) {
    if (Chance(ResizeRate, frameTime)) {
        Screen& screen = Screen::Get();
        screen.size = ScreenSizes[_random() % ScreenSizes.size()];
        // The safe area has to follow each size change, or it would still describe the previous
        // screen.
        screen.safeArea = {{}, Vec2{screen.size}};
        ++_tally.resizes;
    }
    // The countdown runs only while the focus is away, and the else keeps a regained focus from
    // being lost again in the same frame. The background switch below works the same way but
    // independently, so both can be in force at once.
    if (_isUnfocused && (_unfocusedLeft -= frameTime) <= 0) {
        _isUnfocused = false;
        Scene::Get().NotifyFocus(true);
    } else if (!_isUnfocused && Chance(FocusLossRate, frameTime)) {
        _isUnfocused = true;
        _unfocusedLeft = Uniform(0, 5);
        Input::Get().Push(Events::FocusLost{});
        Scene::Get().NotifyFocus(false);
        ++_tally.focusChanges;
    }
    if (_isInBackground && (_backgroundLeft -= frameTime) <= 0) {
        _isInBackground = false;
        Graphics::Get().SetInBackground(false);
    } else if (!_isInBackground && Chance(BackgroundRate, frameTime)) {
        _isInBackground = true;
        _backgroundLeft = Uniform(0, 8);
        Graphics::Get().SetInBackground(true);
    }
}

void Monkey::Calm() {
    // Ends because each Release removes the entry it was given.
    while (!_holds.empty())
        Release(_holds.back().key);
    for (const Finger& finger : _fingers)
        Input::Get().Push(Events::FingerChanged{finger.id, Events::FingerChanged::Phase::Up, finger.position});
    _fingers.clear();
    // A click's press is not in _holds, so the loop above does not release it.
    if (_isClicking)
        Input::Get().Push(Events::KeyChanged{Key::MouseLeft, false});
    _isClicking = false;
    if (_hasGamepad) {
        Input::Get().Push(Events::StickMoved{Events::StickMoved::Side::Left, {}});
        Input::Get().Push(Events::StickMoved{Events::StickMoved::Side::Right, {}});
    }
    Screen::Get().size = {1280, 720};
    Screen::Get().safeArea = {{}, Vec2{Screen::Get().size}};
    // Sent only when the focus is away, so the scene is not told of a return without a loss.
    if (_isUnfocused)
        Scene::Get().NotifyFocus(true);
    _isUnfocused = false;
    Graphics::Get().SetInBackground(false);
    _isInBackground = false;
    // Stays clear afterwards, since new faults are drawn only in Act.
    _plan->Clear();
}

} // namespace Monkey
