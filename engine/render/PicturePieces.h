#pragma once
// Engine internals: a picture cut into rectangles by transparency, so that the software renderer
// copies fully opaque parts without blending, blends only where pixels are partly see-through,
// and skips what nobody sees.
#include <vector>

#include "engine/render/Texture2D.h"

namespace ve {

/// A rectangle of picture pixels, [left, right) × [top, bottom), that has something to show.
struct PicturePiece {
    int left = 0, top = 0, right = 0, bottom = 0;
    /// Every pixel of the piece is fully opaque.
    bool opaque = false;
};

/// The pieces of a picture, top to bottom and left to right, covering every pixel that is not
/// fully transparent exactly once. Small opaque or empty stretches join their neighbours, so a
/// picture gives a modest number of pieces.
std::vector<PicturePiece> picturePieces(const PixelBuffer& pixels);

}  // namespace ve
