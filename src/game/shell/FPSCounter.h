#pragma once

#include "engine/ui/Gui.h"
#include "game/Prelude.h"

#include <optional>

namespace Vantro {

/// A testers' overlay: the frame time and rate in the top left corner, over everything else.
class FPSCounter final : public Component {
public:
    /// How quickly the shown frame time follows the real one, per frame.
    static constexpr float Smoothing = 0.1F;
    /// From the top left corner to the text, in pixels.
    static constexpr float Margin = 20;
    /// How far the shadow falls, right and down.
    static constexpr float ShadowOffset = 2;

    /// Size of the text, in pixels.
    int fontSize = 40;
    /// Colour of the frame-rate line.
    Color textColor{0, 1, 0};
    /// Colour of the camouflage line at the bottom.
    static constexpr Color CamouflageColor = Colors::Yellow;

    /// The frame-rate line, such as "16.7 ms (60 FPS)", for a smoothed frame time in seconds.
    static std::string FrameRateText(float deltaTime);
    /// The human hider's last camouflage summary, or empty when there is no shown hider or no measurement yet.
    static std::string CamouflageText();
    /// The smoothed frame time, in seconds.
    float SmoothedDeltaTime() const { return _deltaTime; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void Draw(Gui& gui);
    /// Draws `text` with its shadow, the top left of the text at `topLeft` pixels from the screen's top left.
    void DrawShadowed(Gui& gui, Vec2 topLeft, std::string_view text, Color color);

    float _deltaTime = 0;
    std::optional<GuiStyle> _style;
};

} // namespace Vantro
