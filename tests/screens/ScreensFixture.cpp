/*
 * Gives a screen test a started engine with a known player, and turns recorded host calls and log
 * lines into values a test can compare. startAt does the whole setup and may be called again
 * within a test: the first call makes the harness, later ones restart it. Player and level are
 * written after that start, which would otherwise reset them. Host calls pile up until clearHost,
 * and log lines in lines_ until a test clears it.
 */
#include "ScreensFixture.h"

#include "data/AssetFolders.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "host/Host.h"
#include "host/recording/RecordingHost.h"
#include "screens/GameResourceManager.h"

void ScreensTest::SetUp() { startAt(ve::Size(1920, 1080)); }

void ScreensTest::startAt(ve::Size visible) {
    if (harness_)
        harness_->start(visible);  // every shared state from its start
    else
        harness_ = std::make_unique<Harness>(visible);
    ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
    ve::setLogSink([this](const std::string&, const std::string&, const std::string& text) { lines_.push_back(text); });
    // A player past the first start, with some coins and a first level of three stars.
    UserModel* user = UserModel::getInstance();
    user->setCoin(100);
    user->setPlayerBlood(35);
    user->setMaxOpenLv(1);
    user->setLevel_stars({9});
    user->setIsFirstOpen(false);
    user->setIsRewardedVideoAdReady(false);
    LevelModel::getInstance()->setLevel(1);
    PhysicsShapeCache::getInstance()->addShapesWithFile(PhysicsShapeCache::BODY_FILE);
}

void ScreensTest::TearDown() { harness_.reset(); }

void ScreensTest::settleLoads() { ve::Director::getInstance()->getTextureCache()->waitForAsyncDecodes(); }

void ScreensTest::tapNode(ve::Node* node) {
    ASSERT_NE(node, nullptr);
    const ve::Size size = node->getContentSize();
    // The centre is worked out in the node's own space and then converted, so the tap follows the
    // node's position and scale.
    harness_->tap(node->convertToWorldSpace(ve::Vec2(size.width * 0.5f, size.height * 0.5f)));
}

// A cast to a reference throws when the current host is of another kind, so a wrong setup fails at
// once.
RecordingHost& ScreensTest::host() const { return dynamic_cast<RecordingHost&>(Host::current()); }

std::vector<std::string> ScreensTest::events() const {
    std::vector<std::string> names;
    for (const HostCall& call : host().getCalls())
        if (call.method == "logEventWithFirebase") names.push_back(call.argument);
    return names;
}

std::vector<std::string> ScreensTest::hostCalls() const {
    std::vector<std::string> calls;
    // A call without an argument is listed by its method alone, with no trailing space.
    for (const HostCall& call : host().getCalls())
        calls.push_back(call.argument.empty() ? call.method : call.method + " " + call.argument);
    return calls;
}

void ScreensTest::clearHost() const { host().clearCalls(); }

bool ScreensTest::logged(const std::string& text) const {
    // The whole line must match, not a part of it.
    for (const std::string& line : lines_)
        if (line == text) return true;
    return false;
}
