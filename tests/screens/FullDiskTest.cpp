// A disk that fills up while the game runs is told at once on the screen in front (a pop-up on a
// menu, a note that does not stop play in a level), once for the process however many connections
// meet it; every save keeps trying, and the game says once when saving works again.
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "data/ProfileWriter.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "gameplay/GameScene.h"
#include "screens/NoticeNote.h"
#include "screens/NoticeShower.h"
#include "screens/SelectLevelScene.h"
#include "screens/StoreNoticePopUp.h"

namespace {

/// A data folder on a small tmpfs (512 KiB) that the test fills and empties.
class FillableDisk {
public:
    explicit FillableDisk(const std::string& folder) : folder_(folder) {
        std::filesystem::create_directories(folder);
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~FillableDisk() {
        empty();
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool isMounted() const { return mounted_; }
    const std::string& folder() const { return folder_; }

    void fill() {
        std::FILE* filler = std::fopen((folder_ + "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
    void empty() {
        std::error_code ignored;
        std::filesystem::remove(folder_ + "filler", ignored);
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

/// Every label text below node.
void texts(ve::Node* node, std::string& all) {
    for (ve::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<ve::Label*>(child)) all += label->getString() + "\n";
        texts(child, all);
    }
}

ve::ui::Button* firstButton(ve::Node* node) {
    for (ve::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<ve::ui::Button*>(child)) return button;
        if (ve::ui::Button* inner = firstButton(child)) return inner;
    }
    return nullptr;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST_F(ScreensTest, AFullDiskIsToldOnTheScreenInFrontOnceAndSoIsItsEnd) {
    FillableDisk disk(harness_->tempDataDir() + "disk/");
    if (!disk.isMounted()) GTEST_SKIP() << "this process may not mount a tmpfs";
    ve::FileUtils::getInstance().setWritablePath(disk.folder());
    ve::KeyValueStore::resetInstance();
    UserModel* user = UserModel::getInstance();
    user->loadSetting();
    user->commitSetting();
    NoticeShower& shower = NoticeShower::getInstance();
    shower.install();
    EnemyWaves::setEnemyTypesSource([] { return std::vector<int>{0}; });

    const struct {
        const char* screen;
        std::function<ve::Scene*()> make;
        bool inLevel;
    } cases[] = {
        {"level select", [] { return SelectLevelScene::createScene(); }, false},
        {"level", [] { return GameScene::createScene(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        harness_->runScene(c.make());
        step(3);
        ASSERT_EQ(shower.getShown(), nullptr);

        // A level's autosave may still be writing on the profile writer's thread: it ends first,
        // so each change of the disk is met inside the capture below.
        ProfileWriter::getInstance().flush();
        disk.fill();
        testing::internal::CaptureStderr();
        user->addCoins(5);
        user->commitSetting();
        // The profile writer's own connection meets the same disk, and so does the next save.
        user->addCoins(1);
        UserDataController::getInstace()->saveUserGameIfChanged(user);
        ProfileWriter::getInstance().flush();
        user->commitSetting();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(said, "could not save"), 1) << said;

        step();
        ve::Node* shown = shower.getShown();
        ASSERT_NE(shown, nullptr);
        std::string words;
        texts(shown, words);
        EXPECT_NE(words.find("Your progress cannot be saved: the disk is full"), std::string::npos) << words;
        if (c.inLevel) {
            EXPECT_NE(dynamic_cast<NoticeNote*>(shown), nullptr);
            auto* game = dynamic_cast<GameScene*>(harness_->findByName(GAME_SCENE_NAME));
            ASSERT_NE(game, nullptr);
            EXPECT_FALSE(game->getFlow().getIsPause()) << "play goes on under the note";
            step(static_cast<int>((NoticeNote::SHOWN_SECONDS + NoticeNote::FADE_SECONDS) * 60) + 2);
        } else {
            EXPECT_NE(dynamic_cast<StoreNoticePopUp*>(shown), nullptr);
            step(30);  // grown into view
            tapNode(firstButton(shown));
            step(30);
        }
        EXPECT_EQ(shower.getShown(), nullptr) << "seen to its end";

        ProfileWriter::getInstance().flush();
        // The level's autosave may meet the room first, on its own thread: the capture is already on.
        ProfileWriter::getInstance().flush();
        testing::internal::CaptureStderr();
        disk.empty();
        user->commitSetting();
        user->commitSetting();
        const int coins = user->getCoin();
        said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(said, "works again"), 1) << said;
        step();
        ASSERT_NE(shower.getShown(), nullptr);
        words.clear();
        texts(shower.getShown(), words);
        EXPECT_NE(words.find("Your progress is saved again."), std::string::npos) << words;
        user->setCoin(0);
        user->loadSetting();
        EXPECT_EQ(user->getCoin(), coins) << "the save that met room again holds every coin";
        if (c.inLevel) {
            step(static_cast<int>((NoticeNote::SHOWN_SECONDS + NoticeNote::FADE_SECONDS) * 60) + 2);
        } else {
            step(30);
            tapNode(firstButton(shower.getShown()));
            step(30);
        }
    }
    EnemyWaves::setEnemyTypesSource(nullptr);
}
