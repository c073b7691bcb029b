#pragma once

#include "game/shell/EventManager.h"
#include "game/shell/Singleton.h"

class Data;

/// The way to the event bus. It lives on the persistent root.
class GameManager final : public Singleton<GameManager> {
public:
    static constexpr int TargetFrameRate = 60;

    Handle<::EventManager> EventManager;
    Handle<::Data> Data;

private:
    void OnStart() override { Time::SetTargetFrameRate(TargetFrameRate); }
};

/// The event bus, or null when there is no game manager or it has none; callers then skip their step.
inline EventManager* Bus() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->EventManager.Get() : nullptr;
}
