// The picture path: bytes through the decoder into a texture, and the same bytes as a file through
// the texture cache's loader thread.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/files/PngDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::useAssetPack(), true);
    (void)ready;
    ve::PixelBuffer pixels;
    std::string error;
    if (ve::PngDecoder::decode(data, size, pixels, error)) ve::Texture2D::createWithPixels(std::move(pixels));

    static ve::TextureCache cache;
    cache.addImageAsync(fuzz::writeInput(data, size, "input.png"), [](ve::Texture2D*) {});
    cache.waitForAsyncDecodes();
    cache.processAsyncCompletions();
    cache.removeAllTextures();
    fuzz::endIteration();
    return 0;
}
