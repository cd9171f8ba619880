#pragma once
// The engine's one picture decoder. It reads PNG only, checks the header before it allocates, and
// refuses what would cost more than a game picture may: a damaged or hostile file fails fast with a
// short reason instead of hanging or eating memory. No global state: any thread may call it at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace ve {

class PngDecoder {
public:
    /// The widest and tallest picture accepted, in pixels.
    static constexpr uint32_t MAX_SIDE = 8192;
    /// The most decoded RGBA bytes one picture may take.
    static constexpr std::size_t MAX_DECODED_BYTES = 64u << 20;
    /// The largest ancillary chunk kept, and all of them together; bigger ones fail the picture.
    static constexpr std::size_t MAX_CHUNK_BYTES = 1u << 20;
    static constexpr std::size_t MAX_CHUNK_CACHE_BYTES = 4u << 20;
    /// The most ancillary chunks read before the picture is refused.
    static constexpr int MAX_CHUNK_COUNT = 256;

    /// Decodes PNG bytes into RGBA pixels. False, with a short reason in error and out left empty,
    /// when the bytes are not a PNG, are damaged, or are over the limits above.
    static bool decode(const void* data, std::size_t size, PixelBuffer& out, std::string& error);
    /// The same for a file, streamed (never read whole into memory first).
    static bool decodeFile(const std::string& path, PixelBuffer& out, std::string& error);
};

/// The same decoder for a file, a few rows at a time: where no loader thread can run (a browser
/// page), a large picture is spread over several frames instead of holding one for long. The
/// pixels and the refusals are those of PngDecoder::decodeFile.
class PngStepDecoder {
public:
    using Clock = std::chrono::steady_clock;
    /// Opens the file and reads its header; a refused picture is finished at once (see take()).
    explicit PngStepDecoder(const std::string& path);
    ~PngStepDecoder();
    PngStepDecoder(const PngStepDecoder&) = delete;
    PngStepDecoder& operator=(const PngStepDecoder&) = delete;

    /// Decodes rows until the deadline has passed (at least one row) or the picture is done; true
    /// once it is done.
    bool decodeUntil(Clock::time_point deadline);
    bool isDone() const;
    /// Once done: the pixels, or false with a short reason (out left empty).
    bool take(PixelBuffer& out, std::string& error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ve
