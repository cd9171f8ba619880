/*
 * Builds small WAV and PNG files byte by byte in memory and writes them to disk, along with plain
 * text files. The helpers append integers to a growing buffer: low byte first for WAV fields and
 * stored-block lengths, high byte first for PNG fields and the zlib checksum. A PNG passes from
 * raw rows through a zlib stream into checksummed chunks. The writers do not create the target
 * folder, so it must exist beforehand.
 */
#include "SimTestFiles.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/files/FileUtils.h"

namespace simtest {

namespace {
void put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void putBig32(std::vector<char>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint32_t crc32(const std::vector<char>& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
void putChunk(std::vector<char>& png, const char* type, const std::vector<char>& data) {
    putBig32(png, static_cast<uint32_t>(data.size()));
    std::vector<char> typed(type, type + 4);
    // The checksum covers the type and the data but not the length, hence this joined copy.
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putBig32(png, crc32(typed));
}
}  // namespace

std::string useAssetFolder(const std::string& folder) {
    ve::FileUtils::getInstance().addSearchPath(folder, true);
    ve::FileUtils::getInstance().purgeCachedEntries();
    return folder;
}

std::string writeWav(const std::string& folder, const std::string& name, double seconds) {
    const uint32_t rate = 44100;
    // A fraction of a sample is dropped. Half a second gives 22050 samples, so 44100 data bytes
    // and a RIFF size of 44136.
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header.
    put32(bytes, 36 + samples * 2);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, rate);
    put32(bytes, rate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(bytes, samples * 2);
    bytes.resize(bytes.size() + samples * 2, 0);
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

bool writePng(const std::string& folder, const std::string& name, int width, int height) {
    // RGBA rows, each led by filter byte 0, in one stored (uncompressed) zlib stream.
    std::vector<char> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), static_cast<std::size_t>(width) * 4, static_cast<char>(0xFF));
    }
    std::vector<char> zlib{0x78, 0x01};
    // A stored block holds at most 65535 bytes: a 200x100 picture has 80100 raw bytes, split into
    // 65535 and 14565. Testing for 0 lets empty input still produce its one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t len = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + len >= raw.size();
        zlib.push_back(last ? 1 : 0);
        put16(zlib, static_cast<uint16_t>(len));
        // The format requires the length's complement after it.
        put16(zlib, static_cast<uint16_t>(~len));
        zlib.insert(zlib.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + len));
        at += len;
        if (last) break;
    }
    // Adler-32 runs over the raw rows, not the block headers. Reducing at each step keeps both
    // sums within 16 bits, so they pack into one word.
    uint32_t a = 1, b = 0;
    for (char c : raw) {
        a = (a + static_cast<uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(zlib, (b << 16) | a);

    std::vector<char> png{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    std::vector<char> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", {});
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
    std::ofstream out(path, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

std::string writeText(const std::string& folder, const std::string& name, const std::string& text) {
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace simtest
