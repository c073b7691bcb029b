/*
 * Moves one selection between buttons on d-pad presses and clicks the selected button on the
 * submit key. Each Update filters the frame's elements down to usable candidates, drops a
 * selection that is no longer among them, and then acts on one press at most. Only the selection
 * lasts from one call to the next; the candidates are gathered afresh from the frame.
 */
#include "engine/ui/SelectionNavigator.h"

#include "engine/ui/Button.h"

namespace Engine {
namespace {

/// How much a sideways step counts against a candidate, compared with one straight ahead.
constexpr float SidewaysPenalty = 2;

struct Move {
    Key key;
    Vec2 direction;
};

// In order of precedence: when two directions are pressed in the same frame, the earlier entry
// wins and the other is dropped.
constexpr Move Moves[] = {
    {Key::PadUp, {0, 1}}, {Key::PadDown, {0, -1}}, {Key::PadLeft, {-1, 0}}, {Key::PadRight, {1, 0}}};

} // namespace

std::vector<SelectionNavigator::Candidate> SelectionNavigator::Candidates(const UIFrame& frame,
                                                                          const SceneObject* scope) {
    std::vector<Candidate> candidates;
    for (const UIElement& element : frame.elements) {
        Button* button = element.button.Get();
        const SceneObject* object = element.object.Get();
        if (!button || !object || !element.rect || element.layer < frame.firstInputLayer || !element.isOnScreen ||
            element.modulate.a <= 0 || !element.interactable || !button->interactable)
            continue;
        if (scope && !object->IsWithin(*scope))
            continue;
        // Where the layout put it, without the swelling of a selected look.
        candidates.push_back({button, element.rect->ScreenRect().Center()});
    }
    return candidates;
}

// The lowest score wins. Going right, an offset of (100, 0) scores 100 and (70, 20) scores 70 + 20
// * 2 = 110, so the farther but straighter button is taken; (50, 50) is not considered at all.
Button* SelectionNavigator::Nearest(const std::vector<Candidate>& candidates, const Candidate& from, Vec2 direction) {
    Button* best = nullptr;
    float bestScore = Infinity;
    for (const Candidate& candidate : candidates) {
        const Vec2 offset = candidate.center - from.center;
        const float ahead = glm::dot(offset, direction);
        const float sideways = std::abs(glm::dot(offset, Vec2{-direction.y, direction.x}));
        // Less than 45 degrees off the direction, so that a move never lands on a diagonal neighbour.
        if (candidate.button == from.button || ahead <= 0 || sideways >= ahead)
            continue;
        if (const float score = ahead + sideways * SidewaysPenalty; score < bestScore) {
            bestScore = score;
            best = candidate.button;
        }
    }
    return best;
}

bool SelectionNavigator::Update(const UIFrame& frame, const Input& input, const SceneObject* scope) {
    const SceneObject* modal = nullptr;
    // A modal layer overrides `scope`: the first live object on that layer bounds the candidates
    // instead.
    if (frame.isModal)
        for (const UIElement& element : frame.elements)
            if (element.layer == frame.firstInputLayer && (modal = element.object.Get()))
                break;
    if (!scope && !modal) {
        _selected = nullptr;
        return false;
    }
    const auto candidates = Candidates(frame, modal ? modal : scope);
    // Candidates never hold a null button, so an empty selection finds nothing. `current` may
    // therefore be dereferenced below whenever `_selected` is still set.
    const auto current = std::ranges::find(candidates, _selected.Get(), &Candidate::button);
    if (current == candidates.end())
        _selected = nullptr;

    if (_selected && input.WasPressed(SubmitKey)) {
        _selected->Click();
        return true;
    }
    for (const Move& move : Moves) {
        if (!input.WasPressed(move.key) || candidates.empty())
            continue;
        if (!_selected) {
            // The first press picks the top-left button.
            _selected = std::ranges::min_element(candidates, {}, [](const Candidate& c) {
                            // Compares height first and x only on a tie: of centres (10, 200),
                            // (300, 200) and (10, 100), the first is picked.
                            return std::pair{-c.center.y, c.center.x};
                        })->button;
        } else if (Button* next = Nearest(candidates, *current, move.direction)) {
            _selected = next;
        }
        return false;
    }
    return false;
}

} // namespace Engine
