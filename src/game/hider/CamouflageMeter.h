#pragma once

#include "engine/render/Texture.h"
#include "game/Prelude.h"

#include <string>

namespace Vantro {

class HiderTexturePainter;

/// Measures how well a painted body blends into what is around it: 0 not at all, 1 perfectly.
///
/// It looks from the body's centre along five directions. For each surface it meets, it takes two small off-screen
/// pictures, one of the surface without the body and one of the body alone, seen from the opposite side as a hunter
/// looking at the surface would see it, and compares their average colours.
namespace CamouflageMeter {

/// Seconds between measurements while the hider stands still.
inline constexpr float Interval = 2;
/// The centre looked from, above the feet.
inline constexpr float CenterHeight = 1;
/// How far a surface may be from the centre.
inline constexpr float RayLength = 3;
/// Half the side of the square each picture shows.
inline constexpr float ShotHalfSize = 0.4F;
/// The side of each picture, in pixels.
inline constexpr int ShotPixels = 16;
/// The surface picture is taken from this far in front of the surface.
inline constexpr float SurfaceShotDistance = 0.2F;
/// The body picture is taken from this far behind the centre.
inline constexpr float BodyShotDistance = 1.5F;
/// The far plane of both pictures.
inline constexpr float ShotDepth = 3;
/// Colour differences up to this are a full match.
inline constexpr float FullMatchDifference = 0.1F;
/// How fast the match falls beyond that.
inline constexpr float MatchFalloff = 1.2F;
/// Where nothing was drawn: a picture of nothing but this shows nothing.
inline constexpr Color Marker = Colors::Magenta;

/// The two average colours of one direction.
struct Sample {
    Color background;
    Color body;
};

/// Whether the hider's input state asks for no movement; true without one.
bool IsStandingStill(const SceneObject& body);
/// Whether a colour is the marker colour, within the read-back's rounding.
bool IsMarker(Color color);
/// The mean colour of the pixels that are not the marker, or the marker when every pixel is.
Color AverageColor(const Bitmap& pixels);
/// 1 for a colour difference up to FullMatchDifference, falling linearly to 0.
float Match(float difference);
/// The index from the summed matches of the valid directions: a single direction counts half.
float Index(float totalMatch, int validHits);
/// Takes the two pictures for a surface hit at `point` along `direction`, within this frame.
Sample SampleColors(SceneObject& hider, Vec3 center, Vec3 point, Vec3 direction);
/// One measurement; it stores its result on the painter when it has finished, a frame after each sampled hit.
Routine Measure(Handle<HiderTexturePainter> painter);

} // namespace CamouflageMeter

} // namespace Vantro
