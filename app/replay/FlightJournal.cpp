/*
 * Stores appended text in blocks allocated on demand, and publishes the new size only after the
 * bytes are in place. Readers take the size once and walk the blocks up to it, so they see whole
 * appends even while another is under way.
 */
#include "app/replay/FlightJournal.h"

#include <algorithm>
#include <cstring>

#include "engine/base/RawWrite.h"

// The block count is rounded up: a capacity of 65537 bytes needs 2 blocks. The pointer table is
// made at full size here, so it never moves under a reader.
FlightJournal::FlightJournal(size_t capacity)
    : capacity_(capacity),
      blockCount_((capacity + BLOCK_BYTES - 1) / BLOCK_BYTES),
      blocks_(std::make_unique<std::atomic<char*>[]>(blockCount_)) {
    for (size_t i = 0; i < blockCount_; ++i) blocks_[i] = nullptr;
}

FlightJournal::~FlightJournal() {
    for (size_t i = 0; i < blockCount_; ++i) delete[] blocks_[i].load();
}

bool FlightJournal::append(const std::string& text) {
    size_t at = size_.load(std::memory_order_relaxed);
    // The size never exceeds the capacity, so the subtraction cannot wrap. Once one text is
    // refused, shorter ones are too, which leaves no gap in the replay.
    if (full_ || text.size() > capacity_ - at) {
        full_ = true;
        return false;
    }
    // The bytes go in first; the size that makes them visible comes after them.
    size_t done = 0;
    while (done < text.size()) {
        const size_t block = at / BLOCK_BYTES;
        const size_t offset = at % BLOCK_BYTES;
        if (!blocks_[block].load(std::memory_order_relaxed))
            blocks_[block].store(new char[BLOCK_BYTES], std::memory_order_release);
        // Text may span blocks: 10 bytes at position 65530 put 6 in the first block and 4 in the
        // next.
        const size_t piece = std::min(text.size() - done, BLOCK_BYTES - offset);
        std::memcpy(blocks_[block].load(std::memory_order_relaxed) + offset, text.data() + done, piece);
        done += piece;
        at += piece;
    }
    size_.store(at, std::memory_order_release);
    return true;
}

bool FlightJournal::writeTo(int fd) const {
    const size_t total = size();
    for (size_t at = 0; at < total;) {
        const size_t piece = std::min(total - at, BLOCK_BYTES - at % BLOCK_BYTES);
        if (!ve::writeFully(fd, blocks_[at / BLOCK_BYTES].load(std::memory_order_acquire), piece)) return false;
        at += piece;
    }
    return true;
}

std::string FlightJournal::text() const {
    std::string out;
    const size_t total = size();
    out.reserve(total);
    for (size_t at = 0; at < total;) {
        const size_t piece = std::min(total - at, BLOCK_BYTES - at % BLOCK_BYTES);
        out.append(blocks_[at / BLOCK_BYTES].load(std::memory_order_acquire), piece);
        at += piece;
    }
    return out;
}
