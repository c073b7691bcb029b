#pragma once

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// A scene's sun, ambient light and sky. Shadows, and the darkening in corners and under props, are worked out once,
/// before the scene's first picture, from the renderers that use a scenery shader.
class Lighting final : public Component {
public:
    /// The way the light travels.
    Vec3 sunDirection{-0.35F, -0.85F, 0.4F};
    Color sunColor{0.36F, 0.33F, 0.27F};
    /// Ambient light on surfaces that face up, and on those that face down.
    Color skyAmbient{0.72F, 0.74F, 0.8F};
    Color groundAmbient{0.64F, 0.6F, 0.58F};
    Color skyZenith = Color::Hex(0x4FA8F0);
    Color skyHorizon = Color::Hex(0xD6F0FF);
    /// The places that get shadows and occlusion, each a room of its own. Scenery casts them only when its bounds lie
    /// within one, so a ceiling left just outside lets the sun in. The rooms are walled off from one another: a view
    /// from inside one is not drawn with what lies wholly inside another.
    std::vector<Bounds> regions;

    /// The lighting enabled last, or null.
    static Lighting* Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
