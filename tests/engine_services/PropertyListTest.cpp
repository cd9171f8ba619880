// Property lists: every value type, malformed and hostile input, and the brace-string readers.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"

using ve::Value;
using ve::ValueMap;

namespace {

// Checks the property list reader on text and on files, and the functions that turn brace strings
// into points, sizes and rectangles. Most cases wrap a small body in the standard XML prologue,
// parse it and look at the resulting map. Where a failure should be reported, the tests collect
// engine log lines through the global sink or capture stderr. Bad input is expected to give empty,
// zero or clamped values.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

/// Collects engine log lines while alive.
struct EngineLines {
    std::vector<std::string> lines;
    // The sink keeps a pointer to this object, so an instance must stay where it was made and must
    // not be copied. There is one global sink, so two instances alive together would not both
    // collect.
    EngineLines() {
        ve::setLogSink([this](const std::string& channel, const std::string&, const std::string& text) {
            if (channel == "engine") lines.push_back(text);
        });
    }
    // Clears the sink instead of bringing back an earlier one, so nothing reaches a sink that was
    // set before this object.
    ~EngineLines() { ve::setLogSink(nullptr); }
};

}  // namespace

TEST(PropertyList, ReadsEveryValueType) {
    ValueMap map = ve::parsePropertyListDictionary(plist(R"(
        <dict>
          <key>name</key><string>ninja &amp; co</string>
          <key>count</key><integer>-42</integer>
          <key>scale</key><real>1.5</real>
          <key>yes</key><true/>
          <key>no</key><false/>
          <key>when</key><date>2024-01-02T03:04:05Z</date>
          <key>blob</key><data>AAEC</data>
          <key>empty</key><string/>
          <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3</real></dict></array>
          <key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict></dict>
        </dict>)"));

    EXPECT_EQ(map["name"].asString(), "ninja & co");
    // The type is checked as well as the number, since asInt alone would not show that integer and
    // real elements stay distinct.
    EXPECT_EQ(map["count"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(map["count"].asInt(), -42);
    EXPECT_EQ(map["scale"].getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(map["scale"].asDouble(), 1.5);
    EXPECT_EQ(map["yes"], Value(true));
    EXPECT_EQ(map["no"], Value(false));
    // Dates and data blocks come back as their text: "AAEC" stays four characters and is not
    // decoded to bytes.
    EXPECT_EQ(map["when"].asString(), "2024-01-02T03:04:05Z");
    EXPECT_EQ(map["blob"].asString(), "AAEC");
    // An empty string element must give an empty string, not a null value.
    EXPECT_EQ(map["empty"], Value(std::string()));
    const auto& list = map["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_FLOAT_EQ(list[2].asValueMap().at("k").asFloat(), 3);
    // Follows the path of a sprite sheet entry: frames, then the picture's name, then its frame
    // string, which only now is split into numbers.
    auto rect = ve::rectFromString(map["frames"].asValueMap().at("a.png").asValueMap().at("frame").asString());
    EXPECT_EQ(rect.origin.x, 1);
    EXPECT_EQ(rect.size.height, 4);
}

TEST(PropertyList, MalformedOrMissingGivesAnEmptyMapAndALogLine) {
    // The last case needs an explicit length, because a string made from the plain literal would
    // stop at the NUL inside the key.
    const std::string cases[] = {
        "",
        "not xml at all",
        plist("<dict><key>a</key><string>unclosed</dict>"),
        plist("<array><string>a</string></array>"),  // root is not a dictionary
        "<?xml version=\"1.0\"?><plist></plist>",
        std::string("<plist><dict><key>a\0b</key></dict></plist>", 40),
    };
    for (const auto& text : cases) {
        // Made anew for each case, so every input has to produce a log line of its own.
        EngineLines log;
        EXPECT_TRUE(ve::parsePropertyListDictionary(text).empty()) << text;
        EXPECT_FALSE(log.lines.empty()) << text;
    }
    EngineLines log;
    EXPECT_TRUE(ve::FileUtils::getInstance().getValueMapFromFile("no_such_file.plist").empty());
    EXPECT_FALSE(log.lines.empty());
}

TEST(PropertyList, ToleratesOddButHarmlessShapes) {
    // No plist wrapper, a key without a value, a value without a key, an unknown element.
    ValueMap map = ve::parsePropertyListDictionary(
        "<dict><key>lost</key><key>a</key><integer>1</integer><string>orphan</string>"
        "<key>odd</key><unknown>x</unknown><key>b</key><integer> 7 </integer></dict>");
    EXPECT_EQ(map["a"].asInt(), 1);
    EXPECT_EQ(map["b"].asInt(), 7);
    EXPECT_TRUE(map["odd"].isNull());
    // Uses count because operator[] would add the missing key. "lost" is followed directly by
    // another key, so it never receives a value and gets no entry.
    EXPECT_EQ(map.count("lost"), 0u);
}

TEST(PropertyList, HostileInputIsBounded) {
    // Nesting far beyond any real file: read down to the cap, the rest dropped, no stack overflow.
    std::string deep;
    // At 15 characters for each opening and closing pair, this makes 3,000,000 characters of
    // nesting.
    const int levels = 200000;
    for (int i = 0; i < levels; ++i) deep += "<array>";
    for (int i = 0; i < levels; ++i) deep += "</array>";
    {
        EngineLines log;
        Value root = ve::parsePropertyList(plist("<dict><key>deep</key>" + deep + "</dict>"));
        // The outer dictionary must survive although the depth cap cuts off what lies inside it.
        EXPECT_EQ(root.getType(), Value::Type::MAP);
        EXPECT_FALSE(log.lines.empty());
    }

    ValueMap map = ve::parsePropertyListDictionary(
        plist("<dict><key>big</key><integer>99999999999999999999999</integer>"
              "<key>small</key><integer>-99999999999999999999999</integer>"
              "<key>realInt</key><integer>1e300</integer>"
              "<key>huge</key><real>1e400</real><key>tiny</key><real>-1e400</real>"
              "<key>nan</key><real>nan</real><key>junk</key><integer>abc</integer></dict>"));
    // Integers outside the 64-bit range stop at its ends and do not wrap. The exponent in 1e300 is
    // honoured too: reading only the leading digit would give 1.
    EXPECT_EQ(map["big"].asLongLong(), LLONG_MAX);
    EXPECT_EQ(map["small"].asLongLong(), LLONG_MIN);
    EXPECT_EQ(map["realInt"].asLongLong(), LLONG_MAX);
    // Reals are held to the range of float, not double, so a later asFloat cannot turn them into
    // infinity.
    EXPECT_EQ(map["huge"].asDouble(), FLT_MAX);
    EXPECT_EQ(map["tiny"].asDouble(), -FLT_MAX);
    // Text that gives no usable number, such as nan or abc, becomes 0.
    EXPECT_EQ(map["nan"].asDouble(), 0);
    EXPECT_EQ(map["junk"].asInt(), 0);
}

TEST(PropertyList, BraceStrings) {
    struct Case {
        const char* text;
        float a, b, c, d;
    };
    // Reading is all or nothing: "{{1,2},{3}}" gives four zeros, not 1, 2, 0, 0. Spaces are
    // allowed, but a missing brace, a letter or a number too large for float spoils the whole
    // string. Unlike a real element, 1e999 is not clamped here.
    const Case rects[] = {
        {"{{1,2},{3,4}}", 1, 2, 3, 4},     {"{{ -1.5, 2 }, { 30 , 40.25 }}", -1.5f, 2, 30, 40.25f},
        {"{{1,2},{3}}", 0, 0, 0, 0},       {"{{1,2},{3,4}", 0, 0, 0, 0},
        {"1,2,3,4", 0, 0, 0, 0},           {"{{a,2},{3,4}}", 0, 0, 0, 0},
        {"{{1e999,2},{3,4}}", 0, 0, 0, 0}, {"", 0, 0, 0, 0},
    };
    for (const auto& c : rects) {
        auto r = ve::rectFromString(c.text);
        // Exact comparison works because fractions such as -1.5 and 40.25 have exact float values.
        EXPECT_EQ(r.origin.x, c.a) << c.text;
        EXPECT_EQ(r.origin.y, c.b) << c.text;
        EXPECT_EQ(r.size.width, c.c) << c.text;
        EXPECT_EQ(r.size.height, c.d) << c.text;
    }
    EXPECT_EQ(ve::pointFromString("{3,-4}").y, -4);
    EXPECT_EQ(ve::sizeFromString("{30,40}").width, 30);
    // A third number makes the point invalid, so x is 0 and not the 3 that was read first.
    EXPECT_EQ(ve::pointFromString("{3,4,5}").x, 0);
}

// A 21 MB property list took the game to 816 MB. Property lists (and so sprite sheets, particle
// and body files) over 8 MiB are refused, said once per file; one of exactly 8 MiB is still read.
TEST(PropertyList, FilesOverTheirBudgetAreRefusedOnceWithAMessage) {
    testfiles::TempDir dir;
    ve::FileUtils& files = ve::FileUtils::getInstance();
    const std::string body = plist("<dict><key>a</key><integer>7</integer></dict>");
    const struct {
        const char* name;
        // The size must be at least that of the body, because the padding is an unsigned
        // difference. The small file gets no padding at all.
        std::uintmax_t size;
        bool read;
    } cases[] = {
        {"small.plist", body.size(), true},
        {"at_budget.plist", ve::FileUtils::MAX_PROPERTY_LIST_BYTES, true},
        {"over_budget.plist", ve::FileUtils::MAX_PROPERTY_LIST_BYTES + 1, false},
    };
    for (const auto& c : cases) {
        // Padded with white space after the root, which a reader passes over.
        testfiles::writeFile(dir / c.name, body + std::string(c.size - body.size(), ' '));
        const std::string path = dir / c.name;
        testing::internal::CaptureStderr();
        const ValueMap first = files.getValueMapFromFile(path);
        // The second read is refused like the first but must add no message, so stderr is captured
        // across both.
        const ValueMap second = files.getValueMapFromFile(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first.count("a"), c.read ? 1u : 0u) << c.name;
        EXPECT_EQ(second.count("a"), c.read ? 1u : 0u) << c.name;
        if (c.read) {
            EXPECT_EQ(said, "") << c.name;
        } else {
            // 8388609 is 8 x 1024 x 1024 + 1, written out here, so it has to change together with
            // the budget constant.
            EXPECT_NE(said.find(path + " is 8388609 bytes, more than the 8 MiB"), std::string::npos) << said;
            // The first newline being the last character means exactly one line. Empty output
            // would pass this too, since both sides would then be the largest size value, so the
            // check above is needed as well.
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
        }
    }
}
