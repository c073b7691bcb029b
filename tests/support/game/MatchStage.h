#pragma once

#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

namespace Testing {

using namespace Engine;

/// The persistent root with its bus, and on request the pieces of a level's match, without avatars or bots.
class MatchStage {
public:
    MatchStage() {
        SceneObject& root = SceneObject::CreateInactive("Main");
        ::EventManager& bus = root.Add<::EventManager>();
        root.Add<GameManager>().EventManager = bus;
        root.KeepAcrossScenes();
        root.SetActive(true);
        _bus = bus;
    }

    ::EventManager& Bus() const { return *_bus; }

    /// The role manager alone: enough to be caught or to change role.
    Vantro::PlayerRoleManager& AddRoles() { return SceneObject::Create("Roles").Add<Vantro::PlayerRoleManager>(); }

    /// A role manager, a level context with `settings` and a match loop that starts its lobby 0.1 s later.
    Vantro::GameLoopManager& AddMatch(Vantro::GameSettings settings = {}) {
        if (!Vantro::PlayerRoleManager::Instance())
            AddRoles();
        SceneObject& level = SceneObject::CreateInactive("Level");
        level.Add<Vantro::GameLevelContext>().GameSettings =
            std::make_shared<const Vantro::GameSettings>(std::move(settings));
        Vantro::GameLoopManager& loop = level.Add<Vantro::GameLoopManager>();
        level.SetActive(true);
        return loop;
    }

private:
    Handle<::EventManager> _bus;
};

} // namespace Testing
