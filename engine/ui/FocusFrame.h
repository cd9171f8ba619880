#pragma once
// The focus highlight's frame: bars around whatever size it is given.
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace ve {
class LayerColor;
}

namespace ve::ui {

/// How the frame looks: an outer band and an inner one, in points.
struct FocusFrameDef {
    Color4B outer{255, 255, 255, 230};
    float outerWidth = 4;
    Color4B inner{0, 0, 0, 0};
    float innerWidth = 0;
};

/// A frame of two bands drawn along the inside of its content size; it follows every new size.
class FocusFrame : public Node {
public:
    static FocusFrame* create(const FocusFrameDef& def = {});
    bool init(const FocusFrameDef& def);
    void setContentSize(const Size& size) override;

private:
    using Node::init;  // a frame is made from its look
    void placeBand(LayerColor* const (&bars)[4], float inset, float width);
    FocusFrameDef def_;
    LayerColor* outer_[4] = {};
    LayerColor* inner_[4] = {};
};

}  // namespace ve::ui
