#pragma once

#include "engine/render/GpuResources.h"
#include "engine/render/LightBaker.h"
#include "engine/render/Overlay.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Layers.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Renderer;

/// Where a view looks from and what it shows.
struct ViewSettings {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    LayerMask cullingMask = LayerMask::All();
    /// When unset, the sky.
    std::optional<Color> clearColor;
    /// The see-through hole in scenery: centre and radius.
    Vec4 cutout{0};
    /// Walled-off rooms. From inside one, nothing that lies wholly within another can be seen, so none of it is drawn.
    std::span<const Bounds> rooms;
};

/// Triangles or lines to draw in the world among the blended things.
struct OverlayDraw {
    const Overlay* overlay = nullptr;
    GLenum mode = GL_TRIANGLES;
};

/// Draws the scene's renderers for one view into the bound frame buffer: opaque ones front to back, then the sky,
/// then the blended ones back to front, then whatever is drawn over walls.
class ViewRenderer {
public:
    ViewRenderer(ShaderLibrary& shaders, GpuResources& resources, OverlayPass& overlays)
        : _shaders(shaders), _resources(resources), _overlays(overlays) {}

    /// Finds what the view sees and sends its meshes and textures to the GPU, so that none is sent mid-frame.
    void Prepare(const ViewSettings& view);
    /// Draws what Prepare found into the bound frame buffer, with `extras` among the blended things. Gives the draw
    /// calls it took.
    int Draw(const LightingState& lighting, std::span<const OverlayDraw> extras);

private:
    enum class Pass { Opaque, Blended, OverTop };

    struct Item {
        const GpuMesh* mesh = nullptr;
        Program* program = nullptr;
        GLuint texture = 0;
        Color color;
        Mat4 model;
        GLsizei firstIndex = 0;
        GLsizei indexCount = 0;
        float distance = 0;
        Pass pass = Pass::Opaque;
        bool twoSided = false;
    };

    void Gather(const Renderer& renderer);
    /// Whether the box can be seen from the view's place: in its frustum, and not walled off in another room.
    bool MaySee(const Bounds& bounds) const;
    void FindOtherRooms();
    void AddItems(const Renderer& renderer, const GpuMesh& mesh, const Mat4& model, const Mesh& source,
                  const Bounds& bounds);
    /// Whether the see-through hole can reach into the box.
    bool MayOpen(const Bounds& bounds) const;
    void UseProgram(Program& program, const LightingState& lighting);
    void DrawItem(const Item& item);
    int DrawSky(const LightingState& lighting);
    int DrawPass(Pass pass, const LightingState& lighting);

    ShaderLibrary& _shaders;
    GpuResources& _resources;
    OverlayPass& _overlays;
    ViewSettings _view;
    Mat4 _viewProjection;
    std::array<Vec4, 6> _planes;
    /// The rooms that the eye is not in, when it is in one.
    std::vector<Bounds> _otherRooms;
    std::vector<Item> _items;
    Overlay _particles;
    std::uint64_t _viewId = 0;
    static inline std::uint64_t _nextViewId = 1;
};

} // namespace Engine
