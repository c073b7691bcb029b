/*
 * Swaps the renderer's materials for private copies and draws into their textures. Set-up builds
 * one context per material slot, and every paint operation walks those contexts, turning the same
 * texture coordinate into pixels at each slot's own size. Before set-up the list is empty, so
 * painting does nothing. Disabling wipes the paint but keeps the contexts, so painting can go on
 * afterwards. For the human's body, set-up also starts the loop that measures camouflage.
 */
#include "game/hider/HiderTexturePainter.h"

#include "game/ai/BotAIController.h"
#include "game/hider/BrushRaster.h"
#include "game/hider/CamouflageMeter.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

/// A texture coordinate that can be painted: both parts numbers, held near 0..1. Null for one that cannot.
std::optional<Vec2> Usable(Vec2 uv) {
    // The clamp below does not stop a NaN, and converting one to an integer pixel is undefined, so
    // such coordinates are refused here.
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y))
        return std::nullopt;
    constexpr float limit = HiderTexturePainter::CoordinateLimit;
    // With a limit of 4 the range is -4..5: a coordinate of 7 becomes 5, which is pixel 5120 on a
    // texture 1024 wide.
    return Vec2{std::clamp(uv.x, -limit, 1 + limit), std::clamp(uv.y, -limit, 1 + limit)};
}

// The result may lie outside the texture: 1.0 at width 1024 gives 1024, one past the last pixel.
// Callers that index with it must clamp it first.
Int2 ToPixel(Vec2 uv, int width, int height) {
    // Truncation toward zero, so a coordinate just below 0 still lands on the first pixel.
    return {int(uv.x * float(width)), int(uv.y * float(height))};
}

/// Whether the body belongs to a bot: a bot's brain sits on its object or above it.
bool IsBotBody(const SceneObject& object) {
    return object.GetInParents<AI::BotAIController>() != nullptr;
}

} // namespace

void HiderTexturePainter::OnStart() {
    Initialize();
}

void HiderTexturePainter::OnDisable() {
    ResetDrawing();
}

void HiderTexturePainter::OnDestroy() {
    _contexts.clear();
}

void HiderTexturePainter::Initialize() {
    // A second run would take the painted copies for the shared materials and their paint for the
    // original texture, and a reset could no longer bring the clean body back.
    if (!_contexts.empty())
        return;
    Renderer* renderer = Object().Get<Renderer>();
    if (!renderer)
        return;
    _renderer = *renderer;
    // Must be known before any context is made, because the texture size depends on it.
    _isPlayer = !IsBotBody(Object());

    std::vector<MaterialPtr> copies(renderer->materials.size());
    std::vector<std::optional<PaintContext>> contexts(renderer->materials.size());
    for (std::size_t slot = 0; slot < copies.size(); ++slot) {
        // An empty slot keeps an empty context, so that context indices go on matching the
        // renderer's slots.
        if (!renderer->materials[slot])
            continue;
        contexts[slot] = MakeContext(*renderer->materials[slot]);
        copies[slot] = contexts[slot]->materialInstance;
    }
    // Also true for a renderer without any slots. The context list then stays empty, and a later
    // call can try again.
    if (std::none_of(contexts.begin(), contexts.end(), [](const auto& context) { return context.has_value(); }))
        return;
    _contexts = std::move(contexts);
    renderer->materials = std::move(copies);
    if (_isPlayer)
        StartRoutine(MeasureLoop());
}

std::optional<HiderTexturePainter::PaintContext> HiderTexturePainter::MakeContext(const Material& shared) const {
    PaintContext context;
    context.materialInstance = MakeMaterial(shared);
    Material& copy = *context.materialInstance;
    if (shared.texture) {
        const Int2 size = TextureSize(shared.texture.get());
        context.hadOriginalTexture = true;
        context.originalTexture = shared.texture;
        context.paintableTexture = std::make_shared<Texture>(shared.texture->Pixels().Resized(size.x, size.y));
    } else {
        // A material with neither colour property starts from white.
        if (shared.HasProperty(Property::BaseColor) || shared.HasProperty(Property::Color))
            context.initialBaseColor = shared.color;
        const Int2 size = TextureSize(nullptr);
        context.paintableTexture = std::make_shared<Texture>(Bitmap{size.x, size.y, context.initialBaseColor});
        // The colour lives in the texture alone.
        copy.color = Colors::White;
    }
    copy.texture = context.paintableTexture;
    context.width = context.paintableTexture->Width();
    context.height = context.paintableTexture->Height();
    return context;
}

Int2 HiderTexturePainter::TextureSize(const Texture* source) const {
    if (!_isPlayer)
        return {BotTextureSize, BotTextureSize};
    if (source && source->Width() > 0 && source->Height() > 0)
        return {source->Width(), source->Height()};
    return {PlayerBlankSize, PlayerBlankSize};
}

int HiderTexturePainter::EffectiveRadius(int brushSize, const Texture& texture) const {
    // At a bot's width of 512 a brush of 20 becomes 20 * 512 / 1024 = 10, and a brush of 1 would
    // become 0 and is lifted to 1. The product is taken in 64 bits so that a huge brush size
    // cannot overflow it.
    const int scaled =
        _isPlayer ? brushSize : std::max(1, int((long long)brushSize * texture.Width() / BrushReferenceWidth));
    return std::min(scaled, BrushRaster::RadiusLimit(texture.Pixels()));
}

void HiderTexturePainter::Paint(Vec2 textureCoord, Color color, int currentBrushSize) {
    const std::optional<Vec2> uv = Usable(textureCoord);
    if (!uv)
        return;
    const Color32 bytes = color.ToBytes();
    for (auto& context : _contexts) {
        if (!context)
            continue;
        Texture& texture = *context->paintableTexture;
        const int radius = EffectiveRadius(currentBrushSize, texture);
        const Int2 center = ToPixel(*uv, context->width, context->height);
        // The centre may be off the texture while part of the disk is on it. Only when nothing is
        // left to draw is the texture not opened for editing.
        const PixelRect area = BrushRaster::DiskArea(texture.Pixels(), center, radius);
        if (!area.IsEmpty())
            BrushRaster::Disk(texture.Edit(area), center, radius, bytes);
    }
}

void HiderTexturePainter::PaintLine(Vec2 startUV, Vec2 endUV, Color color, int currentBrushSize) {
    const std::optional<Vec2> start = Usable(startUV);
    const std::optional<Vec2> end = Usable(endUV);
    // The end decides: without a usable one nothing is painted, while an unusable start only
    // shortens the segment to a disk at the end.
    if (!end)
        return;
    // A jump this long went over a seam to another chart: a capsule would cross whatever lies between.
    if (!start || glm::distance(*start, *end) > SeamJump) {
        Paint(*end, color, currentBrushSize);
        return;
    }
    const Color32 bytes = color.ToBytes();
    for (auto& context : _contexts) {
        if (!context)
            continue;
        Texture& texture = *context->paintableTexture;
        const int radius = EffectiveRadius(currentBrushSize, texture);
        // Ends stay fractional here, unlike the truncated centre of a single disk. The seam test
        // above was made in texture units, so it gives the same answer for every slot.
        const Vec2 scale{float(context->width), float(context->height)};
        const Vec2 a = *start * scale;
        const Vec2 b = *end * scale;
        const PixelRect area = BrushRaster::CapsuleArea(texture.Pixels(), a, b, radius);
        if (!area.IsEmpty())
            BrushRaster::Capsule(texture.Edit(area), a, b, radius, bytes);
    }
}

void HiderTexturePainter::PaintBatchMultiColor(std::span<const ColoredPoint> uvColorPairs, int brushSize) {
    if (uvColorPairs.empty())
        return;
    for (auto& context : _contexts) {
        if (!context)
            continue;
        Texture& texture = *context->paintableTexture;
        const int radius = EffectiveRadius(brushSize, texture);
        // Cells are half a radius wide, so a skipped disk lies close to one already drawn in that
        // colour. Radius 20 gives cells of 10 and, at width 1024, 1024 / 10 + 1 = 103 columns, the
        // last holding pixels 1020 to 1023. The minimum of 1 keeps a radius of 1 from dividing by
        // zero.
        const int cell = std::max(1, radius / 2);
        const int columns = context->width / cell + 1;
        // The grid is new for each slot and each call, so paint from an earlier batch never causes
        // a skip.
        std::vector<std::optional<Color>> cells(std::size_t(columns) * std::size_t(context->height / cell + 1));
        Bitmap& pixels = texture.Edit(texture.Pixels().Area());
        for (const auto& [coord, color] : uvColorPairs) {
            const std::optional<Vec2> uv = Usable(coord);
            if (!uv)
                continue;
            // Keeps the cell index inside the grid: a coordinate of 1.0 would otherwise name a
            // pixel past the edge, and a negative one a cell before the start.
            const Int2 pixel = glm::clamp(ToPixel(*uv, context->width, context->height), Int2{0},
                                          Int2{context->width - 1, context->height - 1});
            std::optional<Color>& held = cells[std::size_t(pixel.y / cell) * std::size_t(columns) + pixel.x / cell];
            const Color difference = color - held.value_or(Colors::Clear);
            const float squared = glm::dot(Vec4{difference.r, difference.g, difference.b, difference.a},
                                           Vec4{difference.r, difference.g, difference.b, difference.a});
            // An untouched cell is painted whatever the difference says. A new colour in a used
            // cell is painted over the old one, so the order of the pairs matters and the later
            // pair wins.
            if (held && squared < SameColorDistance)
                continue;
            held = color;
            BrushRaster::Disk(pixels, pixel, radius, color.ToBytes());
        }
    }
}

void HiderTexturePainter::FillWithColor(Color color) {
    for (auto& context : _contexts) {
        if (!context)
            continue;
        Texture& texture = *context->paintableTexture;
        std::ranges::fill(texture.Edit(texture.Pixels().Area()).pixels, color.ToBytes());
    }
}

void HiderTexturePainter::ResetDrawing() {
    for (auto& context : _contexts) {
        if (!context)
            continue;
        Texture& texture = *context->paintableTexture;
        Bitmap& pixels = texture.Edit(texture.Pixels().Area());
        if (context->hadOriginalTexture && context->originalTexture) {
            // Resizes from the original again, with the size chosen at set-up, which gives the
            // same pixels as the first copy.
            pixels = context->originalTexture->Pixels().Resized(context->width, context->height);
        } else {
            std::ranges::fill(pixels.pixels, context->initialBaseColor.ToBytes());
            context->materialInstance->color = Colors::White;
        }
    }
}

TexturePtr HiderTexturePainter::PaintableTexture(std::size_t slot) const {
    if (slot >= _contexts.size() || !_contexts[slot])
        return nullptr;
    return _contexts[slot]->paintableTexture;
}

void HiderTexturePainter::StoreCamouflage(float index, std::string summary) {
    _cachedCamouflageIndex = std::clamp(index, 0.0F, 1.0F);
    _debugCamoText = std::move(summary);
}

Routine HiderTexturePainter::MeasureLoop() {
    for (;;) {
        // Waiting comes first, so no result arrives before one full interval has passed.
        co_await Seconds{CamouflageMeter::Interval};
        // A moving body is not measured, and the last stored index stays in force.
        if (!CamouflageMeter::IsStandingStill(Object()))
            continue;
        Routine measurement = CamouflageMeter::Measure(*this);
        // The next interval starts only once this measurement has ended, so two from this loop
        // never overlap.
        co_await measurement;
    }
}

} // namespace Vantro
