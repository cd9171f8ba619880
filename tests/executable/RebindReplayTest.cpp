// A replay that rebinds the jump on the options screen (opened from the pause pop-up) and then
// jumps with the new key: played by the game itself, it binds the key in its fresh data folder and
// the key lifts the ninja, which the same replay without that press does not.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "app/AppDelegate.h"
#include "data/AssetFolders.h"
#include "engine/files/FileUtils.h"
#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "harness/Harness.h"
#include "screens/ControlsPage.h"
#include "screens/OptionScene.h"
#include "screens/PausePopUp.h"
#include "screens/PlateButton.h"
#include "util/UiKit.h"

namespace fs = std::filesystem;

namespace {

const ve::Size WINDOW(1280, 720);

/// A node's centre in world points (where a recorded touch lands).
ve::Vec2 centreOf(const ve::Node* node) {
    const ve::Size size = node->getContentSize();
    return node->convertToWorldSpace(ve::Vec2(0.5f * size.width, 0.5f * size.height));
}

/// The first button under root showing this picture.
ve::ui::Button* buttonShowing(ve::Node* root, const std::string& picture) {
    std::function<ve::ui::Button*(ve::Node*, ve::ui::Button*)> find = [&](ve::Node* node, ve::ui::Button* owner) {
        if (auto* button = dynamic_cast<ve::ui::Button*>(node)) owner = button;
        auto* sprite = dynamic_cast<ve::Sprite*>(node);
        if (owner && sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with(picture)) return owner;
        for (ve::Node* child : node->getChildren())
            if (ve::ui::Button* found = find(child, owner)) return found;
        return static_cast<ve::ui::Button*>(nullptr);
    };
    return find(root, nullptr);
}

/// Where the pause pop-up's settings button, the controls tab and jump's key plate stand in a
/// 1280x720 game, laid out as the game lays itself out.
struct Places {
    ve::Vec2 settings, controlsTab, jumpKey;
};

Places findPlaces() {
    Places places;
    Harness harness(WINDOW);
    ve::Director* director = harness.director();
    director->getRenderView()->setDesignSize(AppDelegate::designSizeFor(WINDOW));
    director->setContentScaleFactor(AppDelegate::contentScaleFor(director->getVisibleSize()));
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    PausePopUp* pause = PausePopUp::create();
    harness.runScene(uikit::sceneWith(pause));
    harness.step(30);  // grown to its full size
    if (ve::ui::Button* settings = buttonShowing(pause, "setting_btn_big.png")) places.settings = centreOf(settings);
    harness.runScene(OptionScene::createScene());
    harness.step(2);
    auto* options = dynamic_cast<OptionScene*>(harness.runningScene()->getChildren().front());
    if (!options) return places;
    places.controlsTab = centreOf(options->getTab(OPTION_PAGE_CONTROLS));
    options->showPage(OPTION_PAGE_CONTROLS);
    harness.step();
    places.jumpKey = centreOf(options->getControlsPage()->getPlate(CONTROL_ACTION_JUMP, CONTROL_DEVICE_KEYBOARD));
    return places;
}

/// The settings document a run stored in its data folder ("" when none).
std::string storedSettings(const fs::path& dataDir) {
    std::string value;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "userdata.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'SETTINGS'", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

std::string tap(int frame, ve::Vec2 at) {
    std::ostringstream out;
    out << "frame " << frame << " input touch-began " << at.x << " " << at.y << " 0\n"
        << "frame " << frame + 1 << " input touch-ended " << at.x << " " << at.y << " 0\n";
    return out.str();
}

std::string press(int frame, const char* key) {
    return "frame " + std::to_string(frame) + " input key-pressed " + key + "\nframe " + std::to_string(frame + 1) +
           " input key-released " + key + "\n";
}

}  // namespace

TEST(RebindReplay, AReplayRebindsTheJumpAndJumpsWithTheNewKey) {
    const Places places = findPlaces();
    ASSERT_NE(places.settings, ve::Vec2::ZERO);
    ASSERT_NE(places.jumpKey, ve::Vec2::ZERO);
    ScratchFolder scratch("velmora-rebind");
    const fs::path& dir = scratch.path();
    // In level 1: pause, the pop-up's settings, the controls, jump's key, W, back to the pause
    // pop-up, resume with the pause key; then W once the level runs again.
    const std::string rebinding = "velmora-replay 1\nversion " VELMORA_VERSION
                                  "\nseed 5\nsize 1280x720\nhost recording\n"
                                  "level 1\n" +
                                  press(300, "KEY_P") + tap(360, places.settings) + tap(420, places.controlsTab) +
                                  tap(480, places.jumpKey) + press(540, "KEY_W") + press(600, "BACK") +
                                  press(660, "KEY_P");
    const std::string jump = press(760, "KEY_W");
    const std::string end = "end 772\n";
    struct Run {
        const char* name;
        std::string text;
    } runs[] = {{"jumped", rebinding + jump + end}, {"still", rebinding + end}};
    for (const Run& run : runs) {
        std::ofstream(dir / (std::string(run.name) + ".replay")) << run.text;
        const GameRun result = runGame({"--headless", "--data-dir", (dir / run.name).string(), "--replay",
                                        (dir / (std::string(run.name) + ".replay")).string(), "--screenshot",
                                        (dir / (std::string(run.name) + ".png")).string()},
                                       dir);
        ASSERT_EQ(result.code, 0) << run.name << ": " << result.err;
    }
    const std::string jumped = readFile(dir / "jumped.png");
    ASSERT_FALSE(jumped.empty());
    EXPECT_TRUE(jumped != readFile(dir / "still.png")) << "W did not lift the ninja";
    EXPECT_NE(storedSettings(dir / "jumped").find(R"("jump":["KEY_W"])"), std::string::npos)
        << storedSettings(dir / "jumped");
}
