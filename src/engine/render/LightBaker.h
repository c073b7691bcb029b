#pragma once

#include "engine/core/Color.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderLibrary.h"

#include <GLES3/gl3.h>

#include <vector>

namespace Engine {

class Lighting;
class MeshRenderer;

/// What every lit surface of a view is given.
struct LightingState {
    Vec3 toSun{0, 1, 0};
    Color sunColor;
    Color skyAmbient;
    Color groundAmbient;
    Color skyZenith;
    Color skyHorizon;
    GLuint shadowMap = 0;
    Mat4 shadowMatrix;
    /// Spacing of the shadow filter's taps.
    float shadowTexel = 0;
    GLuint occlusion = 0;
    Mat4 occlusionMatrix;
    float occlusionStrength = 0;
    /// How far off a surface its occlusion is looked up.
    float occlusionOffset = 0;
};

/// The sun's shadow map and the occlusion volume of a scene's scenery, drawn again only when the lighting or the
/// scenery changes: in a level, once.
class LightBaker {
public:
    LightBaker();
    ~LightBaker();
    LightBaker(const LightBaker&) = delete;
    LightBaker& operator=(const LightBaker&) = delete;

    /// Brings the bake up to date for `lighting`, which may be null, and gives the view's lighting. The scenery is
    /// looked over once in each `frame`.
    LightingState Prepare(const Lighting* lighting, std::uint64_t frame, ShaderLibrary& shaders,
                          GpuResources& resources);
    /// How many times the shadow map has been drawn.
    int BakeCount() const { return _bakeCount; }

private:
    struct Caster {
        const MeshRenderer* renderer;
        Bounds bounds;
    };

    std::vector<Caster> FindCasters(const Lighting& lighting) const;
    static std::uint64_t Signature(const Lighting& lighting, const std::vector<Caster>& casters);
    void DrawShadowMap(const Lighting& lighting, const std::vector<Caster>& casters, ShaderLibrary& shaders,
                       GpuResources& resources);
    void BuildOcclusion(const std::vector<Caster>& casters);

    GLuint _shadowMap = 0;
    GLuint _shadowFramebuffer = 0;
    GLuint _noShadow = 0;
    GLuint _occlusion = 0;
    GLuint _noOcclusion = 0;
    Mat4 _shadowMatrix;
    /// How far apart the shadow filter's taps are, in the map's texture coordinates.
    float _shadowSpread = 0;
    Mat4 _occlusionMatrix;
    float _occlusionOffset = 0;
    bool _hasShadow = false;
    bool _hasOcclusion = false;
    std::uint64_t _signature = 0;
    std::uint64_t _checkedFrame = ~std::uint64_t{0};
    const Lighting* _checkedLighting = nullptr;
    int _bakeCount = 0;
};

} // namespace Engine
