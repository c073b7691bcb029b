/*
 * Smooths the real frame time on each update and draws it on every overlay pass, with the hider's
 * camouflage summary below when there is one. Both lines go through DrawShadowed, which needs the
 * style that Draw creates first.
 */
#include "game/shell/FPSCounter.h"

#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"

#include <fmt/format.h>

namespace Vantro {

std::string FPSCounter::FrameRateText(float deltaTime) {
    // A zero frame time gives "0.0 ms (0 FPS)" instead of a division by zero.
    const float rate = deltaTime > 0 ? 1 / deltaTime : 0;
    return fmt::format("{:.1f} ms ({:.0f} FPS)", deltaTime * 1000, rate);
}

void FPSCounter::OnCreate() {
    Time::SetTargetFrameRate(GameManager::TargetFrameRate);
}

void FPSCounter::OnEnable() {
    KeepWhileEnabled(UISystem::Get().OnGui.Subscribe(*this, &FPSCounter::Draw));
}

void FPSCounter::OnUpdate() {
    // Closes a tenth of the gap each frame: from 0 at a steady 20 ms, it reads 2 ms, then 3.8 ms.
    _deltaTime += (Time::RealDelta() - _deltaTime) * Smoothing;
}

void FPSCounter::Draw(Gui& gui) {
    if (!_style)
        _style = GuiStyle{.fontSize = float(fontSize), .alignment = {0, 1}};
    DrawShadowed(gui, {Margin, Margin}, FrameRateText(_deltaTime), textColor);
    const std::string camouflage = CamouflageText();
    if (!camouflage.empty()) {
        // Leaves room for text, margin and shadow: at height 1080 and size 40, 1080 - 40 - 20 - 2
        // = 1018.
        const float top = float(Screen::Get().size.y) - float(fontSize) - Margin - ShadowOffset;
        DrawShadowed(gui, {Margin, top}, camouflage, CamouflageColor);
    }
}

std::string FPSCounter::CamouflageText() {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    const SceneObject* hider = roles ? roles->hiderPlayer.Get() : nullptr;
    if (!hider || !hider->IsActiveInHierarchy())
        return {};
    const auto* painter = hider->GetInChildren<HiderTexturePainter>();
    return painter ? painter->DebugCamoText() : std::string{};
}

void FPSCounter::DrawShadowed(Gui& gui, Vec2 topLeft, std::string_view text, Color color) {
    const Vec2 screen{Screen::Get().size};
    // The screen's pixels count from the bottom left; the overlay is laid out from the top left.
    const auto place = [&](Vec2 offset) { return Rect{{offset.x, -offset.y}, screen}; };
    // The shadow goes first so the coloured text covers it.
    gui.Label(place(topLeft + Vec2{ShadowOffset}), text, *_style, Colors::Black);
    gui.Label(place(topLeft), text, *_style, color);
}

} // namespace Vantro
