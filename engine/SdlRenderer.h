#pragma once
// Engine-private: the Renderer over SDL_Renderer (window or offscreen software surface). Only
// engine sources, the renderer benchmark and render tests include this; it brings in SDL.
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/Renderer.h"

namespace ve {

struct TextureHandle;

/// Draws each frame's quads through SDL, batching runs that share texture and blend.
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
    /// Makes the texture's SDL texture (and its pieces) as its first draw would.
    void prepareTexture(Texture2D& texture) override { handleFor(&texture); }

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
    const TextureHandle* handleFor(Texture2D* texture);
    bool drawPieces(const TextureHandle& handle, const TexturedQuad& quad, SDL_BlendMode blend, const UvRect& source);
    void pushTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vec2 corners[4], const Color4B& color,
                          const float uv[4][2]);
    bool uprightRect(const Vec2 corners[4], SDL_FRect& out) const;
    bool fillWithCopies(const Vec2 corners[4], const Color4B& color);
    SDL_Texture* colourTile(const Color4B& color);
    void forgetColourTiles();
    void queueCopy(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& source, const SDL_Rect& target,
                   const Color4B& color);
    void flushCopies();
    void visitMarginFill(Node* node, const AffineTransform& parentToWorld, bool inFill);
    static AffineTransform fitTransform(float scale, const Vec2& origin);
    void batch(SDL_Texture* texture, SDL_BlendMode blend);
    void pushVertex(const Vec2& point, const Color4B& color, float u, float v);
    void pushQuadIndices(int base);
    void flush();
    void applyClip();
    bool clippedAway() const;
    bool isTransposedRect(const SDL_Vertex* corners) const;
    SDL_FPoint toPixels(const Vec2& point) const;

    RenderView& view_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< offscreen target, null for windows
    bool software_ = false;
    unsigned generation_ = 0;         ///< tells this renderer's textures from a dead one's
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    float pixelsPerPoint_ = 1;
    float fitScale_ = 1;  ///< frame points per design point this frame
    float frameHeight_ = 0;           ///< points
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    /// Plain copies of the batch (software renderers), sent before any geometry that follows.
    struct Copy {
        SDL_Rect source, target;
        SDL_Color color;
    };
    std::vector<Copy> copies_;
    /// Strips of one colour for see-through fills, by RGB; a handful at most.
    static constexpr std::size_t MAX_COLOUR_TILES = 8;
    static constexpr int COLOUR_TILE_ROWS = 64;
    std::map<Uint32, SDL_Texture*> colourTiles_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Rect> clips_;
    unsigned drawCalls_ = 0;
};

}  // namespace ve
