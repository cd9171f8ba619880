// Damaged files in front of the asset pack (truncated, garbage, absurd numbers) never crash a
// screen: every screen is built, stepped and drawn over each of them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ScreensFixture.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "screens/BuyCoinScene.h"
#include "screens/CompleteLevelScene.h"
#include "screens/DailyGiftScene.h"
#include "screens/GameOverScene.h"
#include "screens/LevelLoadingScene.h"
#include "screens/LoadingScene.h"
#include "screens/OptionScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"
#include "screens/TutorialScene.h"

namespace {

// Reads straight from the pack's folder, not through the search paths, so every damage starts from
// the intact file whatever folders earlier rounds put in front. A file that cannot be opened gives
// an empty string.
std::string packFile(const std::string& path) {
    std::ifstream in(std::string(VELMORA_TEST_ASSET_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One round of the test: path names both the intact file that is read and the place of its damaged
// copy under the front folder. change gets the whole intact content and returns the whole
// replacement.
struct Damage {
    const char* what;
    const char* path;  ///< inside the pack
    std::function<std::string(const std::string&)> change;
};

// Rounds down: 5 bytes leave the first 2.
std::string half(const std::string& text) { return text.substr(0, text.size() / 2); }
// Ignores the input, so the result is 3000 bytes whatever the size of the original.
std::string garbage(const std::string&) { return std::string(3000, '\x9c'); }
std::string nothing(const std::string&) { return ""; }

// Most significant byte first, the order PNG uses for chunk lengths: 131078 is 0x00020006 and
// gives the bytes 00 02 00 06.
std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}
// The picture's own signature and header, then a chunk claiming 131,078 bytes that holds 52: 93 bytes.
std::string lyingChunk(const std::string& picture) {
    // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte IHDR chunk. The 4-byte
    // length, 4-byte chunk name and 52 bytes of filler bring the total to 93.
    return picture.substr(0, 33) + bigEndian(131078) + "bKGD" + std::string(52, '\x11');
}
// 26 bytes that a sniffing decoder would take for a layered picture of 2^31 x 2^31 pixels.
std::string layeredLookalike(const std::string&) {
    // The explicit length of 14 keeps the zero byte after the text, which a plain C string would
    // lose. Three 4-byte numbers follow, making 26 bytes.
    return std::string("gimp xcf file\0", 14) + bigEndian(0x7FFFFFFF) + bigEndian(0x7FFFFFFF) + bigEndian(0);
}

// The text of every element <tag> whose text starts with startsWith replaced by the given text.
std::function<std::string(const std::string&)> everyElement(const std::string& tag, const std::string& startsWith,
                                                            const std::string& replacement) {
    // Captures by value, because the returned function runs after the arguments given here are
    // gone.
    return [=](const std::string& text) {
        const std::string open = "<" + tag + ">", close = "</" + tag + ">";
        std::string out;
        std::size_t at = 0;
        while (true) {
            const std::size_t start = text.find(open + startsWith, at);
            if (start == std::string::npos) break;
            // Copies up to the element, then the opening tag and the new text. The search goes on
            // from the closing tag, which is copied with the next stretch: with 1e30 for "real",
            // a<real>5</real>b first gives a<real>1e30, then </real>b is added.
            out += text.substr(at, start - at) + open + replacement;
            at = text.find(close, start);
        }
        return out + text.substr(at);
    };
}

// Every "{{x,y},{w,h}}" and "{w,h}" of a sheet replaced by the given text.
std::function<std::string(const std::string&)> everyBrace(const std::string& replacement) {
    // Requiring the opening brace leaves other string elements, such as names, as they were. The
    // replacement stands for the whole text, so it must bring its own braces.
    return everyElement("string", "{", replacement);
}

std::function<std::string(const std::string&)> everyReal(const std::string& replacement) {
    // An empty start matches every real element; numbers in other tags, such as integer, stay
    // unchanged.
    return everyElement("real", "", replacement);
}

}  // namespace

// The body checks no values: a round passes when every screen gets through its steps without a
// crash or an escaping exception.
TEST_F(ScreensTest, DamagedPackFilesNeverCrashAScreen) {
    const Damage damages[] = {
        {"sheet cut in half", "image/ui/hourglass.plist", half},
        {"sheet of garbage", "image/ui/hourglass.plist", garbage},
        {"sheet frames far outside the picture", "image/ui/hourglass.plist",
         everyBrace("{{-100000000,-100000000},{2000000000,2000000000}}")},
        {"sheet frames of negative size", "image/ui/hourglass.plist", everyBrace("{{10,10},{-50,-70}}")},
        {"sheet picture cut in half", "image/ui/hourglass.png", half},
        {"particle file cut in half", "particle/star_level_win_particle.plist", half},
        {"particle numbers huge", "particle/star_level_win_particle.plist", everyReal("1e30")},
        {"particle numbers negative", "particle/star_level_win_particle.plist", everyReal("-1e30")},
        {"particle picture of garbage", "particle/star_particle.png", garbage},
        {"title font empty", "fonts/ComixLoud.ttf", nothing},
        {"banner font of garbage", "fonts/FightingSpirit.ttf", garbage},
        {"star picture empty", "image/ui/level_star.png", nothing},
        {"panel picture cut in half", "image/ui/popup_bg_super_width.png", half},
        {"scenery picture whose chunk length lies", "image/bg/bg_layer1.png", lyingChunk},
        {"scenery picture that looks like another format", "image/bg/bg_layer2.png", layeredLookalike},
        {"music of garbage", "sound/A_Thousand_Swords.mp3", garbage},
        {"button sound empty", "sound/button_sound/Button_2.mp3", nothing},
    };
    // Factories rather than scenes, since each of the 17 damages needs all 10 screens built anew
    // while its file is in front: 170 runs.
    const std::vector<std::function<ve::Scene*()>> screens = {
        [] { return LoadingScene::createScene(); },       [] { return LevelLoadingScene::createScene({0, 3}); },
        [] { return SelectLevelScene::createScene(); },   [] { return DailyGiftScene::createScene(); },
        [] { return CompleteLevelScene::createScene(); }, [] { return ShopScene::createScene(); },
        [] { return BuyCoinScene::createScene(); },       [] { return OptionScene::createScene(); },
        [] { return GameOverScene::createScene(); },      [] { return TutorialScene::createScene(); },
    };
    UserModel::getInstance()->setMaxOpenLv(3);
    UserModel::getInstance()->updateStarForLevel(1, 3);
    LevelModel::getInstance()->setLevel(2);
    ve::FileUtils& files = ve::FileUtils::getInstance();
    // A copy of the intact roots, used to build each round's list and to restore the paths at the
    // end.
    const std::vector<std::string> pack = files.getSearchPaths();
    int index = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // A folder for each damage (front0/, front1/ and so on) keeps one round's damaged file out
        // of the next.
        const std::string front = harness_->tempDataDir() + "front" + std::to_string(index++) + "/";
        const std::filesystem::path target = std::filesystem::path(front) / damage.path;
        std::filesystem::create_directories(target.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // any screen looks for it.
        std::ofstream(target, std::ios::binary) << damage.change(packFile(damage.path));
        // The front folder comes first, so its single file hides the pack's file of the same path
        // and everything else still comes from the pack.
        std::vector<std::string> roots = {front};
        roots.insert(roots.end(), pack.begin(), pack.end());
        files.setSearchPaths(roots);
        // Entries cached under the previous roots could otherwise keep the damaged file from being
        // found.
        files.purgeCachedEntries();
        for (const auto& make : screens) {
            harness_->runScene(make());
            // The condition is never true, so the screen runs for the full limit of 90.
            stepUntil([] { return false; }, 90);
            harness_->director()->requestDraw();
            step();
        }
        // The next damage must not find pictures and frames cached from this one.
        ve::SpriteFrameCache::getInstance().removeAll();
        harness_->director()->getTextureCache()->removeAllTextures();
    }
    files.setSearchPaths(pack);
}
