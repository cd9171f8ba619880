/*
 * Keeps the latest picture in one of two buffers and publishes its index only once it is whole.
 */
#include "app/crash/KeptFrame.h"

#include "engine/files/SignalSafePng.h"
#include "engine/render/Renderer.h"

bool KeptFrame::keep(ve::Renderer& renderer, unsigned frame) {
    // Picks 0 for the first picture (-1), then alternates.
    const int spare = shown_.load(std::memory_order_relaxed) == 0 ? 1 : 0;
    if (!renderer.readPixels(buffers_[spare])) return false;
    frames_[spare] = frame;
    // Stored last with release, so a reader that sees this index also sees its pixels and frame
    // number.
    shown_.store(spare, std::memory_order_release);
    return true;
}

unsigned KeptFrame::frame() const {
    const int shown = shown_.load(std::memory_order_acquire);
    return shown < 0 ? 0 : frames_[shown];
}

bool KeptFrame::writePng(int fd) const {
    const int shown = shown_.load(std::memory_order_acquire);
    if (shown < 0) return false;
    const ve::PixelBuffer& picture = buffers_[shown];
    return ve::writeSignalSafePng(fd, picture.rgba.data(), picture.width, picture.height);
}
