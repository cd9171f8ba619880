#pragma once
// Outlines of the world's shapes, drawn over the scene when a world's debug drawing is on.
// Engine internals.
#include <functional>

class b2Shape;
struct b2Transform;

namespace ve {

class Node;
class Renderer;

/// Draws one backend shape placed at transform as an outline in world points (grey when the body
/// is disabled).
void drawShapeOutline(Renderer& renderer, const b2Shape& shape, const b2Transform& transform, bool enabled);

/// A node that draws, above everything else of its scene, whatever drawOutlines draws.
Node* createPhysicsDebugNode(std::function<void(Renderer&)> drawOutlines);

}  // namespace ve
