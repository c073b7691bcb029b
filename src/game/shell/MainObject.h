#pragma once

#include "game/shell/SoleInstance.h"

/// The persistent root: its object, with all it carries, lives for the whole run. A later copy, such as one in a scene
/// that is loaded again, removes its whole object.
class MainObject final : public SoleInstance<MainObject> {
private:
    void OnCreate() override {
        if (RegisterOrDestroyObject())
            Object().KeepAcrossScenes();
    }
};
