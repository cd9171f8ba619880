// What a crash handler writes with write(2) alone: numbers, the log's last lines, a PNG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogTail.h"
#include "engine/base/RawWrite.h"
#include "engine/files/PngDecoder.h"
#include "engine/files/SignalSafePng.h"

namespace {

/// Everything written to a descriptor by write.
template <class Write>
std::string captured(Write write) {
    // The temporary file has no name to clean up and is gone once fclose runs. The callback writes
    // to the bare descriptor, past stdio's own buffer, which is how a signal handler has to write.
    std::FILE* file = std::tmpfile();
    write(fileno(file));
    std::string text;
    // Stream and descriptor share one file offset, and the writes left it at the end. Without
    // going back to the start, the first fgetc would already see EOF.
    std::rewind(file);
    // An int, not a char, so that a 0xFF byte of a PNG stays distinct from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

TEST(CrashWriting, NumbersInDecimalPaddedToTheirWidth) {
    struct Case {
        unsigned long long value;
        int width;
        const char* text;
    };
    const Case cases[] = {{0, 0, "0"},
                          {7, 2, "07"},
                          {2027, 4, "2027"},
                          {123456, 2, "123456"},
                          {18446744073709551615ull, 0, "18446744073709551615"}};
    for (const Case& c : cases) {
        // Room for the largest 64-bit value, which has 20 digits, and the closing zero that
        // EXPECT_STREQ relies on. The returned length leaves that zero out.
        char out[22];
        EXPECT_EQ(ve::formatNumber(out, c.value, c.width), std::string(c.text).size());
        EXPECT_STREQ(out, c.text);
    }
}

TEST(CrashWriting, TheLogTailKeepsTheNewestLinesInOrderWhetherPrintedOrNot) {
    ve::clearLogTail();
    ve::setLogEnabled(false);
    for (int i = 0; i < 300; ++i) ve::engineLog("line %d", i);
    ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "%s", std::string(1000, 'x').c_str());
    const std::string tail = captured([](int fd) { ve::writeLogTail(fd); });
    ve::clearLogTail();

    EXPECT_EQ(tail.find("engine: line 44\n"), std::string::npos) << "the oldest lines went";
    const size_t first = tail.find("engine: line 45\n");
    ASSERT_EQ(first, 0u) << tail.substr(0, 80);
    EXPECT_LT(tail.find("engine: line 298\n"), tail.find("engine: line 299\n"));
    // A long line is cut, never spilling into the next.
    const std::string last = tail.substr(tail.rfind("D/Kovra: "));
    // The prefix "D/Kovra: " takes 9 of the 255 bytes, so 246 of the 1000 x's are left.
    EXPECT_EQ(last.size(), 256u) << "255 bytes and the newline";
    EXPECT_EQ(last.back(), '\n');
}

TEST(CrashWriting, ThePngReadsBackAsTheSameOpaquePixels) {
    struct Case {
        int width, height;
    };
    // Less than one stored block, exactly one (65535 bytes of rows), and several.
    for (const Case& c : std::vector<Case>{{3, 2}, {1456, 15}, {300, 200}}) {
        // A row is one filter byte and three bytes a pixel. 1456 x 15 gives 15 rows of 4369 bytes,
        // exactly 65535; 3 x 2 gives 20; 300 x 200 gives 180200, which needs three blocks.
        std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
        // Varied bytes, alpha included, so a swapped channel or a shifted row would show, and the
        // input is not opaque to begin with.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 5);
        const std::string png =
            captured([&](int fd) { EXPECT_TRUE(ve::writeSignalSafePng(fd, rgba.data(), c.width, c.height)); });
        ve::PixelBuffer pixels;
        std::string error;
        ASSERT_TRUE(ve::PngDecoder::decode(png.data(), png.size(), pixels, error))
            << c.width << "x" << c.height << ": " << error;
        EXPECT_EQ(pixels.width, c.width);
        EXPECT_EQ(pixels.height, c.height);
        // Opaque: the alpha is left out.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        EXPECT_EQ(pixels.rgba, rgba);
    }
    EXPECT_FALSE(ve::writeSignalSafePng(1, nullptr, 4, 4));
}

}  // namespace
