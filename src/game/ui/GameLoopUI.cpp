/*
 * Turns bus events into HUD changes once OnStart has subscribed. Joining players add icons to a
 * list, and the roles-assigned phase moves the first of them to the hunter row; later catches take
 * icons straight from the hider row's children instead. Both pop-ups go through RestartPopup and
 * then run a tween kept in a task handle, so that a new event can cancel the one still playing.
 * The tweens hold the label by handle and check it at each step, since it may be gone before they
 * end.
 */
#include "game/ui/GameLoopUI.h"

#include "engine/scene/Tween.h"
#include "game/shell/GameManager.h"
#include "game/ui/MatchView.h"
#include "game/ui/RuntimeText.h"

#include <fmt/format.h>

namespace Vantro {
namespace {

void SetAlpha(Text& label, float alpha) {
    label.color.a = alpha;
}

/// The localised caught format filled with `name`; the English one when the localised one cannot be filled.
std::string CaughtMessage(const std::string& name) {
    constexpr std::string_view fallback = "Player {0} was found!";
    const std::string format = UI::TextOr(&UI::RuntimeText::CaughtPopupText, fallback);
    // A translated format is only known at run time, so a broken placeholder, such as an unclosed
    // brace, throws here instead of failing the build.
    try {
        return fmt::format(fmt::runtime(format), name);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(fallback), name);
    }
}

/// The localised name of a phase, or the phase's own name while there is none.
std::string PhaseName(GameState state) {
    if (UI::RuntimeText::InstanceIsNotNull())
        if (const std::string& text = UI::RuntimeText::Instance()->GetPhaseText(state); !text.empty())
            return text;
    return std::string(ToString(state));
}

} // namespace

void GameLoopUI::OnStart() {
    EventManager* bus = Bus();
    if (!bus)
        return;
    Keep(bus->OnTimerUpdated.Subscribe(*this, &GameLoopUI::HandleTimerUpdated));
    Keep(bus->OnGameStateChanged.Subscribe(*this, &GameLoopUI::HandleGameStateChanged));
    Keep(bus->OnPlayerConnected.Subscribe(*this, &GameLoopUI::HandlePlayerConnected));
    Keep(bus->OnPlayerCaught.Subscribe(*this, &GameLoopUI::HandlePlayerCaught));
    Keep(bus->OnGameOver.Subscribe(*this, &GameLoopUI::HandleGameOver));
}

void GameLoopUI::HandleTimerUpdated(int timeLeft) {
    if (Text* label = TimerText)
        label->text = fmt::format("{}", timeLeft);
}

void GameLoopUI::HandleGameStateChanged(GameState state) {
    if (Text* label = PhaseText)
        label->text = PhaseName(state);
    if (state == GameState::RolesAssigned)
        MoveFirstIconsToHunters();
}

// With a count of 2 and five icons, entries 0 and 1 change rows; a count above the list's size
// stops at its end. A negative count is raised to 0 first, as it would turn into a huge unsigned
// number and move every icon.
void GameLoopUI::MoveFirstIconsToHunters() {
    const std::optional<int> hunterCount = MatchView::HunterCount();
    SceneObject* hunterRow = HunterLayoutGroup;
    if (!hunterCount || !hunterRow)
        return;
    // The icons are anonymous: the first ones to have joined stand for the hunters, whoever they are.
    for (std::size_t i = 0; i < std::size_t(std::max(*hunterCount, 0)) && i < _allPlayerAvatars.size(); ++i) {
        SceneObject* icon = _allPlayerAvatars[i];
        if (HunterAvatarTemplate) {
            if (icon)
                icon->Destroy();
            // The new icon takes the old one's slot, so the list keeps its length and its order of
            // joining.
            _allPlayerAvatars[i] = Instantiate(HunterAvatarTemplate, {}, hunterRow);
        } else if (icon) {
            // Without a hunter template the hider icon itself changes rows.
            icon->SetParent(hunterRow);
        }
    }
}

void GameLoopUI::HandlePlayerConnected(bool /*isBot*/) {
    if (HiderAvatarTemplate && HiderLayoutGroup)
        _allPlayerAvatars.emplace_back(Instantiate(HiderAvatarTemplate, {}, HiderLayoutGroup));
}

void GameLoopUI::HandlePlayerCaught(const std::string& nickname, bool isLocalPlayer) {
    // Done before the label check, so the icon moves even when there is no pop-up label.
    MoveOneIconToHunters();
    Text* label = CaughtPopupText;
    if (!label)
        return;
    const std::string name = isLocalPlayer ? std::string(LocalPlayerName) : "<color=#FFFF00>" + nickname + "</color>";
    label->text = CaughtMessage(name);
    // A sequence still running would go on writing its scale and alpha over the new message.
    _caughtPopupSequence.Cancel();
    RestartPopup(*label);
    Handle<Text> target = label;
    // Runs 0.5 s of growth, 2 s of hold and 0.5 s of fade, 3 s in all.
    _caughtPopupSequence = Play(Tween{}
                                    .Animate(PopupStartScale, 1, PopupGrowSeconds, Ease::OutBack,
                                             [target](float scale) {
                                                 if (target)
                                                     target->Object().SetLocalScale(Vec3{scale});
                                             })
                                    .Wait(CaughtHoldSeconds)
                                    .Animate(1, 0, CaughtFadeSeconds, Ease::Linear,
                                             [target](float alpha) {
                                                 if (target)
                                                     SetAlpha(*target, alpha);
                                             })
                                    .Then([target] {
                                        if (!target)
                                            return;
                                        target->Object().SetActive(false);
                                        // The fade ended at alpha 0; opacity is put back only once
                                        // the label is hidden, so the old message does not flash.
                                        SetAlpha(*target, 1);
                                    }));
}

// Takes the first hider icon not yet marked for destruction, whichever player it was added for.
// With a row or the hunter template missing, nothing is destroyed either.
void GameLoopUI::MoveOneIconToHunters() {
    SceneObject* hiderRow = HiderLayoutGroup;
    SceneObject* hunterRow = HunterLayoutGroup;
    if (!hiderRow || !hunterRow || !HunterAvatarTemplate)
        return;
    // An icon destroyed earlier this frame is still a child until the frame ends; each catch must take its own.
    for (SceneObject* icon : hiderRow->Children()) {
        if (icon->IsDoomed())
            continue;
        icon->Destroy();
        Instantiate(HunterAvatarTemplate, {}, hunterRow);
        return;
    }
}

void GameLoopUI::HandleGameOver(bool huntersWon) {
    Text* label = GameOverPopupText;
    if (!label)
        return;
    // The colour follows the winning side, not the human's role.
    label->text = huntersWon
                      ? "<color=#FF0000>" + UI::TextOr(&UI::RuntimeText::HuntersWonText, "Hunters Won") + "</color>"
                      : "<color=#00FF00>" + UI::TextOr(&UI::RuntimeText::HidersWonText, "Hiders Won") + "</color>";
    _gameOverSequence.Cancel();
    RestartPopup(*label);
    Handle<Text> target = label;
    // No hold or fade follows, so this sequence leaves the result on screen.
    _gameOverSequence =
        Play(Tween{}.Animate(PopupStartScale, 1, PopupGrowSeconds, Ease::OutBack, [target](float scale) {
            if (target)
                target->Object().SetLocalScale(Vec3{scale});
        }));
}

void GameLoopUI::RestartPopup(Text& label) {
    SceneObject& object = label.Object();
    object.SetActive(false);
    // The label ends up active whatever its state before; a finished caught pop-up has left it
    // inactive.
    object.SetActive(true);
    SetAlpha(label, 1);
    object.SetLocalScale(Vec3{PopupStartScale});
}

} // namespace Vantro
