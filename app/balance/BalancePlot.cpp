/*
 * Builds a chart of the balance figures out of plain boxes and labels, and can render it to a PNG.
 * createBalancePlotScene fixes one PlotArea and hands it to addGrid and addData, which cut its
 * width into the same equal slots, so the level ticks line up with the bars and dots.
 * writeBalancePlot runs a short headless application that builds this scene at launch.
 */
#include "app/balance/BalancePlot.h"

#include <algorithm>
#include <cstdio>

#include "data/AssetFolders.h"
#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/scene/Layer.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"

namespace {
const ve::Color4B PAPER{250, 250, 247, 255};
const ve::Color4B INK{30, 30, 36, 255};
const ve::Color4B GRID{208, 208, 214, 255};
const ve::Color4B WIN_BAR{70, 130, 200, 255};
const ve::Color4B STAR_DOT{226, 110, 20, 255};
constexpr const char* FONT = "fonts/arial.ttf";
constexpr float MAX_STARS = 3;

/// Where the plot area lies in the scene, in points.
struct PlotArea {
    float left, bottom, width, height;
};

void addBox(ve::Node* parent, const ve::Color4B& color, float x, float y, float width, float height) {
    // Sizes are raised to at least 1, so a level with a win rate of 0 still gets a thin line at
    // the bottom of its slot.
    ve::LayerColor* box = ve::LayerColor::create(color, std::max(width, 1.0f), std::max(height, 1.0f));
    if (!box) return;
    box->setPosition(ve::Vec2(x, y));
    parent->addChild(box);
}

void addText(ve::Node* parent, const std::string& text, float size, float x, float y, const ve::Color4B& color,
             ve::Vec2 anchor = ve::Vec2(0.5f, 0.5f)) {
    ve::Label* label = ve::Label::createWithTTF(text, FONT, size);
    if (!label) return;
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(ve::Vec2(x, y));
    parent->addChild(label);
}

void addGrid(ve::Node* parent, const PlotArea& area, int levelCount) {
    // Five lines share both scales. Step 3 lies at three quarters of the height and reads 75% on
    // the left and 2.25 stars on the right.
    for (int step = 0; step <= 4; ++step) {
        const float y = area.bottom + area.height * step / 4.0f;
        addBox(parent, step == 0 ? INK : GRID, area.left, y, area.width, step == 0 ? 2 : 1);
        addText(parent, std::to_string(step * 25) + "%", 18, area.left - 10, y, WIN_BAR, ve::Vec2(1, 0.5f));
        char stars[16];
        std::snprintf(stars, sizeof stars, "%g", MAX_STARS * step / 4.0f);
        addText(parent, stars, 18, area.left + area.width + 10, y, STAR_DOT, ve::Vec2(0, 0.5f));
    }
    // With no levels the divisor is 1, which avoids a division by zero; addData does the same, and
    // the two must agree on the slot width.
    const float slot = area.width / static_cast<float>(std::max(levelCount, 1));
    for (int level = 1; level <= levelCount; ++level) {
        // Marks level 1 and each tenth level, so 25 levels get ticks at 1, 10 and 20.
        if (level != 1 && level % 10 != 0) continue;
        // The middle of the level's slot: with slots 20 points wide, level 10 is marked 190 points
        // from the left edge.
        const float x = area.left + slot * (level - 0.5f);
        addBox(parent, INK, x - 0.5f, area.bottom - 6, 1, 6);
        addText(parent, std::to_string(level), 18, x, area.bottom - 20, INK);
    }
}

void addData(ve::Node* parent, const PlotArea& area, const std::vector<LevelBalance>& levels) {
    const float slot = area.width / static_cast<float>(std::max<size_t>(levels.size(), 1));
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelBalance& level = levels[i];
        // A level without runs leaves its slot empty, and the levels after it keep their places
        // because x comes from the index.
        if (level.runs == 0) continue;
        const float x = area.left + slot * static_cast<float>(i);
        // The bar takes the middle 70 percent of the slot, with 15 percent free on either side.
        addBox(parent, WIN_BAR, x + slot * 0.15f, area.bottom, slot * 0.7f,
               area.height * static_cast<float>(level.winRate));
    }
    // A second pass, so that the dots are added after all the bars.
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelBalance& level = levels[i];
        if (level.runs == 0) continue;
        const float x = area.left + slot * (static_cast<float>(i) + 0.5f);
        // A mean of 1.5 stars lies at half the height, level with the 50% line. The box starts 4
        // points left of and below this point, so its centre marks the value.
        const float y = area.bottom + area.height * static_cast<float>(level.meanStars / MAX_STARS);
        addBox(parent, STAR_DOT, x - 4, y - 4, 8, 8);
    }
}

/// Draws one scene and stops; the engine writes the screenshot after the last frame.
class PlotApplication : public ve::Application {
public:
    PlotApplication(const std::vector<LevelBalance>& levels, std::string title)
        : levels_(levels), title_(std::move(title)) {}
    bool applicationDidFinishLaunching() override {
        ve::Director* director = ve::Director::getInstance();
        if (!director->getRenderView()) director->setRenderView(ve::RenderView::create("Velmora balance"));
        ve::FileUtils::getInstance().setSearchResolutionsOrder(assetSubFolders());
        ve::Scene* scene = createBalancePlotScene(levels_, title_);
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    // A reference, not a copy: the vector must outlive the application, as it does inside
    // writeBalancePlot.
    const std::vector<LevelBalance>& levels_;
    std::string title_;
};
}  // namespace

ve::Scene* createBalancePlotScene(const std::vector<LevelBalance>& levels, const std::string& title) {
    ve::Scene* scene = ve::Scene::create();
    if (!scene) return nullptr;
    const ve::Size size = ve::Director::getInstance()->getVisibleSize();
    addBox(scene, PAPER, 0, 0, size.width, size.height);
    // Leaves 90 points at each side and at the top and 80 below for the labels, so a visible size
    // of 1600 by 700 gives a plot of 1420 by 530.
    const PlotArea area{90, 80, size.width - 180, size.height - 170};
    addGrid(scene, area, static_cast<int>(levels.size()));
    addData(scene, area, levels);
    addText(scene, title, 30, size.width / 2, size.height - 35, INK);
    // The two legend texts sit 18 points above the top grid line, each in the colour of what it
    // names and over the side with its scale.
    addText(scene, "win rate (bars, left)", 20, area.left, size.height - 72, WIN_BAR, ve::Vec2(0, 0.5f));
    addText(scene, "mean stars (dots, right)", 20, area.left + area.width, size.height - 72, STAR_DOT,
            ve::Vec2(1, 0.5f));
    addText(scene, "level", 20, size.width / 2, 22, INK);
    return scene;
}

bool writeBalancePlot(const std::vector<LevelBalance>& levels, const std::string& title, const std::string& pngPath,
                      int width, int height) {
    ve::LaunchOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.frames = 2;
    options.screenshotPath = pngPath;
    PlotApplication app(levels, title);
    const int code = app.run(options);
    // Runs whatever the code was, so a failed plot is shut down too.
    app.shutDown();
    return code == 0;
}
