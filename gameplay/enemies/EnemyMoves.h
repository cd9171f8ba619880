#pragma once
// The moves every walking enemy shares, whether it is a Ninja itself or holds one.
#include <functional>

class Ninja;
namespace ve {
class Node;
}

/// Seconds a frame of an enemy's attack animation.
constexpr float ENEMY_ATTACK_DELAY = 0.08f;

/// Stops enemy's actions and walks it at 1.2 × v0 with the looping walk animation (12 pictures
/// prefix + i, 0.05 s each).
void startEnemyWalk(Ninja& enemy, float v0, const char* animation, const char* prefix);
/// The start of a strike: the sword sound, the attack flag, enemy's actions stopped and the attack
/// animation (frames pictures, ENEMY_ATTACK_DELAY s each). False, with nothing done, while a strike
/// is under way.
bool startEnemyStrike(Ninja& enemy, const char* animation, const char* prefix, int frames);
/// Calls done after seconds through an action on node's parent, so that stopping node's own
/// actions (as its death animation does) cannot cancel it; nothing when node has no parent.
void afterOnParent(ve::Node* node, float seconds, std::function<void()> done);
