#pragma once
// The last frame kept for a report, readable by a crash handler at any moment.
#include <atomic>

#include "engine/render/PixelBuffer.h"

namespace ve {
class Renderer;
}

/// Two picture buffers: one is filled while the other stays whole for a crash handler to write.
/// Not copyable.
class KeptFrame {
public:
    KeptFrame() = default;
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    /// Keeps the frame the renderer drew last, as the picture after this many game steps (main thread).
    /// False when it cannot be read.
    bool keep(ve::Renderer& renderer, unsigned frame);
    /// Whether a picture is kept.
    bool has() const { return shown_.load(std::memory_order_acquire) >= 0; }
    /// The game steps before the kept picture (0 when none).
    unsigned frame() const;
    /// Writes the kept picture as PNG to the file descriptor. Async-signal-safe. False without one.
    bool writePng(int fd) const;

private:
    ve::PixelBuffer buffers_[2];
    unsigned frames_[2] = {0, 0};
    std::atomic<int> shown_{-1};  ///< the buffer that is whole, -1 before the first
};
