// Coins earned in play on a purse that is already full: the balance stays at the top instead of
// wrapping into a negative one (undefined behaviour) that the next save writes as 0.
#include <climits>

#include "SceneFixture.h"
#include "data/UserModel.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/Ninja.h"

TEST_F(GameSceneTest, AFullPurseStaysFullWhenAnEnemyDiesAndACoinIsPickedUp) {
    start({0});
    ASSERT_GT(waitForRelease(), 0);
    UserModel* user = UserModel::getInstance();
    user->setCoin(INT_MAX);
    firstEnemy()->onNinjaGetHit(30);
    EXPECT_EQ(user->getCoin(), INT_MAX);

    const std::size_t before = scene_->getEntities().getItemList().size();
    GemController::getInstance()->setGemCount(1);
    GemController::getInstance()->generateGem(GEM_TYPE_0, 0.5f * width(), 0);
    ASSERT_EQ(scene_->getEntities().getItemList().size(), before + 1);
    ve::PhysicsBody* coin = scene_->getEntities().getItemList()[before]->getSprite()->getPhysicsBody();
    ve::PhysicsBody* me = player()->getSprite()->getPhysicsBody();
    ASSERT_TRUE(coin && me && !coin->getShapes().empty() && !me->getShapes().empty());
    ve::PhysicsContact contact(me->getShapes().front().get(), coin->getShapes().front().get());
    scene_->getContacts().onContactBegin(contact);
    EXPECT_EQ(user->getCoin(), INT_MAX);
}
