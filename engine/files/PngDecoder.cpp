/*
 * Decodes PNG pictures to RGBA8 pixels with libspng, either in one call or row by row under a
 * deadline. Both ways share boundedContext, which sets the limits, and prepare, which checks the
 * header and sizes the buffer before any pixel is decoded. Failures go through fail, which empties
 * the output and sets the error text. The step decoder keeps its file, context and pixels in State
 * between calls, and take hands the picture over once decoding is done.
 */
#include "engine/files/PngDecoder.h"

#include <spng.h>

#include <cassert>
#include <cstdio>
#include <memory>

namespace ve {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

struct FileCloser {
    // unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};

/// A decoding context with every limit set; null when the library cannot make one.
Context boundedContext() {
    Context context(spng_ctx_new(0));
    if (!context) return context;
    // The limits go in before the input is attached, so they already hold when the first chunk is
    // read.
    spng_set_image_limits(context.get(), PngDecoder::MAX_SIDE, PngDecoder::MAX_SIDE);
    spng_set_chunk_limits(context.get(), PngDecoder::MAX_CHUNK_BYTES, PngDecoder::MAX_CHUNK_CACHE_BYTES);
    spng_set_option(context.get(), SPNG_CHUNK_COUNT_LIMIT, PngDecoder::MAX_CHUNK_COUNT);
    return context;
}

// Always returns false, so callers can report and leave in one statement. Clearing out means a
// half-decoded picture is never passed on.
bool fail(PixelBuffer& out, std::string& error, std::string reason) {
    out = PixelBuffer();
    error = std::move(reason);
    return false;
}

/// Header first, then the size check, then room for the pixels: nothing is allocated for a
/// refused picture.
bool prepare(spng_ctx* context, PixelBuffer& out, std::string& error) {
    spng_ihdr header{};
    if (int status = spng_get_ihdr(context, &header)) {
        return fail(out, error, std::string("not a usable PNG: ") + spng_strerror(status));
    }
    if (header.width == 0 || header.height == 0) return fail(out, error, "empty picture");
    std::size_t bytes = 0;
    // RGBA8 takes four bytes per pixel whatever the file's own format: 100x50 gives 20000 bytes.
    if (int status = spng_decoded_image_size(context, SPNG_FMT_RGBA8, &bytes)) {
        return fail(out, error, std::string("picture size refused: ") + spng_strerror(status));
    }
    if (bytes > PngDecoder::MAX_DECODED_BYTES) {
        return fail(out, error,
                    "picture too large: " + std::to_string(header.width) + "x" + std::to_string(header.height));
    }
    out.rgba.resize(bytes);
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    return true;
}

bool damaged(PixelBuffer& out, std::string& error, int status) {
    return fail(out, error, std::string("damaged PNG: ") + spng_strerror(status));
}

bool decodeFrom(spng_ctx* context, PixelBuffer& out, std::string& error) {
    if (!prepare(context, out, error)) return false;
    // SPNG_DECODE_TRNS applies the transparency of a tRNS chunk, which would otherwise be ignored
    // and leave those pixels opaque.
    if (int status = spng_decode_image(context, out.rgba.data(), out.rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return damaged(out, error, status);
    }
    return true;
}

}  // namespace

bool PngDecoder::decode(const void* data, std::size_t size, PixelBuffer& out, std::string& error) {
    if (!data || size == 0) return fail(out, error, "no bytes");
    Context context = boundedContext();
    if (!context) return fail(out, error, "out of memory");
    // libspng reads from the caller's bytes without copying them, so data has to stay valid until
    // decodeFrom returns.
    spng_set_png_buffer(context.get(), data, size);
    return decodeFrom(context.get(), out, error);
}

bool PngDecoder::decodeFile(const std::string& path, PixelBuffer& out, std::string& error) {
    // Declared before the context, so it is destroyed after it: the context never outlives the
    // file it reads from.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(out, error, "cannot open " + path);
    Context context = boundedContext();
    if (!context) return fail(out, error, "out of memory");
    spng_set_png_file(context.get(), file.get());
    return decodeFrom(context.get(), out, error);
}

struct PngStepDecoder::State {
    std::unique_ptr<FILE, FileCloser> file;
    Context context;
    PixelBuffer pixels;
    std::size_t rowBytes = 0;
    bool done = false;
    bool ok = false;
    std::string error;

    // Ends decoding for good, with or without success. The context goes before the file it reads
    // from, and both are freed here rather than when the decoder is destroyed.
    void finish(bool succeeded) {
        done = true;
        ok = succeeded;
        context.reset();
        file.reset();
    }

    bool start(const std::string& path) {
        file.reset(std::fopen(path.c_str(), "rb"));
        if (!file) return fail(pixels, error, "cannot open " + path);
        context = boundedContext();
        if (!context) return fail(pixels, error, "out of memory");
        spng_set_png_file(context.get(), file.get());
        if (!prepare(context.get(), pixels, error)) return false;
        // prepare refused a zero height, so the division is sound. A 100x50 picture gives 20000 /
        // 50 = 400 bytes per row.
        rowBytes = pixels.rgba.size() / static_cast<std::size_t>(pixels.height);
        // In progressive mode this call only sets decoding up, hence the null buffer; the rows
        // follow through decodeRow.
        if (int status = spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                           SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE)) {
            return damaged(pixels, error, status);
        }
        return true;
    }

    /// One row, into its place (an interlaced picture comes pass by pass).
    void decodeRow() {
        spng_row_info row{};
        int status = spng_get_row_info(context.get(), &row);
        if (status == 0) {
            // Guards the write below: a row number past the height would address memory beyond the
            // buffer.
            if (row.row_num >= static_cast<uint32_t>(pixels.height)) {
                finish(damaged(pixels, error, SPNG_EOVERFLOW));
                return;
            }
            // The row number, not a running count, picks the place: with 400 bytes per row, row 3
            // starts at byte 1200.
            status = spng_decode_row(context.get(), pixels.rgba.data() + row.row_num * rowBytes, rowBytes);
        }
        // SPNG_EOI marks the regular end of the picture, so it counts as success although it is
        // not zero.
        if (status == SPNG_EOI)
            finish(true);
        else if (status != 0)
            finish(damaged(pixels, error, status));
    }
};

PngStepDecoder::PngStepDecoder(const std::string& path) : state_(std::make_unique<State>()) {
    // A failed start leaves the decoder done but not ok; the error text waits in the state until
    // take reports it.
    if (!state_->start(path)) state_->finish(false);
}

// Defined here because destroying state_ needs the complete State type.
PngStepDecoder::~PngStepDecoder() = default;

bool PngStepDecoder::decodeUntil(Clock::time_point deadline) {
    while (!state_->done) {
        // Runs before the clock is checked, so an unfinished decoder gets a row further even when
        // the deadline has passed; the overrun is at most one row.
        state_->decodeRow();
        if (Clock::now() >= deadline) break;
    }
    return state_->done;
}

bool PngStepDecoder::isDone() const { return state_->done; }

bool PngStepDecoder::take(PixelBuffer& out, std::string& error) {
    assert(state_->done);
    // Covers builds with NDEBUG, where the assert above is gone.
    if (!state_->done) return fail(out, error, "not decoded yet");
    if (!state_->ok) return fail(out, error, state_->error);
    out = std::move(state_->pixels);
    // Moving may leave the old width and height behind, so the state is set back to an empty
    // picture.
    state_->pixels = PixelBuffer();
    return true;
}

}  // namespace ve
