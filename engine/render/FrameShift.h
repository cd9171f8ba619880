#pragma once
// Engine-private: a finished software frame moved across by whole pixels, for a picture that
// shakes. Moving the pixels costs one copy of the frame; drawing the scene at a shaken scale made
// every picture again at that scale (a long frame, and the scenery's memory twice over).
#include <SDL2/SDL.h>

namespace ve {

/// Moves every row of the 32-bit surface right by pixels (left when negative), the strip left
/// bare filled with the colour of the edge column it moved away from. Nothing for 0 or a surface
/// of another depth; a shift as wide as the frame is cut to one pixel less.
void shiftFrameAcross(SDL_Surface* surface, int pixels);

}  // namespace ve
