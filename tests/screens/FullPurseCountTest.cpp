// The coin counts of the daily gift, the coin store and the level-complete screen on a full purse:
// in float the gift's and the store's counts stopped moving short of the balance and ran for ever,
// and the level-complete count converted a value past INT_MAX to int (undefined behaviour).
#include <climits>
#include <functional>
#include <string>

#include "ScreensFixture.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "screens/BuyCoinScene.h"
#include "screens/CompleteLevelScene.h"
#include "screens/LoadingScene.h"

namespace {

/// Whether a label shows text; a label showing a negative number is counted in negatives.
bool showsText(ve::Node* node, const std::string& text, int& negatives) {
    bool found = false;
    if (auto* label = dynamic_cast<ve::Label*>(node)) {
        found = label->getString() == text;
        if (!label->getString().empty() && label->getString()[0] == '-') ++negatives;
    }
    for (ve::Node* child : node->getChildren()) found = showsText(child, text, negatives) || found;
    return found;
}

}  // namespace

TEST_F(ScreensTest, CoinCountsEndOnAFullPurse) {
    const std::string full = std::to_string(INT_MAX);
    UserModel* user = UserModel::getInstance();
    struct Case {
        const char* screen;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"daily gift",
         [&] {
             user->setCoin(INT_MAX - 100);
             ve::KeyValueStore::getInstance().setStringForKey(
                 UserDataController::SAVE_KEY, UserDataController::getInstace()->writeUserData(user, "1", "1", "2000"));
             harness_->runScene(LoadingScene::createScene());
         }},
        {"coin store",
         [&] {
             user->setCoin(INT_MAX);
             harness_->runScene(BuyCoinScene::createScene());
             step(2);
             ASSERT_NE(screen<BuyCoinScene>(), nullptr);
             screen<BuyCoinScene>()->onUserBuyCoin(500);
         }},
        {"level complete",
         [&] {
             user->setCoin(INT_MAX);
             harness_->runScene(CompleteLevelScene::createScene());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        int negatives = 0;
        EXPECT_GT(stepUntil([&] { return showsText(harness_->runningScene(), full, negatives); }, 60 * 20), 0);
        for (int frame = 0; frame < 60; ++frame) {
            step();
            showsText(harness_->runningScene(), full, negatives);
        }
        EXPECT_EQ(negatives, 0) << "the count wrapped";
    }
}
