#pragma once
// Engine-private: a frame's drawing kept until the frame is sent, so that on software renderers
// what later opaque copies and fills hide is never drawn (scenery layers stack several screens
// deep), and runs sharing texture and blend go to SDL together.
#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "engine/render/PictureBlend.h"
#include "engine/render/RowCoverage.h"

namespace ve {

/// The draws of one frame, in drawing order, each under the clip rect current when it came.
class SdlFrameList {
public:
    /// Starts a frame of w×h pixels: empty, no clip, and the frame cleared to black.
    void begin(int w, int h);
    /// Clips what follows to rect (in pixels), or nothing when null.
    void setClip(const SDL_Rect* rect);
    /// A copy of source to a target of the same size, modulated by color, mirrored (flipped left
    /// to right) or not. When the texture's pixels are given, our own loop does it (see
    /// setBlendsPictures).
    void copy(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect& source, const SDL_Rect& target,
              const SDL_Color& color, const PicturePixels& pixels = {}, bool mirrored = false);
    /// Whether blended copies with pixels given go through our own loop (the pictures' format
    /// suits the surface drawn into); off by default.
    void setBlendsPictures(bool on) { blendsPictures_ = on; }
    /// One colour over a rect, blended unless opaque.
    void fill(const SDL_Rect& target, const SDL_Color& color);
    /// Triangles (indices into these vertices), joined to the draw before when it has the same
    /// texture (null: plain colour), blend and clip.
    void geometry(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);
    /// Leaves out what is hidden, sends the rest to the renderer and empties the list. Returns the
    /// runs of draws sharing texture and blend that were sent (the frame's clear not counted).
    /// pixels, when given, is the surface a software renderer draws into: fills, and copies as
    /// setBlendsPictures says, are drawn there by our own loops, each only outside the span of
    /// each row that later opaque drawing covers.
    unsigned send(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    /// Empties the list and sends nothing, not even the clear (a frame drawn unseen).
    void discard();
    /// Off: every draw is sent as it came, hidden or not (the plain path the culling is checked against).
    void setLeavesOutHidden(bool on) { leavesOutHidden_ = on; }

private:
    enum class Kind : unsigned char { CLEAR, COPY, FILL, GEOMETRY };
    struct Draw {
        Kind kind;
        SDL_BlendMode blend;
        SDL_Texture* texture;
        SDL_Color color;
        SDL_Rect source, target;                               ///< copies and fills (a fill's source unused)
        int clip;                                              ///< index into clips_, or -1
        int firstVertex, vertexCount, firstIndex, indexCount;  ///< geometry
        PicturePixels pixels;  ///< a copy's texture pixels, when it can be blended by our own loop
        /// Drawn by our own loop: the pixels it may touch, and the first of its rows' spans in
        /// covers_ that later opaque drawing hides (-1: none kept, every pixel drawn).
        SDL_Rect area;
        int firstCover;
        bool mirrored;  ///< a copy flipped left to right
    };
    bool ownLoopDraws(const Draw& draw) const;
    bool drawOwn(SDL_Renderer* renderer, const Draw& draw);
    /// The pixels a draw may touch: its target (geometry: bounding box) within its clip.
    SDL_Rect reach(const Draw& draw) const;
    static bool covers(const Draw& draw);
    void leaveOutHidden();
    void sendDraw(SDL_Renderer* renderer, const Draw& draw);

    int width_ = 0, height_ = 0;
    std::vector<Draw> draws_, kept_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
    int clip_ = -1;
    bool leavesOutHidden_ = true;
    bool blendsPictures_ = false;
    bool sdlPending_ = false;        ///< SDL holds drawing not yet done (our own loops flush it first)
    SDL_Surface* pixels_ = nullptr;  ///< the software surface of the frame being sent, or null
    RowCoverage coverage_;
    std::vector<CoveredRow> covers_;
    std::vector<std::pair<int, int>> runs_;
    std::vector<SDL_Texture*> modulated_;
};

}  // namespace ve
