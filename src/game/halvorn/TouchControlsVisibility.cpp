/*
 * Works out each frame whether Input reports a touchscreen and whether the current role is hunter,
 * then applies the results to two object lists, so a role change needs no event to show.
 */
#include "game/halvorn/TouchControlsVisibility.h"

#include "engine/input/Input.h"
#include "game/match/PlayerRoleManager.h"

namespace Halvorn {
namespace {

void ShowAll(const std::vector<Handle<SceneObject>>& objects, bool shown) {
    // Touches only objects whose own active flag differs, so a steady state causes no SetActive
    // calls.
    for (const Handle<SceneObject>& handle : objects)
        if (SceneObject* object = handle; object && object->IsActiveSelf() != shown)
            object->SetActive(shown);
}

} // namespace

void TouchControlsVisibility::OnUpdate() {
    const bool touch = Input::Exists() && Input::Get().HasTouchscreen();
    const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance();
    const bool hunter = roles && roles->currentRole == Vantro::PlayerRole::Hunter;
    ShowAll(touchOnly, touch);
    ShowAll(hunterOnly, touch && hunter);
}

} // namespace Halvorn
