#include "engine/base/LogTail.h"
#include "engine/base/ResetRegistry.h"

#include <atomic>
#include <cstring>

#include "engine/base/RawWrite.h"

namespace ve {
namespace {

constexpr unsigned LINES = 256;
constexpr unsigned LINE_BYTES = 256;

struct Ring {
    char lines[LINES][LINE_BYTES];
    unsigned char lengths[LINES];
    std::atomic<unsigned> next{0};  ///< lines kept so far; the slot of the next is next % LINES
};
Ring ring;
// The lines of the run before are not this run's.
const ResetRegistration tailReset(
    "engine: log tail", RESET_SERVICES, [] { clearLogTail(); }, [] { return std::to_string(ring.next.load()); });

/// Appends as much of text as fits after used bytes of line; the new length.
size_t append(char* line, size_t used, const char* text) {
    const size_t room = LINE_BYTES - 1 - used;
    size_t size = std::strlen(text);
    if (size > room) size = room;
    std::memcpy(line + used, text, size);
    return used + size;
}

}  // namespace

void rememberLogLine(const char* prefix, const char* text) {
    // Callers hold the log's lock, so one slot is written at a time.
    const unsigned slot = ring.next.load(std::memory_order_relaxed) % LINES;
    char* line = ring.lines[slot];
    size_t used = append(line, 0, prefix ? prefix : "");
    used = append(line, used, text ? text : "");
    ring.lengths[slot] = static_cast<unsigned char>(used);
    ring.next.fetch_add(1, std::memory_order_release);
}

void writeLogTail(int fd) {
    const unsigned kept = ring.next.load(std::memory_order_acquire);
    const unsigned first = kept > LINES ? kept - LINES : 0;
    for (unsigned i = first; i < kept; ++i) {
        const unsigned slot = i % LINES;
        writeFully(fd, ring.lines[slot], ring.lengths[slot]);
        writeFully(fd, "\n", 1);
    }
}

void clearLogTail() { ring.next.store(0); }

}  // namespace ve
