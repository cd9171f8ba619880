#pragma once
// Engine-private: the Renderer over SDL_Renderer (window or offscreen software surface). Only
// engine sources, the renderer benchmark and render tests include this; it brings in SDL.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlFrameList.h"
#include "engine/render/SdlPicture.h"

namespace ve {

/// Draws each frame's quads through SDL: kept for the whole frame, what opaque drawing hides left
/// out, runs that share texture and blend sent together.
class SdlRenderer : public Renderer {
public:
    /// Software drawing into an RGBA surface of the view's frame size (no SDL video needed).
    static std::unique_ptr<SdlRenderer> createOffscreen(RenderView& view);
    /// Drawing through an SDL renderer of a window (taken over: destroyed with this object).
    static std::unique_ptr<SdlRenderer> createForWindow(RenderView& view, SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void renderScene(Scene& scene) override;
    void drawQuad(const TexturedQuad& quad) override;
    void fillQuad(const Vec2 corners[4], const Color4B& color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool readPixels(PixelBuffer& out) override;
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    bool waitsForDisplay() const override { return vsync_; }
    /// Makes the texture's upright SDL texture (and its pieces) as its first upright draw would;
    /// its mirrored or resampled picture is still made when first drawn so.
    void prepareTexture(Texture2D& texture) override { textureFor(&texture); }

    /// Clears the frame / sends everything queued and presents (renderScene brackets its visit
    /// with these; benchmarks use them directly).
    void beginFrame();
    void endFrame();
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    /// Runs of quads sharing texture and blend sent to SDL in the last frame (one geometry call, or
    /// on software renderers one run of plain copies).
    unsigned getDrawCalls() const { return drawCalls_; }
    /// The SDL texture for this texture on this renderer, made on first use.
    SDL_Texture* textureFor(Texture2D* texture);

private:
    SdlRenderer(RenderView& view, SDL_Renderer* renderer, SDL_Surface* surface);
    bool matchOffscreenSize();
    float textureShrink() const;
    void visit(Node* node, const AffineTransform& parentToWorld);
    /// A texture's part of the picture in texture coordinates (0 to 1), top down.
    struct UvRect {
        float left, top, right, bottom;
    };
    SdlPicture& pictureFor(Texture2D& texture);
    SdlPictureMaker pictureMaker();
    bool drawPieces(SdlPicture& picture, const TexturedQuad& quad, SDL_BlendMode blend, const UvRect& source);
    bool drawScaled(SdlPicture& picture, const TexturedQuad& quad, SDL_BlendMode blend, const SDL_FRect& exact,
                    bool mirrored);
    void copyPieces(const SdlPictureFace& face, const SDL_Rect& source, const SDL_Rect& target, const Color4B& color,
                    SDL_BlendMode blend);
    void pushTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vec2 corners[4], const Color4B& color,
                          const float uv[4][2]);
    bool uprightRect(const Vec2 corners[4], SDL_FRect& out, bool* mirrored = nullptr) const;
    void visitMarginFill(Node* node, const AffineTransform& parentToWorld, bool inFill);
    static AffineTransform fitTransform(float scale, const Vec2& origin);
    void sendFrame();
    void destroyRetired();
    SDL_Surface* softwarePixels() const;
    SDL_Vertex vertex(const Vec2& point, const Color4B& color, float u, float v) const;
    void applyClip();
    bool clippedAway() const;
    bool isTransposedRect(const SDL_Vertex* corners) const;
    SDL_FPoint toPixels(const Vec2& point) const;

    RenderView& view_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< offscreen target, null for windows
    bool software_ = false;
    bool vsync_ = false;
    unsigned generation_ = 0;         ///< tells this renderer's textures from a dead one's
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    float pixelsPerPoint_ = 1;
    float fitScale_ = 1;  ///< frame points per design point this frame
    float frameHeight_ = 0;           ///< points
    SdlFrameList frame_;
    /// Textures let go of during a frame, destroyed once it is sent.
    std::vector<SDL_Texture*> retired_;
    std::vector<SDL_Rect> clips_;
    unsigned drawCalls_ = 0;
};

}  // namespace ve
