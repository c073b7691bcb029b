/*
 * Draws the main camera's view and the screen overlay into an off-screen frame, which ReadFrame
 * reads back and Present copies to the window. RenderCamera draws other pictures into a small pool
 * of targets by size, leaving the frame's pixels alone. Both paths share one State, so each
 * prepares the view and the lighting anew before it draws. Construction needs a current GL
 * context, because State queries limits and WarmUp draws.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDrawer.h"
#include "engine/render/Graphics.h"
#include "engine/render/LightBaker.h"
#include "engine/render/Lighting.h"
#include "engine/render/ViewRenderer.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

/// Seen where a frame has no camera to draw.
constexpr Color NoCamera = Color::Hex(0x303438);
constexpr GLsizei WarmSize = 4;
constexpr std::size_t MaxOffscreenTargets = 4;

/// A colour and depth target of one size.
struct Target {
    // Zero means that nothing is allocated; the other fields count only when this is set.
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    Int2 size{0};

    // Does nothing when the size is unchanged, not even binding, so callers follow it with Bind
    // before drawing.
    void Resize(Int2 newSize) {
        if (framebuffer && size == newSize)
            return;
        // The old objects go first, since the new names overwrite theirs and they would leak.
        Free();
        size = newSize;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }

    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
    }

    // The area is cut to the target, and the bitmap has the size of what remains: 20 pixels wide
    // from x = 90 on a target 100 wide yields 10. Rows come bottom first, as GL reads them. The
    // target stays bound for reading.
    Bitmap Read(PixelRect area) const {
        area = area.Intersection({0, 0, size.x, size.y});
        Bitmap pixels(area.width, area.height);
        if (!framebuffer || area.IsEmpty())
            return pixels;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        // Four-byte pixels make every row a multiple of 4 bytes, so this alignment adds no padding
        // and the rows fill the bitmap exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
        return pixels;
    }

    // Must be called by whoever owns the target: there is no destructor, and copies made inside a
    // vector share the same GL names. Calling it twice is harmless, as the framebuffer is zeroed.
    void Free() {
        if (!framebuffer)
            return;
        glDeleteFramebuffers(1, &framebuffer);
        const GLuint buffers[] = {color, depth};
        glDeleteRenderbuffers(2, buffers);
        framebuffer = 0;
    }
};

// A global that was never set reads as zeros, which gives a cutout radius of 0.
Vec4 GlobalOr(const ShaderGlobals& globals, std::string_view name) {
    const auto found = globals.find(std::string(name));
    return found == globals.end() ? Vec4{} : found->second;
}

// Leaves the cutout at its default; DrawFrame fills it in, and RenderCamera does not.
ViewSettings ViewOf(const Camera& camera, Int2 size) {
    ViewSettings view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(float(size.x) / float(std::max(size.y, 1)));
    view.position = camera.Object().Position();
    view.cullingMask = camera.cullingMask;
    view.clearColor = camera.clearColor;
    if (const Lighting* lighting = Lighting::Current())
        view.rooms = lighting->regions;
    return view;
}

} // namespace

// Members are built in order, and view takes shaders, resources and overlays, so it must stay
// below them.
struct FrameRenderer::State {
    ShaderLibrary shaders;
    GpuResources resources;
    OverlayPass overlays;
    LightBaker baker;
    ViewRenderer view{shaders, resources, overlays};
    DebugDrawer debug;
    Target frame;
    /// Off-screen targets by size, the most recently used first: samplers keep to a few sizes.
    std::vector<Target> offscreen;
    Target warm;
    /// The largest side of a picture that the GPU can draw.
    int maxSize = MaxTargetSize();
    bool isDrawn = false;

    // The reference points into the vector and holds only until the next call, which may move or
    // drop targets.
    Target& OffscreenTarget(Int2 size) {
        auto found = std::find_if(offscreen.begin(), offscreen.end(), [&](const Target& t) { return t.size == size; });
        if (found == offscreen.end()) {
            if (offscreen.size() >= MaxOffscreenTargets) {
                // The last target is the least recently used. Dropping it from the vector would
                // not release its GL objects, hence the Free.
                offscreen.back().Free();
                offscreen.pop_back();
            }
            offscreen.insert(offscreen.begin(), Target{});
            offscreen.front().Resize(size);
        } else {
            // Moves the found target to the front and shifts those before it back by one: asking
            // for C in A, B, C gives C, A, B.
            std::rotate(offscreen.begin(), found, found + 1);
        }
        return offscreen.front();
    }

    static int MaxTargetSize() {
        GLint renderbuffer = 0;
        GLint viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        // A square of this side fits the renderbuffer limit and both viewport limits. At least 1,
        // so it can serve as the upper bound of a clamp.
        return std::max(1, std::min({renderbuffer, viewport[0], viewport[1]}));
    }

    /// Draws once with every program and the states it is used with, so that the driver builds its code now rather
    /// than in the middle of a match.
    void WarmUp() {
        warm.Resize({WarmSize, WarmSize});
        warm.Bind();
        const Overlay triangle{
            {{{-1, -1, 0.5F}, {}, {}}, {{1, -1, 0.5F}, {}, {}}, {{0, 1, 0.5F}, {}, {}}}, {0, 1, 2}, {}};
        const MeshPtr mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, -1, 0.5F}, {1, -1, 0.5F}, {0, 1, 0.5F}};
        // The same triangle in both windings, so one of them faces the viewer whichever side is
        // culled.
        mesh->indices = {0, 1, 2, 0, 2, 1};
        const GpuMesh& gpu = resources.Mesh(mesh);
        // Runs without any Lighting; the result supplies the shadow map and occlusion textures
        // bound below.
        const LightingState lighting = baker.Prepare(nullptr, 0, shaders, resources);
        glEnable(GL_DEPTH_TEST);
        for (std::size_t i = 0; i < ShaderLibrary::SurfaceCount; ++i) {
            Program& program = shaders.Surface(Shader(i));
            glUseProgram(program.name);
            glActiveTexture(GL_TEXTURE0 + ShadowMapUnit);
            glBindTexture(GL_TEXTURE_2D, lighting.shadowMap);
            glActiveTexture(GL_TEXTURE0 + OcclusionUnit);
            glBindTexture(GL_TEXTURE_3D, lighting.occlusion);
            glActiveTexture(GL_TEXTURE0 + BaseMapUnit);
            glBindTexture(GL_TEXTURE_2D, resources.White());
            // With identity matrices the mesh's positions are already clip coordinates, so the
            // triangle lands inside the tiny target.
            const Mat4 identity{1};
            glUniformMatrix4fv(program.uniforms.model, 1, GL_FALSE, &identity[0][0]);
            glUniformMatrix4fv(program.uniforms.viewProjection, 1, GL_FALSE, &identity[0][0]);
            // Relies on the order of the Shader enum: Sprite and those after it are warmed with
            // blending, those before it without.
            if (i >= std::size_t(Shader::Sprite)) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glBindVertexArray(gpu.vertexArray);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glUseProgram(shaders.Depth().name);
        glDrawArrays(GL_TRIANGLES, 0, 0);
        glUseProgram(shaders.Sky().name);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        overlays.Draw(triangle, Mat4{1}, shaders, resources, false);
        overlays.Draw(triangle, Mat4{1}, shaders, resources, false, GL_LINES);
        // Waits for the GPU to finish, so the cost is paid here and not in the first frame.
        glFinish();
    }
};

FrameRenderer::FrameRenderer() : _state(std::make_unique<State>()) {
    _state->WarmUp();
}

// The targets are freed by hand, while State still exists, because Target does not release its GL
// objects itself.
FrameRenderer::~FrameRenderer() {
    _state->frame.Free();
    for (Target& target : _state->offscreen)
        target.Free();
    _state->warm.Free();
}

// Draws the world, then the screen overlay, into the frame target and returns the number of draws
// that both report. Without a camera the target is just cleared to the plain background, and the
// screen overlay still goes on top. Nothing reaches the window until Present.
int FrameRenderer::DrawFrame(const Camera* camera, PixelRect screen, const FrameOverlays& overlays,
                             const ShaderGlobals& globals) {
    State& state = *_state;
    // A screen larger than the GPU can draw is drawn at the largest size it can; reads beyond that are cut.
    const Int2 size = glm::clamp(Int2{screen.width, screen.height}, Int2{1}, Int2{state.maxSize});
    state.resources.Collect(Time::Frame());
    // Every texture goes up before the first draw: changing one that a draw of this frame has used stalls.
    for (const Overlay* overlay : {&overlays.world, &overlays.screen})
        for (const OverlayBatch& batch : overlay->batches)
            state.resources.Texture(batch.texture);

    int draws = 0;
    if (camera) {
        ViewSettings view = ViewOf(*camera, size);
        // The centre is taken from xyz and the radius from x of its own global.
        const Vec4 center = GlobalOr(globals, ShaderGlobal::CutoutCenter);
        view.cutout = {Vec3{center}, GlobalOr(globals, ShaderGlobal::CutoutRadius).x};
        state.view.Prepare(view);
        const LightingState lighting =
            state.baker.Prepare(Lighting::Current(), Time::Frame(), state.shaders, state.resources);
        // The previews are gathered afresh each frame, and before the view is drawn, because
        // extras holds pointers to these lists and not copies.
        state.debug.Clear();
        if (Scene::Exists())
            Scene::Get().DrawSelected(state.debug);
        const std::array<OverlayDraw, 3> extras{OverlayDraw{&overlays.world}, OverlayDraw{&state.debug.Filled()},
                                                OverlayDraw{&state.debug.Lines(), GL_LINES}};
        // Comes after the lighting is prepared, so that the frame is the bound target, with its
        // own viewport, when the view draws.
        state.frame.Resize(size);
        state.frame.Bind();
        draws += state.view.Draw(lighting, extras);
    } else {
        state.frame.Resize(size);
        state.frame.Bind();
        glClearColor(NoCamera.r, NoCamera.g, NoCamera.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The screen overlay is flat and blended, so depth testing and culling are switched off
    // whatever state the world's drawing left.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with (0, 0) at the bottom left.
    const Mat4 pixels = glm::ortho(0.F, float(size.x), 0.F, float(size.y), -1.F, 1.F);
    draws += state.overlays.Draw(overlays.screen, pixels, state.shaders, state.resources, true);
    state.isDrawn = true;
    return draws;
}

// Returns the last frame drawn, overlays included, cut to the size it was drawn at.
Bitmap FrameRenderer::ReadFrame(PixelRect area) {
    return _state->frame.Read(area);
}

// Draws and reads back at once, so the call waits for the GPU. It leaves the off-screen target
// bound; DrawFrame and Present bind their own.
Bitmap FrameRenderer::RenderCamera(const Camera& camera, Int2 size) {
    State& state = *_state;
    if (size.x > state.maxSize || size.y > state.maxSize) {
        Log::Error("Camera \"{}\" cannot render {}x{} pixels: the largest picture is {}x{}", camera.Object().Name(),
                   size.x, size.y, state.maxSize, state.maxSize);
        return {};
    }
    // The view's own settings, with no cutout: what a camera sees is the world as it is.
    state.view.Prepare(ViewOf(camera, size));
    const LightingState lighting =
        state.baker.Prepare(Lighting::Current(), Time::Frame(), state.shaders, state.resources);
    Target& target = state.OffscreenTarget(size);
    target.Bind();
    state.view.Draw(lighting, {});
    Bitmap pixels = target.Read({0, 0, size.x, size.y});
    // Blending can leave other alphas in the target, so every pixel is made opaque before the
    // picture is handed out.
    for (Color32& pixel : pixels.pixels)
        pixel.a = 255;
    return pixels;
}

int FrameRenderer::LightingBakeCount() const {
    return _state->baker.BakeCount();
}

// Copies the frame to the window, framebuffer 0. With isDrawn false, or before a first frame
// exists, the window gets the plain background instead.
void FrameRenderer::Present(bool isDrawn) {
    const State& state = *_state;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (!isDrawn || !state.frame.framebuffer) {
        glClearColor(NoCamera.r, NoCamera.g, NoCamera.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const Int2 size = state.frame.size;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state.frame.framebuffer);
    // Source and destination are the same rectangle, so pixels are copied one to one from the
    // bottom left corner, without scaling.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace Engine
