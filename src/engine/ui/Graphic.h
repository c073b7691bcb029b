#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

#include <string>

namespace Engine {

/// Base of what is drawn in a rectangle.
class Graphic : public Component {
public:
    /// Multiplies the picture or the text; button looks leave it alone.
    Color color = Colors::White;
    /// Whether pointers hit it. An invisible one, with alpha 0, is still hit.
    bool raycastTarget = false;

    /// For the UISystem: adds the graphic's quads for its local rectangle `rect`. `modulate` carries the fading and any
    /// button look, to be multiplied with the graphic's own colours.
    virtual void Populate(UIMesh& mesh, const Rect& rect, Color modulate) const = 0;

protected:
    void OnCreate() override { Object().GetOrAdd<RectTransform>(); }
};

/// A picture for an Image.
struct Sprite {
    TexturePtr texture;
    /// The part of the texture that is meant.
    Rect uv{{0, 0}, {1, 1}};
    /// Width, in texture pixels, of the rim that keeps its size when the picture is stretched.
    float border = 0;
    /// Texture pixels to a canvas unit, for that rim.
    float pixelsPerUnit = 1;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Image final : public Graphic {
public:
    enum class Type {
        /// Stretched to the rectangle; a sprite's rim keeps its size, so a rounded panel stays round.
        Stretched,
        /// Only the left `fillAmount` of it shows.
        Filled,
        /// Keeps the picture's shape and fills the rectangle with it, cutting off what sticks out on two sides: a
        /// backdrop for every shape of screen. Rims are not kept.
        Covering,
    };

    /// A plain rectangle when unset.
    SpritePtr sprite;
    Type type = Type::Stretched;
    /// 0..1, for Filled.
    float fillAmount = 1;

    void Populate(UIMesh& mesh, const Rect& rect, Color modulate) const override;
};

/// A label. Its text is UTF-8 and may hold line breaks and <color=#RRGGBB>...</color> tags.
class Text final : public Graphic {
public:
    /// What it says; empty draws nothing.
    std::string text;
    /// In canvas units.
    float fontSize = 24;
    /// Where the text sits in the rectangle: (0, 0) is bottom left, (1, 1) top right.
    Vec2 alignment{0.5F};
    /// False shows tags as they are written.
    bool isRich = true;
    /// Breaks lines that would leave the rectangle, between words where it can.
    bool wraps = true;
    /// In canvas units; 0 draws no outline. Text over the world wants one.
    float outlineWidth = 0;
    /// The outline's colour; its alpha follows each character's.
    Color outlineColor = Colors::Black;

    /// Width and height that the text takes, in canvas units, when lines break only at `maxWidth` (or only at line
    /// breaks when that is unset).
    Vec2 Measure(std::optional<float> maxWidth = std::nullopt) const;

    void Populate(UIMesh& mesh, const Rect& rect, Color modulate) const override;
};

} // namespace Engine
