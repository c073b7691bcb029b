#pragma once

#include "engine/core/Random.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// How particles are born and how they live. A Vec2 is a range to draw from.
struct ParticleSettings {
    /// Emitted at once when the component starts.
    int burst = 0;
    /// Emitted each second from then on.
    float rate = 0;
    /// They are born in a disc of this radius, at right angles to the object's forward axis.
    float radius = 0;
    /// The largest angle between that axis and a particle's flight.
    float spread = 30;
    Vec2 speed{1, 2};
    Vec2 lifetime{0.5F, 1};
    Vec2 size{0.1F, 0.2F};
    /// Size at the end of a life, as a share of the size at birth.
    float endScale = 1;
    float gravity = 0;
    /// Each particle takes one of these and fades out toward its end.
    std::vector<Color> colors{Colors::White};
    /// Whether particles move along with the object once born.
    bool followsObject = false;
};

/// Emits small camera-facing sprites and draws them with its first material.
class ParticleRenderer final : public Renderer {
public:
    ParticleSettings settings;

    Bounds WorldBounds() const override;
    ParticleRenderer();

    /// How many particles are alive.
    std::size_t ParticleCount() const { return _particles.size(); }
    /// For the renderer: adds a quad facing along `right` and `up` for each particle, tinted by `tint`.
    void AppendQuads(Vec3 right, Vec3 up, Color tint, Overlay& overlay) const;

private:
    struct Particle {
        /// In the world, or relative to the object when it follows it.
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1F;
        Color color;
    };

    void OnStart() override;
    void OnUpdate() override;
    void Emit(int count);
    Vec3 WorldPosition(const Particle& particle) const;

    std::vector<Particle> _particles;
    float _pending = 0;
    RandomGenerator _random;
};

} // namespace Engine
