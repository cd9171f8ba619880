// The engine is the game's engine only by use: no file of it names the game or its log tag, so
// another game could take it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "util/GameLog.h"

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(EngineName, NoEngineFileNamesTheGame) {
    const fs::path engine = fs::path(VELMORA_SOURCE_DIR) / "engine";
    ASSERT_TRUE(fs::is_directory(engine));
    for (const std::string& name : {lower(GAME_NAME), lower(GAME_LOG_TAG)}) {
        for (const auto& entry : fs::recursive_directory_iterator(engine)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(lower(text.str()).find(name), std::string::npos)
                << fs::relative(entry.path(), VELMORA_SOURCE_DIR) << " names \"" << name << "\"";
        }
    }
}

}  // namespace
