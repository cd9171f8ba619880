#pragma once
// The bombs of the bomber and the bomb bat: they hurt only through the scene's check where they land.

namespace ve {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace ve

class GameScene;

/// The game scene when node is it, else null (bombs only explode for real on the game layer).
GameScene* asGameScene(ve::Node* node);

/// Runs the flight on a bomb already added to its parent; when the flight ends the bomb stops,
/// and on the game scene plays "bomb_explosion.mp3", shows an explosion and lets the scene check
/// the player with power; then it is removed.
void launchBomb(ve::Sprite* bomb, ve::FiniteTimeAction* flight, int power);
