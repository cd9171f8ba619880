#pragma once
// Draws the node tree through SDL's renderer, onto a window or an offscreen surface.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"

namespace ve {

class Node;
class RenderView;
class Scene;

/// One textured quad: corners in world points (lower-left, lower-right, upper-right, upper-left),
/// the source rect in texture pixels, a tint whose alpha is the displayed opacity.
struct TexturedQuad {
    Texture2D* texture = nullptr;
    Rect sourcePixels;
    /// The source rect is stored turned 90° clockwise in the texture (sprite sheets).
    bool rotated = false;
    Vec2 corners[4];
    Color4B color;
    bool additive = false;
};

/// Draws frames: visits the running scene in z-order with the full transform chain, cascaded
/// opacity and colour, skipping invisible subtrees, and batches consecutive quads of one texture.
class Renderer {
public:
    /// A renderer for this view (window or offscreen surface). Null when SDL cannot make one.
    static std::unique_ptr<Renderer> create(RenderView& view, const std::string& choice = "auto");
    virtual ~Renderer();
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears, draws the scene tree and presents (windows) or keeps the pixels (offscreen).
    virtual void renderScene(Scene& scene) = 0;
    /// Queues a textured quad (called by nodes' draw()).
    virtual void drawQuad(const TexturedQuad& quad) = 0;
    /// Queues a solid quad.
    virtual void fillQuad(const Vec2 corners[4], const Color4B& color) = 0;
    /// Clips drawing to a rect in world points until the matching pop (nested clips intersect).
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    /// The last frame drawn, as pixels (top row first).
    virtual bool readPixels(PixelBuffer& out) = 0;
    /// Writes the last frame drawn as PNG; false on failure.
    bool saveScreenshot(const std::string& path);
    /// Frame size in pixels and the points-to-pixels ratio (high-DPI windows).
    virtual float getPixelsPerPoint() const = 0;
    /// Whether presenting a frame waits for the display's refresh (vsync): the display then sets
    /// the pace of a window's frames.
    virtual bool waitsForDisplay() const { return false; }
    /// Readies a texture for drawing now rather than at its first draw (the director calls this as
    /// each picture loaded ahead arrives, so that a level's frames do not pay for it). Nothing by default.
    virtual void prepareTexture(Texture2D& texture) { (void)texture; }
    /// Shows the frames drawn from now on moved across by this share of their width (0: in place),
    /// the strip left bare at one edge filled from the frame's edge: a shaking picture. False, and
    /// nothing changes, where the renderer cannot; the caller then moves the scene itself.
    virtual bool setFrameShift(float share) {
        (void)share;
        return false;
    }
    /// Draws the scene once, unseen, before it shows (a scene built behind a loading screen): what
    /// its first frame would make of its pictures is made now, and nothing is drawn or presented.
    /// Nothing by default.
    virtual void prepareScene(Scene& scene) { (void)scene; }
    /// Drawn over every frame after the scene, in frame points (the director's stats); empty for none.
    void setOverlay(std::function<void(Renderer&)> overlay) { overlay_ = std::move(overlay); }
    /// Called with each frame drawn, before it is shown (readPixels then gives that frame); empty for none.
    void setFrameObserver(std::function<void(Renderer&)> observer) { frameObserver_ = std::move(observer); }
    /// While on, each frame drawn depends on its scene alone, not on the frames drawn before (a
    /// frame kept as a picture is drawn so; offscreen renderers always draw so).
    virtual void setPictureDraws(bool on) { (void)on; }
    /// What draws ("software", "opengl", ...; "" when unknown).
    virtual std::string getName() const { return ""; }

protected:
    void drawOverlay() {
        if (overlay_) overlay_(*this);
    }
    void frameDrawn() {
        if (frameObserver_) frameObserver_(*this);
    }

private:
    std::function<void(Renderer&)> overlay_;
    std::function<void(Renderer&)> frameObserver_;
};

}  // namespace ve
