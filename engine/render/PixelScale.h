#pragma once
// Engine-private: shrinking pictures once so the software renderer can blit them 1:1.
#include "engine/render/Texture2D.h"

namespace ve {

/// The picture resampled to width × height by area averaging on premultiplied alpha (no dark
/// fringes around transparent edges). Meant for shrinking; enlarging falls back to the nearest
/// covering pixels.
PixelBuffer resamplePixels(const PixelBuffer& source, int width, int height);

}  // namespace ve
