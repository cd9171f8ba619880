#pragma once
// Engine-private: a picture as an SDL renderer holds it, at the scale the window draws it: SDL
// textures (wide pictures in tiles of columns, each made when first drawn) and, on software
// renderers, the pieces that show (mirrored drawing reads them right to left). Every copy counts
// in PictureMemory.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/PictureBlend.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/PicturePieces.h"
#include "engine/render/Texture2D.h"

namespace ve {

/// Columns [left, left + width) of a face as one SDL texture.
struct SdlPictureTile {
    SDL_Texture* texture = nullptr;
    int left = 0;
    int width = 0, height = 0;  ///< the texture's size
    /// Where the texture starts within the tile: a clear border around what shows is not kept.
    int shownX = 0, shownY = 0;
    bool trimmed = false;
    /// What shows of the tile, in its own pixels, for software drawing (empty otherwise).
    std::vector<PicturePiece> pieces;
    /// The texture's own pixels where the renderer draws into memory (software), else null.
    PicturePixels pixels;
    PictureMemory::CopyId copy = 0;
};

/// A picture at one scale, as SDL textures.
struct SdlPictureFace {
    int width = 0, height = 0;
    int tileWidth = 0;  ///< columns a tile (the whole width when the face is one tile)
    /// Null until drawn, and again once PictureMemory dropped it.
    std::vector<std::unique_ptr<SdlPictureTile>> tiles;
    int tileCount() const { return static_cast<int>(tiles.size()); }
};

/// The picture resampled to one size: the window's scale, or the size a large picture is drawn at
/// (the scenery, enlarged to the screen's height, and again in the window's margins).
struct SdlRendition {
    float scale = 1;  ///< picture pixels per texture pixel, across
    float shade = 1;  ///< the colours multiplied by this (the scenery of a window's dimmed margins)
    int width = 0, height = 0;
    SdlPictureFace face;
};

/// Part of a texture (its pixels, x, y, w, h) drawn at another size on screen, upright or mirrored.
struct SdlScaledPart {
    int x = 0, y = 0, w = 0, h = 0;
    int targetW = 0, targetH = 0;
    bool mirrored = false;
    bool operator==(const SdlScaledPart& other) const = default;
};

/// One texture on one SDL renderer.
struct SdlPicture {
    unsigned generation = 0;  ///< the renderer it belongs to (see newLiveGeneration)
    /// Where textures let go of during a frame go (the renderer's), destroyed once it is sent.
    std::vector<SDL_Texture*>* retired = nullptr;
    /// A few sizes, the one drawn most recently first.
    std::vector<std::unique_ptr<SdlRendition>> renditions;
    /// A part of the picture kept resampled to the size it is drawn at, and which part that is.
    std::unique_ptr<SdlPictureFace> scaled;
    SdlScaledPart scaledPart;
    SdlScaledPart lastAsked;  ///< the part asked for last, made only when asked for twice in a row
    /// The whole picture as one texture at its own size, for triangles over a tiled picture.
    std::unique_ptr<SdlPictureFace> whole;
    /// Drawn at a size of its own or as one whole texture, or a tile made again beside others kept
    /// (the budget dropped it): made from the decoded pixels as such draws come, so the pixels are
    /// kept from then on (see letPixelsGoIfCopied).
    bool keepsPixels = false;

    SdlPicture() = default;
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;
    ~SdlPicture();
};

/// How a renderer makes its pictures.
struct SdlPictureMaker {
    SDL_Renderer* renderer = nullptr;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;  ///< the SDL textures' pixel format
    unsigned generation = 0;
    bool withPieces = false;  ///< software renderers cut pictures into pieces and wide ones into tiles
    /// Where textures replaced during a frame go, destroyed once the frame is sent.
    std::vector<SDL_Texture*>* retired = nullptr;
    /// What is made when asked for twice in a row is made the first time, so that the frame drawn
    /// depends on nothing but the scene (pictures kept or written to files), not on earlier frames.
    bool eagerScaling = false;
    /// Renditions looked up and made now have their colours multiplied by this: the window's
    /// margins are dimmed in the copies they are drawn from rather than by a pass over the frame.
    float shade = 1;
    /// Copies are made ahead of their first draw (PictureMemory counts them as not drawn yet).
    bool ahead = false;
    /// Where each texture whose decoded pixels were used goes (retained), so the renderer can let
    /// the pixels go once its copy is made (see letPixelsGoIfCopied); null for none.
    std::vector<Texture2D*>* pixelUsers = nullptr;
};

/// A new renderer generation, alive until forgetGeneration: textures of a destroyed renderer
/// were freed with it and must not be destroyed again.
unsigned newLiveGeneration();
void forgetGeneration(unsigned generation);

/// The texture's picture for this maker, kept in the texture's renderer handle and started
/// afresh when the renderer changed.
SdlPicture& pictureFor(const SdlPictureMaker& maker, Texture2D& texture);

/// Lets the texture's decoded pixels go when this maker's copy of the whole picture at this scale
/// is made (every tile of it): at scale 1 that copy then holds the only pixels, at another scale
/// they are decoded again from the file should they be needed. A picture with a size only partly
/// made (the tiles of a scrolling picture, made as they show) keeps them, and so does one drawn at
/// sizes of its own (a zooming button, a coin flying to its counter), which are made from the
/// pixels as they are drawn. True when they were let go.
bool letPixelsGoIfCopied(const SdlPictureMaker& maker, Texture2D& texture, float scale);

/// The picture at this scale (1: the texture's own pixels), made on first use; past a few sizes
/// the one drawn least recently goes.
SdlRendition& renditionOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture, float scale);

/// The whole picture at the size of the part's target, for a large picture drawn at a size of its
/// own (once asked for twice in a row, as scaledFaceOf). Null when the part is not the whole
/// picture, is small (scaledFaceOf keeps it) or not (yet) made.
SdlRendition* sizedRenditionOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                               const SdlScaledPart& part);

/// Tile index of the rendition's face, made from the texture's pixels on first use (and drawn now, for
/// PictureMemory). Null when SDL cannot make the texture.
const SdlPictureTile* tileOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                             SdlRendition& rendition, int index);

/// One texture of the whole upright picture, for drawing it by triangles: the window's scale
/// when that is one tile, else the picture at its own size. Null when SDL cannot make it.
SDL_Texture* wholeTexture(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                          SdlRendition& rendition);

/// The part of the picture resampled to the size it is drawn at (software renderers then copy it
/// as plain blits). Made when the same part at the same size is asked for twice in a row (at once
/// with eagerScaling), so
/// sprites whose size changes every frame stay with SDL's scaling; the part kept before is
/// replaced. Null when not (yet) made.
const SdlPictureFace* scaledFaceOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                                   const SdlScaledPart& part);

}  // namespace ve
