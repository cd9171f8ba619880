#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ve {

/// Where frames go: a desktop window or an offscreen surface (headless). Frame size in points.
class RenderView : public Ref {
public:
    /// A window titled title, or an offscreen surface when there is no application or it runs
    /// headless; sized by the launch options (1280×720 without an application). Where no window
    /// can be opened (no display) the view is offscreen too, with a log line.
    static RenderView* create(const std::string& title);
    /// An offscreen surface of the given size (tests and headless runs).
    static RenderView* createOffscreen(const std::string& title, const Size& frameSize);
    ~RenderView() override;

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size) { frameSize_ = size; }
    /// Pixels per point of an offscreen frame (a high-density screen drawn headless; 1 by default).
    /// A window's density is what its drawable size says, read by its renderer.
    float getPixelDensity() const { return pixelDensity_; }
    void setPixelDensity(float density) { pixelDensity_ = density > 0 ? density : 1; }
    /// Makes the frame this size, the window too where there is one (a replayed resize).
    virtual void resizeFrame(const Size& size) { setFrameSize(size); }
    /// The size the game lays itself out for, in points: the frame size unless one was set.
    /// It stays when the window is resized; the frame then shows it scaled to fit (see getFit).
    Size getDesignSize() const;
    void setDesignSize(const Size& size) { designSize_ = size; }
    /// How the design area sits in the frame: uniformly scaled to fit whole, centred.
    struct Fit {
        float scale = 1;
        Vec2 origin;  ///< the design area's lower-left corner in frame points
        /// Whether the design area leaves part of the frame uncovered.
        bool leavesMargins = false;
    };
    Fit getFit() const;
    /// A point of the frame (points, y up) in design points.
    Vec2 toDesignPoint(const Vec2& framePoint) const;
    virtual bool isOffscreen() const { return true; }
    /// Reads window events into the event dispatcher; false when the window was closed.
    virtual bool pollEvents() { return true; }
    /// Shows the frame drawn (windows only; the renderer presents at the end of each frame).
    virtual void present() {}
    /// Shows the picture at path (a PNG, full path) as the window's icon; false when there is no
    /// window or the picture cannot be read.
    virtual bool setIcon(const std::string& /*path*/) { return false; }
    /// Whether the window fills its display (never offscreen).
    virtual bool isFullscreen() const { return false; }
    /// Fills the display or goes back to the window (nothing offscreen); the view follows the size.
    virtual void setFullscreen(bool /*on*/) {}
    /// The window's inside on the screen, in pixels, as it is when not fullscreen; false offscreen.
    virtual bool getWindowPlace(int& /*x*/, int& /*y*/, int& /*width*/, int& /*height*/) const { return false; }
    /// Moves and sizes the window there when that lies wholly on a connected display; false (and
    /// nothing changes) when it does not, or offscreen.
    virtual bool restoreWindowPlace(int /*x*/, int /*y*/, int /*width*/, int /*height*/) { return false; }
    /// Told after the window was moved or resized or went in or out of fullscreen (F11 included).
    void setWindowObserver(std::function<void()> observer) { windowObserver_ = std::move(observer); }
    /// Engine-private: the SDL window of a desktop view (null offscreen).
    virtual void* getNativeWindow() const { return nullptr; }

protected:
    RenderView(const std::string& title, const Size& frameSize) : title_(title), frameSize_(frameSize) {}
    void notifyWindowChanged() {
        if (windowObserver_) windowObserver_();
    }

private:
    std::string title_;
    Size frameSize_;
    Size designSize_;
    std::function<void()> windowObserver_;
    float pixelDensity_ = 1;
};

}  // namespace ve
