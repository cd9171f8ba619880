#include "engine/files/SignalSafePng.h"

#include <array>
#include <cstddef>

#include "engine/base/RawWrite.h"

namespace ve {
namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> CRC_TABLE = makeCrcTable();

/// The largest block deflate can store as it is.
constexpr size_t STORED_BLOCK = 65535;

uint32_t updateCrc(uint32_t crc, const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) crc = CRC_TABLE[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void putBigEndian(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

/// One chunk: length, type, data, CRC of type and data.
bool writeChunk(int fd, const char* type, const uint8_t* data, size_t size) {
    uint8_t head[8];
    putBigEndian(head, static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(type[i]);
    uint8_t tail[4];
    putBigEndian(tail, updateCrc(updateCrc(0xFFFFFFFFu, head + 4, 4), data, size) ^ 0xFFFFFFFFu);
    return writeFully(fd, head, 8) && writeFully(fd, data, size) && writeFully(fd, tail, 4);
}

/// The image's filtered rows as one byte stream: each row a 0 (no filter) and its pixels' red,
/// green and blue.
struct RowStream {
    const uint8_t* rgba;
    size_t rowBytes;  ///< bytes of one row written (3 a pixel)
    size_t total;     ///< the stream's length
    size_t position = 0;
    uint32_t adlerA = 1, adlerB = 0;

    /// Copies the next bytes (up to size) into out; how many.
    size_t read(uint8_t* out, size_t size) {
        size_t done = 0;
        while (done < size && position < total) {
            const size_t row = position / (rowBytes + 1);
            const size_t column = position % (rowBytes + 1);
            const size_t pixel = row * (rowBytes / 3) + (column - 1) / 3;
            const uint8_t byte = column == 0 ? 0 : rgba[pixel * 4 + (column - 1) % 3];
            out[done++] = byte;
            adlerA = (adlerA + byte) % 65521;
            adlerB = (adlerB + adlerA) % 65521;
            ++position;
        }
        return done;
    }
};

}  // namespace

bool writeSignalSafePng(int fd, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB: a frame shown is opaque, whatever its alpha says
    if (!writeFully(fd, SIGNATURE, sizeof SIGNATURE) || !writeChunk(fd, "IHDR", header, sizeof header)) return false;

    static const uint8_t ZLIB_HEADER[2] = {0x78, 0x01};
    if (!writeChunk(fd, "IDAT", ZLIB_HEADER, 2)) return false;
    RowStream stream{rgba, static_cast<size_t>(width) * 3, (static_cast<size_t>(width) * 3 + 1) * height};
    // One stored block a chunk; static, so that a handler on a small stack has room.
    static uint8_t block[5 + STORED_BLOCK];
    while (stream.position < stream.total) {
        const size_t size = stream.read(block + 5, STORED_BLOCK);
        block[0] = stream.position == stream.total ? 1 : 0;  // the last block says so
        block[1] = static_cast<uint8_t>(size);
        block[2] = static_cast<uint8_t>(size >> 8);
        block[3] = static_cast<uint8_t>(~size);
        block[4] = static_cast<uint8_t>(~size >> 8);
        if (!writeChunk(fd, "IDAT", block, 5 + size)) return false;
    }
    uint8_t adler[4];
    putBigEndian(adler, (stream.adlerB << 16) | stream.adlerA);
    return writeChunk(fd, "IDAT", adler, 4) && writeChunk(fd, "IEND", nullptr, 0);
}

}  // namespace ve
