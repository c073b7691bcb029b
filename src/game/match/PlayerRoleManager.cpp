#include "game/match/PlayerRoleManager.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/ThirdPersonController.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/match/AvatarPlacement.h"
#include "game/match/GameLoopManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/UIManager.h"

namespace Vantro {
namespace {

/// Takes the human out of whatever window is open, back to the match's controls.
void ShowGameplayMenu() {
    if (UI::UIManager::InstanceIsNotNull())
        UI::UIManager::Instance()->OpenWindow<UI::GameplayMenu>();
}

/// A hider's painting or pose window is of no use to the hunter.
void CloseHiderWindow() {
    if (!UI::UIManager::InstanceIsNotNull())
        return;
    UI::UIManager& windows = *UI::UIManager::Instance();
    const UI::UIWindow* top = windows.GetCurrentWindow();
    if (dynamic_cast<const UI::PaintModeMenu*>(top) || dynamic_cast<const UI::SelectPoseMenu*>(top))
        windows.CloseCurrentWindow();
}

/// The rig's brain on the main camera, if there is one.
CameraBrain* MainCameraBrain() {
    const Camera* camera = Camera::Main();
    return camera ? camera->Object().Get<CameraBrain>() : nullptr;
}

/// Hides or shows everything of the avatar that can be seen, inactive parts included.
template <class T>
void SetAllEnabled(SceneObject& avatar, bool enabled) {
    for (T* component : avatar.GetAllInChildren<T>(Inactive::Include))
        component->SetEnabled(enabled);
}

/// A caught hider stops moving until it comes back as a hunter.
void SetControllerEnabled(SceneObject& hider, bool enabled) {
    if (auto* controller = hider.Get<Halvorn::ThirdPersonController>())
        controller->SetEnabled(enabled);
}

/// Restores the blend a cut replaced, even when the cut ends early because its component goes away.
struct BlendRestorer {
    Handle<CameraBrain> brain;
    CameraBlend saved;

    ~BlendRestorer() {
        if (brain)
            brain->defaultBlend = saved;
    }
};

} // namespace

void PlayerRoleManager::OnStart() {
    if (EventManager* bus = Bus())
        Keep(bus->OnGameOver.Subscribe(*this, &PlayerRoleManager::HandleGameOver));
    ApplyRole(currentRole);
}

void PlayerRoleManager::SetRole(PlayerRole role) {
    if (role == currentRole)
        return;
    currentRole = role;
    ApplyRole(role);
}

void PlayerRoleManager::ToggleRole() {
    currentRole = currentRole == PlayerRole::Hider ? PlayerRole::Hunter : PlayerRole::Hider;
    ApplyRole(currentRole);
}

void PlayerRoleManager::ApplyRole(PlayerRole role) {
    if (role == PlayerRole::Hunter) {
        CloseHiderWindow();
        SetActiveIfPresent(hiderPlayer, false);
        SetActiveIfPresent(hiderCamera, false);
        if (SceneObject* hunter = hunterPlayer)
            PlaceHunter(*hunter);
        SetActiveIfPresent(hunterPlayer, true);
        SetActiveIfPresent(hunterCamera, true);
    } else {
        SetActiveIfPresent(hunterPlayer, false);
        SetActiveIfPresent(hunterCamera, false);
        SetActiveIfPresent(hiderPlayer, true);
        SetActiveIfPresent(hiderCamera, true);
    }
    ForceCameraCut();
    if (EventManager* bus = Bus())
        bus->OnRoleChanged.Raise(role);
    // The human may have been the last hider.
    if (GameLoopManager* match = GameLoopManager::Instance(); match && role == PlayerRole::Hunter)
        match->CheckWinCondition();
}

void PlayerRoleManager::PlaceHunter(SceneObject& hunter) const {
    const GameLevelContext* level = GameLevelContext::Instance();
    const SceneObject* entry = nullptr;
    if (level && !level->HunterLevelSpawnPoints.empty())
        entry = Random().Pick(level->HunterLevelSpawnPoints);
    if (entry)
        PlaceAvatar(hunter, *entry);
    else if (const SceneObject* hider = hiderPlayer)
        PlaceAvatar(hunter, *hider);
    else if (const SceneObject* fallback = hunterSpawnPoint)
        PlaceAvatar(hunter, *fallback);
}

void PlayerRoleManager::ForceCameraCut() {
    CameraBrain* brain = MainCameraBrain();
    if (!brain)
        return;
    _cutFramesLeft = CutFrames;
    // A cut asked for during another one lengthens it; starting afresh would save the cut as the blend to go back to.
    if (!_cut.IsRunning())
        _cut = StartRoutine(HoldCut(brain));
}

Routine PlayerRoleManager::HoldCut(Handle<CameraBrain> brain) {
    const BlendRestorer restorer{brain, brain->defaultBlend};
    brain->defaultBlend = InstantCut;
    while (_cutFramesLeft > 0) {
        co_await NextFrame{};
        --_cutFramesLeft;
    }
}

void PlayerRoleManager::CatchLocalPlayer() {
    if (std::exchange(IsCaught, true))
        return;
    if (EventManager* bus = Bus())
        bus->OnPlayerCaught.Raise(LocalNickname, true);

    const GameLoopManager* match = GameLoopManager::Instance();
    const auto survived = match ? std::int32_t(Time::Now() - match->MatchStartTime()) : 0;
    Analytics::GameAnalyticsEvents::SendPlayerCaught(survived);
    ShowGameplayMenu();

    if (SceneObject* hider = hiderPlayer) {
        SetControllerEnabled(*hider, false);
        SetAllEnabled<Renderer>(*hider, false);
        SetAllEnabled<Canvas>(*hider, false);
    }
    After(CatchConversionDelay, [this] { ConvertCaughtHider(); });

    // At once: a caught hider no longer counts as one that remains.
    if (GameLoopManager* loop = GameLoopManager::Instance())
        loop->CheckWinCondition();
}

void PlayerRoleManager::ConvertCaughtHider() {
    if (currentRole != PlayerRole::Hunter) {
        currentRole = PlayerRole::Hunter;
        ApplyRole(currentRole);
    }
    IsCaught = false;
    // Whole again for the next time it is shown.
    if (SceneObject* hider = hiderPlayer) {
        SetControllerEnabled(*hider, true);
        SetAllEnabled<Renderer>(*hider, true);
        SetAllEnabled<Canvas>(*hider, true);
    }
}

void PlayerRoleManager::HandleGameOver(bool huntersWon) {
    SceneObject* hider = hiderPlayer;
    if (huntersWon || currentRole != PlayerRole::Hider || IsCaught || !hider)
        return;
    FreezeSurvivor(*hider);
    HighlightSurvivor(*hider);
    ShowGameplayMenu();
}

void PlayerRoleManager::FreezeSurvivor(SceneObject& hider) {
    Halvorn::HalvornInputs* inputs = hider.Get<Halvorn::HalvornInputs>();
    if (!inputs)
        return;
    inputs->disableMovement = true;
    inputs->jump = false;
    inputs->sprint = false;
    inputs->move = {};
}

void PlayerRoleManager::HighlightSurvivor(SceneObject& hider) {
    const GameLevelContext* level = GameLevelContext::Instance();
    if (!level || !level->GameSettings || !level->GameSettings->HiderHighlightMaterial)
        return;
    _highlight = Abilities::MaterialOverride{hider, level->GameSettings->HiderHighlightMaterial};
}

} // namespace Vantro
