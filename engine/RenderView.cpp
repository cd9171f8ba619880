// Placeholder until the desktop window lands: every view is offscreen.
#include "engine/RenderView.h"

namespace ve {

RenderView* RenderView::create(const std::string& title) { return createOffscreen(title, Size(1280, 720)); }

RenderView* RenderView::createOffscreen(const std::string& title, const Size& frameSize) {
    auto* view = new RenderView(title, frameSize);
    view->autorelease();
    return view;
}

RenderView::~RenderView() = default;

}  // namespace ve
