#pragma once
// Engine-private: a picture as an SDL renderer holds it (its SDL texture, and on software
// renderers the pieces that show and, once drawn facing left, a mirrored twin).
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/PicturePieces.h"
#include "engine/Texture2D.h"

namespace ve {

/// One texture on one SDL renderer, at the size the renderer draws it.
struct SdlPicture {
    SDL_Texture* texture = nullptr;
    unsigned generation = 0;  ///< the renderer it belongs to (see isLiveGeneration)
    float shrink = 1;         ///< the texture's pixels per picture pixel
    /// What shows of the texture, in its pixels, for software drawing (empty otherwise).
    std::vector<PicturePiece> pieces;
    int width = 0, height = 0;
    /// The picture flipped left to right, made the first time it is drawn mirrored: software
    /// renderers then copy left-facing sprites as plain blits instead of rasterising triangles.
    std::unique_ptr<SdlPicture> mirrored;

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
};

/// A new renderer generation, alive until forgetGeneration: textures of a destroyed renderer
/// were freed with it and must not be destroyed again.
unsigned newLiveGeneration();
void forgetGeneration(unsigned generation);

/// The texture's picture for this maker at this shrink (below 1: resampled once), kept in the
/// texture's renderer handle and remade when the renderer or the shrink changed. Null on failure.
SdlPicture* pictureFor(const SdlPictureMaker& maker, Texture2D& texture, float shrink);

/// The picture's left-right twin, made from the texture's pixels on first use. Null on failure.
const SdlPicture* mirroredPictureFor(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture);

}  // namespace ve
