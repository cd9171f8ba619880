#pragma once
#include "engine/Application.h"

/// The application the engine starts: render view, frame rate, asset folders, content scale, then
/// the loading screen. Going to the background stops the frame loop until it comes back.
class AppDelegate : public ve::Application {
public:
    /// The width all art is drawn for.
    static constexpr float ART_REFERENCE_WIDTH = 1920.0f;

    /// Colour 8/8/8/8, depth 24, stencil 8.
    void initRenderViewAttributes() override;
    /// False (the run ends with code 1) when the asset pack is absent or incomplete.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// 1920 / visible width (1 for a zero width).
    static float contentScaleFor(float visibleWidth);
    /// Pauses a level in play (with its pause pop-up) when the app leaves the foreground.
    static void pauseRunningLevel();
    /// Saves the profile when the run ends during a level (window closed, frame limit reached):
    /// the coins picked up since the last save would be lost. Elsewhere nothing is written, so a
    /// run that ends before the daily gift is shown keeps that gift for the next start.
    static void saveRunningLevel();
};
