#pragma once
#include "engine/scene/Node.h"

namespace ve {

/// A node the size of the visible screen, used to group a screen's content.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

/// A layer filled with one colour (alpha included) over its content rectangle.
class LayerColor : public Layer {
public:
    /// Covers the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
};

}  // namespace ve
