#pragma once
// Engine-private: pictures resampled once to the size they are drawn at, so the software renderer
// can blit them 1:1.
#include "engine/render/Texture2D.h"

namespace ve {

/// A part of a resampled picture: columns [left, right) and rows [top, bottom) of the result.
struct PixelRegion {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// The picture resampled to width × height on premultiplied alpha (no dark fringes around
/// transparent edges): shrinking averages the areas each pixel covers, enlarging interpolates
/// between the nearest pixels (each axis on its own).
PixelBuffer resamplePixels(const PixelBuffer& source, int width, int height);

/// Only the region of that result, computed without the rest (a tile of a large picture): the
/// pixels are the very ones the whole result has there. Empty when the region does not lie inside.
PixelBuffer resampleRegion(const PixelBuffer& source, int width, int height, const PixelRegion& region);

}  // namespace ve
