// Files that arrive while the game runs: waiting for them, and finding them once they are here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/base/EngineReset.h"
#include "engine/files/FileDelivery.h"
#include "engine/files/FileUtils.h"

using testfiles::TempDir;
using testfiles::writeFile;
using ve::FileDelivery;
using ve::FileUtils;

namespace {

/// A fetcher that keeps what it was asked for; the test lets each fetch finish when it likes.
class FileDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A single root and a single sub-folder, so the bare name Walk_1.png and the pack path
        // image/enemy/Walk_1.png mean the same file.
        FileUtils::getInstance().setSearchPaths({dir_.path()});
        FileUtils::getInstance().setSearchResolutionsOrder({"image/enemy"});
        // With trusted listings a file that lands after a folder was listed stays unseen until the
        // cache is purged. A delivery therefore has to refresh the lookup for these tests to pass.
        FileUtils::getInstance().setListingsTrusted(true);
    }
    // Both singletons outlive the fixture, and the fetcher holds a pointer to it, so their state
    // is reset before the fixture goes.
    void TearDown() override { ve::resetEngineState(); }
    void deliverLater(const std::vector<std::string>& coming) {
        // Nothing is fetched here. The two lists grow together, so pending_[i] finishes the
        // request in asked_[i], and a test decides when to call it.
        FileDelivery::getInstance().setFetcher(
            [this](const std::vector<std::string>& names, std::function<void()> done) {
                asked_.push_back(names);
                pending_.push_back(std::move(done));
            },
            coming);
    }
    TempDir dir_;
    std::vector<std::vector<std::string>> asked_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace

TEST_F(FileDeliveryTest, WithNothingComingEverythingIsReadyAtOnce) {
    int ready = 0;
    // The callback has to run before whenPresent returns, as the count is checked on the very next
    // line.
    FileDelivery::getInstance().whenPresent({"a.png", "image/b.png"}, [&] { ++ready; });
    EXPECT_EQ(ready, 1) << "no fetcher: every file is there from the start";
    deliverLater({"image/enemy/Walk_1.png"});
    // Files are now on their way, but a.png is not among them, so this neither waits nor reaches
    // the fetcher.
    FileDelivery::getInstance().whenPresent({"a.png"}, [&] { ++ready; });
    EXPECT_EQ(ready, 2);
    EXPECT_TRUE(asked_.empty());
}

TEST_F(FileDeliveryTest, ComingFilesAreWaitedForThenFoundThoughLookedUpBefore) {
    deliverLater({"image/enemy/Walk_1.png", "image/enemy/Walk_2.png"});
    auto& delivery = FileDelivery::getInstance();
    EXPECT_TRUE(delivery.isComing("Walk_1.png")) << "by bare name";
    EXPECT_TRUE(delivery.isComing("image/enemy/Walk_2.png")) << "by its path in the pack";
    EXPECT_EQ(delivery.present({"here.png", "Walk_1.png", "there.png"}),
              (std::vector<std::string>{"here.png", "there.png"}));
    // This early miss matters: it makes the lookup list the folder while the file is absent, and
    // that answer must not outlive the delivery.
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename("Walk_1.png"), "") << "looked up before it came";

    int ready = 0;
    // Neither file is on disk. The list of coming files alone decides what to wait for, so
    // here.png counts as present and is not asked for.
    delivery.whenPresent({"here.png", "Walk_1.png"}, [&] { ++ready; });
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], std::vector<std::string>{"Walk_1.png"}) << "only what is still to come is asked for";
    EXPECT_EQ(ready, 0);

    // The file must be in place before the fetch is declared done, because the waiting callback
    // runs inside that call and may look the file up.
    writeFile(dir_ / "image/enemy/Walk_1.png", "picture");
    pending_[0]();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(delivery.isComing("Walk_1.png"));
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename("Walk_1.png"), dir_ / "image/enemy/Walk_1.png");
    EXPECT_TRUE(delivery.isComing("Walk_2.png")) << "a file not asked for is still to come";

    // The reference taken at the top is used again after the reset, so the singleton has to be
    // cleared in place.
    ve::resetEngineState();
    EXPECT_FALSE(delivery.isComing("Walk_2.png")) << "a new process's state";
}
