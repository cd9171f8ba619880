#pragma once
// Contacts and combat: what happens when two bodies begin to touch, and bomb damage.
#include <string>

namespace ve {
class Node;
class PhysicsContact;
}  // namespace ve
class GameHud;
class LevelEnd;
class LevelEntities;
class PauseFlow;
class UserModel;
struct LevelStage;

/// Hears the physics world's contacts on the stage's layer and applies the combat rules: a
/// projectile hits an enemy, an enemy strikes the player, the player picks up a coin; and a bomb
/// that bursts near the player hurts it. Contacts are ignored while the level is paused.
class ContactRules {
public:
    ContactRules(const LevelStage& stage, LevelEntities& entities, GameHud& hud, const PauseFlow& flow, LevelEnd& end);
    ContactRules(const ContactRules&) = delete;
    ContactRules& operator=(const ContactRules&) = delete;

    /// Starts hearing the contacts (a listener with the stage layer's scene-graph priority).
    void listen();
    bool onContactBegin(ve::PhysicsContact& contact);
    /// A bomb burst at x: hurts the player by power when within half its width (then 1 s immune).
    bool checkBombNearPlayer(float x, int power);
    /// The explosion animation at (x, y) on the stage.
    void addExplosion(float x, float y);
    /// A particle burst from the file at (x, y) in parent, scaled.
    void addParticle(const std::string& file, float x, float y, ve::Node* parent, float scale);

private:
    void onWeaponHit(ve::Node* a, ve::Node* b);
    void onEnemyStrike(ve::Node* a, ve::Node* b);
    void onCoinPickUp(ve::Node* coin);

    const LevelStage& stage_;
    LevelEntities& entities_;
    GameHud& hud_;
    const PauseFlow& flow_;
    LevelEnd& end_;
    UserModel* userModel_;
};
