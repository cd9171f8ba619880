/*
 * Draws a hollow frame from eight coloured bars, four for an outer band and four for an inner one.
 * init() creates the bars in their colours, and each setContentSize() lays them out again, the
 * inner band starting where the outer one ends.
 */
#include "engine/ui/FocusFrame.h"

#include "engine/scene/Layer.h"

namespace ve::ui {

FocusFrame* FocusFrame::create(const FocusFrameDef& def) { return createObject<FocusFrame>(def); }

bool FocusFrame::init(const FocusFrameDef& def) {
    if (!Node::init()) return false;
    def_ = def;
    for (auto* bands : {&outer_, &inner_}) {
        const Color4B& color = bands == &outer_ ? def_.outer : def_.inner;
        for (LayerColor*& bar : *bands) {
            bar = LayerColor::create(color);
            addChild(bar);
        }
    }
    return true;
}

void FocusFrame::setContentSize(const Size& size) {
    Node::setContentSize(size);
    placeBand(outer_, 0, def_.outerWidth);
    placeBand(inner_, def_.outerWidth, def_.innerWidth);
}

/// Four bars of width along the edges, inset from them.
void FocusFrame::placeBand(LayerColor* const (&bars)[4], float inset, float width) {
    const Size& size = getContentSize();
    // For a 100 x 60 frame with outer width 4, the inner band has inset 4 and spans 92 x 52.
    const float w = size.width - 2 * inset, h = size.height - 2 * inset;
    const Rect rects[4] = {{inset, inset, w, width},
                           {inset, size.height - inset - width, w, width},
                           {inset, inset, width, h},
                           {size.width - inset - width, inset, width, h}};
    for (int i = 0; i < 4; ++i) {
        if (!bars[i]) continue;
        // A band with no width, or no room left inside its inset, is hidden.
        bars[i]->setVisible(width > 0 && w > 0 && h > 0);
        bars[i]->setPosition(rects[i].origin);
        bars[i]->setContentSize(rects[i].size);
    }
}

}  // namespace ve::ui
