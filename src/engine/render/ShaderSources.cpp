/*
 * Holds the GLSL text of the programs that ShaderLibrary links, as vertex and fragment pairs. None
 * of it compiles alone: Compile puts the version, the float precision, SHADOW_OFFSET and the
 * defines in front. Within a pair, the outputs of the vertex stage must match the inputs of the
 * fragment stage by name and type. Uniform names must match the strings looked up in Link, and
 * attribute locations the vertex arrays that are bound for drawing.
 */
#include "engine/render/ShaderSources.h"

namespace Engine::ShaderSources {

// The normal is made unit length before it is scaled, so both offsets are true distances whatever
// uNormalMatrix does to its length: a floor point at height 2 looks up its shadow at 2.03. The
// shadow and occlusion positions drop w without dividing by it, so those two matrices must be
// affine. Shadow() also takes 0 to 1 as the inside of the map, so the shadow matrix has to map to
// that range.
const std::string_view SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform mat4 uOcclusionMatrix;
uniform float uOcclusionOffset;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out vec3 vOcclusion;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vec3 normal = normalize(vNormal);
    vShadow = (uShadowMatrix * vec4(world.xyz + normal * SHADOW_OFFSET, 1.0)).xyz;
    // Occlusion is looked up off the surface, beyond the reach of the surface's own cells.
    vOcclusion = (uOcclusionMatrix * vec4(world.xyz + normal * uOcclusionOffset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

// One define picks the branch that writes fragColor. CUTOUT discards fragments inside the hole;
// the other LIT programs instead brighten what is seen through it. For that, BeyondCutout takes
// the nearer of two exits along the sight line: the far end at 0.97 * span / cosine and the side
// at radius / sine. With span 10, radius 1 and cosine 0.8 they are 12.1 and 1.67, so a fragment 5
// away gives 3, and opened is about 0.9. Glass and x-ray surfaces grow more opaque towards their
// rims: glass has an alpha factor of 0.15 face on and 0.85 edge on.
const std::string_view SurfaceFragment = R"(
precision highp sampler2DShadow;
precision highp sampler3D;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
in vec3 vOcclusion;

uniform sampler2D uBaseMap;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform sampler3D uOcclusion;
uniform float uOcclusionStrength;
uniform vec3 uCameraPosition;
uniform vec4 uCutout;

out vec4 fragColor;

// Light noise below one step of 8 bits hides the bands of smooth gradients.
float Dither() {
    return (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
}

float Shadow() {
    if (vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 || vShadow.y >= 1.0 || vShadow.z >= 1.0)
        return 1.0;
    // Two filtered taps, each itself a 2x2 comparison, soften the edge; every further tap costs a software
    // rasteriser more than a tenth of its frame.
    float d = uShadowTexel;
    float lit = texture(uShadowMap, vShadow + vec3(-0.5 * d, -d, 0.0));
    // Far from any edge, the second tap would only agree with the first.
    if (lit <= 0.0 || lit >= 1.0)
        return lit;
    return (lit + texture(uShadowMap, vShadow + vec3(0.5 * d, d, 0.0))) * 0.5;
}

float Occlusion() {
    return 1.0 - uOcclusionStrength * texture(uOcclusion, vOcclusion).r;
}

// How far the fragment lies beyond where its line of sight leaves the see-through hole, a cylinder from the eye to
// just short of the cut-out centre, as a multiple of that distance: what a cut-away prop let through lies just beyond,
// and what the sight line reaches inside the hole below 1. Large when no hole is open or the fragment is behind the
// eye.
float BeyondCutout() {
    if (uCutout.w <= 0.0)
        return 1e6;
    vec3 toCenter = uCutout.xyz - uCameraPosition;
    float span = max(sqrt(dot(toCenter, toCenter)), 1e-4);
    vec3 sight = vWorld - uCameraPosition;
    float reach = max(sqrt(dot(sight, sight)), 1e-4);
    float cosine = dot(sight, toCenter) / (reach * span);
    if (cosine <= 0.0)
        return 1e6;
    float sine = sqrt(max(1.0 - cosine * cosine, 0.0));
    float exit = 0.97 * span / cosine;
    if (sine > 1e-4)
        exit = min(exit, uCutout.w / sine);
    return reach / exit;
}

float Fresnel(vec3 normal) {
    float facing = abs(dot(normal, normalize(uCameraPosition - vWorld)));
    return (1.0 - facing) * (1.0 - facing);
}

void main() {
#ifdef CUTOUT
    // Before any texture is read, so that what falls in the hole costs little.
    if (uCutout.w > 0.0) {
        vec3 toCenter = uCutout.xyz - uCameraPosition;
        float along = dot(vWorld - uCameraPosition, toCenter) / max(dot(toCenter, toCenter), 1e-6);
        vec3 nearest = uCameraPosition + toCenter * along;
        if (along > 0.0 && along < 0.97 && distance(vWorld, nearest) < uCutout.w)
            discard;
    }
#endif
    vec4 albedo = texture(uBaseMap, vUv) * uColor * vColor;
    vec3 normal = normalize(vNormal);
    float toSun = max(dot(normal, uToSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
#if defined(LIT)
    float occlusion = Occlusion();
    // Surfaces that face away from the sun need not look up whether something stands in its way.
    float shadow = toSun > 0.0 ? Shadow() : 1.0;
#ifndef CUTOUT
    // Seen through the hole lies what stood under and behind the props it opens, and their contact darkness and
    // shadows would show there as a dark patch where nothing seems to stand any more. Farther off, the light is
    // left as it is.
    float opened = 1.0 - smoothstep(2.5, 5.0, BeyondCutout());
    occlusion = mix(occlusion, 1.0, opened);
    shadow = mix(shadow, 1.0, opened);
#endif
    vec3 light = ambient * occlusion + uSunColor * (toSun * shadow);
    fragColor = vec4(albedo.rgb * light + Dither(), 1.0);
#elif defined(CLAY)
    // A colour picked off the world already carries the light of where it was picked, so the body shows it as it
    // is: the sun only shades the form a few percent either way, and shadows are left out, for the picked colour has
    // them already.
    const float FormShade = 0.05;
    fragColor = vec4(albedo.rgb * (1.0 + FormShade * dot(normal, uToSun)) + Dither(), 1.0);
#elif defined(UNLIT)
    fragColor = vec4(albedo.rgb, 1.0);
#elif defined(SPRITE)
    fragColor = albedo;
#elif defined(GLASS)
    vec3 light = ambient + uSunColor * toSun;
    fragColor = vec4(albedo.rgb * light, albedo.a * mix(0.15, 0.85, Fresnel(normal)));
#elif defined(XRAY)
    fragColor = vec4(albedo.rgb, albedo.a * mix(0.55, 0.95, Fresnel(normal)));
#endif
}
)";

// Uses the position alone, with the same model step as SurfaceVertex, so a caster stands in the
// shadow map where it stands in the view.
const std::string_view DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Depth comes from the rasteriser, not from this output. There is no hole test here, so a prop
// that is cut away in the view still casts its shadow.
const std::string_view DepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle that
// contains the whole -1 to 1 square. With z and w both 1 it lies at depth 1, the farthest there
// is.
const std::string_view SkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Turns the pixel back into a point on the far plane; the division by w undoes the perspective
// before the eye is subtracted. Directions at or below the horizon get the plain horizon colour.
// The power of 0.6 lets the zenith colour come in early: a direction with y of 0.5 is already
// about 0.66 of the way. The noise stays within half an 8-bit step.
const std::string_view SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float height = pow(clamp(direction.y, 0.0, 1.0), 0.6);
    float dither = (fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0;
    fragColor = vec4(mix(uHorizon, uZenith, height) + dither, 1.0);
}
)";

// There is no model matrix, so positions must already be in the world. Location 1, the normal in
// SurfaceVertex, is left out, while the others keep their numbers.
const std::string_view OverlayVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// No light is applied. The alpha of the texture times that of the vertex is what blending works
// with.
const std::string_view OverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uBaseMap;
out vec4 fragColor;
void main() {
    fragColor = texture(uBaseMap, vUv) * vColor;
}
)";

} // namespace Engine::ShaderSources
