#pragma once

#include "game/Prelude.h"

namespace Vantro {

/// Cuts a see-through hole around the human hider whenever something stands between it and the camera, through two
/// global shader values that the level's materials read.
class PlayerCutoutController final : public Component {
public:
    /// The ray stops this short of the hole's centre.
    static constexpr float RayShortfall = 0.2F;
    /// A closing hole below this radius is left alone.
    static constexpr float ClosedRadius = 0.001F;

    // Settings

    /// The character kept visible; the human hider when not set.
    Handle<SceneObject> targetPlayer;
    float maxCutoutRadius = 0.5F;
    /// Hole centre relative to the character, in its own axes.
    Vec3 offset{0, 1, 0};
    float smoothSpeed = 10;
    LayerMask obstacleLayer = LayerMask::All();

    float CurrentRadius() const { return _currentRadius; }

private:
    void OnUpdate() override;
    void OnDisable() override;

    void Close();
    void Publish(Vec3 center) const;

    float _currentRadius = 0;
};

} // namespace Vantro
