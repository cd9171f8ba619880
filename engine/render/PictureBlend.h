#pragma once
// Engine-private: a picture blended over a 32-bit surface by our own loop (SSE2 where there is
// one), for software renderers: SDL's blended copies take several times longer than the memory
// they touch needs, and scenery and characters are mostly blended edges.
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/render/RowCoverage.h"

namespace ve {

/// Pixels of a picture in the surface's own 32-bit layout (its alpha in the top byte), top row first.
struct PicturePixels {
    const uint8_t* pixels = nullptr;
    int pitch = 0;  ///< bytes a row
};

/// How blendPictureOver reads the picture and which pixels of the target it leaves alone.
struct PictureRead {
    /// Every pixel read is opaque and the colour white: copied as they are, as SDL's unblended copy does.
    bool opaque = false;
    /// The target shows the columns read flipped left to right.
    bool mirrored = false;
    /// The spans of each row of target (frame columns) that later drawing covers, left undrawn; or null.
    const CoveredRow* covered = nullptr;
};

/// Blends the picture's pixels from (sourceX, sourceY) over target (a rect inside the surface, of
/// the same size as what is read), as SDL's blended copy does: each colour channel moves towards
/// the picture's (modulated by color) by its alpha (times color's), the alpha channel towards
/// opaque. False (nothing done) when the surface is not 32 bits a pixel.
bool blendPictureOver(SDL_Surface* surface, const SDL_Rect& target, const PicturePixels& picture, int sourceX,
                      int sourceY, const SDL_Color& color, const PictureRead& read = {});

/// Whether pictures of this SDL pixel format can be blended over this surface by blendPictureOver.
bool canBlendPicturesOver(const SDL_Surface* surface, Uint32 pictureFormat);

}  // namespace ve
