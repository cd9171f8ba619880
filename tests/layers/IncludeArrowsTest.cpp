// The include-arrow check of scripts/include-arrows against the table in CONVENTIONS.md: the tree
// as it is passes, and a small tree with one include that breaks the table fails, naming it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct CheckRun {
    int status = -1;
    std::string output;
};

/// Runs the check on the tree at root (both streams captured).
CheckRun runCheck(const fs::path& root) {
    const std::string command =
        "python3 '" VELMORA_SOURCE_DIR "/scripts/include-arrows' --quiet --root '" + root.string() + "' 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(IncludeArrows, TheProjectFollowsItsTable) {
    const CheckRun run = runCheck(VELMORA_SOURCE_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(IncludeArrows, AnIncludeAgainstTheTableFailsAndIsNamed) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/scene/Node.cpp", "#include \"gameplay/GameScene.h\"", false},  // up out of the engine
        {"host/Host.cpp", "#include \"util/cuti.h\"", false},                   // the host knows no game
        {"util/cuti.cpp", "#include \"data/LevelModel.h\"", false},             // a layer above
        {"data/LevelModel.cpp", "#include \"screens/ShopScene.h\"", false},
        {"gameplay/GameHud.cpp", "#include \"screens/ShopScene.h\"", false},    // not a scene-flow file
        {"gameplay/PauseFlow.cpp", "#include \"screens/PausePopUp.h\"", true},  // the scene-flow loop
        {"app/PluginHelper.cpp", "#include \"data/UserModel.h\"", false},       // the bridge is below data
        {"screens/ShopScene.cpp", "#include <SDL.h>", false},                   // the library is the engine's
        {"gameplay/GameHud.cpp", "#include \"engine/render/SdlRenderer.h\"", false},
        {"tests/engine_render/DrawTest.cpp", "#include \"engine/render/SdlRenderer.h\"", true},
        {"tests/screens/ShotTest.cpp", "#include \"engine/render/SdlRenderer.h\"", false},  // not an engine test
        {"engine/render/Texture.cpp", "#include <box2d/box2d.h>", true},
        {"screens/ShopScene.cpp", "#include \"gameplay/GameScene.h\"", true},
    };
    const fs::path root = fs::temp_directory_path() / ("include-arrows-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "CONVENTIONS.md", root / "CONVENTIONS.md");
        write(root / c.file, std::string(c.include) + "\n");
        const CheckRun run = runCheck(root);
        if (c.allowed) {
            EXPECT_EQ(run.status, 0) << c.file << ": " << c.include << "\n" << run.output;
        } else {
            EXPECT_NE(run.status, 0) << c.file << ": " << c.include;
            EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        }
    }
    fs::remove_all(root);
}

}  // namespace
