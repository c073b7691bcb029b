#pragma once

#include "game/Prelude.h"

#include <memory>

/// Asks the store once at start whether a newer version exists and, if so, starts the store's update that the player
/// cannot skip.
class AppUpdateService final : public Component {
public:
    /// The one live service.
    static AppUpdateService* instance() { return _instance.Get(); }

    /// Asks the store again.
    void CheckForUpdate();

private:
    struct Answer;

    void OnCreate() override;
    void OnStart() override { CheckForUpdate(); }
    Routine Check();

    static inline Handle<AppUpdateService> _instance;
};
