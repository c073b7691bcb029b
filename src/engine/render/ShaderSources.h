#pragma once

#include <string_view>

namespace Engine::ShaderSources {

/// Shared by every shader that draws a mesh.
extern const std::string_view SurfaceVertex;
/// Shared by every shader that draws a mesh; the kind of surface is chosen by a define at its top.
extern const std::string_view SurfaceFragment;
/// Writes depth only, for the sun's shadow map.
extern const std::string_view DepthVertex;
extern const std::string_view DepthFragment;
/// A triangle over the whole view, shaded with the sky where nothing else was drawn.
extern const std::string_view SkyVertex;
extern const std::string_view SkyFragment;
/// Blended, textured triangles with a colour per vertex: overlays, particles and previews.
extern const std::string_view OverlayVertex;
extern const std::string_view OverlayFragment;

} // namespace Engine::ShaderSources
