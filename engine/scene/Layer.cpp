/*
 * Builds nodes that start at the Director's visible size, and a variant that fills its content
 * rectangle with one colour. That colour is split into the node's tint and opacity, so draw picks
 * up whatever the parents cascade.
 */
#include "engine/scene/Layer.h"

#include "engine/loop/Director.h"
#include "engine/render/Renderer.h"

namespace ve {

Layer* Layer::create() { return createObject<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the visible size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
    const Size& size = getContentSize();
    // Each corner is transformed by itself, so a rotated layer still fills the right area.
    const Vec2 corners[4] = {toWorld.apply(Vec2(0, 0)), toWorld.apply(Vec2(size.width, 0)),
                             toWorld.apply(Vec2(size.width, size.height)), toWorld.apply(Vec2(0, size.height))};
    renderer.fillQuad(corners, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace ve
