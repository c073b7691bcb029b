/*
 * Keeps for each covered renderer a stack of overriding materials above the ones it wore before,
 * so that overrides can overlap and end in any order. An override draws one id and pushes a layer
 * under that id onto every renderer it covers; its release removes those layers again. The newest
 * layer left shows, and when the last one goes the renderer's own materials return.
 */
#include "game/abilities/MaterialOverride.h"

#include "engine/render/ParticleRenderer.h"

#include <algorithm>

namespace Vantro::Abilities {
namespace {

/// What one renderer wears under its overrides. It lives on the renderer's object, so it goes with the object.
class MaterialLayers final : public Component {
public:
    struct Layer {
        std::uint64_t id = 0;
        MaterialPtr material;
    };
    struct Stack {
        Handle<Renderer> renderer;
        /// What the renderer wore before the first override, put back after the last.
        std::vector<MaterialPtr> own;
        /// Oldest first; the last one shows.
        std::vector<Layer> layers;
    };

    std::vector<Stack> stacks;

    // The pointer is good only until `stacks` next grows or shrinks.
    Stack* Find(const Renderer& renderer) {
        const auto found = std::ranges::find_if(stacks, [&](const Stack& s) { return s.renderer.Get() == &renderer; });
        return found == stacks.end() ? nullptr : &*found;
    }
};

// The first id is 1, because 0 marks an override that holds nothing.
std::uint64_t NextId() {
    static std::uint64_t last = 0;
    return ++last;
}

void Wear(Renderer& renderer, const MaterialPtr& material) {
    std::ranges::fill(renderer.materials, material);
}

void Push(Renderer& renderer, std::uint64_t id, const MaterialPtr& material) {
    MaterialLayers& layers = renderer.Object().GetOrAdd<MaterialLayers>();
    MaterialLayers::Stack* stack = layers.Find(renderer);
    // Only the first override records what the renderer wears as its own; a later one would record
    // the material of the override beneath it.
    if (!stack)
        stack = &layers.stacks.emplace_back(MaterialLayers::Stack{renderer, renderer.materials, {}});
    stack->layers.push_back({id, material});
    Wear(renderer, material);
}

void Pop(Renderer& renderer, std::uint64_t id) {
    MaterialLayers* layers = renderer.Object().Get<MaterialLayers>();
    MaterialLayers::Stack* stack = layers ? layers->Find(renderer) : nullptr;
    if (!stack)
        return;
    // Removed by id and not from the top: with layers 1, 2 and 3, releasing 2 leaves 3 showing,
    // and releasing 3 then brings back 1.
    std::erase_if(stack->layers, [id](const MaterialLayers::Layer& layer) { return layer.id == id; });
    if (!stack->layers.empty()) {
        Wear(renderer, stack->layers.back().material);
        return;
    }
    // The stack has to go along with its materials: its mere presence makes IsOverridden true, and
    // a later Push would reuse the emptied `own`.
    renderer.materials = std::move(stack->own);
    std::erase_if(layers->stacks, [&](const MaterialLayers::Stack& s) { return s.renderer.Get() == &renderer; });
}

} // namespace

MaterialOverride::MaterialOverride(SceneObject& root, const MaterialPtr& material) : _id(NextId()) {
    for (Renderer* renderer : root.GetAllInChildren<Renderer>(Inactive::Include)) {
        // Effects keep their own look.
        if (dynamic_cast<ParticleRenderer*>(renderer))
            continue;
        Push(*renderer, _id, material);
        _renderers.emplace_back(renderer);
    }
}

MaterialOverride::MaterialOverride(MaterialOverride&& other) noexcept
    : _renderers(std::move(other._renderers)), _id(std::exchange(other._id, 0)) {}

MaterialOverride& MaterialOverride::operator=(MaterialOverride&& other) noexcept {
    if (this != &other) {
        // What this one holds comes off first; the other's layers stay where they are, since only
        // the id that names them changes hands.
        Release();
        _renderers = std::move(other._renderers);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void MaterialOverride::Release() {
    // Zeroed first, so that a second release, or that of a moved-from override, returns at once.
    const std::uint64_t id = std::exchange(_id, 0);
    if (id == 0)
        return;
    for (const Handle<Renderer>& handle : _renderers)
        if (Renderer* renderer = handle)
            Pop(*renderer, id);
    _renderers.clear();
}

bool MaterialOverride::IsOverridden(const Renderer& renderer) {
    MaterialLayers* layers = renderer.Object().Get<MaterialLayers>();
    return layers && layers->Find(renderer);
}

std::vector<MaterialPtr> MaterialOverride::OwnMaterials(const Renderer& renderer) {
    MaterialLayers* layers = renderer.Object().Get<MaterialLayers>();
    const MaterialLayers::Stack* stack = layers ? layers->Find(renderer) : nullptr;
    return stack ? stack->own : renderer.materials;
}

} // namespace Vantro::Abilities
