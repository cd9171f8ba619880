// Every file name the game uses is found in the generated pack through the game's own lookup.
#include <filesystem>
#include <regex>
#include <set>

#include "PackFixture.h"
#include "data/GameTables.h"

namespace {

namespace fs = std::filesystem;

class AssetLookupTest : public PackFixture {};

/// The game asks for fonts by "fonts/<name>", for everything else by bare name.
std::string nameAsAsked(const std::string& relativePath) {
    if (relativePath.rfind("fonts/", 0) == 0) return relativePath;
    return relativePath.substr(relativePath.rfind('/') + 1);
}

TEST_F(AssetLookupTest, EveryPackFileIsTheOneItsNameFinds) {
    const auto paths = manifest();
    ASSERT_GT(paths.size(), 500u) << "manifest.txt missing or short in " << root();
    for (const std::string& rel : paths) {
        SCOPED_TRACE(rel);
        // Found at all, and not shadowed by a file of the same name in an earlier sub-folder.
        EXPECT_EQ(files().fullPathForFilename(nameAsAsked(rel)), root() + "/" + rel);
        EXPECT_GT(fs::file_size(root() + "/" + rel), 0u);
    }
}

TEST_F(AssetLookupTest, EnemyTextureFilesAllResolve) {
    ASSERT_EQ(ENEMY_TEXTURE_FILES.size(), 13u);
    for (size_t kind = 0; kind < ENEMY_TEXTURE_FILES.size(); ++kind)
        for (const std::string& name : ENEMY_TEXTURE_FILES[kind]) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ": " + name);
            EXPECT_FALSE(files().fullPathForFilename(name).empty());
        }
}

TEST_F(AssetLookupTest, NumberedSeriesBuiltInCodeAllResolve) {
    // Series whose names the game builds from a prefix and a number (not listed in any table).
    struct Series {
        const char* prefix;
        int first, last;
    };
    const Series series[] = {
        {"Run_00", 0, 7},       {"Jump_00", 0, 5},   {"Die_00", 0, 9},
        {"small_Run_00", 0, 7}, {"Weapon_00", 0, 4}, {"rocket_", 0, 2},
        {"EXPLOSIONS", 1, 7},   {"Coin_0", 1, 4},    {"BigChest_Disappear_000", 0, 30},
    };
    for (const Series& s : series)
        for (int i = s.first; i <= s.last; ++i) {
            const std::string name = s.prefix + std::to_string(i) + ".png";
            SCOPED_TRACE(name);
            EXPECT_FALSE(files().fullPathForFilename(name).empty());
        }
}

TEST_F(AssetLookupTest, FileNamesWrittenInTheGameSourcesResolve) {
    // The game's own sources, found from this file's place in the tree.
    const fs::path tree = fs::path(__FILE__).parent_path().parent_path().parent_path();
    const std::regex literal("\"([A-Za-z0-9_./]+\\.(png|mp3|plist|ttf))\"");
    std::set<std::string> names;
    for (const char* folder : {"app", "data", "gameplay", "screens", "util"}) {
        if (!fs::is_directory(tree / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(tree / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) names.insert((*m)[1]);
        }
    }
    ASSERT_FALSE(names.empty()) << "no game sources under " << tree;
    // A frame of a sprite sheet is asked for by its name in the sheet, not as a file.
    std::set<std::string> sheetFrames;
    for (const std::string& rel : manifest()) {
        if (rel.size() < 6 || rel.compare(rel.size() - 6, 6, ".plist") != 0) continue;
        const ve::ValueMap sheet = files().getValueMapFromFile(rel.substr(rel.rfind('/') + 1));
        auto frames = sheet.find("frames");
        if (frames == sheet.end()) continue;
        for (const auto& entry : frames->second.asValueMap()) sheetFrames.insert(entry.first);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(sheetFrames.count(name) || !files().fullPathForFilename(name).empty());
    }
}

}  // namespace
