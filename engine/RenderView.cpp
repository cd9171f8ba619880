/*
 * Chooses where frames are drawn when a view is created. Without an application it is a 1280x720
 * offscreen view; otherwise the launch options give the size and may force offscreen. A window
 * that cannot be opened also ends in an offscreen view, with a log line, so the caller still gets
 * one.
 */
#include "engine/RenderView.h"

#include "engine/Application.h"
#include "engine/Log.h"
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

}  // namespace ve
