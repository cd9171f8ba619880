// The developer logs: silent unless enabled, the sink sees every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Turns logging off and then on around one call of each log function, while a single sink stays
// installed and keeps every line. Stderr is captured separately for each half, so the test can
// show that the switch governs stderr and not the sink.
TEST(Log, SilentUnlessEnabledAndTheSinkSeesEveryLine) {
    struct Line {
        std::string channel, tag, text;
    };
    std::vector<Line> seen;
    ve::setLogSink([&](const std::string& c, const std::string& t, const std::string& x) {
        seen.push_back({c, t, x});
    });

    ve::setLogEnabled(false);
    testing::internal::CaptureStderr();
    ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "******** Enter: %s", "void GameScene::update(float)");
    ve::engineLog("Enter: %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ve::setLogEnabled(true);
    testing::internal::CaptureStderr();
    ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "list size: %d", 3);
    ve::engineLog("%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer
    std::string out = testing::internal::GetCapturedStderr();
    ve::setLogEnabled(false);
    // The sink holds a reference to the local vector, so it is removed before the vector goes out
    // of scope.
    ve::setLogSink(nullptr);

    EXPECT_NE(out.find("D/Kovra: list size: 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("engine: " + std::string(5000, 'x') + "\n"), std::string::npos);
    // Two calls while off plus two while on give four entries, which makes seen[3] the
    // 5000-character line.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].channel, "platform");
    EXPECT_EQ(seen[0].tag, "Kovra");
    EXPECT_EQ(seen[0].text, "******** Enter: void GameScene::update(float)");
    EXPECT_EQ(seen[1].channel, "engine");
    EXPECT_EQ(seen[1].text, "Enter: 7");
    EXPECT_EQ(seen[3].text.size(), 5000u);
}
