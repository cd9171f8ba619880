// The player is told once, on the level screen, that saved progress could not be read (and where
// the old file was kept) or that progress will not be saved.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ScreensFixture.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "util/NoticeQueue.h"
#include "util/UiKit.h"
#include "screens/LoadingScene.h"
#include "screens/NoticeShower.h"
#include "screens/SelectLevelScene.h"
#include "screens/StoreNoticePopUp.h"

namespace {

// Only direct children are searched, so a popup counts only when it hangs on the screen node
// itself. Null means no notice, and the tests rely on that to prove that it closed or never came.
StoreNoticePopUp* noticeOn(ve::Node* screen) {
    for (ve::Node* child : screen->getChildren())
        if (auto* notice = dynamic_cast<StoreNoticePopUp*>(child)) return notice;
    return nullptr;
}

/// Every label text and the first button below node (depth first).
void collect(ve::Node* node, std::vector<std::string>& texts, ve::ui::Button*& button) {
    for (ve::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<ve::Label*>(child)) texts.push_back(label->getString());
        // The "!button" test keeps the first hit: a child is looked at before its own descendants,
        // and later buttons change nothing. The caller must therefore pass in a null pointer.
        if (auto* found = dynamic_cast<ve::ui::Button*>(child); found && !button) button = found;
        collect(child, texts, button);
    }
}

}  // namespace

TEST_F(ScreensTest, EachStoreStateHasItsNotice) {
    using ve::StoreState;
    const struct {
        StoreState state;
        const char* says;  ///< "" for no notice
    } cases[] = {
        {StoreState::FINE, ""},
        {StoreState::RECOVERED, "could not be read"},
        {StoreState::READ_ONLY, "will not be saved"},
        {StoreState::MEMORY_ONLY, "will not be saved"},
    };
    for (const auto& c : cases) {
        // Only RECOVERED gets a path, so the keptFile check below covers both cases: the path is
        // handed through for that state, and the field stays empty for the other three.
        const ve::StoreStatus status{c.state, c.state == StoreState::RECOVERED ? "/data/userdata-damaged-1.sqlite" : "",
                                     "why"};
        const StoreNotice notice = storeNoticeFor(status);
        // An empty title stands for "no notice". For FINE both sides are true; for the other three
        // both must be false, and then the message is searched for its phrase.
        EXPECT_EQ(notice.title.empty(), *c.says == '\0') << static_cast<int>(c.state);
        if (*c.says) {
            EXPECT_NE(notice.message.find(c.says), std::string::npos) << notice.message;
        }
        EXPECT_EQ(notice.keptFile, status.setAsidePath);
    }
}

TEST_F(ScreensTest, ADamagedStoreIsToldOnceOnTheLevelScreenWithWhereTheCopyIs) {
    // The old instance is dropped before the file is overwritten, so the store opened next meets
    // 5000 '#' characters instead of a database.
    ve::KeyValueStore::resetInstance();
    std::ofstream(ve::FileUtils::getInstance().getWritablePath() + "userdata.sqlite") << std::string(5000, '#');
    testing::internal::CaptureStderr();
    auto* first = SelectLevelScene::create();
    testing::internal::GetCapturedStderr();
    harness_->runScene(uikit::sceneWith(first));
    step(30);

    StoreNoticePopUp* notice = noticeOn(first);
    ASSERT_NE(notice, nullptr);
    std::vector<std::string> texts;
    ve::ui::Button* ok = nullptr;
    collect(notice, texts, ok);
    // The expected path comes from the store's own status, so the test holds whatever name the
    // copy was given. It must be non-empty before the search, or a blank label could match it.
    const std::string kept = ve::KeyValueStore::getInstance().getStatus().setAsidePath;
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_NE(std::find(texts.begin(), texts.end(), kept), texts.end()) << "the copy's path is shown";
    ASSERT_NE(ok, nullptr);
    tapNode(ok);
    step(30);
    EXPECT_EQ(noticeOn(first), nullptr) << "OK closes it";

    // The store is not reset between the two screens, so this one meets the same damaged-store
    // case. The missing popup shows that the answer given on the first screen still holds.
    auto* again = SelectLevelScene::create();
    harness_->runScene(uikit::sceneWith(again));
    step(2);
    EXPECT_EQ(noticeOn(again), nullptr) << "told once";
}

// A store that another program kept locked froze the start for ten seconds with nothing on screen.
// The loading screen is up at once, says why it waits after a second, and goes on once the lock goes.
TEST_F(ScreensTest, ALockedStoreIsWaitedForWithTheLoadingScreenSayingSo) {
    const std::string path = ve::FileUtils::getInstance().getWritablePath() + "userdata.sqlite";
    // This write makes the store create a real database file first. The reset then lets go of it,
    // so that the raw connection below can take the lock.
    ve::KeyValueStore::getInstance().setStringForKey("SAVE_DATA", "");
    ve::KeyValueStore::resetInstance();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, and it is held until the
    // COMMIT further down.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The clock starts before the scene does, so the measured time is never shorter than the
    // screen's own wait and the one second lower bound stays fair.
    const auto start = std::chrono::steady_clock::now();
    harness_->runScene(LoadingScene::createScene());
    auto* loading = screen<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // Labels with a '%' are passed over, and rfind(text, 0) == 0 means "starts with". The lambda
    // looks the screen up on each call, so it may only be used while the loading screen is
    // running.
    const auto caption = [this] {
        for (ve::Node* child : screen<LoadingScene>()->getChildren())
            if (auto* label = dynamic_cast<ve::Label*>(child);
                label && label->getString().find('%') == std::string::npos)
                if (label->getString().rfind("Loading", 0) == 0 || label->getString().rfind("Waiting", 0) == 0)
                    return label->getString();
        return std::string();
    };
    EXPECT_EQ(caption(), LoadingScene::LOADING_CAPTION);
    const std::string waiting = "Waiting for the saved game\u2026";
    // The wait runs in real time, hence the sleep next to each step. After five seconds the loop
    // gives up, and the comparison below fails instead of the test hanging.
    while (caption() != waiting && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(caption(), waiting);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "not before a second";
    // This has to be checked before the COMMIT, while the other connection still holds the lock.
    EXPECT_FALSE(ve::KeyValueStore::isReady());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // stepUntil gives -1 when its frames run out, so a positive count means that the loading
    // screen left. The short sleep gives the opening of the store real time between frames.
    const int frames = stepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return screen<LoadingScene>() == nullptr;
    });
    EXPECT_GT(frames, 0) << "the screen goes on once the store opened";
    // FINE shows that a lock is only waited for: the store was neither set aside as damaged nor
    // replaced by one in memory.
    EXPECT_EQ(ve::KeyValueStore::getInstance().getStatus().state, ve::StoreState::FINE);
}

// The notice about a store set aside showed only on level select. It now shows on the first screen,
// and when that screen goes before the player answered it, again on the next one, until OK.
TEST_F(ScreensTest, AStoreNoticeShowsOnTheFirstScreenAndFollowsUntilAnswered) {
    ve::KeyValueStore::resetInstance();
    std::ofstream(ve::FileUtils::getInstance().getWritablePath() + "userdata.sqlite") << std::string(5000, '#');
    NoticeShower& shower = NoticeShower::getInstance();
    shower.install();
    testing::internal::CaptureStderr();
    harness_->runScene(LoadingScene::createScene());
    step(2);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(screen<LoadingScene>(), nullptr);
    ASSERT_NE(dynamic_cast<StoreNoticePopUp*>(shower.getShown()), nullptr);
    EXPECT_EQ(shower.getShown()->getParent(), screen<LoadingScene>()) << "on the first screen";

    // Nobody taps OK here, so the loading screen leaves with its notice unanswered, which is the
    // case under test.
    ASSERT_GT(stepUntil([this] { return screen<LoadingScene>() == nullptr; }), 0);
    step(2);
    ASSERT_NE(shower.getShown(), nullptr) << "shown again on the next screen";
    // The next screen may be the daily gift or level select, so the parent is compared with the
    // running scene's first child and not with a named type.
    EXPECT_EQ(shower.getShown()->getParent(), harness_->runningScene()->getChildren().front());
    step(30);
    // The popup is fetched again after the change of screen, because one that hung on the loading
    // screen may have gone with it.
    ve::Node* shown = shower.getShown();
    std::vector<std::string> texts;
    ve::ui::Button* ok = nullptr;
    collect(shown, texts, ok);
    tapNode(ok);
    step(30);
    EXPECT_EQ(shower.getShown(), nullptr);
    EXPECT_TRUE(NoticeQueue::getInstance().isEmpty()) << "told once";
}
