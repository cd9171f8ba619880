/*
 * Finds the buttons a player can press, spots flat strips along a frame's edges, and rates the
 * size and contrast of labels' letters. Positions come from the scene graph, cut by clipping
 * ancestors, and colours from frames read back from the renderer. measureLabels joins the two: it
 * collects the labels, draws the scene in four states and compares the same pixels across those
 * frames. Opacity and text colour are put back before the next state is drawn, and a label's text
 * once that label is measured, so the order of steps matters.
 */
#include "ScreenMeasure.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Node.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace measure {

namespace {

constexpr int EDGE_STRIP = 24;       // pixels deep
constexpr float FLAT_SHARE = 0.99f;  // of the strip in one colour
constexpr float COVER_SHARE = 0.4f;  // of the screen: an invisible touch cover, not a control
constexpr int FILL_DISTANCE = 60;    // how close to the glyph colour a pixel of the letters is
constexpr float DARKEST_SHARE = 0.05f;

// A node's own flag says nothing about a hidden parent, so the whole chain up to the top is
// checked. The collectors below go downwards from a root and test this once for it.
bool shownOnScreen(const ve::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

/// The node's content rect in screen points.
ve::Rect worldBox(const ve::Node* node) {
    return node->getNodeToWorldTransform().applyToRect(ve::Rect(ve::Vec2::ZERO, node->getContentSize()));
}

ve::Rect intersection(const ve::Rect& a, const ve::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Boxes that merely touch count as apart and give the empty rect, so a width of 0 means
    // nothing is left to see.
    if (x1 <= x0 || y1 <= y0) return ve::Rect();
    return ve::Rect(x0, y0, x1 - x0, y1 - y0);
}

/// The box as seen through every clipping ancestor (empty when clipped away).
ve::Rect clippedBox(const ve::Node* node) {
    // Nested clips add up, and a box once emptied stays empty through the remaining ancestors.
    ve::Rect box = worldBox(node);
    for (const ve::Node* up = node->getParent(); up; up = up->getParent())
        if (up->clipsChildren()) box = intersection(box, worldBox(up));
    return box;
}

// Goes through the tree depth first. A hidden child is skipped with everything below it, and root
// itself is not listed.
void collectControls(ve::Node* node, const ve::Size& screen, std::vector<Control>& out) {
    for (ve::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* button = dynamic_cast<ve::ui::Button*>(child)) {
            const ve::Rect box = clippedBox(button);
            // On a 1920 x 1080 screen a button whose clipped box is larger than 829,440 square
            // points counts as a cover. It is left out, but its children are still searched.
            const bool cover = box.size.width * box.size.height > COVER_SHARE * screen.width * screen.height;
            if (box.size.width > 0 && !cover) {
                const std::string name = button->getName().empty() ? button->getTitleText() : button->getName();
                out.push_back({name, box});
            }
        }
        collectControls(child, screen, out);
    }
}

// A label whose clipped box differs from its full box is partly or wholly cut, and its pixels
// would give a false reading.
void collectLabels(ve::Node* node, std::vector<ve::Label*>& out) {
    for (ve::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        // Labels a scrolling view cuts are read once scrolled into view.
        if (auto* label = dynamic_cast<ve::Label*>(child))
            if (!label->getString().empty() && clippedBox(label) == worldBox(label)) out.push_back(label);
        collectLabels(child, out);
    }
}

ve::Color4B pixel(const ve::PixelBuffer& frame, int x, int y) {
    // Rows run from the top, with four bytes to a pixel. Nothing checks the range, so x and y must
    // lie inside the frame.
    const uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    return ve::Color4B(p[0], p[1], p[2], p[3]);
}

// Sum of the three channel differences, 0 to 765, with alpha left out; 0 means the same visible
// colour.
int distance(const ve::Color4B& a, const ve::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// The label's box in frame pixels (rows from the top), cut to the frame.
struct PixelBox {
    // x1 and y1 are exclusive. For a label beyond the frame the start can pass the end, and loops
    // over the box then do nothing.
    int x0, y0, x1, y1;
};

PixelBox pixelBox(const ve::Label* label, const ve::PixelBuffer& frame, float pixelsPerPoint, float frameHeight) {
    // Design points to frame points: the window may show the game scaled and centred.
    const ve::RenderView::Fit fit = ve::Director::getInstance()->getRenderView()->getFit();
    const ve::Rect design = clippedBox(label);
    const ve::Rect box(fit.origin.x + design.origin.x * fit.scale, fit.origin.y + design.origin.y * fit.scale,
                       design.size.width * fit.scale, design.size.height * fit.scale);
    PixelBox out;
    // Rounds outwards and adds a pixel on both sides: a left edge at 10.4 points with 2 pixels to
    // the point is 20.8, floored to 20, less 1 is 19.
    out.x0 = std::max(0, static_cast<int>(std::floor(box.getMinX() * pixelsPerPoint)) - 1);
    out.x1 = std::min(frame.width, static_cast<int>(std::ceil(box.getMaxX() * pixelsPerPoint)) + 1);
    // Points count up from the bottom and rows down from the top, so the box's upper edge gives
    // the first row: in a frame 1080 high, a top at 100 gives 980, less 1 is 979.
    out.y0 = std::max(0, static_cast<int>(std::floor((frameHeight - box.getMaxY()) * pixelsPerPoint)) - 1);
    out.y1 = std::min(frame.height, static_cast<int>(std::ceil((frameHeight - box.getMinY()) * pixelsPerPoint)) + 1);
    return out;
}

/// The colour the label's letters are drawn in: its text colour tinted by its displayed colour.
ve::Color4B glyphColor(const ve::Label* label) {
    // Integer tinting rounds down: a text value of 200 under a tint of 128 gives 200 * 128 / 255 =
    // 100. Opacity plays no part here.
    const ve::Color4B text = label->getTextColor();
    const ve::Color3B tint = label->getDisplayedColor();
    return ve::Color4B(text.r * tint.r / 255, text.g * tint.g / 255, text.b * tint.b / 255, 255);
}

ve::PixelBuffer drawn(ve::Renderer& renderer, ve::Scene& scene) {
    renderer.renderScene(scene);
    ve::PixelBuffer frame;
    renderer.readPixels(frame);
    return frame;
}

// Relative luminance of an sRGB colour: the channels are made linear first, then weighted. The
// weights add up to 1, so black gives 0 and white 1.
float luminance(const ve::Color4B& c) {
    auto channel = [](int v) {
        const float s = v / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

float contrastRatio(const ve::Color4B& a, const ve::Color4B& b) {
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter. White on black is
    // 1.05 / 0.05 = 21, and the added 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<Control> controlsUnder(ve::Node* root, const ve::Size& screen) {
    std::vector<Control> out;
    if (root && shownOnScreen(root)) collectControls(root, screen, out);
    return out;
}

std::vector<std::string> flatEdges(const ve::PixelBuffer& frame) {
    struct Edge {
        const char* name;
        int x0, y0, x1, y1;
    };
    // A frame smaller than the strip's depth in either direction makes the strips shallower, so
    // they stay inside it.
    const int w = frame.width, h = frame.height, d = std::min({EDGE_STRIP, w, h});
    const Edge edges[] = {
        {"left", 0, 0, d, h}, {"right", w - d, 0, w, h}, {"top", 0, 0, w, d}, {"bottom", 0, h - d, w, h}};
    std::vector<std::string> flat;
    for (const Edge& e : edges) {
        // Counts exact colours without alpha. A left strip of 24 x 1080 has 25,920 pixels, so at
        // least 25,661 of them must share one colour to make the edge flat; a slight gradient does
        // not.
        std::map<uint32_t, int> counts;
        int most = 0;
        for (int y = e.y0; y < e.y1; ++y)
            for (int x = e.x0; x < e.x1; ++x) {
                const ve::Color4B c = pixel(frame, x, y);
                most = std::max(most, ++counts[(uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b]);
            }
        if (most >= FLAT_SHARE * (e.x1 - e.x0) * (e.y1 - e.y0)) flat.push_back(e.name);
    }
    return flat;
}

std::vector<LabelLook> measureLabels(ve::Renderer& renderer, ve::Scene& scene, ve::Node* root) {
    std::vector<ve::Label*> labels;
    if (root && shownOnScreen(root)) collectLabels(root, labels);
    const ve::PixelBuffer normal = drawn(renderer, scene);
    // Without the letters, but with whatever the label carries behind them, such as a plate (a
    // label's opacity is its own unless it cascades).
    std::vector<uint8_t> opacities;
    for (ve::Label* label : labels) opacities.push_back(label->getOpacity()), label->setOpacity(0);
    const ve::PixelBuffer bare = drawn(renderer, scene);
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setOpacity(opacities[i]);
    // The frame's height in points, which pixelBox needs to turn points counted from the bottom
    // into rows.
    const float ppp = renderer.getPixelsPerPoint();
    const float frameHeight = normal.height / ppp;
    // The letters' fill in a colour of its own, so their pixels show whatever lies behind them.
    std::vector<ve::Color4B> colours;
    for (ve::Label* label : labels) {
        colours.push_back(label->getTextColor());
        const ve::Color4B glyph = glyphColor(label);
        // The marker's green is 0 or 255, whichever is farther from the letters' own, so before
        // tinting the two differ by at least 127. That exceeds the change of 120 asked for when
        // fill pixels are picked below.
        label->setTextColor(glyph.g > 128 ? ve::Color4B(255, 0, 255, 255) : ve::Color4B(0, 255, 0, 255));
    }
    const ve::PixelBuffer marked = drawn(renderer, scene);
    // The true colours must be back before the H frame is drawn, as the cap height looks for
    // pixels in the label's own colour.
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setTextColor(colours[i]);
    std::vector<PixelBox> textBoxes;
    // Must come before the texts are replaced: the box follows the label's content, and an H would
    // shrink it.
    for (ve::Label* label : labels) textBoxes.push_back(pixelBox(label, normal, ppp, frameHeight));
    std::vector<std::string> texts;
    for (ve::Label* label : labels) texts.push_back(label->getString()), label->setString("H");
    const ve::PixelBuffer capitals = drawn(renderer, scene);
    std::vector<LabelLook> looks;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ve::Label* label = labels[i];
        const ve::Color4B glyph = glyphColor(label);
        LabelLook look;
        look.text = texts[i];
        // Cap height: the rows holding pixels of the letter's colour where H was drawn.
        const PixelBox hBox = pixelBox(label, capitals, ppp, frameHeight);
        int top = -1, bottom = -1;
        // A pixel counts when it differs from the frame without letters and is near the glyph
        // colour; the first test keeps a background of that same colour from passing as a letter.
        // One such pixel settles a row.
        for (int y = hBox.y0; y < hBox.y1; ++y)
            for (int x = hBox.x0; x < hBox.x1; ++x)
                if (distance(pixel(capitals, x, y), pixel(bare, x, y)) > 0 &&
                    distance(pixel(capitals, x, y), glyph) <= FILL_DISTANCE) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
        // Both end rows belong to the letter: top 40 and bottom 61 give 22. With no row found the
        // height is 0.
        look.capHeight = top < 0 ? 0 : static_cast<float>(bottom - top + 1);
        // The fill against the frame behind it, and the outline on its own.
        std::vector<float> ratios;
        const PixelBox& box = textBoxes[i];
        // Keeps pixels within 30 of the glyph colour that moved by more than 120 in the marked
        // frame. This drops outlines, blended edges and any background that happens to match the
        // letters.
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (distance(pixel(normal, x, y), glyph) <= FILL_DISTANCE / 2 &&
                    distance(pixel(marked, x, y), pixel(normal, x, y)) > 2 * FILL_DISTANCE)
                    ratios.push_back(contrastRatio(glyph, pixel(bare, x, y)));
        std::sort(ratios.begin(), ratios.end());
        // Sorted upwards, so this is a low value that passes over a few stray pixels: of 200
        // ratios it takes index 10, of 10 ratios the lowest. 0 stands for no fill pixel found,
        // since a real ratio is at least 1.
        look.fillContrast = ratios.empty() ? 0 : ratios[static_cast<std::size_t>(ratios.size() * DARKEST_SHARE)];
        if (label->getOutlineWidth() > 0) {
            look.outlineContrast = contrastRatio(glyph, label->getOutlineColor());
            // A unit square sent through the world transform shows the scale from the label and
            // its ancestors. An outline of 3 at scale 0.5, with a fit of 1 and 2 pixels to the
            // point, comes out 3 pixels wide.
            const ve::Rect unit = label->getNodeToWorldTransform().applyToRect(ve::Rect(0, 0, 1, 1));
            const float fit = ve::Director::getInstance()->getRenderView()->getFit().scale;
            look.outlinePixels = label->getOutlineWidth() * unit.size.height * fit * ppp;
        }
        looks.push_back(look);
        label->setString(texts[i]);
    }
    return looks;
}

}  // namespace measure
