// Weapon buttons: three shots, the reload with its growing fill, and the shop stock rule.
#include <vector>

#include "EntityTestWorld.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/ShopStock.h"
#include "gameplay/entities/WeaponButton.h"
#include "util/WeaponDelegate.h"

namespace {

using gptest::EntityTest;

// Notes the button of each shot that reaches the delegate, so a refused touch shows up as an
// unchanged count. The pointers are borrowed.
struct FireRecorder : WeaponDelegate {
    std::vector<WeaponButton*> shots;
    void onWeaponFire(WeaponButton* button) override { shots.push_back(button); }
};

// Divides evenly into the 30 steps of a five-second reload, 4 units each.
constexpr int BUTTON_WIDTH = 120;

class WeaponButtonTest : public EntityTest {
protected:
    // The pictures come first because initWithType takes their names from the type. The button
    // joins the scene so that touches reach it and stepped frames advance its reload.
    void SetUp() override {
        EntityTest::SetUp();
        picture("Bullet_2_btn.png", BUTTON_WIDTH, 90);
        picture("Bullet_2_btn_disable.png", BUTTON_WIDTH, 90);
        button_ = WeaponButton::initWithType(WEAPON_BUTTON_GREEN);
        ASSERT_NE(button_, nullptr);
        button_->setDelegate(&recorder_);
        button_->getButton()->setPosition(500, 300);
        scene()->addChild(button_->getButton());
    }
    // The button is prepared and destroyed while its scene still exists, and before recorder_,
    // which it points to as delegate. Members are destroyed in reverse order, so without the reset
    // recorder_ would go first.
    void TearDown() override {
        button_->prepareRemove();
        button_.reset();
        EntityTest::TearDown();
    }
    // Calls the handler directly and bypasses touch dispatch, so whether a shot fires depends on
    // the button's own state.
    void shoot(int times) {
        for (int i = 0; i < times; ++i) button_->onTouchEnded();
    }
    /// Width of the reload fill, or -1 when there is none.
    float fillWidth() const {
        ve::Node* fill = button_->getButton()->getChildByName(WeaponButton::REVISE_SPRITE);
        return fill ? fill->getContentSize().width : -1;
    }
    std::unique_ptr<WeaponButton> button_;
    FireRecorder recorder_;
};

TEST_F(WeaponButtonTest, MadeFromItsTypesPictures) {
    EXPECT_EQ(button_->getType(), WEAPON_BUTTON_GREEN);
    EXPECT_EQ(button_->getEnableImg(), "Bullet_2_btn.png");
    EXPECT_EQ(button_->getDisableImg(), "Bullet_2_btn_disable.png");
    EXPECT_EQ(button_->getAge(), 3);
    EXPECT_EQ(button_->getReviseTime(), 10);
    // The types run from 0 to 4, so 5 is the first invalid value.
    EXPECT_EQ(WeaponButton::initWithType(static_cast<WEAPON_BUTTON_TYPE>(5)), nullptr);
    // Starts with a different weapon, so the check below proves that the call wrote its result.
    WEAPON_TYPE fired = WEAPON_BLAST;
    EXPECT_TRUE(weaponTypeForButton(WEAPON_BUTTON_ORANGE, &fired));
    EXPECT_EQ(fired, WEAPON_ORANGE_BULLET);
    EXPECT_FALSE(weaponTypeForButton(7, &fired));
}

TEST_F(WeaponButtonTest, ATouchEndingOnTheButtonFires) {
    ve::EventDispatcher* input = ve::Director::getInstance()->getEventDispatcher();
    // The point is the position SetUp gave the button. Unlike shoot(), this goes through the
    // dispatcher.
    input->dispatchTouchBegan(ve::Vec2(500, 300));
    input->dispatchTouchEnded(ve::Vec2(500, 300));
    EXPECT_EQ(recorder_.shots.size(), 1u);
    EXPECT_EQ(recorder_.shots.front(), button_.get());
}

TEST_F(WeaponButtonTest, ThreeShotsThenATenSecondReloadThenThreeMore) {
    shoot(3);
    EXPECT_EQ(recorder_.shots.size(), 3u);
    // Age goes from 3 shots to -1, the mark of a running reload, without resting at 0.
    EXPECT_EQ(button_->getAge(), -1);  // the third shot starts the reload at once
    EXPECT_TRUE(logged("platform", "wait for revise"));
    shoot(1);
    EXPECT_EQ(recorder_.shots.size(), 3u);

    // 599 frames, one short of ten seconds at 60 a second. The shot tried here must be refused
    // without restarting the reload, which ends on the very next frame.
    stepFrames(10 * 60 - 1);
    shoot(1);
    EXPECT_EQ(recorder_.shots.size(), 3u);
    EXPECT_EQ(button_->getAge(), -1);
    stepFrames(1);
    EXPECT_EQ(button_->getAge(), 3);
    EXPECT_EQ(fillWidth(), -1);  // the fill is gone
    EXPECT_EQ(button_->getButton()->getNumberOfRunningActions(), 0u);
    shoot(3);
    EXPECT_EQ(recorder_.shots.size(), 6u);
}

TEST_F(WeaponButtonTest, FillGrowsSixTimesASecondAndNeverReachesTheFullWidth) {
    // Five seconds at six redraws make 30 steps, one every 10 frames, each adding 120 / 30 = 4
    // units.
    button_->setReviseTime(5);
    shoot(3);
    std::vector<float> widths;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        stepFrames(1);
        if (button_->getAge() != -1) break;
        const float width = fillWidth();
        // Keeps a width only when it changes; -1, meaning no fill, is left out.
        if (width >= 0 && (widths.empty() || width != widths.back())) widths.push_back(width);
        EXPECT_LT(width, BUTTON_WIDTH);
    }
    EXPECT_EQ(button_->getAge(), 3);
    // Six redraws a second, the k-th showing k / (5 × 6) of the picture's width.
    ASSERT_GE(widths.size(), 28u);
    // For example widths[1] is 4 and widths[27] is 108. Index 0 is the fill as first drawn and is
    // not compared.
    for (std::size_t k = 1; k < widths.size(); ++k) EXPECT_NEAR(widths[k], BUTTON_WIDTH * k / 30.0f, 0.01f) << k;
    // Holds only if every counted redraw gave a new width.
    EXPECT_EQ(button_->getLoaded(), static_cast<int>(widths.size()));
}

TEST_F(WeaponButtonTest, AReloadOfZeroSecondsStillTakesOneSecond) {
    // Zero is raised to one second: frame 59 is still reloading and frame 60 ends it.
    button_->setReviseTime(0);
    shoot(3);
    stepFrames(59);
    EXPECT_EQ(button_->getAge(), -1);
    stepFrames(1);
    EXPECT_EQ(button_->getAge(), 3);
}

class ShopStockTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // Buttons are stored in type order, so a type doubles as an index into buttons_.
        for (int type = 0; type < WEAPON_BUTTON_COUNT; ++type) {
            picture(weaponButtonDef(type)->enableImg, 60, 60);
            owned_.push_back(WeaponButton::initWithType(static_cast<WEAPON_BUTTON_TYPE>(type)));
            // A borrowed pointer; it stays valid when owned_ grows, because the button itself does
            // not move.
            buttons_.push_back(owned_.back().get());
            ASSERT_NE(buttons_.back(), nullptr);
        }
        picture("Run_000.png", 100, 120);
        player_ = Ninja::initWithFile("Run_000.png");
    }
    void TearDown() override {
        // The borrowed pointers go before the buttons they point to.
        buttons_.clear();
        owned_.clear();
        player_.reset();
        EntityTest::TearDown();
    }
    void apply(const std::vector<int>& counts) {
        applyShopStock(counts, buttons_.data(), static_cast<int>(buttons_.size()), player_.get());
    }
    /// Reload of each button type, then rocket, green, laser, fire, red power.
    std::vector<int> state() const {
        std::vector<int> values;
        for (WeaponButton* button : buttons_) values.push_back(button->getReviseTime());
        for (int power : {player_->getRocketPower(), player_->getGreenPower(), player_->getLaserPower(),
                          player_->getFirePower(), player_->getRedPower()})
            values.push_back(power);
        return values;
    }
    /// The buttons, owned and as the shop stock takes them.
    std::vector<std::unique_ptr<WeaponButton>> owned_;
    std::vector<WeaponButton*> buttons_;
    std::unique_ptr<Ninja> player_;
};

TEST_F(ShopStockTest, EachItemChangesItsOwnButtonOrPowerAndApplyingTwiceIsTheSame) {
    //                 green rocket red orange laser | rocket green laser fire red
    const std::vector<int> base = {10, 10, 10, 10, 10, 30, 28, 15, 25, 20};
    struct Case {
        int item;
        int index;
        int value;
    };
    // Shop order differs from state() order, so each item names its slot: item 0 halves the rocket
    // reload at index 1, item 6 doubles the red power at index 9 from 20 to 40.
    const Case cases[] = {
        {0, 1, 5},  {1, 3, 5},  {2, 0, 5},  {3, 2, 5},  {4, 4, 5},   // loading_rocket ... loading_laser
        {5, 5, 60}, {6, 9, 40}, {7, 6, 56}, {8, 8, 50}, {9, 7, 30},  // power_rocket ... power_laser
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shopItemDef(c.item)->name);
        std::vector<int> counts(10, 0);
        counts[c.item] = 2;  // buying twice counts as once
        std::vector<int> expected = base;
        expected[c.index] = c.value;
        apply(counts);
        // Comparing the whole list also catches an item that changes a slot not its own.
        EXPECT_EQ(state(), expected);
        apply(counts);  // a resume applies the stock again
        EXPECT_EQ(state(), expected);
        // With nothing bought the base values return, so each call sets values afresh and does not
        // build on the last.
        apply(std::vector<int>(10, 0));
        EXPECT_EQ(state(), base);
    }
}

TEST_F(ShopStockTest, StockBoughtDuringAPauseTakesEffectOnResumeAndManyResumesChangeNothing) {
    std::vector<int> counts(10, 0);
    counts[0] = 1;  // the rocket reloads faster; its power is untouched
    apply(counts);
    EXPECT_EQ(buttons_[WEAPON_BUTTON_ROCKET]->getReviseTime(), 5);
    EXPECT_EQ(player_->getRocketPower(), 30);
    counts[5] = 1;  // bought in the shop while paused
    // Six resumes leave the rocket power at 60; doubling the current value each time would run
    // away.
    for (int resume = 0; resume < 6; ++resume) apply(counts);
    EXPECT_EQ(buttons_[WEAPON_BUTTON_ROCKET]->getReviseTime(), 5);
    EXPECT_EQ(player_->getRocketPower(), 60);
    // A short list (or none) counts as nothing bought; null entries are skipped.
    applyShopStock({1}, nullptr, 0, player_.get());
    // The list ends before item 5, so the power upgrade counts as not bought and 60 falls back to
    // 30, even with no buttons passed.
    EXPECT_EQ(player_->getRocketPower(), 30);
    // The reverse case: no player, yet the buttons are still reset to ten seconds.
    applyShopStock({}, buttons_.data(), static_cast<int>(buttons_.size()), nullptr);
    EXPECT_EQ(buttons_[WEAPON_BUTTON_ROCKET]->getReviseTime(), 10);
}

}  // namespace
