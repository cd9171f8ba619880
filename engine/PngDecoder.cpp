/*
 * Decodes PNG data from memory or from a file into RGBA pixels, four bytes each. Both entry points
 * check their input, make a context with its limits set, attach the source and hand over to
 * decodeFrom, which does the real work. The limits have to be in place before the first header
 * read. Every failure goes through fail, so the caller gets false, an empty buffer and a reason.
 */
#include "engine/PngDecoder.h"

#include <spng.h>

#include <cstdio>
#include <memory>

namespace ve {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

/// A decoding context with every limit set; null when the library cannot make one.
Context boundedContext() {
    Context context(spng_ctx_new(0));
    if (!context) return context;
    spng_set_image_limits(context.get(), PngDecoder::MAX_SIDE, PngDecoder::MAX_SIDE);
    spng_set_chunk_limits(context.get(), PngDecoder::MAX_CHUNK_BYTES, PngDecoder::MAX_CHUNK_CACHE_BYTES);
    spng_set_option(context.get(), SPNG_CHUNK_COUNT_LIMIT, PngDecoder::MAX_CHUNK_COUNT);
    return context;
}

// Resetting out matters most after a failed decode, when it has already been sized and may be
// partly filled.
bool fail(PixelBuffer& out, std::string& error, std::string reason) {
    out = PixelBuffer();
    error = std::move(reason);
    return false;
}

/// Header first, then the size check, then the pixels: nothing is allocated for a refused picture.
bool decodeFrom(spng_ctx* context, PixelBuffer& out, std::string& error) {
    spng_ihdr header{};
    if (int status = spng_get_ihdr(context, &header)) {
        return fail(out, error, std::string("not a usable PNG: ") + spng_strerror(status));
    }
    if (header.width == 0 || header.height == 0) return fail(out, error, "empty picture");
    std::size_t bytes = 0;
    // Four bytes per pixel in this format: a 1000x500 picture needs 2,000,000 bytes, the figure
    // held against the limit below.
    if (int status = spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes)) {
        return fail(out, error, std::string("picture size refused: ") + spng_strerror(status));
    }
    if (bytes > PngDecoder::MAX_DECODED_BYTES) {
        return fail(out, error,
                    "picture too large: " + std::to_string(header.width) + "x" + std::to_string(header.height));
    }
    out.rgba.resize(bytes);
    // SPNG_DECODE_TRNS applies the transparency of a tRNS chunk to the alpha channel.
    if (int status = spng_decode_image(context, out.rgba.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return fail(out, error, std::string("damaged PNG: ") + spng_strerror(status));
    }
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    return true;
}

}  // namespace

bool PngDecoder::decode(const void* data, std::size_t size, PixelBuffer& out, std::string& error) {
    if (!data || size == 0) return fail(out, error, "no bytes");
    Context context = boundedContext();
    if (!context) return fail(out, error, "out of memory");
    // The context reads straight from data, which must stay valid until decodeFrom returns.
    spng_set_png_buffer(context.get(), data, size);
    return decodeFrom(context.get(), out, error);
}

bool PngDecoder::decodeFile(const std::string& path, PixelBuffer& out, std::string& error) {
    // Declared before the context and so destroyed after it: the context never outlives the file
    // it reads from.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(out, error, "cannot open " + path);
    Context context = boundedContext();
    if (!context) return fail(out, error, "out of memory");
    spng_set_png_file(context.get(), file.get());
    return decodeFrom(context.get(), out, error);
}

}  // namespace ve
