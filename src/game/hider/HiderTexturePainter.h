#pragma once

#include "engine/render/Renderer.h"
#include "game/Prelude.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Vantro {

/// Makes a character's body paintable. Each material slot of the renderer on the same object gets its own material
/// copy and its own texture, whose pixels the paint operations change and send again, as far as they changed.
///
/// Brush sizes are radii in texture pixels. A bot's textures are smaller, so its brushes shrink with them. The human
/// hider's painter also measures how well the body blends in (the camouflage index).
class HiderTexturePainter final : public Component {
public:
    /// Side of a player's blank texture.
    static constexpr int PlayerBlankSize = 1024;
    /// Side of every bot texture, whatever it started from.
    static constexpr int BotTextureSize = 512;
    /// The texture width at which a bot's brush keeps its size.
    static constexpr int BrushReferenceWidth = 1024;
    /// A stroke segment longer than this, in texture units, has crossed a seam: only its end is painted.
    static constexpr float SeamJump = 0.1F;
    /// Squared RGBA distance under which a batch pair counts as the colour its cell already holds.
    static constexpr float SameColorDistance = 1e-10F;
    /// Texture coordinates are held within this far of 0..1, so that no pixel position overflows.
    static constexpr float CoordinateLimit = 4;

    /// A texture coordinate and the colour to paint there.
    using ColoredPoint = std::pair<Vec2, Color>;

    /// Gives every material slot its copy and texture; a further call does nothing while they exist. Runs when the
    /// component starts, and may be called earlier.
    void Initialize();
    /// Paints one disk at `textureCoord` into every slot.
    void Paint(Vec2 textureCoord, Color color, int currentBrushSize);
    /// Paints one stroke segment into every slot: a capsule, or only a disk at `endUV` after a seam jump.
    void PaintLine(Vec2 startUV, Vec2 endUV, Color color, int currentBrushSize);
    /// Paints many disks, skipping those that would repaint a cell with the colour it already holds.
    void PaintBatchMultiColor(std::span<const ColoredPoint> uvColorPairs, int brushSize);
    /// Sets every pixel of every slot to `color`.
    void FillWithColor(Color color);
    /// Restores every slot to its state after set-up. Runs when the component is disabled.
    void ResetDrawing();

    /// The last measured camouflage index, 0..1; 1 until the first measurement has finished.
    float GetCamouflageIndex() const { return _cachedCamouflageIndex; }
    /// A one-line summary of the last finished measurement, for the testers' overlay; empty before it.
    const std::string& DebugCamoText() const { return _debugCamoText; }

    /// Whether this is the human's painter rather than a bot's.
    bool IsPlayer() const { return _isPlayer; }
    /// Whether set-up has produced at least one paintable slot.
    bool IsInitialized() const { return !_contexts.empty(); }
    /// The texture being painted in a material slot, or null for an empty or unknown slot.
    TexturePtr PaintableTexture(std::size_t slot) const;
    /// The effective disk radius for a brush size on `texture`, with a bot's scaling applied and kept within what the
    /// texture can hold.
    int EffectiveRadius(int brushSize, const Texture& texture) const;

    /// For the measurement: stores a finished result.
    void StoreCamouflage(float index, std::string summary);

private:
    /// The painting state of one material slot.
    struct PaintContext {
        MaterialPtr materialInstance;
        TexturePtr originalTexture;
        TexturePtr paintableTexture;
        bool hadOriginalTexture = false;
        Color initialBaseColor = Colors::White;
        int width = 0;
        int height = 0;
    };

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::optional<PaintContext> MakeContext(const Material& shared) const;
    /// Width and height of a slot's paintable texture for a source of that size, or a blank one for none.
    Int2 TextureSize(const Texture* source) const;
    Routine MeasureLoop();

    Handle<Renderer> _renderer;
    std::vector<std::optional<PaintContext>> _contexts;
    bool _isPlayer = true;
    float _cachedCamouflageIndex = 1;
    std::string _debugCamoText;
};

} // namespace Vantro
