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
    void prepareScene(Scene& scene) override;
    void drawQuad(const TexturedQuad& quad) override;
    void fillQuad(const Vec2 corners[4], const Color4B& color) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool readPixels(PixelBuffer& out) override;
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    std::string getName() const override { return name_; }
    void setPictureDraws(bool on) override { eagerScaling_ = on; }
    bool waitsForDisplay() const override { return vsync_; }
    /// Makes the texture's copy at the window's scale (every tile) as its first draw would (a
    /// mirrored draw reads the same copy right to left).
    void prepareTexture(Texture2D& texture) override;
    /// Software renderers move the finished frame's pixels; others cannot (false).
    bool setFrameShift(float share) override;

    /// Off: a window's frames are drawn but not presented, so readPixels reads them (a check of
    /// the window renderer against the offscreen one); on by default.
    void setPresents(bool presents) { presents_ = presents; }
    /// Clears the frame / sends everything queued and presents (renderScene brackets its visit
    /// with these; benchmarks use them directly).
    void beginFrame();
    void endFrame();
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    /// Runs of quads sharing texture and blend sent to SDL in the last frame (one geometry call, or
    /// on software renderers one run of plain copies).
    unsigned getDrawCalls() const { return drawCalls_; }
    /// One SDL texture of the whole picture on this renderer, made on first use.
    SDL_Texture* textureFor(Texture2D* texture);
    /// Picture pixels per texture pixel this renderer draws pictures at now: the window's pixels
    /// per art pixel on software renderers (pictures are resampled to it once), else 1.
    float getPictureScale() const;
    /// Plain drawing: every quad as triangles from its whole picture at its own size, nothing left
    /// out, fills by SDL. The fast paths are checked against it; off by default.
    void setPlainDrawing(bool plain);

private:
    SdlRenderer(RenderView& view, SDL_Renderer* renderer, SDL_Surface* surface);
    bool matchOffscreenSize();
    void followView(int& pixelsWide, int& pixelsHigh);
    void visitScene(Scene& scene);
    void visit(Node* node, const AffineTransform& parentToWorld);
    /// A texture's part of the picture in texture coordinates (0 to 1), top down.
    struct UvRect {
        float left, top, right, bottom;
    };
    SdlRendition& renditionFor(Texture2D& texture);
    SdlPictureMaker pictureMaker();
    /// The maker for copies made ahead of their first draw.
    SdlPictureMaker aheadMaker();
    void letPixelsGo();
    bool roomAheadFor(const SdlRendition& rendition) const;
    void destroyRetiredOutsideFrames();
    bool drawPieces(SdlRendition& rendition, const TexturedQuad& quad, SDL_BlendMode blend, const UvRect& source);
    bool drawScaled(const TexturedQuad& quad, SDL_BlendMode blend, const SDL_FRect& exact, bool mirrored);
    /// Where a copy goes, and from which face: a rendition's (tiles made as they show) or a
    /// resampled part's (rendition null); mirrored: read right to left.
    struct CopyJob {
        Texture2D* texture;
        SdlRendition* rendition;
        const SdlPictureFace* face;
        bool mirrored;
    };
    void copyPieces(const CopyJob& job, const SDL_Rect& source, const SDL_Rect& target, const Color4B& color,
                    SDL_BlendMode blend);
    void copyTile(const SdlPictureTile& tile, const SDL_Rect& source, const SDL_Rect& target, const Color4B& color,
                  SDL_BlendMode blend, bool mirrored);
    void followScales(float gameScale, float marginScale);
    void dimMargins(const Rect& game);
    Color4B shaded(const Color4B& color) const;
    void pushTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vec2 corners[4], const Color4B& color,
                          const float uv[4][2]);
    bool uprightRect(const Vec2 corners[4], SDL_FRect& out, bool* mirrored = nullptr) const;
    void visitMarginFill(Node* node, const AffineTransform& parentToWorld, bool inFill);
    static AffineTransform fitTransform(float scale, const Vec2& origin);
    void sendFrame();
    void destroyRetired();
    SDL_Surface* softwarePixels() const;
    SDL_Surface* frameSurface() const;
    SDL_Vertex vertex(const Vec2& point, const Color4B& color, float u, float v) const;
    void applyClip();
    bool clippedAway() const;
    bool isTransposedRect(const SDL_Vertex* corners) const;
    SDL_FPoint toPixels(const Vec2& point) const;

    RenderView& view_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< offscreen target, null for windows
    bool software_ = false;
    std::string name_;
    bool eagerScaling_ = false;
    bool vsync_ = false;
    bool plain_ = false;
    bool presents_ = true;
    bool preparing_ = false;   ///< drawing a scene unseen, before it shows
    float frameShift_ = 0;     ///< share of the frame's width its pixels are moved across
    bool inFrame_ = false;     ///< between beginFrame and endFrame: textures let go of wait for the send
    unsigned generation_ = 0;  ///< tells this renderer's textures from a dead one's
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    float pixelsPerPoint_ = 1;
    float shade_ = 1;     ///< colours of what is drawn now multiplied by this (the dimmed margins)
    float fitScale_ = 1;  ///< frame points per design point of what is being drawn
    float lastGameScale_ = 0, lastMarginScale_ = 0;  ///< picture scales of the last frame
    float frameHeight_ = 0;                          ///< points
    SdlFrameList frame_;
    /// Textures let go of during a frame, destroyed once it is sent.
    std::vector<SDL_Texture*> retired_;
    /// Pictures whose decoded pixels went into copies since the last letPixelsGo (each retained).
    std::vector<Texture2D*> pixelUsers_;
    std::vector<SDL_Rect> clips_;
    unsigned drawCalls_ = 0;
};

}  // namespace ve
