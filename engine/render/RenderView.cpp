#include "engine/render/RenderView.h"

#include <algorithm>

#include "engine/loop/Application.h"
#include "engine/base/Log.h"
#include "engine/desktop/DesktopView.h"

namespace ve {

RenderView* RenderView::create(const std::string& title) {
    Application* app = Application::getInstance();
    if (!app) return createOffscreen(title, Size(1280, 720));
    const LaunchOptions& options = app->getLaunchOptions();
    Size size(static_cast<float>(options.width), static_cast<float>(options.height));
    if (options.headless) return createOffscreen(title, size);
    if (RenderView* window = DesktopView::create(title, size)) return window;
    engineLog("RenderView: no window could be opened; drawing offscreen");
    return createOffscreen(title, size);
}

RenderView* RenderView::createOffscreen(const std::string& title, const Size& frameSize) {
    auto* view = new RenderView(title, frameSize);
    view->autorelease();
    return view;
}

RenderView::~RenderView() = default;

Size RenderView::getDesignSize() const {
    return designSize_.width > 0 && designSize_.height > 0 ? designSize_ : frameSize_;
}

RenderView::Fit RenderView::getFit() const {
    Fit fit;
    Size design = getDesignSize();
    if (design.width <= 0 || design.height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) return fit;
    fit.scale = std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    fit.origin = Vec2((frameSize_.width - design.width * fit.scale) * 0.5f,
                      (frameSize_.height - design.height * fit.scale) * 0.5f);
    // Less than half a point of margin is rounding, not a margin.
    fit.leavesMargins = fit.origin.x >= 0.5f || fit.origin.y >= 0.5f;
    return fit;
}

Vec2 RenderView::toDesignPoint(const Vec2& framePoint) const {
    Fit fit = getFit();
    return Vec2((framePoint.x - fit.origin.x) / fit.scale, (framePoint.y - fit.origin.y) / fit.scale);
}

}  // namespace ve
