#pragma once

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

namespace Testing {

/// Notes every pointer event it gets, as "<object> <event> <pointer>".
class PointerProbe final : public Component, public PointerHandler {
public:
    std::vector<std::string>* trace = nullptr;
    bool takesDrags = true;

    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
    bool HandlesDrag() const override { return takesDrags; }

private:
    void Note(const char* what, const PointerEvent& event) const {
        if (trace)
            trace->push_back(fmt::format("{} {} {}", Object().Name(), what, event.pointerId));
    }
};

/// A screen canvas on a stepped engine, with helpers that place rectangles and feed pointers.
class UiTest : public ::testing::Test {
protected:
    TestApp app;
    Canvas& canvas = SceneObject::Create("canvas").Add<Canvas>();
    std::vector<std::string> trace;

    static Input& Devices() { return Input::Get(); }

    /// A child of `parent` (the canvas when null) at `position` from the canvas's bottom left, `size` large, with an
    /// image that pointers hit.
    SceneObject& AddPanel(std::string name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = (parent ? *parent : canvas.Object()).AddChild(std::move(name));
        auto& rect = object.Add<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        object.Add<Image>().raycastTarget = true;
        return object;
    }

    PointerProbe& Probe(SceneObject& object) {
        auto& probe = object.Add<PointerProbe>();
        probe.trace = &trace;
        return probe;
    }

    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    void Finger(std::int64_t finger, InputEvents::FingerChanged::Phase phase, Vec2 position) {
        Devices().Push(InputEvents::FingerChanged{finger, phase, position});
    }
    void MouseTo(Vec2 position) { Devices().Push(InputEvents::MouseMoved{position, {}}); }
    void Press(Key key, bool isDown) { Devices().Push(InputEvents::KeyChanged{key, isDown}); }
    /// Presses and releases a key over two frames.
    void Tap(Key key) {
        Press(key, true);
        app.Step();
        Press(key, false);
        app.Step();
    }
};

} // namespace Testing
