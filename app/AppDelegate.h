#pragma once
#include <memory>

#include "app/MenuAutoPlayer.h"
#include "engine/loop/Application.h"
#include "engine/base/Geometry.h"

/// The application the engine starts: render view, frame rate, asset folders, content scale, then
/// the loading screen. Going to the background stops the frame loop until it comes back.
class AppDelegate : public ve::Application {
public:
    /// The screen all art is drawn for.
    static constexpr float ART_REFERENCE_WIDTH = 1920.0f;
    static constexpr float ART_REFERENCE_HEIGHT = 1080.0f;
    /// The narrowest and the widest landscape shapes the game lays itself out for.
    static constexpr float NARROWEST_ASPECT = 4.0f / 3.0f;
    static constexpr float WIDEST_ASPECT = 32.0f / 9.0f;

    /// Colour 8/8/8/8, depth 24, stencil 8.
    void initRenderViewAttributes() override;
    /// False (the run ends with code 1) when the asset pack is absent or incomplete.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The area the game lays itself out in for a window of this size: the window itself from 4:3
    /// to 32:9; a narrower or portrait window gets a 4:3 area as wide as the window, a wider one a
    /// 32:9 area as high as the window. The window shows that area whole (scaled to fit) for the
    /// rest of the run, whatever it is resized to.
    static ve::Size designSizeFor(const ve::Size& window);
    /// Picture pixels per point: the art covers the same share of a 16:9 screen everywhere, the
    /// same share of the width on narrower screens and of the height on wider ones (so buttons on
    /// an ultra-wide screen stay the size they have at 16:9). 1 for an empty size.
    static float contentScaleFor(const ve::Size& visible);
    /// Pauses a level in play (with its pause pop-up) when the app leaves the foreground.
    static void pauseRunningLevel();
    /// Saves the profile when the run ends during a level (window closed, frame limit reached):
    /// the coins picked up since the last save would be lost. Elsewhere nothing is written, so a
    /// run that ends before the daily gift is shown keeps that gift for the next start.
    static void saveRunningLevel();

private:
    /// With --autoplay but no --level, walks the menus into the first level.
    std::unique_ptr<MenuAutoPlayer> menuAutoPlayer_;
};
