/*
 * Simulates an emitter's particles and turns them into quads for an overlay. Each update ages and
 * moves the living, removes the dead, then has Emit add what the rate calls for; the starting
 * burst goes through Emit too, so the cap holds for both. Positions and velocities are in the
 * object's space when followsObject is set and in the world otherwise, and WorldPosition settles
 * which, so the setting should not change while particles are alive.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/core/Time.h"

namespace Engine {

namespace {

/// No emitter may flood the frame, whatever its rate.
constexpr std::size_t MaxParticles = 2000;

/// Each emitter draws from a generator of its own: sparks must never change how a seeded match plays.
std::uint64_t NextEmitterSeed() {
    // Stepping by an odd number modulo 2^64 gives each emitter a different seed, in the order they
    // are constructed.
    static std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    return seed += 0x9E3779B97F4A7C15ULL;
}

} // namespace

ParticleRenderer::ParticleRenderer() : _random(NextEmitterSeed()) {}

Bounds ParticleRenderer::WorldBounds() const {
    // Particles fly at most their fastest speed for their longest life from where they were born.
    const float reach = settings.radius + settings.speed.y * settings.lifetime.y + settings.size.y +
                        0.5F * std::abs(settings.gravity) * settings.lifetime.y * settings.lifetime.y;
    // Reach is a half extent, hence the doubling: the default settings give 2 * 1 + 0.2 = 2.2 and
    // a box 4.4 wide.
    Bounds bounds = Bounds::FromCenterSize(Object().Position(), Vec3{2 * reach});
    // Particles that stay in the world can be left behind by a moving object, so the living ones
    // widen the box.
    for (const Particle& particle : _particles)
        bounds.Encapsulate(WorldPosition(particle));
    return bounds;
}

void ParticleRenderer::OnStart() {
    Emit(settings.burst);
}

void ParticleRenderer::OnUpdate() {
    const float delta = Time::Delta();
    for (Particle& particle : _particles) {
        particle.age += delta;
        particle.velocity.y -= settings.gravity * delta;
        particle.position += particle.velocity * delta;
    }
    // Removing the dead before emitting makes room under the cap, and keeps age below lifetime for
    // AppendQuads.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // The fraction carries over to the next frame: a rate of 90 at 1/60 s gives 1.5, so one is
    // born now and two next time. Births refused by the cap are not carried over.
    _pending += settings.rate * delta;
    const int due = int(_pending);
    _pending -= float(due);
    Emit(due);
}

void ParticleRenderer::Emit(int count) {
    const SceneObject& object = Object();
    for (int i = 0; i < count && _particles.size() < MaxParticles; ++i) {
        Particle particle;
        // A point in the disc, evenly spread, and a flight within the cone around the forward axis.
        const float angle = _random.Value() * 2 * Pi;
        // The root evens out the density by area: a draw of 0.25 gives half the radius, and that
        // inner disc holds a quarter of the area.
        const float distance = settings.radius * std::sqrt(_random.Value());
        const Vec3 local{std::cos(angle) * distance, std::sin(angle) * distance, 0};
        const float tilt = glm::radians(settings.spread) * std::sqrt(_random.Value());
        const float turn = _random.Value() * 2 * Pi;
        const Vec3 direction{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
        const float speed = _random.Range(settings.speed.x, settings.speed.y);
        if (settings.followsObject) {
            particle.position = local;
            // Gravity in OnUpdate then pulls along the object's own Y axis.
            particle.velocity = direction * speed;
        } else {
            particle.position = object.PointToWorld(local);
            particle.velocity = object.Rotation() * direction * speed;
        }
        // The floor keeps AppendQuads from dividing by zero.
        particle.lifetime = std::max(_random.Range(settings.lifetime.x, settings.lifetime.y), 1e-3F);
        particle.size = _random.Range(settings.size.x, settings.size.y);
        particle.color = settings.colors.empty() ? Colors::White : _random.Pick(settings.colors);
        _particles.push_back(particle);
    }
}

Vec3 ParticleRenderer::WorldPosition(const Particle& particle) const {
    return settings.followsObject ? Object().PointToWorld(particle.position) : particle.position;
}

void ParticleRenderer::AppendQuads(Vec3 right, Vec3 up, Color tint, Overlay& overlay) const {
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const float half = particle.size * Lerp(1.F, settings.endScale, life) * 0.5F;
        Color color = particle.color * tint;
        // Fades slowly at first: halfway through its life a particle keeps 0.75 of its alpha.
        color.a *= 1 - life * life;
        const Color32 bytes = color.ToBytes();
        const Vec3 center = WorldPosition(particle);
        // The overlay may already hold other vertices, so the indices count from its present end.
        const auto first = std::uint32_t(overlay.vertices.size());
        overlay.vertices.push_back({center + (-right - up) * half, {0, 0}, bytes});
        overlay.vertices.push_back({center + (right - up) * half, {1, 0}, bytes});
        overlay.vertices.push_back({center + (right + up) * half, {1, 1}, bytes});
        overlay.vertices.push_back({center + (-right + up) * half, {0, 1}, bytes});
        overlay.indices.insert(overlay.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

} // namespace Engine
