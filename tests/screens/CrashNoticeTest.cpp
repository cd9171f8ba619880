// After a crash the next start says once, on the first menu screen, that the game stopped and
// where its report is, with a button that opens the report's folder.
#include <filesystem>
#include <fstream>

#include "ScreensFixture.h"
#include "app/crash/CrashNotice.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "screens/SelectLevelScene.h"
#include "screens/StoreNoticePopUp.h"
#include "util/NoticeQueue.h"
#include "util/UiKit.h"

namespace {

StoreNoticePopUp* popUpOn(ve::Node* screen) {
    for (ve::Node* child : screen->getChildren())
        if (auto* notice = dynamic_cast<StoreNoticePopUp*>(child)) return notice;
    return nullptr;
}

/// Every label text and every button below node, depth first.
void collect(ve::Node* node, std::vector<std::string>& texts, std::vector<ve::ui::Button*>& buttons) {
    for (ve::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<ve::Label*>(child)) texts.push_back(label->getString());
        if (auto* button = dynamic_cast<ve::ui::Button*>(child)) buttons.push_back(button);
        collect(child, texts, buttons);
    }
}

}  // namespace

TEST_F(ScreensTest, ACrashIsToldOnceWithWhereItsReportIsAndAButtonToOpenIt) {
    const std::string data = ve::FileUtils::getInstance().getWritablePath();
    const std::string report = data + "crash-20270103-120000";
    std::filesystem::create_directories(report);
    std::ofstream(report + "/run.replay") << "velmora-replay 1\n";
    ASSERT_TRUE(postCrashNoticeOnce(data));
    EXPECT_FALSE(postCrashNoticeOnce(data)) << "told once, in this run and the next";

    auto* screen = SelectLevelScene::create();
    harness_->runScene(uikit::sceneWith(screen));
    step(30);
    StoreNoticePopUp* notice = popUpOn(screen);
    ASSERT_NE(notice, nullptr);
    std::vector<std::string> texts;
    std::vector<ve::ui::Button*> buttons;
    collect(notice, texts, buttons);
    EXPECT_NE(std::find(texts.begin(), texts.end(), report), texts.end()) << "the report's folder is shown";
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getTitleText(), "OK");
    EXPECT_EQ(buttons[1]->getTitleText(), "OPEN FOLDER");
    for (ve::ui::Button* button : buttons) {
        ASSERT_NE(button->getTitleLabel(), nullptr);
        EXPECT_LE(button->getTitleLabel()->getContentSize().width, button->getContentSize().width)
            << button->getTitleText() << " fits its button";
    }

    // The folder button acts and leaves the notice up; OK closes it.
    bool opened = false;
    Notice tried = crashNoticeFor(report);
    tried.action = [&] { opened = true; };
    auto* other = SelectLevelScene::create();
    harness_->runScene(uikit::sceneWith(other));
    step(2);
    auto* own = StoreNoticePopUp::create(tried);
    ASSERT_NE(own, nullptr);
    own->retain();  // kept past its closing, to ask it
    other->addChild(own, 2000);
    step(30);
    std::vector<std::string> ownTexts;
    std::vector<ve::ui::Button*> ownButtons;
    collect(own, ownTexts, ownButtons);
    ASSERT_EQ(ownButtons.size(), 2u);
    tapNode(ownButtons[1]);
    step(30);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(own->isNoticeDone());
    tapNode(ownButtons[0]);
    step(30);
    EXPECT_TRUE(own->isNoticeDone());
    own->release();
}
