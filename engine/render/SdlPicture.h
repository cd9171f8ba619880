#pragma once
// Engine-private: a picture as an SDL renderer holds it: its SDL texture and, on software
// renderers, the pieces that show; upright and mirrored, each made the first time it is drawn.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/PicturePieces.h"
#include "engine/render/Texture2D.h"

namespace ve {

/// One way round of a picture: upright, or flipped left to right so that software renderers copy
/// left-facing sprites as plain blits instead of rasterising triangles.
struct SdlPictureFace {
    SDL_Texture* texture = nullptr;
    /// What shows of the texture, in its pixels, for software drawing (empty otherwise).
    std::vector<PicturePiece> pieces;
};

/// Part of a texture (its pixels, x, y, w, h) drawn at another size on screen, upright or mirrored.
struct SdlScaledPart {
    int x = 0, y = 0, w = 0, h = 0;
    int targetW = 0, targetH = 0;
    bool mirrored = false;
    bool operator==(const SdlScaledPart& other) const = default;
};

/// One texture on one SDL renderer, at the size the renderer draws it. A picture only ever drawn
/// facing left (most enemies) holds only its mirrored face.
struct SdlPicture {
    unsigned generation = 0;  ///< the renderer it belongs to (see newLiveGeneration)
    float shrink = 1;         ///< the texture's pixels per picture pixel
    int width = 0, height = 0;
    std::unique_ptr<SdlPictureFace> faces[2];  ///< upright, mirrored; null until first drawn
    /// A part of the picture kept resampled to the size it is drawn at, and which part that is.
    std::unique_ptr<SdlPictureFace> scaled;
    SdlScaledPart scaledPart;
    SdlScaledPart lastAsked;  ///< the part asked for last, made only when asked for twice in a row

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
    bool withPieces = false;  ///< software renderers cut pictures into pieces
    /// Where textures replaced during a frame go, destroyed once the frame is sent.
    std::vector<SDL_Texture*>* retired = nullptr;
    /// A resampled part is made the first time it is asked for, so that the frame drawn depends on
    /// nothing but the scene (pictures kept or written to files), not on the frames drawn before.
    bool eagerScaling = false;
};

/// A new renderer generation, alive until forgetGeneration: textures of a destroyed renderer
/// were freed with it and must not be destroyed again.
unsigned newLiveGeneration();
void forgetGeneration(unsigned generation);

/// The texture's picture for this maker at this shrink (below 1: resampled), kept in the
/// texture's renderer handle and started afresh when the renderer or the shrink changed.
SdlPicture& pictureFor(const SdlPictureMaker& maker, Texture2D& texture, float shrink);

/// The picture's face, upright or mirrored, made from the texture's pixels on first use. Null
/// when SDL cannot make the texture.
const SdlPictureFace* faceOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture, bool mirrored);

/// The part of the picture resampled to the size it is drawn at (software renderers then copy it
/// as plain blits). Made when the same part at the same size is asked for twice in a row (at once
/// with eagerScaling), so sprites whose size changes every frame stay with SDL's scaling; the part kept before is
/// replaced (its texture retired). Null when not (yet) made.
const SdlPictureFace* scaledFaceOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                                   const SdlScaledPart& part);

}  // namespace ve
