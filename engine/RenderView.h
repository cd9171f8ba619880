#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace ve {

/// Where frames go: a desktop window or an offscreen surface (headless). Frame size in points.
class RenderView : public Ref {
public:
    /// A window titled title, or an offscreen surface when the application runs headless;
    /// sized by the launch options.
    static RenderView* create(const std::string& title);
    /// An offscreen surface of the given size (tests and headless runs).
    static RenderView* createOffscreen(const std::string& title, const Size& frameSize);
    ~RenderView() override;

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size) { frameSize_ = size; }
    virtual bool isOffscreen() const { return true; }
    /// Reads window events into the event dispatcher; false when the window was closed.
    virtual bool pollEvents() { return true; }
    /// Shows the frame drawn (windows only).
    virtual void present() {}

protected:
    RenderView(const std::string& title, const Size& frameSize) : title_(title), frameSize_(frameSize) {}

private:
    std::string title_;
    Size frameSize_;
};

}  // namespace ve
