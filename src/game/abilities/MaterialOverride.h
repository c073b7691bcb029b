#pragma once

#include "engine/render/Renderer.h"
#include "game/Prelude.h"

#include <cstdint>

namespace Vantro::Abilities {

/// Dresses every renderer of a body in one material for as long as it is held, and gives the body its own materials
/// back when released. The invisibility, the reveals and the game-over highlight all go through it, so that several
/// may overlap on one body: the newest one still held shows, and once all are released, in any order, the body wears
/// the materials it had before the first, painted textures included.
///
/// Particle renderers keep their own look. Renderers that are gone by the release are skipped. Main thread only.
class MaterialOverride {
public:
    MaterialOverride() = default;
    /// Covers the renderers under `root`, inactive ones included.
    MaterialOverride(SceneObject& root, const MaterialPtr& material);
    MaterialOverride(MaterialOverride&& other) noexcept;
    MaterialOverride& operator=(MaterialOverride&& other) noexcept;
    MaterialOverride(const MaterialOverride&) = delete;
    MaterialOverride& operator=(const MaterialOverride&) = delete;
    ~MaterialOverride() { Release(); }

    /// Takes the material off again; does nothing when not held.
    void Release();
    /// True from construction to release.
    bool IsHeld() const { return _id != 0; }

    /// Whether any override is held on `renderer` now.
    static bool IsOverridden(const Renderer& renderer);
    /// The materials `renderer` wears without any override.
    static std::vector<MaterialPtr> OwnMaterials(const Renderer& renderer);

private:
    std::vector<Handle<Renderer>> _renderers;
    std::uint64_t _id = 0;
};

} // namespace Vantro::Abilities
