#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRow.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UISystem.h"
#include "support/engine/TestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

/// A match HUD's worth of UI: rows of rounded icons, labelled buttons and an outlined line of text.
void BuildHud(int rows) {
    SceneObject& root = SceneObject::Create("hud");
    root.Add<Canvas>();
    const SpritePtr panel = Sprites::RoundedRect(12);
    for (int row = 0; row < rows; ++row) {
        auto& layout = root.AddChild("row").Add<LayoutRow>();
        layout.spacing = 8;
        layout.fitToContent = true;
        for (int item = 0; item < 6; ++item) {
            auto& image = layout.Object().AddChild("item").Add<Image>();
            image.sprite = panel;
            image.Object().Get<RectTransform>()->sizeDelta = {90, 48};
            image.raycastTarget = true;
            image.Object().Add<Button>();
            auto& label = image.Object().AddChild("label").Add<Text>();
            label.text = fmt::format("Item {}", item);
            label.fontSize = 20;
            label.Object().Get<RectTransform>()->Stretch();
        }
    }
    auto& caught = root.AddChild("caught").Add<Text>();
    caught.text = "Player <color=#FFD23F>ShadowNinja</color> was found!";
    caught.outlineWidth = 3;
    caught.Object().Get<RectTransform>()->sizeDelta = {800, 60};
}

/// One frame's overlays for the HUD, with a hash of the vertices so that a change of result shows beside the time.
void CollectHudOverlays(benchmark::State& state) {
    Testing::TestApp app;
    BuildHud(int(state.range(0)));
    std::uint64_t hash = 0;
    for (auto _ : state) {
        FrameOverlays overlays;
        UISystem::Get().CollectOverlays(overlays);
        hash = overlays.screen.vertices.size();
        for (const auto& vertex : overlays.screen.vertices)
            hash = hash * 31 + std::uint64_t(std::lround(vertex.position.x * 8 + vertex.position.y));
        benchmark::DoNotOptimize(hash);
    }
    state.counters["hash"] = double(hash % 1000003);
}
BENCHMARK(CollectHudOverlays)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

/// The input pass with two fingers down and moving.
void InputPassWithTwoFingers(benchmark::State& state) {
    Testing::TestApp app;
    BuildHud(8);
    float x = 100;
    for (auto _ : state) {
        x = x > 1000 ? 100 : x + 3;
        Input::Get().Push(InputEvents::FingerChanged{1, InputEvents::FingerChanged::Phase::Down, {x, 300}});
        Input::Get().Push(InputEvents::FingerChanged{2, InputEvents::FingerChanged::Phase::Down, {x, 400}});
        app.Step();
    }
}
BENCHMARK(InputPassWithTwoFingers)->Unit(benchmark::kMicrosecond);

} // namespace
