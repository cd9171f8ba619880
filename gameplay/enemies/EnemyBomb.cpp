/*
 * Carries a bomb along its flight and settles the landing: on the game scene it explodes and may
 * hurt the player, elsewhere it just disappears.
 */
#include "gameplay/enemies/EnemyBomb.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "gameplay/GameScene.h"
#include "util/GameLog.h"

GameScene* asGameScene(ve::Node* node) { return dynamic_cast<GameScene*>(node); }

void launchBomb(ve::Sprite* bomb, ve::FiniteTimeAction* flight, int power) {
    if (!bomb || !flight) return;
    auto land = ve::CallFunc::create([bomb, power] {
        // Also ends endless actions such as the bomber's spin.
        bomb->stopAllActions();
        if (GameScene* scene = asGameScene(bomb->getParent())) {
            ve::AudioPlayer::getInstance().playEffect("bomb_explosion.mp3", false, 1.0f, 0.0f, 1.0f);
            scene->getContacts().addExplosion(bomb->getPositionX(), bomb->getPositionY());
            scene->getContacts().checkBombNearPlayer(bomb->getPositionX(), power);
        }
        GAME_LOG("remove bomb...");
        // Comes last, because the steps above still need the bomb's parent and position.
        bomb->removeFromParent();
    });
    bomb->runAction(ve::Sequence::create({flight, land}));
}
