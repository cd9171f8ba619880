#include "engine/text/Label.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/text/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace ve {

namespace {

float contentScale() {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1;
}

/// Within this share of the layout's own scale a picture is rasterised at the layout's scale: the
/// renderer draws pictures that close to their size 1:1 anyway.
constexpr float SAME_SCALE = 0.005f;
/// A label shown smaller than this share of its layout (zooming in from nothing) is rasterised at it.
constexpr float SMALLEST_SHARE = 0.25f;

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// Splits one paragraph into lines no wider than maxWidth pixels, breaking at spaces; a single
/// word wider than that keeps a line of its own.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', start);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(start, space - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(font, candidate) > maxWidth) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = space + 1;
    }
    out.push_back(line);
}

/// Draws src (RGBA) over dst at (x, y) with straight-alpha "over" blending.
void blendOver(PixelBuffer& dst, SDL_Surface* src, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    for (int row = 0; row < rgba->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst.height) continue;
        const auto* s = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col, s += 4) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width || s[3] == 0) continue;
            uint8_t* d = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            float sa = s[3] / 255.f, da = d[3] / 255.f;
            float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_FreeSurface(rgba);
}

void renderLine(PixelBuffer& canvas, TTF_Font* font, const std::string& text, const Color4B& color, int x, int y) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) return;
    blendOver(canvas, surface, x, y);
    SDL_FreeSurface(surface);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment alignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::~Label() = default;

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment alignment) {
    if (!Sprite::init()) return false;
    fontPath_ = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fontPath_.empty() || fontSize <= 0) return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    maxLineWidth_ = dimensions.width > 0 ? dimensions.width : 0;
    if (!fontAt(contentScale())) return false;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    dirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    refresh();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    refresh();
}

void Label::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    dirty_ = true;
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.f, width);
    refresh();
}

int Label::getLineCount() { return lineCount_; }

TTF_Font* Label::fontAt(float scale) const {
    return openCachedFont(fontPath_, std::max(1, static_cast<int>(std::lround(fontSize_ * scale))));
}

int Label::outlinePixelsAt(float scale) const {
    return outlineWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale))) : 0;
}

/// Frame pixels per point of the label as drawn (pixel density, the fit to the window and the
/// nodes' scales together), or the layout's own scale when it is that within noise.
float Label::pictureScaleFor(const Renderer& renderer, const AffineTransform& toWorld) const {
    const float shown = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
    const float scale = std::max(renderer.getPixelsPerPoint() * shown, layoutScale_ * SMALLEST_SHARE);
    if (!std::isfinite(scale) || std::fabs(scale / layoutScale_ - 1) < SAME_SCALE) return layoutScale_;
    // Kept to a few digits, so that float noise in the window's figures rasterises nothing again.
    return std::round(scale * 4096) / 4096;
}

/// Lays the text out in pixels from the font's metrics and sets the content size in points.
void Label::refresh() {
    dirty_ = true;
    lines_.clear();
    lineWidths_.clear();
    const float scale = contentScale();
    layoutScale_ = scale;
    TTF_Font* ttf = fontAt(scale);
    if (!ttf) {
        pixelSize_ = Size::ZERO;
        setContentSize(Size::ZERO);
        return;
    }
    TTF_SetFontOutline(ttf, 0);
    int maxWidth = static_cast<int>(std::lround(maxLineWidth_ * scale));
    if (!text_.empty()) {
        std::size_t start = 0;
        while (true) {
            std::size_t end = text_.find('\n', start);
            wrapParagraph(ttf, text_.substr(start, end == std::string::npos ? std::string::npos : end - start),
                          maxWidth, lines_);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    int widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(textWidth(ttf, line));
        widest = std::max(widest, lineWidths_.back());
    }
    lineCount_ = static_cast<int>(lines_.size());
    int outline = outlinePixelsAt(scale);
    float width = dimensions_.width > 0 ? std::lround(dimensions_.width * scale) : (widest ? widest + 2 * outline : 0);
    float height = lines_.empty() ? 0 : (lineCount_ - 1) * TTF_FontLineSkip(ttf) + TTF_FontHeight(ttf) + 2 * outline;
    if (dimensions_.height > 0) height = std::lround(dimensions_.height * scale);
    pixelSize_ = Size(width, height);
    setContentSize(Size(width / scale, height / scale));
}

/// The lines' widths in pixels with the font at scale (the layout's own at its scale).
std::vector<int> Label::lineWidthsAt(TTF_Font* ttf, float ratio) const {
    if (ratio == 1) return lineWidths_;
    std::vector<int> widths;
    for (const std::string& line : lines_) widths.push_back(textWidth(ttf, line));
    return widths;
}

/// Renders the laid-out lines (outline first, then the fill) at scale pixels per point into a
/// texture of the content size: the lines stay where the layout put them, in points, and only the
/// glyphs come from the font at that size. Where those come out larger than the layout's by
/// rounding, the picture grows by the difference rather than cut them.
void Label::makeTexture(float scale) {
    dirty_ = false;
    pictureScale_ = scale;
    TTF_Font* layoutFont = fontAt(layoutScale_);
    TTF_Font* ttf = fontAt(scale);
    if (!ttf || !layoutFont || lines_.empty()) {
        hasPicture_ = false;
        return;
    }
    const float ratio = scale / layoutScale_;
    const int outline = outlinePixelsAt(scale);
    const std::vector<int> widths = lineWidthsAt(ttf, ratio);
    const int lineSkip = TTF_FontLineSkip(layoutFont);
    auto lineTop = [&](std::size_t line) {
        return static_cast<int>(std::lround(static_cast<float>(line) * lineSkip * ratio));
    };
    PixelBuffer canvas;
    canvas.width = static_cast<int>(pixelSize_.width);
    canvas.height = static_cast<int>(pixelSize_.height);
    if (ratio != 1) {
        const int widest = *std::max_element(widths.begin(), widths.end());
        const int bottom = lineTop(lines_.size() - 1) + TTF_FontHeight(ttf);
        canvas.width = std::max(static_cast<int>(std::lround(pixelSize_.width * ratio)), widest + 2 * outline);
        canvas.height = std::max(static_cast<int>(std::lround(pixelSize_.height * ratio)), bottom + 2 * outline);
    }
    if (canvas.width <= 0 || canvas.height <= 0) {
        hasPicture_ = false;
        return;
    }
    canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
    const int inner = canvas.width - 2 * outline;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        int free = inner - widths[i];
        int x = alignment_ == TextHAlignment::LEFT ? 0 : alignment_ == TextHAlignment::CENTER ? free / 2 : free;
        int y = lineTop(i);
        if (outline > 0) {
            TTF_SetFontOutline(ttf, outline);
            renderLine(canvas, ttf, lines_[i], outlineColor_, x, y);
            TTF_SetFontOutline(ttf, 0);
        }
        renderLine(canvas, ttf, lines_[i], textColor_, x + outline, y + outline);
    }
    Texture2D* texture = Texture2D::createWithPixels(std::move(canvas));
    hasPicture_ = texture != nullptr;
    if (!texture) return;
    texture->setPixelsPerPoint(scale);
    // The picture's own size in points may differ from the layout's by a pixel or two of rounding:
    // it is drawn centred in the content, which stays the layout's.
    const Size size = getContentSize();
    setTexture(texture);
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    const float scale = pictureScaleFor(renderer, toWorld);
    // A new scale is rasterised once it holds for two frames: a zoom in progress is drawn from
    // the picture before it, resampled, rather than rasterised every frame.
    if (dirty_ || (scale != pictureScale_ && scale == askedScale_)) makeTexture(scale);
    askedScale_ = scale;
    if (hasPicture_) Sprite::draw(renderer, toWorld);
}

}  // namespace ve
