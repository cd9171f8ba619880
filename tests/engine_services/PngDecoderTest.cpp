// The picture decoder against hostile files: each is refused quickly with a short reason, and in
// the texture cache it becomes a missing picture with one log line.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestFiles.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/files/PngDecoder.h"
#include "engine/render/TextureCache.h"

using testfiles::pngChunk;
using testfiles::putBigEndian;
using ve::PngDecoder;

namespace {

// Builds broken picture files byte by byte and checks that the decoder refuses them with a short
// error and an empty result. The same list of files goes through three routes: decoding from
// memory, decoding a file in steps against decoding it whole, and loading through the texture
// cache. Other tests pin the size limits from both sides and run good and bad input on several
// threads at once. The cache test changes the process-wide search paths and log sink, so it puts
// the paths back and clears the sink at the end.
const std::string SIGNATURE("\x89PNG\r\n\x1a\n", 8);

// The chunk takes 25 bytes: 4 for the length, 4 for the type, 13 of data and 4 for the checksum.
// pngChunk computes the checksum, so an absurd size still arrives in a well-formed header and is
// refused for its size alone.
std::string headerChunk(uint32_t width, uint32_t height) {
    std::string data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    data += std::string("\x08\x06\x00\x00\x00", 5);
    return pngChunk("IHDR", data);
}

/// 93 bytes: a good header, then a bKGD chunk that claims 131,078 bytes and holds 52.
std::string lyingChunkLength() {
    // 8 signature bytes, 25 of header, 4 of length, 4 of type and 52 of data make the 93 that the
    // first test asserts.
    std::string file = SIGNATURE + headerChunk(16, 16);
    putBigEndian(file, 131078);
    file += "bKGD" + std::string(52, '\x11');
    return file;
}

/// 26 bytes that another format's sniffer reads as a huge layered picture.
std::string layeredLookalike() {
    // The explicit length keeps the closing NUL, which a plain literal would lose: 14 bytes here
    // and three 4-byte numbers make 26.
    std::string file("gimp xcf file\0", 14);
    putBigEndian(file, 0x7FFFFFFF);
    putBigEndian(file, 0x7FFFFFFF);
    putBigEndian(file, 0);
    return file;
}

/// A bitmap file header and info header claiming 60000 x 60000 pixels, and no pixels.
std::string bitmapLookalike() {
    std::string file = "BM";
    // Writes the low byte first, the reverse of putBigEndian: 60000 is 0xEA60 and comes out as 60
    // EA 00 00.
    auto little = [&file](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // With "BM" this makes a 14-byte file header, and the next two lines add a 40-byte info
    // header. The sum is the 54 given both as file size and as the offset of the pixels.
    little(54, 4), little(0, 4), little(54, 4);
    little(40, 4), little(60000, 4), little(60000, 4), little(1, 2), little(32, 2);
    little(0, 4), little(0, 4), little(0, 4), little(0, 4), little(0, 4), little(0, 4);
    return file;
}

/// A picture whose header claims a size and whose pixels are otherwise fine for a 1x1 picture.
std::string withHeader(uint32_t width, uint32_t height) {
    std::string good = testfiles::solidPng(1, 1, 1, 2, 3, 255);
    // Skips the signature and the 25-byte header chunk of the good file, so its pixel and end
    // chunks follow the new header unchanged.
    return SIGNATURE + headerChunk(width, height) + good.substr(SIGNATURE.size() + 25);
}

// Flips a single bit of a private copy, so the caller can go on using the good bytes. The position
// must lie inside the string.
std::string flipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

// The description is printed with each failed check, since one loop runs through all the files.
struct Hostile {
    const char* what;
    std::string bytes;
};

std::vector<Hostile> hostileFiles() {
    const std::string good = testfiles::solidPng(40, 30, 9, 8, 7, 255);
    // Offsets into the good file pick what breaks. Byte 29 is the first of the header checksum: 8
    // signature, 4 length, 4 type and 13 data bytes come before it. The file ends with a 12-byte
    // end chunk, a 4-byte chunk checksum and a 4-byte zlib checksum, so cutting 30 bytes also
    // removes 10 bytes of pixels, and 40 from the end lies within the last row.
    return {
        {"a chunk length that lies", lyingChunkLength()},
        {"a layered-picture lookalike", layeredLookalike()},
        {"a bitmap lookalike", bitmapLookalike()},
        {"zero width", withHeader(0, 1)},
        {"zero height", withHeader(1, 0)},
        {"wider than the limit", withHeader(PngDecoder::MAX_SIDE + 1, 1)},
        {"more pixels than the memory limit", withHeader(4097, 4096)},
        {"taller than the limit", withHeader(1, PngDecoder::MAX_SIDE + 1)},
        {"pixels cut short", good.substr(0, good.size() - 30)},
        {"a damaged header checksum", flipped(good, 29)},
        {"damaged pixel data", flipped(good, good.size() - 40)},
        {"only the signature", SIGNATURE},
        {"text", "not a picture at all"},
    };
}

}  // namespace

TEST(PngDecoderTest, RefusesHostileBytesWithAShortReason) {
    ASSERT_EQ(lyingChunkLength().size(), 93u);
    for (const auto& file : hostileFiles()) {
        ve::PixelBuffer pixels;
        pixels.width = 5;  // a refusal leaves nothing behind
        std::string error;
        EXPECT_FALSE(PngDecoder::decode(file.bytes.data(), file.bytes.size(), pixels, error)) << file.what;
        EXPECT_FALSE(error.empty()) << file.what;
        EXPECT_LT(error.size(), 200u) << file.what;
        EXPECT_EQ(pixels.width, 0) << file.what;
        EXPECT_TRUE(pixels.rgba.empty()) << file.what;
    }
}

TEST(PngDecoderTest, DecodedARowAStepAsAtOnce) {
    testfiles::TempDir dir;
    std::vector<uint8_t> gradient;
    // The 851 pixels run past 255, so the channels wrap round. Alpha falls from 255 to 0, which
    // brings partly and fully transparent pixels into the comparison.
    for (int i = 0; i < 37 * 23; ++i)
        gradient.insert(gradient.end(), {uint8_t(i), uint8_t(i / 37), uint8_t(7 * i), uint8_t(255 - i % 256)});
    // Two good pictures join the broken ones, so both ways of decoding must agree on success as
    // well as on refusal.
    std::vector<Hostile> files = hostileFiles();
    files.push_back({"a gradient", testfiles::encodePng(37, 23, gradient)});
    files.push_back({"a solid picture", testfiles::solidPng(40, 30, 9, 8, 7, 128)});
    const std::string path = dir / "picture.png";
    for (const auto& file : files) {
        testfiles::writeFile(path, file.bytes);
        ve::PixelBuffer whole, stepped;
        std::string wholeError, steppedError;
        const bool ok = PngDecoder::decodeFile(path, whole, wholeError);
        ve::PngStepDecoder decoder(path);
        // Starts at 1 because the loop does not count the call that returns true. The cap of 1000
        // ends the loop if the decoder never finishes; the good pictures have only 23 and 30 rows.
        int steps = 1;
        // A deadline already passed: one row each call.
        while (!decoder.decodeUntil(ve::PngStepDecoder::Clock::now()) && steps < 1000) ++steps;
        EXPECT_EQ(decoder.take(stepped, steppedError), ok) << file.what;
        EXPECT_EQ(stepped.width, whole.width) << file.what;
        EXPECT_EQ(stepped.height, whole.height) << file.what;
        EXPECT_TRUE(stepped.rgba == whole.rgba) << file.what;
        // Only the presence of an error has to match; the two ways may word it differently.
        EXPECT_EQ(steppedError.empty(), wholeError.empty()) << file.what << ": " << steppedError;
        EXPECT_LT(steppedError.size(), 200u) << file.what;
        if (ok) {
            // Fewer calls than rows would mean that a call went on decoding after its deadline.
            EXPECT_GE(steps, whole.height) << file.what;
        }
    }
}

TEST(PngDecoderTest, TheLimitsThemselvesAreAllowed) {
    // A header exactly at a limit gets past the size checks and fails only on its (1x1) pixels.
    for (auto [width, height] : {std::pair{4096u, 4096u}, std::pair{PngDecoder::MAX_SIDE, 1u}}) {
        std::string bytes = withHeader(width, height);
        ve::PixelBuffer pixels;
        std::string error;
        EXPECT_FALSE(PngDecoder::decode(bytes.data(), bytes.size(), pixels, error));
        // Position 0 means the message starts with these words, which tells a pixel failure from a
        // refusal for size.
        EXPECT_EQ(error.find("damaged PNG"), 0u) << width << "x" << height << ": " << error;
    }
    // One column more than the allowed 4096 x 4096 adds 4096 pixels and must change the kind of
    // error.
    std::string over = withHeader(4097, 4096);
    ve::PixelBuffer pixels;
    std::string error;
    EXPECT_FALSE(PngDecoder::decode(over.data(), over.size(), pixels, error));
    EXPECT_EQ(error.find("picture too large"), 0u) << error;
}

TEST(PngDecoderTest, ManyThreadsDecodeAtOnce) {
    const std::string bytes = testfiles::solidPng(64, 48, 200, 100, 50, 255);
    const std::string bad = lyingChunkLength();
    // Each thread writes only its own element and the vector is never resized, so no lock is
    // needed. A slot left at -1 would show a thread that decoded nothing good.
    std::vector<int> widths(8, -1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The index is captured by value because the loop changes it while threads run. The rest
        // is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round) {
                ve::PixelBuffer pixels;
                std::string error;
                // Neighbouring threads are out of step: in round 0 thread 0 takes the good file
                // and thread 1 the bad one, so both kinds are decoded side by side.
                const std::string& input = (i + round) % 2 ? bad : bytes;
                bool ok = PngDecoder::decode(input.data(), input.size(), pixels, error);
                // Testing ok first keeps rgba[0] from being read in an empty buffer.
                if (&input == &bytes) widths[i] = ok && pixels.rgba[0] == 200 ? pixels.width : 0;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(widths, std::vector<int>(8, 64));
}

TEST(PngDecoderTest, AHostileFileInTheCacheIsAMissingPictureWithOneLogLine) {
    testfiles::TempDir dir;
    auto& files = ve::FileUtils::getInstance();
    const auto savedRoots = files.getSearchPaths();
    files.setSearchPaths({dir.path()});
    std::vector<std::string> lines;
    // Only the failures count: the cache also notes, for developers, each decode on the main thread.
    ve::setLogSink([&](const std::string&, const std::string&, const std::string& text) {
        if (text.find("cannot") != std::string::npos) lines.push_back(text);
    });
    for (const auto& file : hostileFiles()) {
        testfiles::writeFile(dir / "hostile.png", file.bytes);
        lines.clear();
        {
            // Every file is written under the same name, so a fresh cache keeps one round's result
            // from answering for the next.
            ve::TextureCache cache;
            EXPECT_EQ(cache.addImage("hostile.png"), nullptr) << file.what;
            ve::Texture2D* delivered = nullptr;
            bool answered = false;
            // The flag tells a callback that delivered null from one that never ran, as the
            // pointer is null in both cases.
            cache.addImageAsync("hostile.png", [&](ve::Texture2D* texture) { delivered = texture, answered = true; });
            // The order matters: first the background decoding has to end, then its results are
            // handed to the callbacks on this thread.
            cache.waitForAsyncDecodes();
            cache.processAsyncCompletions();
            EXPECT_TRUE(answered) << file.what;
            EXPECT_EQ(delivered, nullptr) << file.what;
        }
        ASSERT_EQ(lines.size(), 2u) << file.what << ": one line for each of the two loads";
        EXPECT_NE(lines[0].find("hostile.png"), std::string::npos) << lines[0];
    }
    ve::setLogSink(nullptr);
    files.setSearchPaths(savedRoots);
    ve::AutoreleasePool::current().drain();
}
