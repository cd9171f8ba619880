#pragma once
// Engine-private: one see-through colour blended over a rect of a 32-bit surface by our own loop
// (SSE2 where there is one), for software renderers: SDL's blended fills and copies of a colour
// picture take several times longer than the memory they touch needs.
#include <SDL2/SDL.h>

#include "engine/render/RowCoverage.h"

namespace ve {

/// Blends color (its alpha the opacity) over rect, cut to the surface. Every channel moves towards
/// the colour's, the alpha channel towards opaque; an opaque colour replaces what is there. covered,
/// when given, holds the spans of each row of rect (frame columns) that later drawing covers, left
/// undrawn (rect must then lie inside the surface). False (nothing done) when the surface is not
/// 32 bits a pixel.
bool blendColourOver(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Color& color,
                     const CoveredRow* covered = nullptr);

}  // namespace ve
