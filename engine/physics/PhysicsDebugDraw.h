#pragma once
// Outlines of a backend world's fixtures, drawn over the scene when a world's debug drawing is on.
// Engine internals.
class b2World;

namespace ve {

class Node;
class Renderer;

/// Draws every fixture of the world as outlines in world points (disabled bodies in grey).
void drawPhysicsOutlines(const b2World& world, Renderer& renderer);

/// A node that draws the outlines of the world above everything else of its scene.
Node* createPhysicsDebugNode(const b2World& world);

}  // namespace ve
